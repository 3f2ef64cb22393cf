#pragma once
// An obstacle kind of zhangai.xml, shown in the instructions window.
#include <cstdint>
#include <pugixml.hpp>
#include <string>

class zhangaiXML {
 public:
  std::int32_t id = 0;
  std::string sIcon;
  std::string sName;
  /// Text id of the description (decimal text).
  std::string sDesc;

  bool Init(const pugi::xml_node& node, std::string& error);
};
