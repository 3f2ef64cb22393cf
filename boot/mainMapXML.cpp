/*
 * Turns one XML row into a lobby map node. Init runs all its reads even after one has failed, and
 * takes the row's verdict once at the end. A false result therefore may leave the node partly
 * filled.
 */
#include "boot/mainMapXML.h"

#include "boot/XmlRow.h"

namespace {
// Connector keys, icons and the camera are taken only when neither empty nor "0".
std::string unlessZero(const XmlRow& row, const char* name) {
  std::string value = row.text(name);
  return value == "0" ? std::string() : value;
}

// Parses into a local array first, so `out` changes only when all three numbers are good: "1,2"
// fails at the third and leaves the default. An empty value or "0" is no error and keeps the
// default too.
void readCamera(XmlRow& row, Vector3& out) {
  const std::string value = unlessZero(row, "camera");
  if (value.empty()) return;
  const auto pieces = XmlRow::split(value, ',');
  float xyz[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    if (i >= static_cast<int>(pieces.size()) || !XmlRow::parseFloat(pieces[i], xyz[i]))
      return row.fail("attribute \"camera\" is not x,y,z: \"" + value + "\"");
  }
  out = {xyz[0], xyz[1], xyz[2]};
}
}  // namespace

bool mainMapXML::Init(const pugi::xml_node& node, std::string& error) {
  XmlRow row(node);
  row.readInt("id", id);
  row.readOptionalInt("mapid", mapid);
  row.readInt("isMax", nIsMax);
  row.readInt("isActive", nIsActive);
  row.readInt("lucktype", nLuckType);
  sIcon = unlessZero(row, "icon");
  readCamera(row, vCamera);
  row.readIntList("post", szPost);
  sLeftDir = unlessZero(row, "left");
  sRightDir = unlessZero(row, "right");
  sUpDir = unlessZero(row, "up");
  sDownDir = unlessZero(row, "down");
  sOtherDir = unlessZero(row, "other");
  sMapName = row.text("mapname");
  sElseDir = unlessZero(row, "else");
  error = row.error();
  return row.ok();
}
