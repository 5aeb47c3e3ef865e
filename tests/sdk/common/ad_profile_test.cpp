/*
 * Checks how a JSON ad profile becomes the simulated outcome of each ad request. Most tests parse
 * a literal through ParseOk and then ask the profile for an outcome by format, ad unit and
 * zero-based request number. Whatever the JSON leaves out comes from the network defaults passed
 * to Parse. The refusal test calls Parse directly, because there the result must be empty and the
 * error text is what matters. Tests share no state, so they can run in any order.
 */
#include "sdk/common/ad_profile.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace sdk {
namespace {

using nlohmann::json;

// A refused profile is reported with the parser's own error text, but the failure is non-fatal:
// the caller gets a default-constructed profile and runs on, so later mismatches in the same test
// may only be fallout. The text must be well-formed JSON, since json::parse throws before the
// profile parser sees it.
AdNetworkProfile ParseOk(const char* text,
                         AdNetworkDefaults defaults = AdNetworkDefaults::Admob()) {
  std::string error;
  auto profile = AdNetworkProfile::Parse(json::parse(text), std::move(defaults), "", &error);
  EXPECT_TRUE(profile.has_value()) << error;
  return profile.value_or(AdNetworkProfile{});
}

TEST(AdProfileTest, AnOutcomeLeftEmptyTakesTheStatedDefaultsOfItsNetwork) {
  // The list holds one outcome that states nothing, so each value checked below has to come from
  // the AdMob defaults.
  const AdNetworkProfile admob = ParseOk(R"({"Interstitial": [{}]})");
  const AdOutcome a = admob.Outcome(AdFormat::Interstitial, "unit", 0);
  EXPECT_TRUE(a.fill);
  EXPECT_DOUBLE_EQ(a.after, 0.5);
  EXPECT_TRUE(a.showOk);
  EXPECT_DOUBLE_EQ(a.onScreen, 2);
  EXPECT_EQ(a.rewardAt, 1.0);
  EXPECT_FALSE(a.clickAt.has_value());
  EXPECT_FALSE(a.expireAt.has_value());
  ASSERT_TRUE(a.paid.has_value());
  // Micros are millionths of the currency unit: 1000 micros is 0.001, the figure Value() gives
  // further down.
  EXPECT_EQ(a.paid->micros, 1000);
  EXPECT_EQ(a.paid->currency, "USD");
  EXPECT_EQ(a.source, "AdMob Network");

  // A bare object is accepted in place of a list and stands for a single outcome. An empty list is
  // refused, as the table of broken forms shows.
  const AdNetworkProfile max = ParseOk(R"({"Rewarded": {}})", AdNetworkDefaults::AppLovin());
  const AdOutcome m = max.Outcome(AdFormat::Rewarded, "unit", 0);
  ASSERT_TRUE(m.paid.has_value());
  EXPECT_DOUBLE_EQ(m.paid->Value(), 0.001);
  // A format the profile does not name fills with the same defaults.
  EXPECT_EQ(max.Outcome(AdFormat::Mrec, "x", 7).paid->micros, 1000);
  EXPECT_TRUE(max.Outcome(AdFormat::Mrec, "x", 7).fill);
}

TEST(AdProfileTest, OutcomesAreTakenOnePerRequestAndTheLastRepeats) {
  // The request number indexes the list and stops at its end: with three entries, requests 2, 3
  // and 40 all get the third. That entry names neither fill nor error, so it fills by default.
  const AdNetworkProfile profile = ParseOk(R"({
    "Interstitial": [{"fill": false, "code": 3}, {"fill": false, "after": 2}, {"after": 1}],
    "units": {"special": [{"fill": false}]}
  })");
  const std::vector<std::pair<std::size_t, bool>> table = {
      {0, false}, {1, false}, {2, true}, {3, true}, {40, true}};
  for (const auto& [request, fills] : table) {
    EXPECT_EQ(profile.Outcome(AdFormat::Interstitial, "unit", request).fill, fills) << request;
  }
  EXPECT_DOUBLE_EQ(profile.Outcome(AdFormat::Interstitial, "unit", 1).after, 2);
  EXPECT_EQ(profile.Outcome(AdFormat::Interstitial, "unit", 0).code, 3);
  // A unit's own list wins over its format's.
  EXPECT_FALSE(profile.Outcome(AdFormat::Interstitial, "special", 5).fill);
}

TEST(AdProfileTest, EveryMemberIsReadWithItsKind) {
  // Where defaults are known, most values here differ from them, such as on_screen 5 against 2 and
  // micros 1234567 against 1000, so a member that was read but dropped would show up.
  const AdNetworkProfile profile = ParseOk(R"({
    "ready_after": 1.5, "consent": "required", "answer": "deny", "banner_refresh": 30,
    "Rewarded": [{"fill": true, "after": 0.25, "show": "fail", "show_error": "busy",
                  "on_screen": 5, "reward_at": null, "click_at": 0.5, "expire_at": 30,
                  "paid": {"micros": 1234567, "currency": "EUR", "precision": "Estimated"},
                  "source": "Meta Audience Network"}],
    "Banner": [{"paid": null}],
    "AppOpen": [{"error": "Internal", "code": 0}],
    "Mrec": [{"paid": {"usd": 0.0025}}]
  })");
  EXPECT_DOUBLE_EQ(profile.readyAfter, 1.5);
  EXPECT_EQ(profile.consent, ConsentRequirement::Required);
  EXPECT_EQ(profile.answer, ConsentAnswer::Deny);
  EXPECT_DOUBLE_EQ(profile.bannerRefresh, 30);
  const AdOutcome r = profile.Outcome(AdFormat::Rewarded, "", 0);
  EXPECT_FALSE(r.showOk);
  EXPECT_EQ(r.showError, "busy");
  EXPECT_DOUBLE_EQ(r.onScreen, 5);
  // An explicit null is not the same as a missing member: it removes the default reward time of
  // 1.0. The null "paid" of the banner below does the same to the default revenue.
  EXPECT_FALSE(r.rewardAt.has_value());
  EXPECT_EQ(r.clickAt, 0.5);
  EXPECT_EQ(r.expireAt, 30.0);
  EXPECT_EQ(r.paid->micros, 1234567);
  EXPECT_EQ(r.paid->currency, "EUR");
  EXPECT_EQ(r.paid->precision, "Estimated");
  EXPECT_EQ(r.source, "Meta Audience Network");
  EXPECT_FALSE(profile.Outcome(AdFormat::Banner, "", 0).paid.has_value());
  const AdOutcome appOpen = profile.Outcome(AdFormat::AppOpen, "", 0);
  EXPECT_FALSE(appOpen.fill) << "an outcome with an error and no fill member fails";
  EXPECT_EQ(appOpen.error, "Internal");
  // A "usd" amount is converted to micros, 0.0025 * 1000000 = 2500, and fixes the currency as USD.
  EXPECT_EQ(profile.Outcome(AdFormat::Mrec, "", 0).paid->micros, 2500);
  EXPECT_EQ(profile.Outcome(AdFormat::Mrec, "", 0).paid->currency, "USD");
}

TEST(AdProfileTest, BrokenFormsAreRefusedNamingTheMember) {
  // The second member is a piece of text the error must contain: the path to the offending member,
  // with zero-based list positions. Just the misspelt-name rows that end in "unknown field" also
  // pin the wording.
  struct Case {
    const char* json;
    const char* named;
  };
  const Case cases[] = {
      {R"({"Interstitial": [{"fil": true}]})", "Admob.Interstitial[0].fil: unknown field"},
      {R"({"Interstitial": [{}, {"after": "soon"}]})", "Admob.Interstitial[1].after"},
      {R"({"Intersitial": []})", "Admob.Intersitial: unknown field"},
      {R"({"Rewarded": []})", "Admob.Rewarded"},
      {R"({"Rewarded": [{"fill": 1}]})", "Admob.Rewarded[0].fill"},
      {R"({"Rewarded": [{"on_screen": -1}]})", "Admob.Rewarded[0].on_screen"},
      {R"({"Rewarded": [{"show": "maybe"}]})", "Admob.Rewarded[0].show"},
      {R"({"Rewarded": [{"code": 2.5}]})", "Admob.Rewarded[0].code"},
      {R"({"Rewarded": [{"paid": {"micros": 1, "usd": 1}}]})", "Admob.Rewarded[0].paid"},
      {R"({"Rewarded": [{"paid": {"cents": 1}}]})", "Admob.Rewarded[0].paid.cents"},
      {R"({"Rewarded": [{"paid": 5}]})", "Admob.Rewarded[0].paid"},
      {R"({"consent": "maybe"})", "Admob.consent"},
      {R"({"answer": true})", "Admob.answer"},
      {R"({"units": {"u1": [{"reward_at": "x"}]}})", "Admob.units.u1[0].reward_at"},
      {R"([])", "Admob"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto profile =
        AdNetworkProfile::Parse(json::parse(c.json), AdNetworkDefaults::Admob(), "", &error);
    EXPECT_FALSE(profile.has_value()) << c.json;
    // Searching for the path instead of comparing the whole message lets the explanation after it
    // change without breaking the table.
    EXPECT_NE(error.find(c.named), std::string::npos) << c.json << " -> " << error;
  }
  // A non-empty third argument replaces the network's name at the start of the path. This check
  // compares the whole message, so it also pins the separator and the wording.
  std::string error;
  EXPECT_FALSE(AdNetworkProfile::Parse(json::parse(R"({"x": 1})"), AdNetworkDefaults::AppLovin(),
                                       "networks.AppLovin", &error));
  EXPECT_EQ(error, "networks.AppLovin.x: unknown field");
}

}  // namespace
}  // namespace sdk
