/*
 * Drives the Adjust interface against a sandbox and checks what reaches the shared event log. A
 * call that is accepted leaves an entry with a service, kind, name and ordered parameters; one
 * that is refused leaves no entry and raises the sandbox's refusal count. InitSdk has to succeed
 * before the other calls are recorded, and disabling the SDK makes it refuse events and ad revenue
 * again. The tests therefore read both sides, the log for what was sent and the counter for what
 * was turned away. Tokens must stay out of the log, its file and the recent log lines.
 */
#include "sdk/adjust/adjust.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "sdk/adjust/sandbox.h"
#include "sdk/common/event_log.h"
#include "tests/support/test_world.h"

namespace sdk::adjust {
namespace {

// A well-formed app token has 12 letters or digits and an event token 6. The malformed samples
// below are variations of these two.
constexpr const char* kAppToken = "q8w2e4r6t1y3";
constexpr const char* kEventToken = "zx9c7v";

// Each test gets its own world, log and sandbox, so entry and refusal counts start from zero.
class AdjustTest : public ::testing::Test {
 protected:
  // Production is set here because the start entry records the environment; the token can be
  // replaced to try a malformed one.
  AdjustConfig Config(std::string token = kAppToken) {
    AdjustConfig config;
    config.appToken = std::move(token);
    config.environment = AdjustEnvironment::Production;
    return config;
  }

  // Members are destroyed in reverse order, so the sandbox and the log go before the world. Keep
  // the world first.
  engine::testing::TestWorld world;
  engine::ScopedService<EventLog> log;
  engine::ScopedService<Sandbox> sandbox;
};

TEST_F(AdjustTest, StartIsRecordedWithTheTokenShownAsSetOnly) {
  Adjust::InitSdk(Config());
  ASSERT_TRUE(Adjust::IsInitialized());
  ASSERT_EQ(log.entries().size(), 1u);
  const EventLogEntry& init = log.entries().front();
  EXPECT_EQ(init.service, "adjust");
  EXPECT_EQ(init.kind, "init");
  // The entry holds the word "set" in place of the token, enough to see that one was given.
  EXPECT_EQ(*init.Param("app_token"), EventValue("set"));
  EXPECT_EQ(*init.Param("environment"), EventValue("production"));
  EXPECT_TRUE(engine::Log::Contains("app token set"));

  Adjust::InitSdk(Config());
  EXPECT_EQ(log.entries().size(), 1u) << "a second start is ignored";
  // The repeated start is counted as a refusal, though it adds no entry and leaves the SDK
  // running.
  EXPECT_EQ(sandbox.refusedCalls(), 1);
}

TEST_F(AdjustTest, NothingIsSentBeforeTheSdkStarts) {
  AdjustEvent event(kEventToken);
  event.SetCallbackId("campaign_first_open");
  Adjust::TrackEvent(event);
  AdjustAdRevenue revenue(kAdRevenueSourceAdMob);
  revenue.SetRevenue(0.01, "USD");
  Adjust::TrackAdRevenue(revenue);
  EXPECT_TRUE(log.entries().empty());
  // One refusal for the event and one for the ad revenue. Neither is kept for sending after a
  // later start.
  EXPECT_EQ(sandbox.refusedCalls(), 2);
}

TEST_F(AdjustTest, MalformedTokensAreRefused) {
  // The tokens fail by length or, in the last one, by a "!" among the right 12 characters.
  for (const char* token : {"", "short", "q8w2e4r6t1y3x", "q8w2e4r6t1y!"}) {
    Adjust::InitSdk(Config(token));
    EXPECT_FALSE(Adjust::IsInitialized()) << token;
  }
  // A refused start does not block a correct one. Starting here also ensures that the refusals
  // below come from the event tokens and not from a stopped SDK.
  Adjust::InitSdk(Config());
  // The last sample has the right length of 6 but contains a space.
  for (const char* token : {"", "zx9c7", "zx9c7vv", "zx 9c7"}) {
    Adjust::TrackEvent(AdjustEvent(token));
  }
  EXPECT_EQ(log.Entries(kServiceAdjust, kKindEvent).size(), 0u);
  // Four refused starts and four refused events; the good start between them adds none.
  EXPECT_EQ(sandbox.refusedCalls(), 8);
}

TEST_F(AdjustTest, AnEventCarriesItsPartnerParametersInOrderThenItsRevenue) {
  Adjust::InitSdk(Config());
  AdjustEvent plain(kEventToken);
  // The callback id becomes the entry's name, which is how the log tells events apart without
  // showing their tokens.
  plain.SetCallbackId("campaign_first_open");
  Adjust::TrackEvent(plain);
  AdjustEvent paid(kEventToken);
  paid.SetCallbackId("ad_paid");
  // The names are chosen so that alphabetical sorting would swap them; finding z_first at index 0
  // proves that insertion order is kept.
  paid.AddPartnerParameter("z_first", "1");
  paid.AddPartnerParameter("a_second", "level_2");
  paid.SetRevenue(0.25, "EUR");
  Adjust::TrackEvent(paid);

  const auto events = log.Entries(kServiceAdjust, kKindEvent);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "campaign_first_open");
  EXPECT_TRUE(events[0].params.empty());
  EXPECT_EQ(events[1].name, "ad_paid");
  // Two partner parameters, then revenue and currency. Asserting the size first keeps the indexing
  // below in range.
  ASSERT_EQ(events[1].params.size(), 4u);
  EXPECT_EQ(events[1].params[0].name, "z_first");
  EXPECT_EQ(events[1].params[0].value, EventValue("1"));
  EXPECT_EQ(events[1].params[1].name, "a_second");
  EXPECT_EQ(*events[1].Param("revenue"), EventValue(0.25));
  EXPECT_EQ(*events[1].Param("currency"), EventValue("EUR"));
}

TEST_F(AdjustTest, AdRevenueIsRecordedBySourceWithItsFields) {
  Adjust::InitSdk(Config());
  AdjustAdRevenue revenue(kAdRevenueSourceAppLovinMax);
  revenue.SetRevenue(5.0, "USD");
  revenue.adRevenueNetwork = "AppLovin";
  revenue.adRevenueUnit = "unit-1";
  revenue.adRevenuePlacement = "INTERSTITIAL";
  Adjust::TrackAdRevenue(revenue);

  const auto records = log.Entries(kServiceAdjust, kKindAdRevenue);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].name, "applovin_max_sdk");
  // Compares the line from "params" onwards, so the fields before it are not fixed here. The text
  // pins the order of the fields and that 5.0 keeps its decimal.
  EXPECT_EQ(
      EventLog::FormatLine(records[0]).substr(EventLog::FormatLine(records[0]).find("\"params\"")),
      R"("params": {"revenue": 5.0, "currency": "USD", "ad_revenue_network": "AppLovin", )"
      R"("ad_revenue_unit": "unit-1", "ad_revenue_placement": "INTERSTITIAL"}})");
}

TEST_F(AdjustTest, TokensNeverReachTheEventLogItsFilesOrTheLogRing) {
  // The file must be open before the first call, or the search below would have no file text to
  // cover.
  ASSERT_TRUE(log.OpenFiles(world.dataDir()));
  // Drops earlier log lines, so that the ring searched below holds only what this test causes.
  engine::Log::ClearRecent();
  // The malformed token contains the good one, so a refusal message that quoted its argument would
  // be caught by the search for kAppToken. The malformed event token further down works the same
  // way.
  Adjust::InitSdk(Config("bad" + std::string(kAppToken)));  // malformed: refused
  Adjust::InitSdk(Config());
  Adjust::InitSdk(Config());  // already started
  AdjustEvent event(kEventToken);
  event.SetCallbackId("level_end");
  event.AddPartnerParameter("level_name", "level_1");
  Adjust::TrackEvent(event);
  Adjust::TrackEvent(AdjustEvent(std::string(kEventToken) + "x"));  // malformed
  AdjustAdRevenue revenue(kAdRevenueSourceAdMob);
  revenue.SetRevenue(0.5, "USD");
  Adjust::TrackAdRevenue(revenue);
  // The token travels in the link's query, which must be cut off before the link is recorded.
  Adjust::ProcessDeeplink("myapp://open/level?adj_t=" + std::string(kEventToken));
  // The start, the event, the ad revenue and the deep link give four entries. Without this check
  // an empty log would pass the search for tokens.
  ASSERT_GE(log.entries().size(), 4u);

  std::string everything;
  for (const EventLogEntry& entry : log.entries()) everything += EventLog::FormatLine(entry);
  std::ifstream file(world.dataDir() / EventLog::kFileName);
  std::stringstream fileText;
  fileText << file.rdbuf();
  everything += fileText.str();
  for (const engine::LogEntry& line : engine::Log::Recent()) everything += line.text + "\n";
  EXPECT_EQ(everything.find(kAppToken), std::string::npos) << everything;
  EXPECT_EQ(everything.find(kEventToken), std::string::npos) << everything;
  // Shows that the gathered text really includes the start's message, so the two searches above
  // did not run over nothing.
  EXPECT_NE(everything.find("token set"), std::string::npos);
}

TEST_F(AdjustTest, AttributionChangesReachTheListenerOnTheNextFrame) {
  AdjustConfig config = Config();
  std::optional<AdjustAttribution> heard;
  // The listener writes to a local variable, so it must not be called after the test body ends.
  config.attributionChanged = [&](const AdjustAttribution& a) { heard = a; };
  Adjust::InitSdk(config);
  AdjustAttribution attribution;
  attribution.network = "Organic";
  sandbox.RaiseAttributionChanged(attribution);
  // Raising the change only queues it: the listener has not run yet, and the frame below delivers
  // it.
  EXPECT_FALSE(heard.has_value());
  world.Frames(1);
  ASSERT_TRUE(heard.has_value());
  EXPECT_EQ(heard->network, "Organic");
  // A field that was not set arrives as absent, not as an empty string.
  EXPECT_FALSE(heard->campaign.has_value());
}

TEST_F(AdjustTest, PassThroughsAreRecordedOnceStartedAndRefusedBefore) {
  // One call together with the entry it must leave. Keeping the call as a function lets the same
  // table run before and after the start.
  struct Call {
    const char* what;
    std::function<void()> make;
    const char* kind;
    const char* name;
    EventParams params;
  };
  AdjustThirdPartySharing sharing(false);
  // The partner and the option are joined with a dot into one parameter name, as the expected
  // "facebook.data_processing_options_country" shows.
  sharing.AddGranularOption("facebook", "data_processing_options_country", "1");
  AdjustTestOptions testOptions;
  testOptions.testUrlOverwrite = "https://test.example/x?secret=1";
  testOptions.deleteState = true;
  // The order matters: "disable" is followed at once by "enable", so the calls after it run on an
  // enabled SDK. Flags are expected as the integers 0 and 1, not as booleans.
  const std::vector<Call> calls = {
      {"disable", [] { Adjust::Disable(); }, "state", "enabled", {{"value", std::int64_t{0}}}},
      {"enable", [] { Adjust::Enable(); }, "state", "enabled", {{"value", std::int64_t{1}}}},
      {"offline",
       [] { Adjust::SwitchToOfflineMode(); },
       "state",
       "offline_mode",
       {{"value", std::int64_t{1}}}},
      {"online",
       [] { Adjust::SwitchBackToOnlineMode(); },
       "state",
       "offline_mode",
       {{"value", std::int64_t{0}}}},
      {"push token",
       [] { Adjust::SetPushToken("fcm-token-123"); },
       "push_token",
       "set",
       {{"token", "set"}}},
      {"forget me", [] { Adjust::GdprForgetMe(); }, "forget_me", "gdpr", {}},
      {"partner parameter",
       [] { Adjust::AddGlobalPartnerParameter("store", "play"); },
       "global_parameter",
       "partner",
       {{"action", "add"}, {"key", "store"}, {"value", "play"}}},
      {"callback parameter removed",
       [] { Adjust::RemoveGlobalCallbackParameter("k"); },
       "global_parameter",
       "callback",
       {{"action", "remove"}, {"key", "k"}}},
      {"sharing",
       [sharing] { Adjust::TrackThirdPartySharing(sharing); },
       "third_party_sharing",
       "sharing",
       {{"enabled", std::int64_t{0}}, {"facebook.data_processing_options_country", "1"}}},
      {"consent",
       [] { Adjust::TrackMeasurementConsent(true); },
       "measurement_consent",
       "consent",
       {{"value", std::int64_t{1}}}},
      {"deep link",
       [] { Adjust::ProcessDeeplink("archery://open/level?adj_t=abc"); },
       "deeplink",
       "open",
       {{"url", "archery://open/level"}}},
  };
  for (const Call& call : calls) call.make();
  EXPECT_TRUE(log.entries().empty()) << "nothing before the start";
  // Each call in the table is refused exactly once, so the count equals the table's size.
  EXPECT_EQ(sandbox.refusedCalls(), static_cast<int>(calls.size()));
  EXPECT_FALSE(Adjust::GetAdid().has_value());

  Adjust::InitSdk(Config());
  // Removes the start's own entry, so that each call can be expected to leave exactly one.
  log.Clear();
  for (const Call& call : calls) {
    SCOPED_TRACE(call.what);
    call.make();
    ASSERT_EQ(log.entries().size(), 1u);
    const EventLogEntry& entry = log.entries().back();
    EXPECT_EQ(entry.service, "adjust");
    EXPECT_EQ(entry.kind, call.kind);
    EXPECT_EQ(entry.name, call.name);
    // Stops here on a wrong count, before the loop indexes both lists side by side. The loop then
    // checks the order as well as the values.
    ASSERT_EQ(entry.params.size(), call.params.size());
    for (std::size_t i = 0; i < call.params.size(); ++i) {
      EXPECT_EQ(entry.params[i].name, call.params[i].name);
      EXPECT_EQ(entry.params[i].value, call.params[i].value);
    }
    log.Clear();
  }
  // The sandbox keeps the state that the calls set, which clearing the log does not touch.
  EXPECT_TRUE(sandbox.pushTokenSet());
  EXPECT_EQ(sandbox.measurementConsent(), true);
  Adjust::SetTestOptions(testOptions);
  // The query, with its secret parameter, is cut from the recorded address.
  EXPECT_EQ(*log.entries().back().Param("test_url"), EventValue("https://test.example/x"));

  const std::optional<std::string> adid = Adjust::GetAdid();
  ASSERT_TRUE(adid.has_value());
  EXPECT_EQ(adid->size(), 32u);
  // Asking again returns the same id and does not make a new one.
  EXPECT_EQ(Adjust::GetAdid(), adid) << "one id per install";
}

TEST_F(AdjustTest, GlobalPartnerParametersTravelWithEventsAndADisabledSdkSendsNothing) {
  Adjust::InitSdk(Config());
  Adjust::AddGlobalPartnerParameter("store", "play");
  // Uses the same name as the event's own parameter below, to see which value is kept.
  Adjust::AddGlobalPartnerParameter("level_name", "global");
  AdjustEvent event(kEventToken);
  event.SetCallbackId("level_end");
  event.AddPartnerParameter("level_name", "level_3");
  Adjust::TrackEvent(event);
  const auto sent = log.Entries(kServiceAdjust, kKindEvent);
  ASSERT_EQ(sent.size(), 1u);
  // Three parameters were given but two share a name, so the clash leaves one entry and not a
  // duplicate.
  ASSERT_EQ(sent[0].params.size(), 2u);
  EXPECT_EQ(*sent[0].Param("level_name"), EventValue("level_3")) << "the event's own wins";
  EXPECT_EQ(*sent[0].Param("store"), EventValue("play"));

  Adjust::Disable();
  // Taken after Disable, so only the two calls that follow are counted.
  const int refusedBefore = sandbox.refusedCalls();
  Adjust::TrackEvent(event);
  AdjustAdRevenue revenue(kAdRevenueSourceAdMob);
  Adjust::TrackAdRevenue(revenue);
  // The one event still listed is the one sent before the SDK was disabled.
  EXPECT_EQ(log.Entries(kServiceAdjust, kKindEvent).size(), 1u);
  EXPECT_TRUE(log.Entries(kServiceAdjust, kKindAdRevenue).empty());
  EXPECT_EQ(sandbox.refusedCalls(), refusedBefore + 2);
  EXPECT_FALSE(Adjust::IsEnabled());
}

}  // namespace
}  // namespace sdk::adjust
