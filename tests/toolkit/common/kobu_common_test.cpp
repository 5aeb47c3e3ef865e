// KobuCommon's creation, Initialize and the switches it publishes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "tests/toolkit/common/common_fixture.h"

namespace KobuToolKit::testing {
namespace {

using KobuCommonTest = CommonTest;

// Counts recent entries whose whole text, colour tags included, equals the given line. Each
// comparison adds 0 or 1.
int CountLines(std::string_view text) {
  int n = 0;
  for (const auto& e : engine::Log::Recent()) n += e.markup == text;
  return n;
}

TEST_F(KobuCommonTest, InstanceIsOnePersistentObjectCarryingTheUiLayer) {
  KobuCommon* common = KobuCommon::Instance();
  ASSERT_NE(common, nullptr);
  EXPECT_EQ(KobuCommon::Instance(), common);
  EXPECT_EQ(common->gameObject().name, "KobuCommon");
  EXPECT_TRUE(common->gameObject().IsPersistent());
  // The static handle must point at the same object that Instance returns.
  EXPECT_EQ(KobuCommon::go.get(), &common->gameObject());

  KobuCommonCanvas* ui = KobuCommon::UI();
  ASSERT_NE(ui, nullptr);
  // Being a child of the persistent object, the UI layer stays with it across scene changes.
  EXPECT_EQ(ui->transform().parent(), &common->transform());
  // Neither the loading popup nor the toast exists until something asks for it.
  EXPECT_FALSE(ui->PopupLoading);
  EXPECT_FALSE(ui->goToastNoVideo);
}

TEST_F(KobuCommonTest, AMissingUiTemplateIsLoggedAndLeavesNoUiLayer) {
  // The template must be gone before Instance runs, because the UI layer is made along with the
  // service.
  std::filesystem::remove(assets_.path() / "resources/KobuCommonCanvas.json");
  // Without this, a template loaded earlier could still come from the cache.
  engine::Resources::ClearCache();
  ASSERT_NE(KobuCommon::Instance(), nullptr);
  // The service itself survives the missing template, so callers of UI() must be ready for null.
  EXPECT_EQ(KobuCommon::UI(), nullptr);
  EXPECT_TRUE(engine::Log::Contains("KobuCommonCanvas"));
}

TEST_F(KobuCommonTest, InitializeRunsOnceAndPublishesTheSettings) {
  WriteSettings(R"("PolicyLink": "https://example.com/p", "TermOfService": "https://example.com/t",
      "PackageNameIOS": "com.example.ios", "EnableCheckNetworkReachability": true,
      "EnableCheckInternetConnection": false, "IntervalCheckConnection": 45)");
  KobuCommon* common = KobuCommon::Instance();
  // Starts from a value other than Working, so the check below proves that Initialize resets it.
  common->connectionResult = ConnectionResult::CannotReachInternet;
  common->Initialize();
  ASSERT_NE(common->commonSettings, nullptr);
  EXPECT_EQ(common->connectionResult, ConnectionResult::Working);
  EXPECT_TRUE(KobuCommon::initialized);
  EXPECT_EQ(KobuCommonConst::PolicyLink, "https://example.com/p");
  EXPECT_EQ(KobuCommonConst::TermOfService, "https://example.com/t");
  EXPECT_EQ(KobuCommonConst::PackageNameIOS, "com.example.ios");
  EXPECT_TRUE(KobuCommonConfig::EnableNetworkReachable);
  EXPECT_FALSE(KobuCommonConfig::EnableInternetConnection);
  EXPECT_EQ(KobuCommonConfig::IntervalCheckInternetConnection, 45);

  // A second call changes nothing, not even values set since.
  KobuCommonConfig::IntervalCheckInternetConnection = 7;
  // Another marker value: had the second call run its body, it would have put this back to Working
  // and the interval back to 45.
  common->connectionResult = ConnectionResult::NetworkCardDisabled;
  common->Initialize();
  EXPECT_EQ(KobuCommonConfig::IntervalCheckInternetConnection, 7);
  EXPECT_EQ(common->connectionResult, ConnectionResult::NetworkCardDisabled);
  // The log was not cleared between the two calls, so a count of 1 shows that the second one
  // stopped early.
  EXPECT_EQ(CountLines("[<color=green>Common</color>] <color=white>Initialize Helper</color>"), 1);
}

TEST_F(KobuCommonTest, AReleaseBuildForcesEveryDebugSwitchOnAndSilencesDebugLines) {
  struct Case {
    // The debug flags are "Disable" switches, so true means silenced. With productBuild false they
    // pass through unchanged, as in the second row, where true, false, true stays true, false,
    // true. With productBuild true all of them become true, even though the last row sets none.
    bool productBuild, debugMode, debugLog, inGameDebug;
    bool expectMode, expectLog, expectInGame;
  };
  const Case cases[] = {
      {false, false, false, false, false, false, false},
      {false, true, false, true, true, false, true},
      {false, false, true, false, false, true, false},
      {true, false, false, false, true, true, true},
  };
  const std::string line =
      "<color=white>[NoluCommon] ==> Handle Connection Result CannotReachInternet</color>";
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "product " << c.productBuild << " mode " << c.debugMode
                                      << " log " << c.debugLog << " in-game " << c.inGameDebug);
    // JSON needs the words true and false, not the 1 and 0 a stream would print.
    auto b = [](bool v) { return v ? std::string("true") : std::string("false"); };
    WriteSettings("\"EnableProductBuild\": " + b(c.productBuild) + ", \"DisableAllDebugMode\": " +
                  b(c.debugMode) + ", \"DisableAllDebugLog\": " + b(c.debugLog) +
                  ", \"DisableInGameDebug\": " + b(c.inGameDebug));
    // Each row rewrites the same settings file, so the cached copy of the row before must go.
    engine::Resources::ClearCache();
    // Initialize does its work only while this flag is false. Clearing it lets the same object
    // read the next row's settings.
    KobuCommon::initialized = false;
    KobuCommon* common = KobuCommon::Instance();
    common->Initialize();
    EXPECT_EQ(KobuCommonConst::EnableProductBuild, c.productBuild);
    EXPECT_EQ(KobuCommonConst::DisableAllDebugMode, c.expectMode);
    EXPECT_EQ(KobuCommonConst::DisableAllDebugLog, c.expectLog);
    EXPECT_EQ(KobuCommonConst::DisableInGameDebug, c.expectInGame);

    // Drops the lines of Initialize and of earlier rows, so the counts below belong to this row
    // alone.
    engine::Log::ClearRecent();
    common->HandleConnectionResult(ConnectionResult::CannotReachInternet);
    // Silencing the log must not stop the verdict from being stored.
    EXPECT_EQ(common->connectionResult, ConnectionResult::CannotReachInternet);
    // Only DisableAllDebugLog decides here; the second row turns the other two switches on and
    // still expects the line.
    EXPECT_EQ(CountLines(line), c.expectLog ? 0 : 1);
    KobuCommon::LogDebugGameProces("Common", "probe");
    EXPECT_EQ(engine::Log::Contains("probe"), !c.expectLog);
  }
}

TEST_F(KobuCommonTest, MissingSettingsAreLoggedAndTheWatchRunsOnDefaults) {
  KobuCommon* common = KobuCommon::Instance();
  // No settings were written, so Initialize finds none. It must still finish and leave usable
  // defaults rather than stop halfway.
  common->Initialize();
  EXPECT_EQ(common->commonSettings, nullptr);
  EXPECT_TRUE(engine::Log::Contains("Not Found Common Setting. Go to NoluPlugins > Setting!"));
  EXPECT_EQ(common->connectionResult, ConnectionResult::Working);
  EXPECT_TRUE(KobuCommonConfig::EnableNetworkReachable);
  EXPECT_TRUE(KobuCommonConfig::EnableInternetConnection);
  EXPECT_EQ(KobuCommonConfig::IntervalCheckInternetConnection, 30);
  EXPECT_FALSE(KobuCommonConst::DisableAllDebugLog);

  // Shows that the watch is really running on the defaults, not just that the values are set: one
  // step notices the lost interface.
  SetReachable(false);
  tw.Advance(1.1);
  EXPECT_EQ(common->connectionResult, ConnectionResult::NetworkCardDisabled);
}

TEST_F(KobuCommonTest, TheProbeAddressesComeFromTheOverrideTheSettingsOrTheBuiltInPage) {
  WriteSettings(R"("DomainsCheckInternet": ["https://a.example/", "https://b.example/"])");
  KobuCommon::Instance()->Initialize();
  const std::vector<std::string> fromSettings{"https://a.example/", "https://b.example/"};
  // With no override in place, the list from the settings is used whole and in order.
  EXPECT_EQ(KobuCommonConfig::DomainsCheckInternet(), fromSettings);
  // An override wins over the settings without another Initialize.
  KobuCommonConfig::OverrideDomainsCheckInternet({"http://127.0.0.1:9/probe"});
  EXPECT_EQ(KobuCommonConfig::DomainsCheckInternet(),
            std::vector<std::string>{"http://127.0.0.1:9/probe"});
  // An empty list removes the override; it does not mean that there is nothing to probe.
  KobuCommonConfig::OverrideDomainsCheckInternet({});
  EXPECT_EQ(KobuCommonConfig::DomainsCheckInternet(), fromSettings);

  // The settings exist but name no addresses, so the built-in page is the only one left. The cache
  // and the flag are reset so that Initialize reads the new file.
  WriteSettings("");
  engine::Resources::ClearCache();
  KobuCommon::initialized = false;
  KobuCommon::Instance()->Initialize();
  ASSERT_EQ(KobuCommonConfig::DomainsCheckInternet().size(), 1u);
  EXPECT_EQ(KobuCommonConfig::DomainsCheckInternet()[0],
            KobuCommonConfig::kDefaultDomainCheckInternet);
  EXPECT_TRUE(KobuCommonConfig::DomainsCheckInternet()[0].starts_with("https://"));
}

TEST_F(KobuCommonTest, TheShippedAssetsAreADevelopmentBuildWithTheWatchOn) {
  const char* shipped = std::getenv("ARCHERY_ASSETS_DIR");
  // A fatal check, because a null pointer must not go on to SetAssetsDir.
  ASSERT_NE(shipped, nullptr) << "the test runs with the packaged assets folder set";
  // The folder must be switched before Instance, which loads the UI template, and before
  // Initialize, which loads the settings.
  engine::SetAssetsDir(shipped);
  engine::Resources::ClearCache();
  KobuCommon* common = KobuCommon::Instance();
  common->Initialize();
  // Without this check the values below could pass on the defaults alone, since missing settings
  // give the same interval and switches.
  ASSERT_NE(common->commonSettings, nullptr);
  EXPECT_FALSE(KobuCommonConst::EnableProductBuild);
  EXPECT_FALSE(KobuCommonConst::DisableAllDebugLog);
  EXPECT_FALSE(KobuCommonConst::DisableAllDebugMode);
  EXPECT_FALSE(KobuCommonConst::DisableInGameDebug);
  EXPECT_TRUE(KobuCommonConfig::EnableNetworkReachable);
  EXPECT_TRUE(KobuCommonConfig::EnableInternetConnection);
  EXPECT_EQ(KobuCommonConfig::IntervalCheckInternetConnection, 30);
  EXPECT_FALSE(KobuCommonConfig::DomainsCheckInternet().empty());
  // The packaged folder must hold the UI template as well as the settings.
  ASSERT_NE(KobuCommon::UI(), nullptr);
}

}  // namespace
}  // namespace KobuToolKit::testing
