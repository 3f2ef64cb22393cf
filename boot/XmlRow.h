#pragma once
// Reads the attributes of one table row. Numbers are strict: decimal text and nothing else.
// The first problem is kept (attribute and text named) and later reads are skipped.
#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

class XmlRow {
 public:
  explicit XmlRow(const pugi::xml_node& node) : m_node(node) {}

  bool has(const char* name) const;
  /// The attribute's text; "" when it is missing.
  std::string text(const char* name) const;
  /// A required int32: missing or malformed is an error.
  void readInt(const char* name, std::int32_t& out);
  /// An int32 read only when the attribute is present and not empty.
  void readOptionalInt(const char* name, std::int32_t& out);
  /// Comma lists, left empty when the attribute is missing, empty or "0".
  void readIntList(const char* name, std::vector<std::int32_t>& out);
  void readFloatList(const char* name, std::vector<float>& out);
  /// A comma list that must be present; every piece strict.
  void readRequiredIntList(const char* name, std::vector<std::int32_t>& out);

  bool ok() const { return m_error.empty(); }
  const std::string& error() const { return m_error; }
  void fail(std::string problem);

  static bool parseInt(std::string_view text, std::int32_t& out);
  /// A finite decimal float with "." as decimal point.
  static bool parseFloat(std::string_view text, float& out);
  /// Every piece between separators, empty ones included.
  static std::vector<std::string_view> split(std::string_view text, char separator);

 private:
  bool parseIntList(const char* name, const std::string& value, std::vector<std::int32_t>& out);

  pugi::xml_node m_node;
  std::string m_error;
};
