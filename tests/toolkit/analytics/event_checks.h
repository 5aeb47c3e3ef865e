// Expected shapes of event log entries: a name and its parameters in order, each with its
// kind (text, integer, floating point).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sdk/common/event_log.h"

namespace KobuToolKit::testing {

// The parameters are compared by position, so a list in a different order counts as a mismatch.
struct Expected {
  std::string name;
  sdk::EventParams params;
};

inline sdk::EventParam T(std::string name, std::string text) {
  return {std::move(name), std::move(text)};
}
// Taking std::int64_t widens a plain literal such as 3 to the integer kind, which does not equal a
// floating-point value of the same size.
inline sdk::EventParam I(std::string name, std::int64_t value) {
  return {std::move(name), value};
}
inline sdk::EventParam D(std::string name, double value) {
  return {std::move(name), value};
}

inline void ExpectEntries(const std::vector<sdk::EventLogEntry>& actual,
                          const std::vector<Expected>& expected) {
  // A failed ASSERT returns from this helper alone. That keeps the indexing below in range, while
  // the calling test carries on after the failure.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(actual[i].name, expected[i].name);
    ASSERT_EQ(actual[i].params.size(), expected[i].params.size());
    for (std::size_t p = 0; p < expected[i].params.size(); ++p) {
      EXPECT_EQ(actual[i].params[p].name, expected[i].params[p].name);
      EXPECT_EQ(actual[i].params[p].value, expected[i].params[p].value) << actual[i].params[p].name;
    }
  }
}

}  // namespace KobuToolKit::testing
