#pragma once
// The one check for addresses handed to the desktop's browser (update offers, terms, privacy):
// such addresses may come from downloaded settings, so only a plain https address passes.
// Beside it, the check of a configured server (scheme, host and port only).
#include <string>

class WebAddress {
 public:
  /// Longest address accepted.
  static constexpr size_t kMaxLength = 2048;

  /// Empty when `url` may be opened, else why not: it must start with "https://", have a host
  /// of letters, digits, dots and dashes (an optional numeric port), no user-info part, and
  /// contain only visible ASCII without quotes, angle brackets, backslashes or encoded control
  /// characters, within `kMaxLength`.
  static std::string whyNotOpenable(const std::string& url);
  static bool isOpenable(const std::string& url) { return whyNotOpenable(url).empty(); }

  /// Empty when `origin` may name a server to download from: "http://" or "https://" and a
  /// host with an optional port as above, nothing before or after it; else why not.
  static std::string whyNotServerOrigin(const std::string& origin);
};
