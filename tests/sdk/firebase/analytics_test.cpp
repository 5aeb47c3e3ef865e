/*
 * Checks what the analytics front end lets through to the event log. Calls go straight from
 * Analytics to the current log, so no frames have to be stepped and a test can look at the entries
 * right after the call. Event names that break the rules drop the whole event, while parameters
 * that break them are dropped or cut one by one. User properties over a limit are refused, never
 * shortened.
 */
#include "sdk/firebase/analytics.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "sdk/common/event_log.h"
#include "tests/support/test_world.h"

namespace sdk::firebase {
namespace {

class AnalyticsTest : public ::testing::Test {
 protected:
  engine::testing::TestWorld world;
  engine::ScopedService<EventLog> log;

  // Needs at least one recorded entry, so tests check the size first wherever nothing might have
  // been recorded.
  const EventLogEntry& Last() { return log.entries().back(); }
};

TEST_F(AnalyticsTest, EachOverloadKeepsItsValueKind) {
  Analytics::LogEvent("loading_start");
  Analytics::LogEvent("skip_click", "level_name", "level_3");
  Analytics::LogEvent("rate_submit", "rate_star", 5);
  // 1 << 40 does not fit in 32 bits; squeezed through an int it would come out as 0.
  Analytics::LogEvent("spend", "value", std::int64_t{1} << 40);
  Analytics::LogEvent("loading_end", "loading_time", 5.0);
  Analytics::LogEvent("level_end", {{"level_name", "level_1"}, {"time", 12}, {"ratio", 0.5}});

  const auto& entries = log.entries();
  ASSERT_EQ(entries.size(), 6u);
  for (const EventLogEntry& entry : entries) {
    EXPECT_EQ(entry.service, "firebase");
    EXPECT_EQ(entry.kind, "event");
  }
  EXPECT_TRUE(entries[0].params.empty());
  EXPECT_EQ(entries[1].params.at(0).value, EventValue("level_3"));
  EXPECT_EQ(entries[2].params.at(0).value, EventValue(std::int64_t{5}));
  EXPECT_EQ(entries[3].params.at(0).value, EventValue(std::int64_t{1} << 40));
  EXPECT_EQ(entries[4].params.at(0).value, EventValue(5.0));
  ASSERT_EQ(entries[5].params.size(), 3u);
  EXPECT_EQ(entries[5].params[0].name, "level_name");
  EXPECT_EQ(entries[5].params[1].value, EventValue(std::int64_t{12}));
  EXPECT_EQ(entries[5].params[2].value, EventValue(0.5));
  // A whole-numbered double keeps its ".0" in the written line, so it is not read back as an
  // integer.
  EXPECT_NE(EventLog::FormatLine(entries[4]).find("\"loading_time\": 5.0"), std::string::npos);
}

TEST_F(AnalyticsTest, UserPropertyIsItsOwnKindWithTheValueAsText) {
  Analytics::SetUserProperty("day_count", "day_0");
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(Last().kind, "user_property");
  EXPECT_EQ(Last().name, "day_count");
  ASSERT_EQ(Last().params.size(), 1u);
  EXPECT_EQ(Last().params[0].name, "value");
  EXPECT_EQ(Last().params[0].value, EventValue("day_0"));
}

TEST_F(AnalyticsTest, NamesTheServiceRejectsDropTheEventWithAWarning) {
  // Covers an empty name, a first character that is not a letter, characters other than letters,
  // digits and underscores, the reserved prefixes, and a name of 41 characters, one over the
  // limit.
  for (const char* name : {"", "1st_event", "_hidden", "has space", "dash-ed", "firebase_x",
                           "google_x", "ga_x", "a2345678901234567890123456789012345678901"}) {
    // Clearing first ties the warning found below to this name and not to the one before it.
    engine::Log::ClearRecent();
    Analytics::LogEvent(name);
    EXPECT_TRUE(log.entries().empty()) << "'" << name << "'";
    EXPECT_TRUE(engine::Log::Contains("is not valid")) << "'" << name << "'";
  }
  Analytics::LogEvent("a234567890123456789012345678901234567890");  // 40 characters is fine
  EXPECT_EQ(log.entries().size(), 1u);
}

TEST_F(AnalyticsTest, ParametersPastTheLimitsAreDroppedOrCut) {
  EventParams params;
  params.push_back({"bad name", "x"});
  for (int i = 0; i < 27; ++i) params.push_back({"p" + std::to_string(i), i});
  // Index 1 is "p0", because the badly named parameter sits at index 0.
  params[1].value = std::string(150, 'x');
  Analytics::LogEvent("ad_inter_load_failed", params);

  ASSERT_EQ(log.entries().size(), 1u);
  const EventParams& sent = Last().params;
  // Of 28 parameters the badly named one goes first and takes up no place. The limit then keeps 25
  // of the remaining 27, p0 to p24.
  ASSERT_EQ(sent.size(), Analytics::kMaxParameters);
  EXPECT_EQ(sent.front().name, "p0");
  EXPECT_EQ(std::get<std::string>(sent.front().value), std::string(100, 'x'));
  EXPECT_EQ(sent.back().name, "p24");
}

TEST_F(AnalyticsTest, CuttingTextNeverSplitsACharacter) {
  std::string text;
  for (int i = 0; i < 101; ++i) text += "\xc3\xa9";  // 101 two-byte characters
  Analytics::LogEvent("note", "text", text);
  const std::string sent = std::get<std::string>(Last().params.at(0).value);
  // The limit of 100 counts characters, not bytes: 101 two-byte characters are 202 bytes, and
  // cutting one whole character leaves 200.
  EXPECT_EQ(sent.size(), 200u);
}

TEST_F(AnalyticsTest, UserPropertiesOverTheLimitsAreNotSet) {
  Analytics::SetUserProperty("a234567890123456789012345", "v");  // 25 characters
  // 37 characters are refused outright and 36 pass below. Event text, by contrast, is cut to fit.
  Analytics::SetUserProperty("up_level", std::string(37, 'v'));
  EXPECT_TRUE(log.entries().empty());
  Analytics::SetUserProperty("up_level", std::string(36, 'v'));
  EXPECT_EQ(log.entries().size(), 1u);
}

}  // namespace
}  // namespace sdk::firebase
