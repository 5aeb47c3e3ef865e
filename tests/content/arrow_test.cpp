// The arrow and the bow as authored: put a character in the middle of the view, press and
// release, and the arrow lands on it at every distance the levels use; an arrow that misses
// stops on the ground; in flight the arrow's nose follows its path. Played in the first
// level, whose one character is moved about the field.
#include "game/bow/arrow.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/scene_manager.h"
#include "engine/input/input_injector.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/bow/bow.h"
#include "game/characters/character_arrow_controller.h"
#include "game/data/emoji_data.h"
#include "game/level/level_loader.h"
#include "tests/content/content_fixture.h"

namespace content::testing {
namespace {

using engine::Vector3;
using game::CharacterArrowController;

class ArrowShots : public ContentTest {
 protected:
  ArrowShots() {
    if (!engine::SceneManager::LoadScene("Level_1")) return;
    tw_.Frames(2);
    bow_ = game::Bow::instance();
    game::LevelLoader* loader = game::LevelLoader::instance();
    if (loader && !loader->characterControllers.empty())
      target_ = loader->characterControllers[0].get();
  }

  // Stands the character at (x, z) and keeps it there: no walk, no delayed step.
  void Place(float x, float z) {
    target_->StopMove();
    target_->transform().SetPosition(Vector3(x, 0, z));
    target_->transform().SetRotation(engine::math::Euler(0, 180, 0));
    tw_.Frames(1);
  }
  void LookAt(const Vector3& point) {
    engine::Transform& eye = bow_->_camera->transform();
    eye.SetRotation(engine::math::LookRotation(point - eye.position()));
  }
  // Presses in the middle of the screen, holds a moment and lets go; the arrow that flew.
  engine::Ref<game::Arrow> Shoot() {
    const engine::Ref<game::Arrow> arrow = bow_->CurrentArrow;
    const engine::Vector2 middle(engine::Screen::width() / 2.f, engine::Screen::height() / 2.f);
    input_.Press(middle);
    tw_.Frames(3);
    input_.Release();
    tw_.Frames(1);
    return arrow;
  }
  game::EmojiRecord Record(int index) {
    return game::EmojiData::Instance().emojiAnimationData.at(index);
  }

  engine::InputInjector input_;
  game::Bow* bow_ = nullptr;
  CharacterArrowController* target_ = nullptr;
};

TEST_F(ArrowShots, AnArrowLoosedAtACharacterInTheMiddleOfTheViewLandsOnIt) {
  ASSERT_NE(bow_, nullptr);
  ASSERT_NE(target_, nullptr);
  // Near and far, straight ahead and off to the sides: the corners of the levels' field.
  const struct {
    float x, z;
  } spots[] = {{0, 5.5f}, {-4.5f, 8}, {3, 10.5f}, {0, 13.5f}, {-6, 17}, {6, 17}, {0, 17}};
  int index = 0;
  for (const auto& spot : spots) {
    SCOPED_TRACE(::testing::Message() << "character at x " << spot.x << ", z " << spot.z);
    Place(spot.x, spot.z);
    const float distance = engine::math::Distance(bow_->_camera->transform().position(),
                                                  Vector3(spot.x, 1.1f, spot.z));
    ASSERT_GE(distance, kMinShotDistance - 0.5f);
    ASSERT_LE(distance, kMaxShotDistance);
    // A different emoji for every shot, so each hit shows.
    const game::EmojiRecord record = Record(index++ % kEmojiCount);
    bow_->SetArrowEmoji(record);
    LookAt(target_->transform().position() + Vector3(0, 1.1f, 0));
    ASSERT_TRUE(bow_->CurrentArrow) << "an arrow is nocked";
    Shoot();
    EXPECT_TRUE(tw_.RunUntil([&] { return target_->currentEmojiAnimationData == record; }, 1.5))
        << "the arrow missed (" << distance << " m)";
    tw_.Advance(0.2);  // the next arrow is nocked
  }
  EXPECT_EQ(ProblemsLogged(), "");
}

TEST_F(ArrowShots, AnArrowThatMissesStopsOnTheGround) {
  ASSERT_NE(bow_, nullptr);
  Place(6, 16);
  LookAt(Vector3(-2, 0, 8));
  const engine::Ref<game::Arrow> arrow = Shoot();
  ASSERT_TRUE(arrow);
  EXPECT_TRUE(tw_.RunUntil([&] { return arrow && !arrow->gameObject().activeSelf(); }, 1.5))
      << "the ground stops arrows";
  EXPECT_NE(target_->currentEmojiAnimationData, bow_->currentEmojiAnimationData);
}

TEST_F(ArrowShots, AFlyingArrowTurnsItsNoseIntoItsPath) {
  ASSERT_NE(bow_, nullptr);
  Place(6, 16);
  // Up over the field, where the path bends most before anything is hit.
  LookAt(bow_->_camera->transform().position() + Vector3(-0.3f, 0.35f, 1));
  const engine::Ref<game::Arrow> arrow = Shoot();
  ASSERT_TRUE(arrow && arrow->rb);
  const Vector3 launch = glm::normalize(arrow->rb->velocity());
  tw_.Advance(1.0);
  ASSERT_TRUE(arrow && arrow->gameObject().activeSelf()) << "still in the air";
  const Vector3 heading = glm::normalize(arrow->rb->velocity());
  const float bend = glm::degrees(std::acos(std::clamp(glm::dot(launch, heading), -1.f, 1.f)));
  const float lag = glm::degrees(
      std::acos(std::clamp(glm::dot(arrow->transform().forward(), heading), -1.f, 1.f)));
  EXPECT_GT(bend, 8.f) << "gravity bends the path";
  EXPECT_LT(lag, 3.f) << "the nose follows the path";
}

}  // namespace
}  // namespace content::testing
