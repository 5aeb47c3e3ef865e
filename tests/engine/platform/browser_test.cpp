#include "engine/platform/browser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/platform/logged_errors.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using tests::LoggedErrors;

struct Launch {
  std::string program;
  std::vector<std::string> arguments;
};

// Records what would be started instead of starting it, answering `started`.
class BrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::ClearRecent();
    Browser::SetLauncher([this](const std::string& program, const std::vector<std::string>& args) {
      launches_.push_back({program, args});
      return started_;
    });
  }
  void TearDown() override { Browser::SetLauncher(nullptr); }

  std::vector<Launch> launches_;
  bool started_ = true;
};

TEST_F(BrowserTest, WebAndMarketAddressesGoToTheOpenerAsOneArgument) {
  const std::vector<std::string> allowed = {
      "http://example.com",
      "https://play.google.com/store/apps/details?id=com.kobu.archery&hl=en",
      "HTTPS://EXAMPLE.COM/Privacy",
      "market://details?id=com.kobu.archery",
      "https://example.com/a;b|c&d$(e)`f`'g'\"h\"",
  };
  for (const std::string& url : allowed) {
    SCOPED_TRACE(url);
    launches_.clear();
    EXPECT_TRUE(Browser::Open(url));
    ASSERT_EQ(launches_.size(), 1u);
    EXPECT_EQ(launches_[0].program, Browser::kOpener);
    EXPECT_EQ(launches_[0].arguments, std::vector<std::string>{url});
  }
  EXPECT_EQ(LoggedErrors(), 0);
}

TEST_F(BrowserTest, OtherAddressesAreRefusedAndLoggedWithoutLaunching) {
  const std::vector<std::string> refused = {
      "javascript:alert(document.cookie)",
      "file:///etc/passwd",
      "; rm -rf ~",
      "ftp://example.com/file",
      "intent://scan/#Intent;scheme=zxing;end",
      "",
      "https://",
      "https:example.com",
      "https://example.com/a b",
      "https://example.com/\n--help",
      "market:details?id=x",
  };
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    Log::ClearRecent();
    EXPECT_FALSE(Browser::Open(url));
    EXPECT_EQ(LoggedErrors(), 1);
  }
  EXPECT_TRUE(launches_.empty());
}

TEST_F(BrowserTest, MarketLinkNobodyTakesIsLoggedWithTheStorePage) {
  started_ = false;
  EXPECT_FALSE(Browser::Open("market://details?id=com.kobu.archery"));
  EXPECT_EQ(launches_.size(), 1u);
  EXPECT_TRUE(Log::Contains("market://details"));
  EXPECT_TRUE(Log::Contains("https://play.google.com/store/apps/details"));
}

TEST(BrowserFallbackTest, MarketLinksMapToTheirStorePage) {
  EXPECT_EQ(Browser::PlayStoreFallback("market://details?id=com.kobu.archery"),
            "https://play.google.com/store/apps/details?id=com.kobu.archery");
  EXPECT_EQ(Browser::PlayStoreFallback("market://search?q=archery"),
            "https://play.google.com/store/search?q=archery");
  EXPECT_EQ(Browser::PlayStoreFallback("market://other"), std::nullopt);
  EXPECT_EQ(Browser::PlayStoreFallback("https://example.com/details?id=x"), std::nullopt);
}

TEST(BrowserSpawnTest, ArgumentReachesTheProgramWholeWithoutAShell) {
  const testing::TempDir dir;
  // Through a shell this name would be split at the ';' and run a second command.
  const std::filesystem::path target = dir.path() / "x; touch pwned";
  ASSERT_TRUE(Browser::Spawn("touch", {target.string()}));
  const auto end = std::chrono::steady_clock::now() + 5s;
  while (!std::filesystem::exists(target) && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_TRUE(std::filesystem::exists(target));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(BrowserSpawnTest, MissingProgramIsLoggedAndReportsFalse) {
  Log::ClearRecent();
  EXPECT_FALSE(Browser::Spawn("archery-no-such-opener", {"https://example.com"}));
  EXPECT_EQ(tests::LoggedErrors(), 1);
}

}  // namespace
}  // namespace engine
