/*
 * Loads JSON through Resources into a struct that lists its fields, and checks how each kind of
 * value is mapped and what happens when the JSON does not fit. A type's static Fields function
 * pairs JSON names with members, and loading starts from a default-built object and overwrites
 * what the document supplies. AssetsTest empties the resource cache around each test, which
 * matters because loaded objects are shared by name. The last test checks which names may be
 * looked up at all.
 */
#include "engine/assets/fields.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/assets/assets_fixture.h"

namespace engine {
namespace {

enum class Mode { Calm, Angry };

// Used both alone and as a list element, so mapping has to descend into a type with its own
// Fields.
struct Reaction {
  std::string emoji;
  float distance = 1.5f;
  static void Fields(FieldSet<Reaction>& f) {
    f("emoji", &Reaction::emoji)("distance", &Reaction::distance);
  }
};

// The defaults differ from the values in the documents below, so a kept default can be told from a
// loaded value.
struct Settings {
  int count = 3;
  bool enabled = true;
  std::string title = "none";
  Mode mode = Mode::Calm;
  Vector3 offset{0, 1, 0};
  Color tint = Color::White();
  std::vector<int> levels{1, 2};
  std::vector<Reaction> reactions;
  Reaction main;
  // The name Instance() loads from, which is why it returns the same object as a Load with this
  // name.
  static constexpr const char* kAssetName = "TestSettings";
  static void Fields(FieldSet<Settings>& f) {
    f("count", &Settings::count)("enabled", &Settings::enabled)("title", &Settings::title)(
        "mode", &Settings::mode)("offset", &Settings::offset)("tint", &Settings::tint)(
        "levels", &Settings::levels)("reactions", &Settings::reactions)("main", &Settings::main);
  }
};

using testing::AssetsTest;

TEST_F(AssetsTest, ASettingsAssetIsMappedFieldByFieldAndSharedBetweenLoads) {
  Write("resources/TestSettings.json", R"({
    "count": 7, "title": "Archery", "mode": 1, "offset": [1, 2, 3], "tint": "#FF000080",
    "levels": [5], "reactions": [{"emoji": "Love", "distance": 2.5}, {"emoji": "Cry"}],
    "main": {"emoji": "Kiss"}, "unknownField": 42 })");
  Settings* s = Resources::Load<Settings>("TestSettings");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->count, 7);
  EXPECT_TRUE(s->enabled) << "a missing field keeps its default";
  EXPECT_EQ(s->title, "Archery");
  EXPECT_EQ(s->mode, Mode::Angry);
  EXPECT_EQ(s->offset, Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(s->tint.r, 1.f);
  EXPECT_NEAR(s->tint.a, 128.f / 255.f, 1e-6);
  EXPECT_EQ(s->levels, std::vector<int>{5});
  ASSERT_EQ(s->reactions.size(), 2u);
  EXPECT_FLOAT_EQ(s->reactions[0].distance, 2.5f);
  EXPECT_FLOAT_EQ(s->reactions[1].distance, 1.5f);
  EXPECT_EQ(s->main.emoji, "Kiss");
  EXPECT_EQ(Resources::Load<Settings>("TestSettings"), s);
  EXPECT_EQ(&SettingsAsset<Settings>::Instance(), s);
}

TEST_F(AssetsTest, MissingAssetsAreNoneAndMalformedOnesAreLoggedAndNone) {
  EXPECT_EQ(Resources::Load<Settings>("Absent"), nullptr);
  Write("resources/Broken.json", "{ \"count\": 7, ");
  Log::ClearRecent();
  EXPECT_EQ(Resources::Load<Settings>("Broken"), nullptr);
  EXPECT_TRUE(Log::Contains("Broken"));
}

TEST_F(AssetsTest, AFieldOfTheWrongShapeKeepsItsDefaultAndTheRestStillLoads) {
  // A value is taken whole or not at all: [1] does not set x and leave the rest, it leaves the
  // offset at (0, 1, 0).
  Write("resources/TestSettings.json",
        R"({"count": "seven", "offset": [1], "tint": "red", "levels": {"a": 1}, "title": "ok"})");
  Settings* s = Resources::Load<Settings>("TestSettings");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->count, 3);
  EXPECT_EQ(s->offset, Vector3(0, 1, 0));
  EXPECT_EQ(s->tint, Color::White());
  EXPECT_EQ(s->levels, (std::vector<int>{1, 2}));
  EXPECT_EQ(s->title, "ok");
}

TEST(ResourceNames, OnlyPlainRelativeNamesAreAccepted) {
  struct Case {
    const char* name;
    bool ok;
  };
  // Slashes may separate folders and spaces are fine, but parent steps, a leading slash, empty
  // parts, backslashes and semicolons are refused.
  for (const Case& c :
       {Case{"AdSettingsData", true}, Case{"Popups/PopupWin", true}, Case{"Characters/Boy 2", true},
        Case{"../secrets", false}, Case{"/etc/passwd", false}, Case{"Popups/../../x", false},
        Case{"a//b", false}, Case{"", false}, Case{"a\\b", false}, Case{"name;rm", false}}) {
    EXPECT_EQ(Resources::IsSafeName(c.name), c.ok) << c.name;
  }
}

}  // namespace
}  // namespace engine
