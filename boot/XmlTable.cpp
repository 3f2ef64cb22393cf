/*
 * Parses a table's text and passes each child of "root" to the caller's reader, turning the first
 * failure into a message that says where it happened. The document lives only for this call, so a
 * reader must copy what it wants to keep.
 */
#include "boot/XmlTable.h"

namespace {
const char* nodeKind(pugi::xml_node_type type) {
  switch (type) {
    case pugi::node_pcdata:
      return "text";
    case pugi::node_cdata:
      return "CDATA";
    case pugi::node_comment:
      return "a comment";
    case pugi::node_pi:
      return "a processing instruction";
    default:
      return "not an element";
  }
}
}  // namespace

std::string XmlTable::forEachRow(const std::string& txt, const RowReader& readRow) {
  pugi::xml_document doc;
  // Comments and instructions are kept so that a stray one inside "root" is caught.
  const unsigned options = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;
  // The default options drop text made only of white space, so the indentation between rows is not
  // counted as a child.
  const pugi::xml_parse_result parsed = doc.load_buffer(txt.data(), txt.size(), options);
  if (!parsed) {
    return std::string("not XML (") + parsed.description() + " at offset " +
           std::to_string(parsed.offset) + ")";
  }
  const pugi::xml_node root = doc.child("root");
  if (!root) return "no element \"root\"";
  int position = 0;
  for (const pugi::xml_node& node : root.children()) {
    ++position;
    if (node.type() != pugi::node_element)
      return "child " + std::to_string(position) + " of \"root\" is " + nodeKind(node.type());
    std::string problem = readRow(node, position);
    // The position counts from 1, so a problem in the first row reads "row 1: ...".
    if (!problem.empty()) return "row " + std::to_string(position) + ": " + problem;
  }
  return {};
}
