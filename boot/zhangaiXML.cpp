/*
 * Fills one obstacle record from an XML node; `error` and the result come from the XmlRow.
 */
#include "boot/zhangaiXML.h"

#include "boot/XmlRow.h"

bool zhangaiXML::Init(const pugi::xml_node& node, std::string& error) {
  XmlRow row(node);
  row.readInt("id", id);
  sIcon = row.text("icon");
  sName = row.text("name");
  sDesc = row.text("desc");
  error = row.error();
  return row.ok();
}
