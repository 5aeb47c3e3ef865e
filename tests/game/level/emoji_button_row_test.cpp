/*
 * Checks how a level arranges the persistent row of emoji buttons and which emoji the bow starts
 * with. The buttons are made once under the controller, while each case makes a level and a bow
 * and destroys them again, so the row carries its order from one level into the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/bow/bow.h"
#include "game/bow/button_select_emoji.h"
#include "game/data/emoji_data.h"
#include "tests/game/level/level_fixture.h"

namespace game::testing {
namespace {

// The persistent row of emoji buttons (Love, Happy, Angry, Cool, Devil, as the emoji asset
// lists them) under the game controller.
class EmojiButtonRowTest : public LevelTest {
 protected:
  void SetUp() override {
    Write("resources/EmojiData.json", R"({"emojiAnimationData": [
        {"emojiName": "Love"}, {"emojiName": "Happy"}, {"emojiName": "Angry"},
        {"emojiName": "Cool"}, {"emojiName": "Devil"}]})");
    // A copy of the emoji asset loaded earlier would otherwise be used instead of the one just
    // written.
    engine::Resources::ClearCache();
    MakeShell();
    row = &UI("EmojiRow", controller->gameObject());
    for (const char* name : {"Love", "Happy", "Angry", "Cool", "Devil"}) {
      engine::ui::Button& button = MakeButton(name, *row, {0, -400});
      controller->buttonSelectEmojis.emplace_back(
          button.gameObject().AddComponent<ButtonSelectEmoji>());
    }
    tw_.Frames(1);
  }

  // Hidden buttons are listed too, since they keep their place among the children; Shown leaves
  // them out.
  std::vector<std::string> RowOrder() const {
    std::vector<std::string> out;
    for (engine::Transform* t : row->transform().children()) out.push_back(t->gameObject().name);
    return out;
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (engine::Transform* t : row->transform().children()) {
      if (t->gameObject().activeSelf()) out.push_back(t->gameObject().name);
    }
    return out;
  }

  engine::GameObject* row = nullptr;
};

TEST_F(EmojiButtonRowTest, EachLevelShowsItsEmojisInItsOrderHidesTheRestAndChoosesTheFirst) {
  struct Case {
    std::vector<EmojiName> offered;
    std::vector<std::string> order;
    std::vector<std::string> shown;
    int chosen;  // index in the emoji asset
  };
  // Offered emojis move to the front in the order offered, and the rest keep their order among
  // themselves. After the first case the row is Cool, Love, Happy, Angry, Devil; offering Angry
  // and Love then gives Angry, Love, Cool, Happy, Devil.
  const std::vector<Case> cases = {
      {{EmojiName::Cool, EmojiName::Love},
       {"Cool", "Love", "Happy", "Angry", "Devil"},
       {"Cool", "Love"},
       3},
      // The next level sorts the row as the last one left it.
      {{EmojiName::Angry, EmojiName::Love},
       {"Angry", "Love", "Cool", "Happy", "Devil"},
       {"Angry", "Love"},
       2},
      {{EmojiName::Devil}, {"Devil", "Angry", "Love", "Cool", "Happy"}, {"Devil"}, 4},
  };
  const auto& records = EmojiData::Instance().emojiAnimationData;
  ASSERT_EQ(records.size(), 5u);
  for (const Case& c : cases) {
    LevelLoader& level =
        MakeLevel({Target(EmojiName::Love, {CharacterType::char_man_1})}, {}, c.offered);
    Bow& bow = MakeBow();
    tw_.Frames(2);
    EXPECT_EQ(RowOrder(), c.order);
    EXPECT_EQ(Shown(), c.shown);
    // The index counts in the asset, not in the row: Cool stands first in the row but is record 3.
    EXPECT_EQ(bow.currentEmojiAnimationData, records[c.chosen])
        << "the bow holds the record itself";
    ASSERT_TRUE(bow.CurrentArrow);
    EXPECT_EQ(bow.CurrentArrow->currentEmojiAnimationData, records[c.chosen]);
    engine::Destroy(level.gameObject());
    // The bow goes together with its parent object, and the frame run afterwards comes before the
    // next case makes its own.
    engine::Destroy(bow.transform().parent()->gameObject());
    tw_.Frames(1);
  }
}

}  // namespace
}  // namespace game::testing
