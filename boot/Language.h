#pragma once
// Texts of the current language by id, with numbered placeholders filled in the composite
// format: "{0}", "{1:F0}", "{0,5}", and "{{" / "}}" for literal braces.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

/// One value for a placeholder: a whole number, a real number or a text.
class LangValue {
 public:
  template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
  LangValue(T v) : m_value(static_cast<long long>(v)) {}
  template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
  LangValue(T v) : m_value(static_cast<double>(v)) {}
  LangValue(const char* v) : m_value(std::string(v)) {}
  LangValue(std::string v) : m_value(std::move(v)) {}
  LangValue(std::string_view v) : m_value(std::string(v)) {}

  /// The value written with a format such as "F2", "D3", "N0" ("" for the plain form).
  std::string toText(std::string_view format) const;

 private:
  std::variant<long long, double, std::string> m_value;
};

class Language {
 public:
  /// The text `nMsgID` of the loaded language with its placeholders filled; "" when the id
  /// is not in the file. A placeholder without a value stays as written and is reported.
  template <class... Values>
  static std::string GetLang(int nMsgID, const Values&... values) {
    return GetLangWith(nMsgID, {LangValue(values)...});
  }
  static std::string GetLangWith(int nMsgID, const std::vector<LangValue>& values);
  /// A text id written in decimal, as the tables hold them; 0 (no text) when it is not one.
  static int TextId(std::string_view decimal);

  /// Fills `pattern`. `unfilled` (when given) is set to the first placeholder that had no
  /// value or could not be read; it is left empty when every placeholder was filled.
  static std::string Format(std::string_view pattern, const std::vector<LangValue>& values,
                            std::string* unfilled = nullptr);
  /// The widest a placeholder's width ("{0,8}") pads to; wider ones are cut to it.
  static constexpr int kMaxAlignment = 100;
};
