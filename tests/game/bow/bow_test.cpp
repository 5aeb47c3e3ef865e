/*
 * Drives the bow with injected touches, pinches, wheel turns and taps, then checks what became of
 * the view, the string, the arrow and the character it hits. BowTest uses a bare bow and one
 * button; EmojiChoiceTest adds the shell, a level offering three emojis and a button for each.
 * Injected input takes effect only as the world is stepped, so the tests script a gesture, run
 * frames and then read the state. A shot leaves CurrentArrow empty until Bow::kReNockSeconds have
 * passed, and a test that needs another arrow has to wait that long.
 */
#include "game/bow/bow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/input/input_injector.h"
#include "engine/platform/haptics_service.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_objects.h"
#include "game/bow/arrow.h"
#include "game/bow/bow_string.h"
#include "game/bow/button_select_emoji.h"
#include "game/data/emoji_data.h"
#include "shell/data/sound_controller.h"
#include "shell/data/user_data.h"
#include "tests/game/level/level_fixture.h"

namespace game::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr Vector2 kOpenScreen{270, 600};  // nothing of the UI lies there
// Screen pixels, while MakeButton is given the offset (0, -350): the two agree for a canvas
// centred on (270, 480). Move the button and this has to move with it.
constexpr Vector2 kButtonCentre{270, 130};

class BowTest : public LevelTest {
 protected:
  void SetUp() override {
    engine::GameObject& canvas = engine::ui::CreateUIObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    MakeButton("Choose", canvas, {0, -350});  // its centre is kButtonCentre
    bow = &MakeBow();
    // Lets the bow start up and nock its first arrow; the tests read CurrentArrow without waiting
    // any further.
    tw_.Frames(2);
    view = &bow->_camera->transform();
  }

  // Presses at `from`, moves by `step` for `frames` frames, then lifts and lets the next
  // arrow be nocked.
  void Drag(Vector2 from, Vector2 step, int frames) {
    input.Press(from);
    input.NextFrame();
    for (int i = 1; i <= frames; ++i) {
      input.MoveTo(from + step * static_cast<float>(i));
      input.NextFrame();
    }
    input.Release();
    // Up to here the gesture is only scripted, one input frame per NextFrame, and it is played
    // back now. The press, the moves and the release need frames + 2 world frames, and one is
    // spare: 30 moves run for 33 frames.
    tw_.Frames(frames + 3);
    tw_.Advance(Bow::kReNockSeconds + 0.05);
  }

  // Counts the arrow on the string and those in flight alike. A count of 1 therefore proves little
  // alone: with CurrentArrow set nothing was shot, with it empty the one arrow is the shot one.
  std::size_t ArrowCount() { return tw_.world().FindObjectsOfType<Arrow>(true).size(); }

  engine::InputInjector input;
  Bow* bow = nullptr;
  engine::Transform* view = nullptr;
};

TEST_F(BowTest, DragsOfHalfAPixelOrLessTurnNothing) {
  struct Case {
    Vector2 step;
    bool turns;
  };
  const Case cases[] = {{{0.5f, 0}, false},     {{-0.5f, 0}, false}, {{0, 0.5f}, false},
                        {{0.3f, -0.4f}, false}, {{0.6f, 0}, true},   {{0, -0.6f}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.step.x << ", " << c.step.y);
    // The bow keeps its vertical angle apart from the camera's rotation, so both are reset; with
    // only one of them cleared, a case would start from the angle the last one left.
    view->SetRotation(engine::Quaternion(1, 0, 0, 0));
    bow->currentVerticalRotation = 0;
    Drag(kOpenScreen, c.step, 6);
    const float turned = engine::math::Angle(view->rotation(), engine::Quaternion(1, 0, 0, 0));
    if (c.turns) {
      EXPECT_GT(turned, 0.1f);
    } else {
      EXPECT_LT(turned, 1e-4f);
    }
  }
}

TEST_F(BowTest, TurningIsLimitedVerticallyAndUnlimitedHorizontally) {
  // One frame lasts 1/60 s here, so a pixel of drag turns the view by the sensitivity times that.
  const float degreesPerPixel = bow->sensitivity / 60.f;
  Drag(kOpenScreen, {0, 40}, 30);  // up, far past the limit
  // The vertical angle counts downwards: the minimum is the 60 degrees up that the next check
  // finds, the maximum the 20 degrees down.
  EXPECT_FLOAT_EQ(bow->currentVerticalRotation, bow->_minVerticalAngle);
  EXPECT_NEAR(view->forward().y, std::sin(60 * engine::math::kDeg2Rad), 1e-3f) << "looks up 60";

  Drag({270, 900}, {0, -40}, 30);  // down, far past the other limit
  EXPECT_FLOAT_EQ(bow->currentVerticalRotation, bow->_maxVerticalAngle);
  EXPECT_NEAR(view->forward().y, -std::sin(20 * engine::math::kDeg2Rad), 1e-3f) << "down 20";

  // Twelve drags across the screen turn the view right by more than a whole turn.
  for (int i = 0; i < 12; ++i) Drag({10, 600}, {40, 0}, 13);
  // 12 drags of 13 moves of 40 px make 6240 px. Each drag runs from x = 10 to 530.
  const float expected = 12 * 13 * 40 * degreesPerPixel;
  // Guards the test itself: if a lower sensitivity brought this under a whole turn, the checks
  // below would no longer show that turning has no limit.
  ASSERT_GT(expected, 360.f);
  const float yaw = std::atan2(view->forward().x, view->forward().z) * engine::math::kRad2Deg;
  // atan2 gives an angle within half a turn of zero, so whole turns are lost: for an expected 400
  // the yaw reads 40, and the difference of -360 wraps to 0.
  EXPECT_NEAR(engine::math::WrapAngle(yaw - expected), 0, 0.05f);
  EXPECT_FLOAT_EQ(bow->currentVerticalRotation, bow->_maxVerticalAngle);
}

TEST_F(BowTest, APressThatStartsOnAButtonNeitherDrawsTurnsNorShoots) {
  Arrow* nocked = bow->CurrentArrow.get();
  ASSERT_NE(nocked, nullptr);
  input.Press(kButtonCentre);
  input.NextFrame();
  for (int i = 1; i <= 10; ++i) {
    // The finger ends 300 px right of and 200 px above the button's centre, so what counts is
    // where the press began, not where the finger is now.
    input.MoveTo(kButtonCentre + Vector2(30.f * i, 20.f * i));
    input.NextFrame();
  }
  tw_.Frames(12);
  // Long enough for a full draw, had the press been taken by the bow.
  tw_.Advance(1);
  EXPECT_FLOAT_EQ(bow->_camera->fieldOfView, bow->startFieldOfView);
  input.Release();
  tw_.Advance(0.5);
  EXPECT_EQ(bow->CurrentArrow.get(), nocked) << "nothing was shot";
  // The nocked arrow is a child of the rope, so an unchanged parent shows that it never left the
  // string.
  EXPECT_EQ(&nocked->transform().parent()->gameObject(), &bow->RopeTransform->gameObject());
  EXPECT_LT(engine::math::Angle(view->rotation(), engine::Quaternion(1, 0, 0, 0)), 1e-4f);
  EXPECT_EQ(ArrowCount(), 1u);

  input.Press(kOpenScreen);  // the next press away from the UI draws again
  tw_.Advance(0.5);
  EXPECT_GT(bow->_camera->fieldOfView, bow->startFieldOfView);
}

TEST_F(BowTest, HoldingForThreeSecondsWidensTheViewNoMoreThanHoldingForOne) {
  input.Press(kOpenScreen);
  tw_.Advance(0.5);
  const float half = bow->_camera->fieldOfView;
  EXPECT_GT(half, bow->startFieldOfView);
  EXPECT_LT(half, bow->shootMaxFieldOfView);
  // Brings the hold to 1.05 s, just past the second in which the view reaches its widest; the 2 s
  // after it must change nothing.
  tw_.Advance(0.55);
  const float atOneSecond = bow->_camera->fieldOfView;
  tw_.Advance(2);
  EXPECT_FLOAT_EQ(atOneSecond, bow->shootMaxFieldOfView);
  EXPECT_FLOAT_EQ(bow->_camera->fieldOfView, atOneSecond);
  // The tension may pass its cap by the one frame in which it gets there.
  EXPECT_LE(bow->Tension, Bow::kTensionCap + 1.f / 60);
  input.Release();
  tw_.Frames(2);
  EXPECT_FLOAT_EQ(bow->_camera->fieldOfView, bow->startFieldOfView);
  EXPECT_EQ(bow->Tension, 0);
}

TEST_F(BowTest, TheNextArrowIsNockedOnlyAfterTheGapAndAReleaseInTheGapShootsNothing) {
  input.Tap(kOpenScreen);
  tw_.Frames(3);
  EXPECT_FALSE(bow->CurrentArrow);
  EXPECT_EQ(ArrowCount(), 1u) << "the shot arrow flies";
  // The seed stands in for the effect itself: if it differs after the second tap, the wand's
  // particles were started again.
  const std::uint64_t sparkle = bow->particleWand->seed();

  input.Tap(kOpenScreen);  // released within the gap
  tw_.Frames(3);
  EXPECT_NE(bow->particleWand->seed(), sparkle) << "the wand still sparkles";
  EXPECT_EQ(ArrowCount(), 1u) << "but nothing more is shot";
  EXPECT_FALSE(bow->CurrentArrow);

  // Six frames have run since the first tap. This puts the shot five frames back, and the
  // tolerance of one and a half frames below absorbs the doubt about which frame it fell in.
  const double shot = engine::Time::time() - 5.0 / 60;
  ASSERT_TRUE(tw_.RunUntil([&] { return static_cast<bool>(bow->CurrentArrow); }, 1));
  EXPECT_NEAR(engine::Time::time() - shot, Bow::kReNockSeconds, 1.5 / 60);
  EXPECT_EQ(&bow->CurrentArrow->transform().parent()->gameObject(),
            &bow->RopeTransform->gameObject());
  // While it waits the arrow must follow the rope, so physics may not move it.
  EXPECT_TRUE(bow->CurrentArrow->rb->isKinematic);
}

// Scenery that stops an arrow holds it where it struck for a moment (as a tree or the ground
// would), then the arrow goes; things without the tag let it fly on.
TEST_F(BowTest, AnArrowFliesPastUntaggedThingsAndSticksInDecoreForAMoment) {
  engine::GameObject& post = engine::GameObject::Create("Post");
  post.transform().SetPosition({0, 1.5f, -3});
  post.AddComponent<engine::BoxCollider>()->size = {3, 3, 0.2f};
  engine::GameObject& wall = engine::GameObject::Create("Wall");
  wall.tag = "Decore";
  wall.transform().SetPosition({0, 1.5f, 2});
  wall.AddComponent<engine::BoxCollider>()->size = {6, 6, 0.2f};

  // Kept because the shot empties CurrentArrow, while the test has to follow this arrow to its
  // end.
  Arrow* arrow = bow->CurrentArrow.get();
  input.Tap(kOpenScreen);
  ASSERT_TRUE(tw_.RunUntil([&] { return arrow->stuck(); }, 1));
  const double struck = engine::Time::time();
  const Vector3 at = arrow->transform().position();
  EXPECT_GT(at.z, 1.f) << "it passed the untagged post";
  // The arrow may run on for one physics step after meeting the wall: 40 * 0.02 = 0.8, plus 0.1
  // for half the wall's depth, so it must stop short of z = 2.9.
  EXPECT_LT(at.z, 2 + 40 * 0.02f + 0.1f) << "and stopped within a physics step of the wall";
  tw_.Advance(Arrow::kStuckSeconds - 0.1);
  EXPECT_TRUE(arrow->gameObject().activeSelf()) << "it stays in sight while stuck";
  EXPECT_LT(engine::math::Distance(arrow->transform().position(), at), 1e-3f) << "without moving";
  // The last look was 0.1 s before the stuck time ends, so 0.3 s is ample; the line below then
  // checks the moment itself.
  ASSERT_TRUE(tw_.RunUntil([&] { return !arrow->gameObject().activeSelf(); }, 0.3));
  EXPECT_NEAR(engine::Time::time() - struck, Arrow::kStuckSeconds, 2.0 / 60);
}

// A pinch zooms and the zoom stays: the draw widens the view from the zoomed field of view
// and lets it back there; neither a pinch nor the wheel ever shoots.
TEST_F(BowTest, APinchZoomsForGoodWithinTheLimitsAndNeverShoots) {
  const Vector2 centre{270, 600};
  input.Pinch(centre, 100, 400, 10);  // spread by 300 px: 30 degrees narrower
  tw_.Frames(14);
  EXPECT_EQ(ArrowCount(), 1u) << "the pinch shot nothing (only the nocked arrow exists)";
  EXPECT_TRUE(bow->CurrentArrow) << "the arrow still waits on the string";
  const float zoomed = bow->_camera->fieldOfView;
  EXPECT_NEAR(zoomed, bow->startFieldOfView - 30, 0.5f);
  tw_.Frames(30);
  EXPECT_FLOAT_EQ(bow->_camera->fieldOfView, zoomed) << "the zoom persists";

  input.Press(kOpenScreen);
  tw_.Advance(1.1);
  EXPECT_NEAR(bow->_camera->fieldOfView,
              zoomed + (bow->shootMaxFieldOfView - bow->startFieldOfView), 0.01f)
      << "the draw widens relative to the zoom";
  input.Release();
  tw_.Frames(2);
  EXPECT_FLOAT_EQ(bow->_camera->fieldOfView, zoomed);
  EXPECT_EQ(ArrowCount(), 1u) << "the release shot the arrow";
  EXPECT_FALSE(bow->CurrentArrow);
  tw_.Advance(Bow::kReNockSeconds + 0.05);

  // The fingers spread by 900 px, which at the 10 px per degree seen above would be 90 degrees, so
  // the lower limit has to hold; closing from 1000 to 30 px does the same for the upper one.
  input.Pinch(centre, 100, 1000, 10);  // far past the narrowest view
  tw_.Frames(14);
  EXPECT_FLOAT_EQ(bow->_camera->fieldOfView, Bow::kMinFieldOfView);
  input.Pinch(centre, 1000, 30, 10);  // far past the widest
  tw_.Frames(14);
  EXPECT_FLOAT_EQ(bow->_camera->fieldOfView, Bow::kMaxFieldOfView);
  input.Press(kOpenScreen);
  tw_.Advance(1.1);
  // The limit applies to zoom and draw together: at the widest zoom the draw has no room left and
  // adds nothing.
  EXPECT_FLOAT_EQ(bow->_camera->fieldOfView, Bow::kMaxFieldOfView) << "drawn, within the limits";
  input.Release();
  tw_.Frames(2);
}

TEST_F(BowTest, TheWheelZoomsWithoutDrawingOrShooting) {
  const std::size_t arrows = ArrowCount();
  // The pointer is placed clear of the button before the wheel turns.
  input.MouseMove(kOpenScreen);
  input.Scroll({0, 3});  // away from the user: closer
  tw_.Frames(3);
  const float in = bow->_camera->fieldOfView;
  EXPECT_NEAR(in, bow->startFieldOfView - 3 * Bow::kWheelZoomDegrees, 1e-3f);
  EXPECT_EQ(bow->Tension, 0) << "not drawn";
  input.Scroll({0, -5});
  tw_.Frames(3);
  // Measured from the view after the first scroll, so the wheel adds to the current zoom: 3 steps
  // in and 5 out end 2 steps wider than the start.
  EXPECT_NEAR(bow->_camera->fieldOfView, in + 5 * Bow::kWheelZoomDegrees, 1e-3f);
  EXPECT_EQ(ArrowCount(), arrows);
  EXPECT_TRUE(bow->CurrentArrow) << "nothing was shot";
}

// The string comes back with the draw, the waiting arrow with it, and springs straight on the
// release; the arrow still leaves from the nock.
TEST_F(BowTest, TheStringAndTheWaitingArrowComeBackWithTheDraw) {
  engine::GameObject& skin = engine::GameObject::Create("Skin");
  skin.transform().SetParent(bow->transform().Find("Rope")->parent(), false);
  auto* string = skin.AddComponent<BowString>();
  engine::GameObject& upper = engine::GameObject::Create("Upper");
  engine::GameObject& lower = engine::GameObject::Create("Lower");
  upper.transform().SetParent(&skin.transform(), false);
  lower.transform().SetParent(&skin.transform(), false);
  string->upperHalf = &upper.transform();
  string->lowerHalf = &lower.transform();
  string->upperTip = {0, 0.3f, -0.1f};
  string->lowerTip = {0, -0.3f, -0.1f};
  // At rest the nock has the same z as both tips, so the string is straight and each half is 0.3
  // long.
  string->nock = {0, 0, -0.1f};
  bow->stringPull = 0.12f;
  tw_.Frames(1);
  // A half is stretched along its own y axis, so that scale is its length: 0.3 at rest and
  // sqrt(0.09 + 0.0144), about 0.323, with the nock pulled back by 0.12.
  const auto length = [](const engine::GameObject& half) {
    return half.transform().localScale().y;
  };
  EXPECT_NEAR(length(upper), 0.3f, 1e-4f) << "straight at rest";

  Arrow* arrow = bow->CurrentArrow.get();
  const Vector3 nockedAt = arrow->transform().position();
  input.Press(kOpenScreen);
  tw_.Advance(1.1);
  EXPECT_NEAR(string->nockNow().z, -0.1f - 0.12f, 1e-4f) << "fully drawn";
  EXPECT_NEAR(length(upper), std::hypot(0.3f, 0.12f), 1e-3f) << "each half runs to the drawn nock";
  EXPECT_NEAR(length(lower), std::hypot(0.3f, 0.12f), 1e-3f);
  // Only the skin, a child of the arrow, moves back with the string. The arrow's own transform
  // stays put, so the shot starts from the same point however far the bow is drawn.
  EXPECT_LT(arrow->skin->transform().localPosition().z, 0) << "the arrow comes back too";
  EXPECT_LT(engine::math::Distance(arrow->transform().position(), nockedAt), 1e-4f)
      << "but the arrow itself stays on the nock";

  input.Release();
  tw_.Frames(2);
  EXPECT_NEAR(string->nockNow().z, -0.1f, 1e-4f) << "straight again after the shot";
  EXPECT_FLOAT_EQ(arrow->skin->transform().localPosition().z, 0) << "the flying arrow is whole";
}

TEST_F(BowTest, AnArrowHandsItsEmojiToTheCharacterItHitsAndStaysHiddenUntilItsEnd) {
  MakeGround();
  CharacterArrowController& man = MakeCharacter("man", CharacterType::char_man_1, {0, 0, 0});
  LevelLoader& level = MakeLevel({Target(EmojiName::Cool, {CharacterType::char_man_1})}, {&man});
  engine::GameObject& sound = engine::GameObject::Create("SoundController");
  sound.AddComponent<SoundController>();
  // The default recorder is shared, so pulses left from earlier would spoil the exact comparison
  // below.
  engine::RecordingHaptics::Default().Clear();
  tw_.Frames(2);
  const EmojiRecord cool = Record(EmojiName::Cool);
  // The arrow is already nocked, so this has to change the waiting arrow and not just the ones to
  // come.
  bow->SetArrowEmoji(cool);
  Arrow* arrow = bow->CurrentArrow.get();

  input.Tap(kOpenScreen);
  const double shot = engine::Time::time();
  ASSERT_TRUE(tw_.RunUntil([&] { return man.currentEmojiAnimationData == cool; }, 1));
  EXPECT_TRUE(level.isCompleted);
  EXPECT_EQ(State(man), "CoolShowoff");
  EXPECT_EQ(engine::RecordingHaptics::Default().impacts(),
            std::vector<engine::HapticStrength>{engine::HapticStrength::Medium});
  EXPECT_FALSE(arrow->skin->activeSelf());
  EXPECT_FALSE(arrow->emojis->activeSelf());
  EXPECT_FALSE(arrow->boxCollider->enabled());
  EXPECT_TRUE(arrow->vfxHit->isPlaying());

  // The reference turns false once the arrow is destroyed, which the raw pointer can't show; from
  // here on only the reference is asked.
  const engine::Ref<Arrow> kept(arrow);
  // The lifetime counts from the shot, so the time already flown is taken off; the checks fall 0.1
  // s before its end and 0.1 s after.
  tw_.Advance(Arrow::kLifetime - (engine::Time::time() - shot) - 0.1);
  EXPECT_TRUE(kept) << "the hidden arrow lasts until its end";
  tw_.Advance(0.2);
  EXPECT_FALSE(kept);
  EXPECT_EQ(engine::RecordingHaptics::Default().impacts().size(), 1u) << "one pulse per hit";
}

// The persistent emoji buttons (Love, Angry, Cool) under the game controller, in a level
// that offers all three.
class EmojiChoiceTest : public LevelTest {
 protected:
  void SetUp() override {
    Write("resources/EmojiData.json", R"({"emojiAnimationData": [
        {"emojiName": "Love"}, {"emojiName": "Angry"}, {"emojiName": "Cool"}]})");
    // Resources may still hold emoji data loaded earlier; without this the three records just
    // written might not be read. Their order matters, because the tests pick them by index.
    engine::Resources::ClearCache();
    MakeShell();
    const std::pair<const char*, float> buttons[] = {
        {"BtnLove", -150}, {"BtnAngry", 0}, {"BtnCool", 150}};
    for (const auto& [name, x] : buttons) {
      engine::ui::Button& b = MakeButton(name, controller->gameObject(), {x, -350});
      controller->buttonSelectEmojis.emplace_back(b.gameObject().AddComponent<ButtonSelectEmoji>());
    }
    tw_.Frames(1);
    // The level comes after the buttons and before the bow, so the bow starts with the level's
    // emojis in place and its first arrow can take Love.
    MakeLevel({Target(EmojiName::Cool, {CharacterType::char_man_1})}, {},
              {EmojiName::Love, EmojiName::Angry, EmojiName::Cool});
    bow = &MakeBow();
    tw_.Frames(2);
  }

  // Lists all the emojis showing on the waiting arrow, so one left on beside the new choice fails
  // the comparison.
  std::vector<std::string> ShownEmojis() const {
    std::vector<std::string> out;
    for (const auto& e : bow->CurrentArrow->arrowEmojis) {
      if (e->gameObject().activeSelf()) out.push_back(e->gameObject().name);
    }
    return out;
  }
  void Choose(const char* button) {
    // A failed assertion in a helper leaves only the helper; the test itself goes on to its next
    // check.
    ASSERT_TRUE(engine::ui::Tap(*engine::GameObject::Find(button)));
    tw_.Frames(3);
  }

  Bow* bow = nullptr;
};

TEST_F(EmojiChoiceTest, ChoosingAnotherEmojiReDressesTheWaitingArrowAtOnce) {
  const auto& records = EmojiData::Instance().emojiAnimationData;
  Arrow* nocked = bow->CurrentArrow.get();
  ASSERT_NE(nocked, nullptr);
  EXPECT_EQ(bow->currentEmojiAnimationData, records[0]) << "the level's first emoji is chosen";
  EXPECT_EQ(ShownEmojis(), std::vector<std::string>{"Love"});

  Choose("BtnAngry");
  EXPECT_EQ(bow->CurrentArrow.get(), nocked) << "the same arrow, not shot by the tap";
  EXPECT_EQ(nocked->currentEmojiAnimationData, records[1]);
  EXPECT_EQ(ShownEmojis(), std::vector<std::string>{"Angry"});

  // Choosing the emoji that is already on the arrow must change nothing, neither hiding it nor
  // swapping the arrow.
  Choose("BtnAngry");
  EXPECT_EQ(nocked->currentEmojiAnimationData, records[1]);
  EXPECT_EQ(ShownEmojis(), std::vector<std::string>{"Angry"});
  Choose("BtnCool");
  EXPECT_EQ(ShownEmojis(), std::vector<std::string>{"Cool"});
  EXPECT_EQ(bow->CurrentArrow.get(), nocked);
}

// The game controller is the bow's host: while it holds the bow's input back (menu or win
// screen up) a press neither draws nor shoots; once it lets go, the same press does.
TEST_F(EmojiChoiceTest, TheBowTakesNoInputWhileTheGameControllerHoldsItBack) {
  Arrow* nocked = bow->CurrentArrow.get();
  ASSERT_NE(nocked, nullptr);
  engine::InputInjector input;
  controller->clickArrow = false;
  input.Press(kOpenScreen);
  // Half a second is enough to widen the view when the bow does take input, so an unchanged field
  // of view means the press was ignored.
  tw_.Advance(0.5);
  EXPECT_FLOAT_EQ(bow->_camera->fieldOfView, bow->startFieldOfView) << "not drawn";
  input.Release();
  tw_.Frames(3);
  EXPECT_EQ(bow->CurrentArrow.get(), nocked) << "not shot";

  controller->clickArrow = true;
  input.Tap(kOpenScreen);
  tw_.Frames(3);
  EXPECT_FALSE(bow->CurrentArrow) << "the arrow left the bow";
}

}  // namespace
}  // namespace game::testing
