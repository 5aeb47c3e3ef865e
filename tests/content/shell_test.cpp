// The shipped game shell as a player sees it over a shipped level: the emoji row shows the
// level's emojis in the level's order, side by side and centred, the chosen one marked; the
// strip of target cards is centred under the top bar, each card showing who it wants.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/instantiate.h"
#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_size.h"
#include "engine/ui/ui_objects.h"
#include "game/bow/bow.h"
#include "game/bow/button_select_emoji.h"
#include "game/level/game_controller.h"
#include "game/level/level_flow.h"
#include "game/level/level_loader.h"
#include "game/level/target_hud.h"
#include "tests/content/content_fixture.h"

namespace content::testing {
namespace {

using engine::ui::Rect;

// Puts the shell on a screen of fixed size and lets Play change levels beneath it. The position
// checks depend on that size: 540 is half of the 1080 width, and 1920 / 3 = 640 is a third of the
// height.
class Shell : public ContentTest {
 protected:
  Shell() {
    engine::ui::ScreenSize::Current().Set(1080, 1920);
    const engine::Prefab shell = engine::Resources::LoadPrefab("Shell/GameShell");
    // A fatal ASSERT returns from its function, which gtest does not support in a constructor, so
    // the failure is recorded here and the condition below skips instantiating an empty prefab.
    EXPECT_TRUE(shell) << "the shell template is missing";
    // The boot keeps the shell across level loads.
    if (engine::GameObject* root = shell ? engine::Instantiate(shell) : nullptr) {
      engine::DontDestroyOnLoad(*root);
    }
    tw_.Frames(1);
  }

  // Loads `level` under the shell and presses Play, as the menu does.
  void Play(const std::string& level) {
    ASSERT_TRUE(game::LevelFlow::Load(level));
    // Frames run after loading and again after Play, so the level exists before play starts and
    // the interface has been updated before its rectangles are read.
    tw_.Frames(2);
    ASSERT_TRUE(game::LevelFlow::Play());
    tw_.Frames(2);
  }

  // GetRectTransform takes a mutable object, hence the cast; only the screen rectangle is read
  // through it.
  static Rect On(const engine::GameObject& o) {
    return engine::ui::GetRectTransform(const_cast<engine::GameObject&>(o))->screenRect();
  }

  struct Shown {
    std::string name;
    Rect rect;
    bool marked;
  };
  // The emoji buttons on the screen, left to right.
  static std::vector<Shown> Row() {
    std::vector<Shown> out;
    for (const auto& ref : game::GameController::instance()->buttonSelectEmojis) {
      const game::ButtonSelectEmoji* b = ref.get();
      if (!b || !b->gameObject().activeInHierarchy()) continue;
      out.push_back({b->gameObject().name, On(b->gameObject()),
                     b->selectedMark && b->selectedMark->activeInHierarchy()});
    }
    // Sorting by position on the screen makes the order checks test the layout itself and not the
    // order of the controller's list.
    std::sort(out.begin(), out.end(),
              [](const Shown& a, const Shown& b) { return a.rect.center().x < b.rect.center().x; });
    return out;
  }
};

TEST_F(Shell, TheEmojiRowShowsTheLevelsEmojisInItsOrderSideBySideCentredWithTheChosenOneMarked) {
  struct Case {
    const char* level;
    std::vector<std::string> order;
  };
  // The row goes from three buttons to five and then to two under the same shell, so buttons left
  // over from an earlier level would be noticed.
  const Case cases[] = {
      {"Level_6", {"Emoji_Clown", "Emoji_Love", "Emoji_Sad"}},
      {"Level_20", {"Emoji_Angry", "Emoji_Cool", "Emoji_Angel", "Emoji_Hungry", "Emoji_Scare"}},
      {"Level_1", {"Emoji_Love", "Emoji_Happy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Play(c.level);
    const std::vector<Shown> row = Row();
    ASSERT_EQ(row.size(), c.order.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
      EXPECT_EQ(row[i].name, c.order[i]) << "position " << i;
      EXPECT_EQ(row[i].marked, i == 0) << row[i].name << ": only the chosen one is marked";
      EXPECT_NEAR(row[i].rect.center().y, row[0].rect.center().y, 0.5f) << "one row";
      if (i == 0) continue;
      const float step = row[i].rect.center().x - row[i - 1].rect.center().x;
      // The first gap is the measure for all others, so uneven spacing can show from the third
      // button on.
      const float expected = row.size() > 1 ? row[1].rect.center().x - row[0].rect.center().x : 0;
      EXPECT_NEAR(step, expected, 0.5f) << "evenly spaced";
      const float width = std::min(row[i].rect.width, row[i - 1].rect.width);
      // Compares the distance between centres with the narrower button: at a width of 160 the step
      // must stay under 200, which leaves a gap of less than 40.
      EXPECT_LT(step, width * 1.25f)
          << "no hole between " << row[i - 1].name << " and " << row[i].name;
    }
    const float middle = (row.front().rect.center().x + row.back().rect.center().x) / 2;
    EXPECT_NEAR(middle, 540, 0.5f) << "centred on the screen";
    // Screen y grows upwards, so a top edge below 640 keeps the row in the lowest third.
    EXPECT_LT(row.front().rect.yMax(), 1920 / 3.f) << "low on the screen, clear of the field";
  }
}

TEST_F(Shell, TheTargetStripIsCentredUnderTheTopBarAndEachCardShowsWhoItWants) {
  for (const char* level : {"Level_1", "Level_4", "Level_20"}) {
    SCOPED_TRACE(level);
    Play(level);
    game::TargetHud* hud =
        game::GameController::instance()->popupIngame->GetComponentInChildren<game::TargetHud>(
            true);
    ASSERT_NE(hud, nullptr);
    const auto& targets = game::LevelLoader::instance()->levelCharacterEmojiTarget;
    std::vector<Rect> cards;
    // Covers the spare frames too: with one target, frame 0 must show and the others must be
    // hidden.
    for (std::size_t i = 0; i < hud->frameTargets.size(); ++i) {
      const game::FrameTarget* frame = hud->frameTargets[i].get();
      ASSERT_NE(frame, nullptr);
      EXPECT_EQ(frame->gameObject().activeInHierarchy(), i < targets.size());
      if (i >= targets.size()) continue;
      cards.push_back(On(frame->gameObject()));
      std::size_t portraits = 0;
      for (const auto& who : frame->imgWho) {
        // Hidden slots do not advance the counter, so the first visible portrait is matched with
        // the first type and the second with the second.
        if (!who || !who->gameObject().activeInHierarchy()) continue;
        EXPECT_EQ(who->sprite(),
                  "portrait_" + std::string(game::ToString(targets[i].characterTypes[portraits])));
        ++portraits;
      }
      EXPECT_EQ(portraits, targets[i].characterTypes.size()) << "card " << i;
    }
    const float middle = (cards.front().center().x + cards.back().center().x) / 2;
    EXPECT_NEAR(middle, 540, 0.5f) << "the strip is centred";
    const Rect bar = On(hud->btnBack->gameObject());
    for (const Rect& card : cards) {
      EXPECT_LT(card.yMax(), bar.yMin()) << "under the top bar";
      // Together the two checks bound the card from both sides: with the bar's lower edge at 1700
      // and a card height of 200, the card's lower edge must lie between 1300 and 1500.
      EXPECT_GT(card.yMin(), bar.yMin() - 2 * card.height) << "right under it, not halfway down";
    }
  }
}

}  // namespace
}  // namespace content::testing
