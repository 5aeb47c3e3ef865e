/*
 * Checks the simulated Facebook SDK against what it records and what it calls back. The static
 * Facebook functions find the current event log and sandbox through scoped services; a test sets
 * the sandbox's answers, makes the call, then steps frames until the callback arrives. Init has to
 * complete successfully before activation, app events and sharing are recorded.
 */
#include "sdk/facebook/facebook.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "sdk/common/event_log.h"
#include "sdk/facebook/sandbox.h"
#include "tests/support/test_world.h"

namespace sdk::facebook {
namespace {

// Members are destroyed in reverse order, so the sandbox and the log stop being current before the
// world goes. Putting the world last would turn that round.
class FacebookTest : public ::testing::Test {
 protected:
  engine::testing::TestWorld world{0.125};
  engine::ScopedService<EventLog> log;
  engine::ScopedService<Sandbox> sandbox;
};

TEST_F(FacebookTest, InitCompletesOnALaterFrameAndThenActivationIsRecorded) {
  int completed = 0;
  Facebook::Init([&] { ++completed; });
  EXPECT_FALSE(Facebook::IsInitialized());
  EXPECT_EQ(completed, 0);
  world.Frames(1);
  EXPECT_EQ(completed, 1);
  ASSERT_TRUE(Facebook::IsInitialized());
  Facebook::ActivateApp();
  Facebook::SetAdvertiserTrackingEnabled(true);

  const auto entries = log.Entries(kServiceFacebook);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].kind, "init");
  EXPECT_EQ(entries[1].kind, "activate_app");
  EXPECT_EQ(entries[1].name, "fb_mobile_activate_app");
  EXPECT_EQ(entries[2].name, "advertiser_tracking_enabled");
  // The flag is recorded as the integer 1, not as text or a JSON boolean.
  EXPECT_EQ(*entries[2].Param("value"), EventValue(std::int64_t{1}));
}

TEST_F(FacebookTest, AFailedInitStillCompletesAndActivationIsRefused) {
  sandbox.SetInitSucceeds(false);
  // Half a second is four frames of 0.125 s: after three frames, at 0.375 s, the callback must
  // still be waiting.
  sandbox.SetInitDelay(0.5);
  bool completed = false;
  Facebook::Init([&] { completed = true; });
  world.Frames(3);
  EXPECT_FALSE(completed);
  world.Frames(1);
  EXPECT_TRUE(completed);
  // Completion means just that the answer came. Callers have to ask IsInitialized to learn whether
  // it was a success.
  EXPECT_FALSE(Facebook::IsInitialized());
  Facebook::ActivateApp();
  Facebook::LogAppEvent("fb_mobile_level_achieved");
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(FacebookTest, AppEventsKeepTheirParametersAndAddTheValueToSum) {
  Facebook::Init();
  world.Frames(1);
  Facebook::LogAppEvent("level_up", 2.0, {{"level", 3}, {"mode", "normal"}});
  const auto events = log.Entries(kServiceFacebook, kKindEvent);
  ASSERT_EQ(events.size(), 1u);
  ASSERT_EQ(events[0].params.size(), 3u);
  EXPECT_EQ(events[0].params[0].value, EventValue(std::int64_t{3}));
  // The value to sum is appended after the caller's own parameters, so with two of those it sits
  // at index 2.
  EXPECT_EQ(events[0].params[2].name, "_valueToSum");
  EXPECT_EQ(events[0].params[2].value, EventValue(2.0));
}

TEST_F(FacebookTest, TheHideCallbackHearsWhetherTheGameIsShown) {
  // The optional tells "never called" from "called with false", which a plain bool could not.
  std::optional<bool> shown;
  Facebook::Init({}, [&](bool isGameShown) { shown = isGameShown; });
  sandbox.SetGameShown(false);
  world.Frames(1);
  EXPECT_EQ(shown, false);
  sandbox.SetGameShown(true);
  world.Frames(1);
  EXPECT_EQ(shown, true);
}

TEST_F(FacebookTest, ShareAndPostAnswersArriveOnALaterFrameAsTheSandboxSays) {
  std::optional<ShareResult> shared;
  // This call comes before Init on purpose: the refusal still arrives through the callback, as an
  // error, and leaves no entry in the log.
  Facebook::ShareLink("https://example.com/game", "Archery", "Play it", "",
                      [&](const ShareResult& r) { shared = r; });
  world.Frames(1);
  ASSERT_TRUE(shared.has_value());
  EXPECT_FALSE(shared->error.empty()) << "refused before Init";
  EXPECT_TRUE(log.entries().empty());

  Facebook::Init();
  world.Frames(1);
  const std::pair<Sandbox::ShareAnswer, const char*> shareCases[] = {
      {Sandbox::ShareAnswer::Success, "success"},
      {Sandbox::ShareAnswer::Cancelled, "cancelled"},
      {Sandbox::ShareAnswer::Error, "error"}};
  for (const auto& [answer, recorded] : shareCases) {
    SCOPED_TRACE(recorded);
    // The error text is set in each pass but must reach the callback for the Error answer alone.
    sandbox.SetShareAnswer(answer, "No network");
    // Without the reset, the previous pass's answer would satisfy the checks below.
    shared.reset();
    Facebook::ShareLink("https://example.com/game?ref=abc", "Archery", "Play it",
                        "https://example.com/p.png", [&](const ShareResult& r) { shared = r; });
    EXPECT_FALSE(shared.has_value());
    world.Frames(1);
    ASSERT_TRUE(shared.has_value());
    EXPECT_EQ(shared->cancelled, answer == Sandbox::ShareAnswer::Cancelled);
    EXPECT_EQ(shared->error.empty(), answer != Sandbox::ShareAnswer::Error);
    const EventLogEntry& entry = log.entries().back();
    EXPECT_EQ(entry.kind, "share");
    // The link was shared with "?ref=abc", but the recorded address stops before the query.
    EXPECT_EQ(*entry.Param("url"), EventValue("https://example.com/game"));
    EXPECT_EQ(*entry.Param("result"), EventValue(std::string(recorded)));
  }

  const std::pair<Sandbox::PostAnswer, const char*> postCases[] = {
      {Sandbox::PostAnswer::Success, "success"},
      {Sandbox::PostAnswer::Error, "error"},
      {Sandbox::PostAnswer::Cancelled, "cancelled"},
      {Sandbox::PostAnswer::Empty, "empty"},
      {Sandbox::PostAnswer::Null, "null"}};
  for (const auto& [answer, recorded] : postCases) {
    SCOPED_TRACE(recorded);
    sandbox.SetPostAnswer(answer);
    // Two flags are needed because the Null answer does call back, with a null pointer. One flag
    // could not tell that from a callback that never ran, and a handler must test the pointer
    // before using it.
    bool called = false;
    bool gotNull = false;
    Facebook::PostForm("me/photos", FormFile{"image", "image.png", {1, 2, 3}},
                       [&](const GraphResult* r) {
                         called = true;
                         gotNull = r == nullptr;
                       });
    world.Frames(1);
    EXPECT_TRUE(called);
    EXPECT_EQ(gotNull, answer == Sandbox::PostAnswer::Null);
    const EventLogEntry& entry = log.entries().back();
    EXPECT_EQ(entry.name, "me/photos");
    // The log gets the size of the uploaded file, here 3 bytes.
    EXPECT_EQ(*entry.Param("bytes"), EventValue(std::int64_t{3}));
    EXPECT_EQ(*entry.Param("result"), EventValue(std::string(recorded)));
  }
}

}  // namespace
}  // namespace sdk::facebook
