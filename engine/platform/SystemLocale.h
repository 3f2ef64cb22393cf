#pragma once
// The device's system language. On the desktop it comes from the POSIX locale (LC_ALL,
// LC_MESSAGES, LANG); tests and tools may set it.
#include <string_view>

enum class SystemLanguage {
  Unknown,
  English,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  Dutch,
  French,
  German,
  Italian,
  Japanese,
  Korean,
  Portuguese,
  Russian,
  Spanish,
};

class SystemLocale {
 public:
  /// The language set by `setLanguage`, else the one of the process's locale.
  static SystemLanguage language();
  static void setLanguage(SystemLanguage language);
  /// Drops a language set by `setLanguage`.
  static void useDeviceLanguage();
  /// "de_DE.UTF-8" -> German, "zh_TW" -> ChineseTraditional, "zh" -> Chinese; Unknown if none.
  static SystemLanguage fromLocaleName(std::string_view name);
};
