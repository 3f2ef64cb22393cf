#pragma once
// A prop of daoju.xml; ids 1 to 5 are the props of the skills bar.
#include <cstdint>
#include <pugixml.hpp>
#include <string>

class daojuXML {
 public:
  std::int32_t id = 0;
  /// Text id of the name (decimal text).
  std::string sName;
  /// Text id of the name shown in the guide.
  std::string sName1;
  /// Level to pass to unlock the prop; 0 = never unlocked by level.
  std::int32_t nLockLv = 0;
  /// Icon file name under "UI/image/gameui/".
  std::string sIcon;
  std::string sDesc;
  std::string sDesc1;
  /// Base name of the guide's picture and video.
  std::string sVideo;
  /// Diamond price of one piece in the shop, and in the skills bar.
  std::int32_t nPrice = 0;
  std::int32_t nPrice1 = 0;

  bool Init(const pugi::xml_node& node, std::string& error);
};
