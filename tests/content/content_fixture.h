// The content tests' world: the shipped assets folder, every component module registered as
// the game registers them, a fresh preference store, and helpers that walk the shipped JSON
// documents. Shared limits of the authored content live here too, so the level checks and
// the arrow checks agree on them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/fields.h"
#include "engine/core/log.h"
#include "engine/platform/player_prefs.h"
#include "tests/support/test_world.h"

namespace content::testing {

using engine::Json;

// Where the bow is, as every level places it, and the distances from it at which an arrow
// loosed at a character in the middle of the view must land (metres).
inline constexpr float kMinShotDistance = 4.f;
inline constexpr float kMaxShotDistance = 20.f;
// Layers by number, as the content files use them.
inline constexpr int kGroundLayer = 8;
inline constexpr int kCharacterLayer = 9;
inline constexpr int kEmojiCount = 11;

// A shipped JSON document and where it lives under the assets folder ("scenes/Level_1.json").
struct Document {
  std::string path;
  Json json;
};
// Every .json under assets/<folder> (all of assets/ for an empty folder); a file that does not
// parse is reported as a test failure and left out.
std::vector<Document> LoadDocuments(const std::string& folder = {});
// Calls `visit` for every object entry (objects, roots, children, prefab instances) of a scene
// or prefab document.
void ForEachObject(const Json& document, const std::function<void(const Json& entry)>& visit);

// Lines of Warning level or worse logged since the last ClearRecent, one per line.
std::string ProblemsLogged();

class ContentTest : public ::testing::Test {
 protected:
  ContentTest();
  ~ContentTest() override;

  engine::testing::TestWorld tw_;
  engine::PreferenceStore store_;
  engine::ServiceScope<engine::PreferenceStore> storeScope_;
};

}  // namespace content::testing
