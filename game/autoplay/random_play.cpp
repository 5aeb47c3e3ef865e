// Sections:
//   [careless]  the player's state
//   [watch]     the two faults it looks for, every frame
//   [phases]    Step and one function per phase
#include "game/autoplay/random_play.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/animation/animation_clip_library.h"
#include "engine/animation/animation_system.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/application.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input_injector.h"
#include "engine/ui/screen_size.h"
#include "engine/ui/ui_objects.h"
#include "game/autoplay/aim.h"
#include "game/autoplay/line_of_fire.h"
#include "game/autoplay/screen_spots.h"
#include "game/level/level_flow.h"
#include "game/level/player_view.h"

namespace game::autoplay {
namespace {

using engine::Vector2;

// A careless finger moves fast and does not hold on for long.
constexpr float kMaxDragPixelsPerFrame = 48;
// StepAim never lets go before the press has lasted this long, even if the aim is already right or
// the victim has gone.
constexpr double kMinHoldSeconds = 0.05;
constexpr float kMinAimSeconds = 0.2f;
// PressFor draws the time to aim between the two bounds above; when it runs out StepAim shoots
// wherever the bow points.
constexpr float kMaxAimSeconds = 1.2f;
// A tapped emoji button gets this many frames to change what the bow has armed; on the next one
// the shot goes ahead with whatever is armed.
constexpr int kArmFrames = 20;
// On target once the arrow would pass this close to the victim's axis and middle.
constexpr float kAcrossTolerance = 0.1f;
constexpr float kHeightTolerance = 0.4f;
// Partners of a couple stand within their stopping distance (twice the record's
// _distanceCenter) of each other, give or take their bodies and a step.
constexpr float kCoupleReach = 1.5f;

std::string Who(const SeenCharacter& c) {
  return std::string(ToString(c.type));
}

std::string TargetText(const LevelCharacterEmojiTarget& t) {
  std::string who;
  for (const CharacterType type : t.characterTypes) {
    if (!who.empty()) who += " + ";
    who += ToString(type);
  }
  return fmt::format("{} × {}", ToString(t.emojiName), who);
}

// The longest couple animation the emoji records can play, in seconds.
double LongestCoupleClip() {
  // Without a world the answer is 0, and the pairing limit then rests on the characters' pose
  // times alone.
  engine::World* world = engine::World::TryCurrent();
  if (!world) return 0;
  engine::AnimationClipLibrary& clips = world->GetSystem<engine::AnimationSystem>().clips();
  double longest = 0;
  // The scan ends at the first value with an empty name, so the EmojiCouple values must run from 0
  // without a gap: clips behind a nameless value would not count. Clips that do not load are
  // passed over.
  for (int i = 0; !ToString(static_cast<EmojiCouple>(i)).empty(); ++i) {
    if (const auto clip = clips.Load(ToString(static_cast<EmojiCouple>(i)))) {
      longest = std::max(longest, static_cast<double>(clip->length));
    }
  }
  return longest;
}

}  // namespace

// ---- [careless] --------------------------------------------------------------------------

class Careless {
 public:
  // Fault and Finish call print without checking it, so it must be set here. The default flushes
  // after every line, so a fault shows at once even if the run is cut short.
  explicit Careless(RandomPlayOptions options) : options_(std::move(options)) {
    if (!options_.print) {
      options_.print = [](const std::string& line) {
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
      };
    }
  }

  bool Step();
  const RandomPlayResult& result() const { return result_; }

 private:
  // The usual round is Start, WaitPlaying, then Rest, Arm and Aim over and over; Arm is skipped
  // when the emoji is already on the bow. Quiet is entered from Rest only, and Done from Finish
  // only, after which Step returns false.
  enum class Phase { Start, WaitPlaying, Rest, Arm, Aim, Quiet, Done };
  // One entry per character that is pairing now. It goes as soon as the character stops, so a
  // later pairing is timed from zero and can be reported again.
  struct Pairing {
    engine::Ref<engine::GameObject> who;
    double since = 0;
    bool reported = false;
  };

  void Watch();
  void CheckCompletion(const SeenLevel& level, std::size_t index);
  void Fault(const std::string& line);
  void Finish(const std::string& why);
  float Gap() const {
    return engine::Random::Range(options_.minGapSeconds, options_.maxGapSeconds);
  }
  std::vector<const SeenCharacter*> Characters() const;
  void StepStart();
  void StepRest();
  void StepArm();
  void PressFor(const SeenCharacter& victim);
  void StepAim();
  void Release();
  void MoveFinger(Vector2 drag);

  RandomPlayOptions options_;
  RandomPlayResult result_;
  // Replaced on every Step. Pointers into it, such as those from Characters(), must not be kept
  // from one frame to the next.
  PlayerView view_;
  Phase phase_ = Phase::Start;
  // Made on the first Step rather than in the constructor.
  std::unique_ptr<engine::InputInjector> finger_;
  Vector2 fingerAt_{0, 0};
  // Counts the frames spent in StepStart and those without a level, shell or bow; it is never
  // reset.
  int steps_ = 0;
  int armFrames_ = 0;
  // When the current WaitPlaying, Aim or Quiet phase began; Rest and Arm do not set it.
  double phaseSince_ = 0;
  double playingSince_ = -1;
  double nextShotAt_ = 0;
  double aimUntil_ = 0;
  // The victim is kept by its object and looked up in the new view each frame, since last frame's
  // SeenCharacter is gone by then.
  engine::Ref<engine::GameObject> victim_;
  EmojiRecord wanted_;
  // Arrows let go whose fate is still open.
  std::vector<engine::Ref<engine::GameObject>> flying_;
  std::vector<Pairing> pairing_;
  // Completions below this index have been checked already.
  std::size_t completionsSeen_ = 0;
  std::string levelName_;
};

std::vector<const SeenCharacter*> Careless::Characters() const {
  std::vector<const SeenCharacter*> out;
  if (view_.level) {
    for (const SeenCharacter& c : view_.level->characters) {
      if (c.active) out.push_back(&c);
    }
  }
  return out;
}

// ---- [watch] -----------------------------------------------------------------------------

void Careless::Fault(const std::string& line) {
  result_.faults.push_back(line);
  options_.print("fault: " + line);
}

void Careless::Watch() {
  if (!view_.level) return;
  const SeenLevel& level = *view_.level;
  const double now = engine::Time::time();
  // Worked out once, on the first frame with a level; 0 stands for not yet known, and the slack
  // keeps the result above 0. A longest pose of 4 s and a longest clip of 6.5 s give 8.5 s.
  if (result_.pairingLimit == 0) {
    double pose = 0;
    for (const SeenCharacter& c : level.characters) pose = std::max(pose, double(c.poseSeconds));
    result_.pairingLimit = std::max(pose, LongestCoupleClip()) + kPairingSlack;
  }
  for (const SeenCharacter& c : level.characters) {
    auto it = std::find_if(pairing_.begin(), pairing_.end(),
                           [&](const Pairing& p) { return p.who.get() == c.object.get(); });
    if (!c.pairing) {
      if (it != pairing_.end()) pairing_.erase(it);
      continue;
    }
    // The first frame of a pairing only starts its clock; its length is measured from the next
    // frame on.
    if (it == pairing_.end()) {
      pairing_.push_back({c.object, now});
      continue;
    }
    const double lasted = now - it->since;
    result_.longestPairing = std::max(result_.longestPairing, lasted);
    // The flag gives one fault per pairing rather than one per frame, while longestPairing above
    // goes on growing.
    if (lasted > result_.pairingLimit && !it->reported) {
      it->reported = true;
      const SeenCharacter* partner = level.PartnerOf(c);
      Fault(fmt::format("{} has been pairing for {:.1f} s (a couple lasts at most {:.1f} s){}",
                        Who(c), lasted, result_.pairingLimit,
                        partner ? fmt::format(", its partner {} {}", Who(*partner),
                                              partner->pairing ? "pairs too" : "does not")
                                : std::string(", with no partner")));
    }
  }
  // Several targets may complete between two looks, so this catches up with all of them, each
  // checked once.
  for (; completionsSeen_ < level.completions.size(); ++completionsSeen_) {
    CheckCompletion(level, completionsSeen_);
  }
}

// Entry `index` of completions lists who was showing an emoji when target `index` was completed,
// so both lists must keep the same order. An index without a target is ignored.
void Careless::CheckCompletion(const SeenLevel& level, std::size_t index) {
  if (index >= level.targets.size()) return;
  const LevelCharacterEmojiTarget& target = level.targets[index];
  const auto& showing = level.completions[index];
  const auto listed = [&](CharacterType type) {
    return std::find(target.characterTypes.begin(), target.characterTypes.end(), type) !=
           target.characterTypes.end();
  };
  const std::string what = fmt::format("target {} ({})", index + 1, TargetText(target));
  if (target.characterTypes.size() == 1) {
    const bool held = std::any_of(showing.begin(), showing.end(),
                                  [&](const SeenLevel::Showing& s) { return listed(s.type); });
    if (!held) Fault(what + " was completed while no such character showed its emoji");
    return;
  }
  // A couple: two characters of the listed types on the very same record, side by side
  // (clowns throw from afar).
  std::optional<float> nearest;
  for (std::size_t a = 0; a < showing.size(); ++a) {
    for (std::size_t b = a + 1; b < showing.size(); ++b) {
      const auto& x = showing[a];
      const auto& y = showing[b];
      if (!listed(x.type) || !listed(y.type) || !x.emoji || x.emoji != y.emoji) continue;
      const float apart = engine::math::Distance(x.feet, y.feet);
      // With a _distanceCenter of 0.8 the reach is 2 * 0.8 + 1.5 = 3.1 m: partners 3.0 m apart
      // pass, at 3.4 m they do not. An infinite reach lets clowns pass at any distance.
      const float reach = target.emojiName == EmojiName::Clown
                              ? std::numeric_limits<float>::infinity()
                              : 2 * x.emoji->_distanceCenter + kCoupleReach;
      // One fitting pair is enough, whatever the others do.
      if (apart <= reach) return;
      // Kept only for the fault's wording: a value means that a pair on one record was there but
      // too far apart, none means there was no such pair.
      nearest = std::min(nearest.value_or(apart), apart);
    }
  }
  if (nearest) {
    Fault(fmt::format("{} was completed by partners {:.1f} m apart", what, *nearest));
  } else {
    Fault(what + " was completed while no couple of its characters showed its emoji");
  }
}

// The single way into Done. It lifts a finger still down, so that no touch is left held, and takes
// the final counts from the last view; without a level they keep their defaults. `why` goes into
// the summary line only and adds no fault, so ok() can be true after an early end.
void Careless::Finish(const std::string& why) {
  if (finger_ && finger_->pressed()) finger_->Release();
  if (view_.level) {
    result_.targetsCompleted = view_.level->targetsDone;
    result_.targetCount = static_cast<int>(view_.level->targets.size());
    result_.won = view_.level->won;
  }
  options_.print(fmt::format(
      "random play {}: {} shots, {} hits, {}/{} targets done{}, longest pairing {:.1f} s "
      "(limit {:.1f} s){}{}",
      levelName_, result_.shots, result_.hits, result_.targetsCompleted, result_.targetCount,
      result_.won ? " (won)" : "", result_.longestPairing, result_.pairingLimit,
      result_.ok() ? ", no faults" : fmt::format(", {} faults", result_.faults.size()),
      why.empty() ? "" : "; " + why));
  phase_ = Phase::Done;
}

// ---- [phases] ----------------------------------------------------------------------------

bool Careless::Step() {
  if (phase_ == Phase::Done) return false;
  if (!finger_) {
    finger_ = std::make_unique<engine::InputInjector>(engine::InputInjector::Device::Touch);
  }
  // Everything below reads this one snapshot, so the watch and the phase functions judge the same
  // frame.
  view_ = LookAtGame();
  if (levelName_.empty()) {
    if (engine::Scene* scene = engine::SceneManager::GetActiveScene()) levelName_ = scene->name();
  }
  if (!view_.level || !view_.shell || !view_.bow) {
    // As the count is never reset and StepStart adds to it, at most ten such frames are borne over
    // the whole run, not ten in a row.
    if (++steps_ > 10) Finish("no level with a bow under the game shell");
    return phase_ != Phase::Done;
  }
  // Runs before the phase and in every phase, Quiet included: a couple that began with the last
  // shots can still overrun its limit then.
  Watch();
  switch (phase_) {
    case Phase::Start:
      StepStart();
      break;
    case Phase::WaitPlaying:
      // The time to play starts only when a shot is really possible: input on, HUD up and an arrow
      // on the string. Time spent in the menu does not count.
      if (view_.shell->bowTakesInput && view_.shell->hudUp && view_.bow->nockedArrow) {
        playingSince_ = engine::Time::time();
        nextShotAt_ = playingSince_ + Gap();
        phase_ = Phase::Rest;
      } else if (engine::Time::time() - phaseSince_ > 5) {
        Finish("the level did not start after Play");
      }
      break;
    case Phase::Rest:
      StepRest();
      break;
    case Phase::Arm:
      StepArm();
      break;
    case Phase::Aim:
      StepAim();
      break;
    case Phase::Quiet:
      if (engine::Time::time() - phaseSince_ >= options_.quietSeconds) Finish("");
      break;
    case Phase::Done:
      break;
  }
  // Arrows in the air: count the ones that hand their emoji over.
  std::erase_if(flying_, [&](const engine::Ref<engine::GameObject>& arrow) {
    // An arrow leaves the list on the first answer other than Flying, so each hit is counted once.
    const ArrowFate fate = LookAtArrow(arrow);
    if (fate == ArrowFate::HitCharacter) ++result_.hits;
    return fate != ArrowFate::Flying;
  });
  return phase_ != Phase::Done;
}

void Careless::StepStart() {
  // The first frame lays the freshly shown menu out; Play is tapped after it.
  if (steps_++ == 0) return;
  if (engine::GameObject* play = view_.shell->playButton.get()) {
    engine::ui::Tap(*play);
  } else {
    // With no button to tap, the level is started directly.
    LevelFlow::Play();
  }
  phase_ = Phase::WaitPlaying;
  phaseSince_ = engine::Time::time();
}

void Careless::StepRest() {
  const double now = engine::Time::time();
  // Looked at in Rest only, so a shot under way is finished first: with 60 s to play, a press at
  // 59.8 s may be let go as late as about 61 s.
  if (now - playingSince_ >= options_.playSeconds) {
    phase_ = Phase::Quiet;
    phaseSince_ = now;
    return;
  }
  if (now < nextShotAt_) return;
  const auto& buttons = view_.shell->emojiButtons;
  const std::vector<const SeenCharacter*> everyone = Characters();
  // After the win (or under a screen) there is nothing to press: look again later.
  if (buttons.empty() || everyone.empty() || !view_.shell->bowTakesInput ||
      !view_.bow->nockedArrow) {
    // Drawing a new gap keeps the player from trying again on every frame.
    nextShotAt_ = now + Gap();
    return;
  }
  const SeenButton& button =
      buttons[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(buttons.size())))];
  // Relies on the integer Range leaving out its upper bound, as the button pick above does; the
  // checks for empty lists must come before both.
  const SeenCharacter& victim = *everyone[static_cast<std::size_t>(
      engine::Random::Range(0, static_cast<int>(everyone.size())))];
  victim_ = victim.object;
  wanted_ = button.emoji;
  // A button without an object cannot be tapped; the shot is then made with the emoji that is
  // armed.
  if (view_.bow->armed != button.emoji && button.object) {
    engine::ui::Tap(*button.object);
    armFrames_ = 0;
    phase_ = Phase::Arm;
    return;
  }
  PressFor(victim);
}

// Waits for the bow to take the tapped emoji. If the victim leaves meanwhile, nextShotAt_ is
// already past, so Rest picks another one on the next frame.
void Careless::StepArm() {
  const SeenCharacter* victim = view_.level->Find(victim_);
  if (!victim || !victim->active) {
    phase_ = Phase::Rest;
    return;
  }
  if (view_.bow->armed == wanted_ || ++armFrames_ > kArmFrames) PressFor(*victim);
}

// Rest and a new gap are set first, so every early return below gives the shot up and waits; only
// a finger really put down moves on to Aim.
void Careless::PressFor(const SeenCharacter& victim) {
  const double now = engine::Time::time();
  phase_ = Phase::Rest;
  nextShotAt_ = now + Gap();
  const auto launcher = LauncherOf(*view_.bow);
  if (!launcher) return;
  Vector2 drag(0, 0);
  // This first solution only sizes the drag, so that the press leaves room for it; StepAim solves
  // again each frame. With no solution the drag stays zero and the press goes near the middle.
  if (const auto rough =
          aim::Solve(*launcher, PathOf(victim, kLaunchDelaySeconds, launcher->eye))) {
    // Inside this block `now` is the present view and hides the time of the same name.
    const aim::ViewAngles now = ViewOf(*view_.bow);
    // The yaw difference is wrapped so that the finger turns the short way round.
    drag = aim::DragFor(
        {engine::math::WrapAngle(rough->view.yaw - now.yaw), rough->view.elevation - now.elevation},
        view_.bow->sensitivity, FrameSeconds());
  }
  // A turn wider than the screen is begun from the middle and goes as far as it goes.
  auto press = PressPointFor(drag);
  if (!press) press = PressPointFor({0, 0});
  // The UI covers every spot tried, so this shot is skipped.
  if (!press) return;
  fingerAt_ = *press;
  finger_->Press(*press);
  // A press at 10.0 s that draws 0.7 s is let go at 10.7 s at the latest, give or take a frame.
  aimUntil_ = now + engine::Random::Range(kMinAimSeconds, kMaxAimSeconds);
  phase_ = Phase::Aim;
  phaseSince_ = now;
}

// The view was taken before the finger lifts, so its nocked arrow is the one about to fly. The gap
// is drawn again here, because it runs from the release and not from the press.
void Careless::Release() {
  finger_->Release();
  ++result_.shots;
  if (view_.bow->nockedArrow) flying_.push_back(view_.bow->nockedArrow);
  nextShotAt_ = engine::Time::time() + Gap();
  phase_ = Phase::Rest;
}

void Careless::MoveFinger(Vector2 drag) {
  const Vector2 screen = engine::ui::ScreenSize::Current().size();
  // The finger stops at the screen's edge and the rest of the drag is lost: from x = 1070 on a
  // screen 1080 wide, a drag of 48 moves it by 10.
  const Vector2 to(engine::math::Clamp(fingerAt_.x + drag.x, 0, screen.x),
                   engine::math::Clamp(fingerAt_.y + drag.y, 0, screen.y));
  // Nothing is sent when the finger would not move.
  if (to == fingerAt_) return;
  fingerAt_ = to;
  finger_->MoveTo(to);
}

// Steers by feedback: each frame it solves for the victim's path, compares the answer with where
// the bow points and drags part of the difference away, until the shot is good enough or the time
// is up.
void Careless::StepAim() {
  const double now = engine::Time::time();
  const SeenCharacter* victim = view_.level->Find(victim_);
  const auto launcher = LauncherOf(*view_.bow);
  const bool held = now - phaseSince_ >= kMinHoldSeconds;
  // A lost victim, a missing launcher or a spent deadline all end in a shot, not in a cancelled
  // press; before the minimum hold it just waits for a later frame.
  if (!victim || !launcher || now >= aimUntil_) {
    if (held) Release();
    return;
  }
  const aim::TargetPath path = PathOf(*victim, kLaunchDelaySeconds, launcher->eye);
  const auto flight = aim::Solve(*launcher, path);
  if (!flight) {
    if (held) Release();
    return;
  }
  const aim::ViewAngles view = ViewOf(*view_.bow);
  // The miss is measured over somewhat more than the solved flight, 0.95 s for one of 0.6 s, as an
  // arrow shot along the present view may pass the victim later.
  const Miss miss = MissOf(aim::FlightFrom(*launcher, view), launcher->gravity, path,
                           flight->seconds * 1.5f + 0.05f);
  // On target but not held long enough, the aim goes on being corrected below.
  if (miss.across <= kAcrossTolerance && miss.height <= kHeightTolerance && held) {
    Release();
    return;
  }
  Vector2 drag = aim::DragFor({engine::math::WrapAngle(flight->view.yaw - view.yaw),
                               flight->view.elevation - view.elevation},
                              view_.bow->sensitivity, FrameSeconds());
  const float length = glm::length(drag);
  // Shortens the drag but keeps its direction: (60, 80) is 100 long and becomes (28.8, 38.4). What
  // is cut off is made up on later frames, as the drag is worked out anew from the view.
  if (length > kMaxDragPixelsPerFrame) drag *= kMaxDragPixelsPerFrame / length;
  MoveFinger(drag);
}

}  // namespace game::autoplay

namespace game {

RandomPlay::RandomPlay(RandomPlayOptions options)
    : careless_(std::make_unique<autoplay::Careless>(std::move(options))) {}
// Defined here because unique_ptr needs the whole Careless class to delete it, and the header only
// declares it.
RandomPlay::~RandomPlay() = default;
bool RandomPlay::Step() {
  // Careless is not stepped while the page is up, so its phase and view stay as they were. Up to
  // 90 s the answer is true and the frames go on; beyond that the run ends.
  if (pageCloser_.Step()) return pageCloser_.SecondsUp() <= NativePageCloser::kGiveUpSeconds;
  return careless_->Step();
}
const RandomPlayResult& RandomPlay::result() const {
  return careless_->result();
}

// Step comes before Tick, so the input it queues is there for the frame that follows. A quit
// request or a signal ends the loop without another Tick. The result is returned by value because
// the player dies here.
RandomPlayResult RunRandomPlay(engine::World& world, const RandomPlayOptions& options) {
  RandomPlay player(options);
  while (player.Step() && !world.quitRequested() && !engine::Application::SignalReceived()) {
    world.Tick();
  }
  return player.result();
}

}  // namespace game
