// Test-device ids, ASCII bytes and MD5 text.
#include "toolkit/common/device_utility.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/android_bridge.h"
#include "tests/support/test_world.h"

namespace KobuToolKit::testing {
namespace {

TEST(DeviceUtilityTest, TheTestDeviceIdIsTheUpperCaseMd5OfTheAndroidIdsAsciiBytes) {
  engine::testing::TestWorld tw;
  std::ofstream(tw.dataDir() / engine::AndroidBridge::kAndroidIdFileName) << "9774d56d682e549c";
  {
    // The bridge exists only inside this block; the checks after it ask for the id with no bridge
    // in place.
    engine::ScopedService<engine::AndroidBridge> bridge(tw.dataDir());
    EXPECT_EQ(DeviceUtility::GetAndroidId(), "9774d56d682e549c");
    // md5("9774d56d682e549c") = cf95dc53f383f9a836fd749f3ef439cd
    EXPECT_EQ(DeviceUtility::GetTestDeviceId(), "CF0695687E0ECF2F10190D24F86D0D39");
  }

  // Clears earlier lines, so the message found below comes from the next call.
  engine::Log::ClearRecent();
  EXPECT_EQ(DeviceUtility::GetAndroidId(), "");
  EXPECT_TRUE(engine::Log::Contains("no Android bridge"));
}

// The text is UTF-8, but the result is counted in UTF-16 units. An accented letter of two bytes is
// one unit and gives one 63, the code of '?', while an emoji of four bytes is a surrogate pair and
// gives two. A broken sequence gives one 63 for each of its bytes here.
TEST(DeviceUtilityTest, EachUtf16UnitBecomesOneByteAndNonAsciiBecomesAQuestionMark) {
  using Bytes = std::vector<std::uint8_t>;
  struct Case {
    const char* name;
    std::string text;
    Bytes expected;
  };
  const Case cases[] = {
      {"plain ASCII", "aZ09", {'a', 'Z', '0', '9'}},
      {"empty", "", {}},
      {"control and DEL stay", std::string("\t\x7f"), {9, 127}},
      {"a Latin letter", "caf\xc3\xa9", {'c', 'a', 'f', 63}},
      {"two CJK characters", "\xe6\x97\xa5\xe6\x9c\xac", {63, 63}},
      {"an emoji is two units", "a\xf0\x9f\x98\x80", {'a', 63, 63}},
      {"a stray continuation byte", "a\x80z", {'a', 63, 'z'}},
      {"a truncated sequence", "a\xe6\x97", {'a', 63, 63}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DeviceUtility::GetASCIIBytes(c.text), c.expected) << c.name;
  }
}

TEST(DeviceUtilityTest, Md5TextIsLowerCaseHexOfTheBytes) {
  // Empty text is valid input and still gives a full digest of 32 digits.
  EXPECT_EQ(DeviceUtility::CalculateMD5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(DeviceUtility::CalculateMD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
  const std::vector<std::uint8_t> abc{'a', 'b', 'c'};
  // The byte form and the text form must agree wherever the text is plain ASCII.
  EXPECT_EQ(DeviceUtility::CalculateMD5Hash(abc), "900150983cd24fb0d6963f7d28e17f72");
  // The text form hashes ASCII bytes: "é" is hashed as "?".
  EXPECT_EQ(DeviceUtility::CalculateMD5Hash("\xc3\xa9"), DeviceUtility::CalculateMD5Hash("?"));
}

}  // namespace
}  // namespace KobuToolKit::testing
