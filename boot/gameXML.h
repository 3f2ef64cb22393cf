#pragma once
// The game-wide record of gamedate.xml.
#include <cstdint>
#include <pugixml.hpp>
#include <string>

class gameXML {
 public:
  /// Highest level number that the next-level action starts.
  std::int32_t m_nBaseMaxMap = 0;

  /// Reads one row; false with `error` set when an attribute is missing or malformed.
  bool Init(const pugi::xml_node& node, std::string& error);
};
