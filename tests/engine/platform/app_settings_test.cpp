/*
 * Checks that the frame rate and vsync settings take valid values, and that a rejected value
 * leaves the old one in place and logs one error.
 */
#include "engine/platform/app_settings.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/platform/logged_errors.h"

namespace engine {
namespace {

using tests::LoggedErrors;

class AppSettingsTest : public ::testing::Test {
 protected:
  // The settings and the log are shared by the whole process, so leftovers from another test would
  // change the defaults and the error count.
  void SetUp() override {
    AppSettings::Reset();
    QualitySettings::Reset();
    Log::ClearRecent();
  }
  void TearDown() override {
    AppSettings::Reset();
    QualitySettings::Reset();
  }
};

TEST_F(AppSettingsTest, KeepsValidValuesAndIgnoresOthersWithALog) {
  EXPECT_EQ(AppSettings::targetFrameRate(), AppSettings::kDefaultFrameRate);
  EXPECT_EQ(QualitySettings::vSyncCount(), 1);

  AppSettings::SetTargetFrameRate(60);
  QualitySettings::SetVSyncCount(0);
  for (const int rate : {0, -2, -60}) AppSettings::SetTargetFrameRate(rate);
  for (const int count : {-1, QualitySettings::kMaxVSyncCount + 1}) {
    QualitySettings::SetVSyncCount(count);
  }
  // Three bad rates and two bad counts give five errors.
  EXPECT_EQ(LoggedErrors(), 5);
  EXPECT_EQ(AppSettings::targetFrameRate(), 60);
  EXPECT_EQ(QualitySettings::vSyncCount(), 0);

  AppSettings::SetTargetFrameRate(AppSettings::kDefaultFrameRate);
  QualitySettings::SetVSyncCount(QualitySettings::kMaxVSyncCount);
  EXPECT_EQ(AppSettings::targetFrameRate(), AppSettings::kDefaultFrameRate);
  EXPECT_EQ(QualitySettings::vSyncCount(), QualitySettings::kMaxVSyncCount);
  // Still five: the default rate and the highest count are valid input.
  EXPECT_EQ(LoggedErrors(), 5);
}

}  // namespace
}  // namespace engine
