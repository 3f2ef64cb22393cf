#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/platform/WebAddress.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEngine.h"

namespace {
const std::string kLong = "https://example.org/" + std::string(WebAddress::kMaxLength, 'a');

// Addresses a downloaded file or a bad link could carry: none may reach the browser.
const std::vector<std::string> kHostile = {
    "",
    "http://example.org/",
    "HTTP://example.org/",
    "ftp://example.org/file",
    "file:///etc/passwd",
    "file://localhost/etc/shadow",
    "javascript:alert(1)",
    "data:text/html,<script>alert(1)</script>",
    "vbscript:msgbox(1)",
    "smb://host/share",
    "mailto:someone@example.org",
    "about:blank",
    "--help",
    "-a https://example.org",
    "https:",
    "https:/",
    "https://",
    "https:example.org",
    "https:///path",
    " https://example.org/",
    "https://example.org/ --new-window",
    "https://example.org/a b",
    "https://example.org/\t",
    "https://example.org/\n",
    "https://example.org/\r\nSet-Cookie: x",
    std::string("https://example.org/\0evil", 25),
    "https://example.org/\x7f",
    "https://example.org/\x1b[31m",
    "https://exämple.org/",
    "https://example.org/caf\xc3\xa9",
    "https://example.org/\"onmouseover=\"x",
    "https://example.org/'",
    "https://example.org/`id`",
    "https://example.org/$(id)<x>",
    "https://example.org/a\\b",
    "https://example.org/{a}",
    "https://example.org/a|b",
    "https://example.org/a^b",
    "https://user@example.org/",
    "https://user:pass@example.org/",
    "https://example.org@evil.example/",
    "https://:@example.org/",
    "https://example.org:/",
    "https://example.org:0/",
    "https://example.org:99999/",
    "https://example.org:80a/",
    "https://example.org:443:443/",
    "https://-example.org/",
    "https://.example.org/",
    "https://example..org/",
    "https://example.org-/",
    "https://exa_mple.org/",
    "https://[::1]/",
    "https://example.org%2f@evil/",
    "https://example.org/%",
    "https://example.org/%zz",
    "https://example.org/%0a",
    "https://example.org/%00",
    "https://example.org/%7F",
    kLong,
};

const std::vector<std::string> kFine = {
    "https://example.org",
    "https://example.org/",
    "https://shop.example.org:8443/path/to/file.apk?v=1.0.5&ch=other#top",
    "https://example.org/terms%20of%20use",
    "https://127.0.0.1/privacy",
};
}  // namespace

TEST(WebAddress, AcceptsNoHostileAddressAndOpensPlainHttpsOnesUnchanged) {
  ASSERT_GE(kHostile.size(), 50u);
  TestEngine t;
  for (const std::string& url : kHostile) {
    EXPECT_FALSE(WebAddress::isOpenable(url)) << '"' << url << '"';
    LogCapture log;
    EXPECT_FALSE(Application::OpenURL(url)) << url;
    EXPECT_TRUE(log.contains("not opening")) << url;
  }
  EXPECT_TRUE(t.platform().openedUrls().empty());
  for (const std::string& url : kFine) {
    EXPECT_EQ(WebAddress::whyNotOpenable(url), "") << url;
    // Headless keeps the address and opens nothing, so it claims nothing.
    EXPECT_FALSE(Application::OpenURL(url)) << url;
  }
  EXPECT_EQ(t.platform().openedUrls(), kFine);
}

// A configured server is a scheme, a host and a port: anything more could steer the requests
// built on it.
TEST(WebAddress, AServerOriginIsASchemeAHostAndAPortOnly) {
  const std::vector<std::string> fine = {
      "https://cdn.example.org",
      "http://127.0.0.1:8080",
      "https://cdn.example.org:443",
  };
  for (const std::string& origin : fine) EXPECT_EQ(WebAddress::whyNotServerOrigin(origin), "");
  const std::vector<std::string> refused = {
      "",
      "cdn.example.org",
      "ftp://cdn.example.org",
      "file:///etc",
      "https://",
      "https://cdn.example.org/",
      "https://cdn.example.org/marlowen",
      "https://cdn.example.org?x=1",
      "https://cdn.example.org#x",
      "https://user@cdn.example.org",
      "https://cdn.example.org:0",
      "https://cdn.example.org:99999",
      "https://cdn example.org",
      "https://cdn.example.org\n",
      "https://cdn.example.org%2f",
      "https://exa_mple.org",
  };
  for (const std::string& origin : refused)
    EXPECT_NE(WebAddress::whyNotServerOrigin(origin), "") << '"' << origin << '"';
}
