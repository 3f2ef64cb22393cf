/*
 * Fills one ball skin from its table row. After the first bad integer the remaining integers keep
 * their defaults, and that problem is handed back in `error`.
 */
#include "boot/ButtleXML.h"

#include "boot/XmlRow.h"

bool ButtleXML::Init(const pugi::xml_node& node, std::string& error) {
  XmlRow row(node);
  row.readInt("id", id);
  row.readInt("title", nName);
  row.readInt("tuowei", nTuoWei);
  row.readInt("price", nPrice);
  row.readInt("killnum", nKillnum);
  row.readInt("ballstar", nBallstar);
  row.readOptionalInt("des", nDesc);
  row.readOptionalInt("des1", nDesc1);
  row.readInt("showlist", nShowList);
  sIcon = row.text("icon");
  row.readInt("attribute", nAttribute);
  sAudio = row.text("audio");
  error = row.error();
  return row.ok();
}
