#pragma once
// The shape every shipped table shares: one element "root" whose children are all elements,
// one row each, read in document order.
#include <functional>
#include <pugixml.hpp>
#include <string>

class XmlTable {
 public:
  /// Called for each row with its 1-based position; returns "" or the row's problem.
  using RowReader = std::function<std::string(const pugi::xml_node& row, int position)>;

  /// Parses `txt` and hands every row to `readRow`, stopping at the first problem. Returns ""
  /// when the whole text was read, else what was wrong (rows read before it stay read).
  static std::string forEachRow(const std::string& txt, const RowReader& readRow);
};
