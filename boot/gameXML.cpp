/*
 * Reads basemaxmap from a row, passing on any row problem.
 */
#include "boot/gameXML.h"

#include "boot/XmlRow.h"

bool gameXML::Init(const pugi::xml_node& node, std::string& error) {
  XmlRow row(node);
  row.readInt("basemaxmap", m_nBaseMaxMap);
  error = row.error();
  return row.ok();
}
