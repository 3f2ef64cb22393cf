/*
 * Fills one prop from its table row; only the four integers can fail, since a missing text
 * attribute is simply read as "".
 */
#include "boot/daojuXML.h"

#include "boot/XmlRow.h"

bool daojuXML::Init(const pugi::xml_node& node, std::string& error) {
  XmlRow row(node);
  row.readInt("id", id);
  sName = row.text("name");
  sName1 = row.text("name1");
  row.readInt("unlocklv", nLockLv);
  sIcon = row.text("icon");
  sDesc = row.text("desc");
  sDesc1 = row.text("desc1");
  sVideo = row.text("video");
  row.readInt("price", nPrice);
  row.readInt("price1", nPrice1);
  error = row.error();
  return row.ok();
}
