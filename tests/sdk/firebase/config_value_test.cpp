/*
 * Checks how a stored configuration text is read back as a whole number, a truth value, a decimal
 * or plain text. The first three tests walk a table that pairs a text with the answer expected for
 * one type, where nullopt means that the text has no reading of that type. Each row builds its own
 * ConfigValue, so rows do not affect one another, and a failing row prints its text in quotes so
 * that blanks can be seen.
 */
#include "sdk/firebase/config_value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace sdk::firebase {
namespace {

struct LongCase {
  const char* text;
  // A refused text gives nullopt and is never rounded or clamped: "30.0" is not read as 30, and
  // one past the int64 maximum does not become the maximum.
  std::optional<std::int64_t> expected;
};

TEST(ConfigValueRules, LongReadsInvariantIntegersOnly) {
  const LongCase cases[] = {
      {"30", 30},
      {"-7", -7},
      {"+7", 7},
      {"  42 ", 42},
      {"0", 0},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775808", std::nullopt},  // overflow
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"1.5", std::nullopt},
      {"30.0", std::nullopt},
      {"1e3", std::nullopt},
      {"abc", std::nullopt},
      {"12abc", std::nullopt},
      {"1,000", std::nullopt},
      {"0x10", std::nullopt},
      {"--1", std::nullopt},
      {"- 1", std::nullopt},
      {"true", std::nullopt},
  };
  for (const LongCase& c : cases) {
    EXPECT_EQ(ConfigValue(c.text, ValueSource::RemoteValue).LongValue(), c.expected)
        << "'" << c.text << "'";
  }
}

struct BoolCase {
  const char* text;
  std::optional<bool> expected;
};

// The whole text has to match a word, so "truee" and "10" have no reading. Blanks are not trimmed
// as they are for numbers: "  42 " reads as 42 above, but " true" gives nullopt.
TEST(ConfigValueRules, BoolTakesTheServiceWordsInAnyCase) {
  const BoolCase cases[] = {
      {"1", true},
      {"true", true},
      {"TRUE", true},
      {"True", true},
      {"t", true},
      {"T", true},
      {"yes", true},
      {"YeS", true},
      {"y", true},
      {"on", true},
      {"ON", true},
      {"0", false},
      {"false", false},
      {"False", false},
      {"f", false},
      {"no", false},
      {"N", false},
      {"off", false},
      {"Off", false},
      {"", false},
      {"2", std::nullopt},
      {"-1", std::nullopt},
      {" true", std::nullopt},
      {"true ", std::nullopt},
      {"truee", std::nullopt},
      {"enabled", std::nullopt},
      {"10", std::nullopt},
      {"o", std::nullopt},
  };
  for (const BoolCase& c : cases) {
    EXPECT_EQ(ConfigValue(c.text, ValueSource::RemoteValue).BooleanValue(), c.expected)
        << "'" << c.text << "'";
  }
}

struct DoubleCase {
  const char* text;
  std::optional<double> expected;
};

// Exponents are accepted here although LongValue refuses "1e3". The comparison is exact, so
// "1.5E-1" must give the very double that the literal 0.15 does, and "1e400", beyond the range of
// double, must give nullopt and not infinity.
TEST(ConfigValueRules, DoubleReadsInvariantDecimalsOnly) {
  const DoubleCase cases[] = {
      {"2.5", 2.5},
      {"-0.25", -0.25},
      {"+3", 3.0},
      {" 60 ", 60.0},
      {"1e3", 1000.0},
      {"1.5E-1", 0.15},
      {".5", 0.5},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"1,5", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"0x1p3", std::nullopt},
      {"1.2.3", std::nullopt},
      {"+-1", std::nullopt},
      {"1e400", std::nullopt},
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(ConfigValue(c.text, ValueSource::RemoteValue).DoubleValue(), c.expected)
        << "'" << c.text << "'";
  }
}

TEST(ConfigValueRules, TextIsHandedOutAsStored) {
  // The two hex escapes are the UTF-8 bytes of one accented letter. They and the outer blanks must
  // come back untouched.
  const ConfigValue value(" {\"a\": \"\xc3\xa9\"} ", ValueSource::DefaultValue);
  EXPECT_EQ(value.StringValue(), " {\"a\": \"\xc3\xa9\"} ");
  EXPECT_EQ(value.Source(), ValueSource::DefaultValue);
  // A default-constructed value has the same source that RemoteConfig reports for an absent key.
  const ConfigValue none;
  EXPECT_EQ(none.StringValue(), "");
  EXPECT_EQ(none.Source(), ValueSource::StaticValue);
  EXPECT_EQ(none.BooleanValue(), false);
  EXPECT_EQ(none.LongValue(), std::nullopt);
}

}  // namespace
}  // namespace sdk::firebase
