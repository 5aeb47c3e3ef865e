/*
 * Runs the layer rules on small hand-written include lists, without reading the source tree. One
 * table covers single includes, allowed and forbidden; the other tests cover what needs several
 * includes or special paths: circles, unknown folders, and files outside the checked roots. The
 * expectations rest on the real layer table, so a changed row there can call for a changed case
 * here.
 */
#include "layer_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  const char* file;
  const char* target;
  bool allowed;
};

// Each case is judged alone, so no circle can form and a violation can come only from the one
// include. The last two cases pass for different reasons: fmt is not a checked root, and a bare
// file name counts as lying beside the including file.
TEST(LayerRules, EachFolderIncludesOnlyTheLayersBelowIt) {
  const std::vector<Case> cases = {
      {"engine/core/world.cpp", "engine/core/log.h", true},
      {"engine/core/world.cpp", "engine/assets/resources.h", false},
      {"engine/ui/button.cpp", "engine/input/input_system.h", true},
      {"engine/ui/button.cpp", "game/level/level_loader.h", false},
      {"engine/render/gl/x.cpp", "engine/ui/canvas.h", true},
      {"sdk/firebase/app.cpp", "sdk/common/event_log.h", true},
      {"sdk/firebase/app.cpp", "sdk/adjust/adjust.h", false},
      {"sdk/firebase/app.cpp", "toolkit/common/kobu_common.h", false},
      {"toolkit/common/a.cpp", "sdk/firebase/app.h", true},
      {"toolkit/common/a.cpp", "toolkit/analytics/kobu_analytics.h", false},
      {"toolkit/ads/mediation/a.cpp", "toolkit/ads/adapters/custom_ads.h", true},
      {"toolkit/ads/mediation/a.cpp", "toolkit/ads/adapters/admob/custom_admob.h", false},
      {"toolkit/ads/adapters/admob/a.cpp", "toolkit/ads/adapters/custom_ads.h", true},
      {"toolkit/ads/adapters/admob/a.cpp", "toolkit/ads/adapters/applovin/x.h", false},
      {"toolkit/ads/adapters/admob/a.cpp", "toolkit/ads/mediation/advertisements.h", false},
      {"toolkit/analytics/a.cpp", "game/config/game_data.h", false},
      {"shell/data/user_data.cpp", "toolkit/common/kobu_data.h", true},
      {"shell/data/user_data.cpp", "game/config/game_data.h", false},
      {"game/config/game_data.cpp", "shell/data/user_data.h", true},
      {"game/bow/bow.cpp", "game/level/level_loader.h", false},
      {"game/bow/bow.cpp", "game/characters/character.h", false},
      {"game/characters/c.cpp", "game/level/level_loader.h", false},
      {"game/level/level_loader.cpp", "game/characters/c.h", true},
      {"game/level/level_loader.cpp", "sdk/firebase/analytics.h", false},
      {"game/level/level_loader.cpp", "game/ads/nolu_mobile_ad_implement.h", false},
      {"game/ads/a.cpp", "game/level/level_loader.h", true},
      {"game/ads/a.cpp", "screens/popup_win.h", false},
      {"screens/popup_win.cpp", "game/ads/nolu_mobile_ad_implement.h", true},
      {"screens/popup_win.cpp", "shell/boot/main_controller.h", false},
      {"shell/boot/main_controller.cpp", "screens/popup_menu.h", true},
      {"shell/boot/main_controller.cpp", "sdk/firebase/sandbox.h", true},
      {"app/archery/main.cpp", "shell/boot/main_controller.h", true},
      {"game/level/a.cpp", "fmt/format.h", true},
      {"game/level/a.cpp", "level_loader.h", true},
  };
  for (const Case& c : cases) {
    // The 3 is an arbitrary line number that must come back unchanged in the violation.
    const auto violations = layers::Check({{c.file, 3, c.target}});
    EXPECT_EQ(violations.empty(), c.allowed) << c.file << " includes " << c.target;
    if (!violations.empty()) {
      EXPECT_EQ(violations[0].file, c.file);
      EXPECT_EQ(violations[0].line, 3);
    }
  }
}

TEST(LayerRules, FoldersThatIncludeEachOtherInACircleAreReportedOnce) {
  const auto violations = layers::Check({
      {"engine/ui/a.cpp", 1, "engine/input/b.h"},
      {"engine/input/b.cpp", 4, "engine/assets/c.h"},
      {"engine/assets/c.cpp", 7, "engine/ui/a.h"},
      {"engine/assets/d.cpp", 9, "engine/core/log.h"},
  });
  ASSERT_EQ(violations.size(), 1u);
  EXPECT_NE(violations[0].message.find("engine/assets, engine/input, engine/ui"), std::string::npos)
      << violations[0].message;
}

TEST(LayerRules, AFolderTheTableDoesNotKnowIsReported) {
  const auto violations = layers::Check({
      {"sdk/newservice/a.cpp", 1, "engine/core/log.h"},
      {"sdk/newservice/b.cpp", 2, "engine/core/log.h"},
      {"engine/core/a.cpp", 5, "engine/unknown/x.h"},
  });
  ASSERT_EQ(violations.size(), 2u);
  EXPECT_EQ(violations[0].file, "sdk/newservice/a.cpp");
  EXPECT_EQ(violations[1].line, 5);
}

// Both sources would break rules if they were judged, but tests and bench are not checked roots.
// LayerOf gives a subfolder without its own row to the nearest listed parent, as with
// game/level/sub.
TEST(LayerRules, FilesOutsideTheCheckedFoldersAreNotJudged) {
  EXPECT_TRUE(layers::Check({{"tests/engine/core/a_test.cpp", 1, "game/level/x.h"},
                             {"bench/frame_bench.cpp", 1, "app/archery/x.h"}})
                  .empty());
  EXPECT_EQ(layers::LayerOf("game/level/sub/x.h"), "game/level");
  EXPECT_EQ(layers::LayerOf("engine/render/gl/x.h"), "engine/render/gl");
  EXPECT_EQ(layers::LayerOf("tests/x.h"), "");
}

}  // namespace
