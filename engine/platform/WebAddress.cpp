/*
 * Checks addresses as text and returns the reason for refusing one, or an empty string when it
 * passes. Both public checks go from length to scheme to characters, then hand the host and port
 * to checkHost(). One accepts full https addresses, the other only a bare http or https origin.
 */
#include "engine/platform/WebAddress.h"

#include <cctype>
#include <cstring>

namespace {
constexpr const char* kScheme = "https://";
// Visible ASCII that a shell, a command line or a quoted attribute could treat specially.
constexpr const char* kRefused = "\"'`<>\\{}|^";

bool isHex(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

std::string checkCharacters(const std::string& url) {
  for (size_t i = 0; i < url.size(); ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (c <= 0x20 || c >= 0x7F) return "a space, control or non-ASCII character";
    // c cannot be 0 here, which strchr would match at the list's terminator.
    if (std::strchr(kRefused, c)) return std::string("the character ") + static_cast<char>(c);
    if (c != '%') continue;
    // Both digits must exist before they are read, and being hex they keep stoi from throwing.
    if (i + 2 >= url.size() || !isHex(url[i + 1]) || !isHex(url[i + 2])) {
      return "a broken percent escape";
    }
    const int value = std::stoi(url.substr(i + 1, 2), nullptr, 16);
    // "%0A" is 10 and refused, "%20" is 32 and passes.
    if (value < 0x20 || value == 0x7F) return "an encoded control character";
  }
  return {};
}

std::string checkHost(const std::string& authority) {
  if (authority.find('@') != std::string::npos) return "a user-info part";
  const size_t colon = authority.find(':');
  // Without a colon this takes the whole authority. With two, as in "a:1:2", the second lands in
  // the port and fails the digit test.
  const std::string host = authority.substr(0, colon);
  if (host.empty() || host.size() > 253) return "no host or an overlong host";
  if (host.front() == '.' || host.front() == '-' || host.back() == '-' ||
      host.find("..") != std::string::npos) {
    return "a malformed host";
  }
  for (char c : host) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') {
      return "a malformed host";
    }
  }
  if (colon == std::string::npos) return {};
  const std::string port = authority.substr(colon + 1);
  // Five digits are at most 99999, so stoi cannot overflow.
  if (port.empty() || port.size() > 5) return "a malformed port";
  for (char c : port) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return "a malformed port";
  }
  const int number = std::stoi(port);
  return number >= 1 && number <= 65535 ? std::string() : "a malformed port";
}
}  // namespace

std::string WebAddress::whyNotOpenable(const std::string& url) {
  if (url.size() > kMaxLength) return "longer than " + std::to_string(kMaxLength) + " characters";
  if (url.rfind(kScheme, 0) != 0) return "not an https address";
  if (std::string problem = checkCharacters(url); !problem.empty()) return problem;
  const size_t start = std::strlen(kScheme);
  // The authority ends at the first slash, question mark or hash, so an @ later in the path is
  // allowed.
  const size_t end = url.find_first_of("/?#", start);
  return checkHost(url.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

std::string WebAddress::whyNotServerOrigin(const std::string& origin) {
  if (origin.size() > kMaxLength)
    return "longer than " + std::to_string(kMaxLength) + " characters";
  size_t start = 0;
  for (const char* scheme : {"http://", "https://"})
    if (origin.rfind(scheme, 0) == 0) start = std::strlen(scheme);
  if (start == 0) return "not an http or https address";
  if (std::string problem = checkCharacters(origin); !problem.empty()) return problem;
  // Even a lone trailing slash is refused.
  if (origin.find_first_of("/?#%", start) != std::string::npos) {
    return "more than a scheme, a host and a port";
  }
  return checkHost(origin.substr(start));
}
