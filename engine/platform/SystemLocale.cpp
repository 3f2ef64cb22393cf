/*
 * Finds the system language from an override if one is set, else from the locale variables. Names
 * are cut down to their language code and looked up in a table, with Chinese split further by
 * region or script.
 */
#include "engine/platform/SystemLocale.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {
std::optional<SystemLanguage>& overrideSlot() {
  // A local static is built on first use, even if that comes during static initialisation.
  static std::optional<SystemLanguage> value;
  return value;
}

struct Prefix {
  const char* code;
  SystemLanguage language;
};
constexpr Prefix kLanguages[] = {
    {"en", SystemLanguage::English}, {"nl", SystemLanguage::Dutch},
    {"fr", SystemLanguage::French},  {"de", SystemLanguage::German},
    {"it", SystemLanguage::Italian}, {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},  {"pt", SystemLanguage::Portuguese},
    {"ru", SystemLanguage::Russian}, {"es", SystemLanguage::Spanish},
};

SystemLanguage chineseVariant(std::string_view rest) {
  // Traditional script: Taiwan, Hong Kong, Macau, or an explicit "Hant".
  for (std::string_view mark : {"TW", "HK", "MO", "Hant"})
    if (rest.find(mark) != std::string_view::npos) return SystemLanguage::ChineseTraditional;
  for (std::string_view mark : {"CN", "SG", "Hans"})
    if (rest.find(mark) != std::string_view::npos) return SystemLanguage::ChineseSimplified;
  return SystemLanguage::Chinese;
}
}  // namespace

SystemLanguage SystemLocale::fromLocaleName(std::string_view name) {
  const std::string_view code = name.substr(0, name.find_first_of("_.@-"));
  if (code == "zh") return chineseVariant(name.substr(code.size()));
  for (const Prefix& p : kLanguages)
    if (code == p.code) return p.language;
  return SystemLanguage::Unknown;
}

SystemLanguage SystemLocale::language() {
  if (overrideSlot()) return *overrideSlot();
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // The first non-empty variable decides, even when it gives Unknown: LC_ALL=C hides LANG=de_DE.
    if (value && *value) return fromLocaleName(value);
  }
  return SystemLanguage::Unknown;
}

void SystemLocale::setLanguage(SystemLanguage language) {
  // Unknown is an override too, and hides the locale.
  overrideSlot() = language;
}

void SystemLocale::useDeviceLanguage() {
  overrideSlot().reset();
}
