#include "engine/platform/url.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(UrlTest, SchemeIsReadCaseInsensitivelyAndOnlyWhenWellFormed) {
  struct Case {
    std::string url;
    std::string scheme;
  };
  const std::vector<Case> cases = {
      {"https://example.com/", "https"},
      {"HTTP://EXAMPLE.COM", "http"},
      {"market://details?id=x", "market"},
      {"svn+ssh://host/repo", "svn+ssh"},
      {"javascript:alert(1)", "javascript"},
      {"1http://example.com", ""},
      {"://example.com", ""},
      {"; rm -rf ~", ""},
      {"no scheme here", ""},
      {"http", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UrlScheme(c.url), c.scheme) << c.url;
}

TEST(UrlTest, LoggableFormKeepsHostAndPathButDropsWhatMayCarryCredentials) {
  struct Case {
    std::string url;
    std::string logged;
  };
  const std::vector<Case> cases = {
      {"https://example.com/config.json", "https://example.com/config.json"},
      {"https://user:pass@example.com:8443/a/b?key=secret#frag", "https://example.com:8443/a/b"},
      {"http://a@b@example.com/x", "http://example.com/x"},
      {"HTTPS://Example.com?token=1", "https://Example.com"},
      {"http://example.com/#/route?token=1", "http://example.com/"},
      {"file:///data/remote.json?v=2", "file:///data/remote.json"},
      {"market://details?id=com.kobu.archery", "market://details"},
      {"http://example.com/a\r\nFAKE LOG LINE", "http://example.com/a??FAKE LOG LINE"},
      {"; rm -rf ~", "<invalid address>"},
      {"", "<invalid address>"},
  };
  for (const Case& c : cases) EXPECT_EQ(LoggableUrl(c.url), c.logged) << c.url;
}

TEST(UrlTest, LoggableFormOfAHugeAddressIsCapped) {
  const std::string logged = LoggableUrl("https://example.com/" + std::string(100000, 'a'));
  EXPECT_LT(logged.size(), 400u);
  EXPECT_TRUE(logged.starts_with("https://example.com/aaa"));
}

}  // namespace
}  // namespace engine
