// Sections:
//   [look]    the characters, buttons and busy couples as this Step sees them
//   [plan]    which character to shoot next
//   [finger]  where to press and how the finger moves
//   [phases]  Step and one function per phase
#include "game/autoplay/autoplay_brain.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/assets/scene_manager.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/screen_size.h"
#include "engine/ui/ui_objects.h"
#include "game/autoplay/screen_spots.h"
#include "game/level/level_flow.h"

namespace game::autoplay {
namespace {

using engine::Vector2;
using engine::Vector3;

// Longer drags are scaled down to this length, so a 240 pixel swipe takes at least ten frames.
constexpr float kMaxDragPixelsPerFrame = 24;
constexpr float kDeadZoneBump = 0.75f;     // just past the bow's 0.5 px dead zone
constexpr float kFineTurnDegrees = 0.02f;  // finer than this is not worth two moves
// Counted from the press, so even a shot that starts on target is held this long. ChooseShot also
// uses it as the shortest gesture when it predicts where a victim will be.
constexpr double kMinHoldSeconds = 0.25;
// How long an aim may go on after its line of fire was first found obstructed before it is given
// up.
constexpr double kMaxBlockedHoldSeconds = 3;
constexpr double kMaxAimSeconds = 8;
// Counted from the hit: after this a couple's outcome is reported as it stands, so a pair that
// never meets cannot hold the player in the Outcome phase.
constexpr double kOutcomeLimitSeconds = 25;
constexpr double kEngagedLimitSeconds = 40;
// Degrees above the horizon that a sky shot climbs to; StepSky accepts half a degree less.
constexpr float kSkyElevation = 25;
constexpr double kExplainWaitSeconds = 10;
constexpr int kEmojiTapFrames = 20;
// Plan Steps skipped after a search that found no clear shot; the fourth one searches again.
constexpr int kReplanFrames = 3;
// Taps allowed without the bow arming; the attempt after the third ends the run.
constexpr int kEmojiTapTries = 3;
// Release once the arrow would pass this close to the body's axis and its middle.
constexpr float kAcrossTolerance = 0.06f;
constexpr float kHeightTolerance = 0.3f;

std::string TypeName(const SeenCharacter& c) {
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

}  // namespace

Brain::Brain(AutoplayOptions options) : options_(std::move(options)) {
  if (!options_.print) {
    // Flushed after each line, so the report shows up while the level is still being played.
    options_.print = [](const std::string& line) {
      std::fputs(line.c_str(), stdout);
      std::fputc('\n', stdout);
      std::fflush(stdout);
    };
  }
}

// ---- [look] ------------------------------------------------------------------------------

void Brain::Finish(bool won, const std::string& verdict) {
  // A press still held is let go, so the run does not end with the finger down. Setting phase_ to
  // Done at the end makes every later Step return false.
  if (finger_ && finger_->pressed()) finger_->Release();
  result_.won = won;
  if (const SeenLevel* level = view_.level ? &*view_.level : nullptr) {
    result_.targetsCompleted = level->targetsDone;
    result_.targetCount = static_cast<int>(level->targets.size());
  }
  Say(verdict);
  phase_ = Phase::Done;
}

// The pointers lead into view_, which each Step replaces, so they must not be kept across Steps.
// The level's own order is preserved, and Victims depends on it when it takes the first holder as
// the coming partner.
std::vector<const SeenCharacter*> Brain::Characters() const {
  std::vector<const SeenCharacter*> out;
  if (view_.level) {
    for (const SeenCharacter& c : view_.level->characters) {
      if (c.active) out.push_back(&c);
    }
  }
  return out;
}

const SeenButton* Brain::ButtonFor(EmojiName emoji) const {
  if (!view_.shell) return nullptr;
  for (const SeenButton& button : view_.shell->emojiButtons) {
    if (button.emoji && button.emoji->emojiName == emoji) return &button;
  }
  return nullptr;
}

// Characters are remembered between Steps as Who and looked up again here in the current view;
// null means the character cannot be found there any more.
const SeenCharacter* Brain::Find(const Who& who) const {
  return view_.level ? view_.level->Find(who) : nullptr;
}

// True when no active character is engaged, or when the engagement has outlasted its limit. Needs
// view_.level to be present. engagedSince_ holds the time the wait began, and -1 while nobody is
// busy.
bool Brain::Settled() {
  const SeenLevel& level = *view_.level;
  const std::vector<const SeenCharacter*> everyone = Characters();
  const bool busy = std::any_of(everyone.begin(), everyone.end(),
                                [&](const SeenCharacter* c) { return Engaged(level, *c); });
  const double now = engine::Time::time();
  if (!busy) {
    engagedSince_ = -1;
    return true;
  }
  if (engagedSince_ < 0) engagedSince_ = now;
  if (now - engagedSince_ <= kEngagedLimitSeconds) return false;
  // A couple that never ends (partners that cannot reach each other, say) must not stall play.
  std::string who;
  for (const SeenCharacter* c : everyone) {
    if (!Engaged(level, *c)) continue;
    // Dereferenced without a check, so this relies on Engaged being true only for a character that
    // has a partner.
    const SeenCharacter& partner = *level.PartnerOf(*c);
    who += fmt::format("{}{} {} {} ({:.1f} m apart)", who.empty() ? "" : "; ", TypeName(*c),
                       c->pairing ? "pairs with" : "walks to", TypeName(partner),
                       engine::math::Distance(c->feet, partner.feet));
  }
  Say(fmt::format("  (a couple has been busy for {:.0f} s, playing on: {})", now - engagedSince_,
                  who));
  // Restarting the clock lets this one call through; if the couple is still busy, later calls wait
  // the full limit again.
  engagedSince_ = now;
  return true;
}

// ---- [plan] ------------------------------------------------------------------------------

// Who to hit next for `target` with `record`, given who holds the record already. The
// partner of a newly hit character is the first other character in the level's list that
// holds the very same record, so a stray holder decides the couple.
std::vector<const SeenCharacter*> Brain::Victims(const LevelCharacterEmojiTarget& target,
                                                 const EmojiRecord& record) const {
  const std::vector<const SeenCharacter*> everyone = Characters();
  std::vector<const SeenCharacter*> holders;
  for (const SeenCharacter* c : everyone) {
    if (c->emoji == record) holders.push_back(c);
  }
  const auto ofType = [&](CharacterType type, const SeenCharacter* except) {
    std::vector<const SeenCharacter*> out;
    for (const SeenCharacter* c : everyone) {
      if (c->type == type && c != except) out.push_back(c);
    }
    return out;
  };
  // One-type and two-type targets are handled apart; any other number of types yields no victims,
  // and the caller then finds no shot.
  const auto& types = target.characterTypes;
  if (types.size() == 1) {
    // A single hit must find nobody else holding the record; the only holder may be hit
    // again. Otherwise the hit makes a couple that meets nothing, after which every
    // character drops its emoji, and the next try is clean.
    std::vector<const SeenCharacter*> out;
    for (const SeenCharacter* c : ofType(types[0], nullptr)) {
      const bool alone = holders.empty() || (holders.size() == 1 && holders.front() == c);
      if (alone) out.push_back(c);
    }
    return out.empty() ? ofType(types[0], nullptr) : out;
  }
  if (types.size() != 2) return {};
  const auto listed = [&](CharacterType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
  };
  // With no holder yet either character may be hit first, so both types are offered. For a target
  // of the same type twice the second list is skipped, or everyone would appear two times.
  if (holders.empty()) {
    std::vector<const SeenCharacter*> out = ofType(types[0], nullptr);
    if (types[1] != types[0]) {
      for (const SeenCharacter* c : ofType(types[1], nullptr)) out.push_back(c);
    }
    return out;
  }
  const SeenCharacter* first = holders.front();
  // The holder is half of the couple, so only the other half is wanted. For types A + B and a
  // holder of type A that means the Bs; for A + A it means the other As, because the holder itself
  // is excluded.
  if (listed(first->type)) {
    const CharacterType other = first->type == types[0] ? types[1] : types[0];
    std::vector<const SeenCharacter*> out = ofType(other, first);
    if (!out.empty()) return out;
  }
  // The holder cannot complete this target: let its couple play out with anyone listed.
  std::vector<const SeenCharacter*> out;
  for (const SeenCharacter* c : everyone) {
    if (c != first && listed(c->type)) out.push_back(c);
  }
  return out;
}

std::optional<Brain::Plan> Brain::ChooseShot(const LevelCharacterEmojiTarget& target,
                                             const EmojiRecord& record, std::string& why) {
  // Picks the lowest-scoring shot over all victims, using at most one aim spot for each. `why`
  // collects the reasons victims were passed over; it matters only when no plan is returned, and
  // it stays empty if there was no candidate at all.
  why.clear();
  const auto note = [&why](const SeenCharacter& c, std::string_view reason) {
    why += fmt::format("{}{} {}", why.empty() ? "" : "; ", TypeName(c), reason);
  };
  const SeenBow* bow = view_.bow ? &*view_.bow : nullptr;
  const auto launcher = bow ? LauncherOf(*bow) : std::nullopt;
  if (!launcher) return std::nullopt;
  const std::vector<const SeenCharacter*> everyone = Characters();
  const aim::ViewAngles now = ViewOf(*bow);
  const float frame = FrameSeconds();
  std::optional<Plan> best;
  const float reach = bow->arrowReach;
  for (const SeenCharacter* victim : Victims(target, record)) {
    // Predict where the victim is when a gesture of this size would let go.
    const auto rough = aim::Solve(*launcher, PathOf(*victim, kLaunchDelaySeconds, launcher->eye));
    if (!rough) {
      note(*victim, "is out of the bow's reach");
      continue;
    }
    const aim::ViewAngles turn{engine::math::WrapAngle(rough->view.yaw - now.yaw),
                               rough->view.elevation - now.elevation};
    const Vector2 drag = aim::DragFor(turn, bow->sensitivity, frame);
    // The longer axis sets the frame count. A drag of 120 by 40 pixels takes 120 / 24 + 1 = 6
    // frames; at 0.02 s each that is 0.12 s, under the minimum hold, so the delay becomes 0.25 s
    // plus the launch delay.
    const float gestureFrames =
        std::max(std::abs(drag.x), std::abs(drag.y)) / kMaxDragPixelsPerFrame + 1;
    const float delay =
        std::max(gestureFrames * frame, static_cast<float>(kMinHoldSeconds)) + kLaunchDelaySeconds;
    const float speed = glm::length(victim->velocity);
    std::string blocked;
    // Spots are tried in order and the first that is reachable, within the tilt limits and clear
    // is taken; later spots are not compared with it.
    for (const AimSpot& spot : kAimSpots) {
      const auto flight = aim::Solve(*launcher, PathOf(*victim, delay, launcher->eye, spot));
      if (!flight) {
        blocked = "is out of the bow's reach";
        continue;
      }
      // The view cannot tilt past the bow's limits.
      const float tilt = flight->view.elevation - now.elevation;
      if (-tilt < bow->minVerticalAngle - bow->verticalTurn - 1e-3f ||
          -tilt > bow->maxVerticalAngle - bow->verticalTurn + 1e-3f) {
        blocked = "is beyond the bow's vertical limits";
        continue;
      }
      if (const std::string_view block =
              Obstruction(*flight, launcher->gravity, reach, *victim, everyone, delay);
          !block.empty()) {
        blocked = fmt::format("is behind {}", block);
        continue;
      }
      // Lower is better: short turns, short flights, slow victims and the central spot. A 20
      // degree yaw costs 1.0, a 30 m flight 0.6 and a victim walking at 1 m/s 0.5, which makes
      // 2.1; an off-centre spot would add 0.3.
      const float score = std::abs(turn.yaw) * 0.05f + std::abs(turn.elevation) * 0.05f +
                          flight->seconds * glm::length(flight->velocity) * 0.02f + speed * 0.5f +
                          (spot.side != 0 || spot.up != 0 ? 0.3f : 0.f);
      // The strict comparison keeps the earlier candidate on a tie.
      if (!best || score < best->score) best = Plan{victim->object, spot, *flight, score};
      break;
    }
    // A victim may have failed at one spot and passed at a later one, so no reason is noted if it
    // holds the best plan.
    if (!blocked.empty() && (!best || best->victim.get() != victim->object.get())) {
      note(*victim, blocked);
    }
  }
  return best;
}

// ---- [finger] ----------------------------------------------------------------------------

void Brain::MoveFinger(Vector2 drag) {
  // The finger is kept on the screen, and a move that changes nothing is not sent. StepAim and
  // StepSky compare fingerAt_ before and after the call to notice that the finger has run into an
  // edge.
  const Vector2 screen = engine::ui::ScreenSize::Current().size();
  const Vector2 to(engine::math::Clamp(fingerAt_.x + drag.x, 0, screen.x),
                   engine::math::Clamp(fingerAt_.y + drag.y, 0, screen.y));
  if (to == fingerAt_) return;
  fingerAt_ = to;
  finger_->MoveTo(to);
}

// ---- [phases] ----------------------------------------------------------------------------

bool Brain::Step() {
  // Takes a fresh look at the game, checks the time limit, then runs exactly one phase. The phase
  // functions read view_ instead of looking again, so all decisions in a Step rest on the same
  // picture.
  if (phase_ == Phase::Done) return false;
  if (!finger_) {
    finger_ = std::make_unique<engine::InputInjector>(engine::InputInjector::Device::Touch);
  }
  view_ = LookAtGame();
  const double now = engine::Time::time();
  // A negative startedAt_ marks the first Step, from which the game time of the whole run is
  // counted.
  if (startedAt_ < 0) {
    startedAt_ = now;
    if (engine::Scene* scene = engine::SceneManager::GetActiveScene()) levelName_ = scene->name();
  }
  result_.seconds = now - startedAt_;
  // Checked before the phases, so a win panel first seen after the limit no longer counts as a
  // win.
  if (result_.seconds > options_.timeLimitSeconds) {
    const SeenLevel* level = view_.level ? &*view_.level : nullptr;
    Finish(false,
           fmt::format("not won: {} after {:.0f} s of game time, {} of {} targets done, {} shots",
                       levelName_, result_.seconds, level ? level->targetsDone : 0,
                       level ? level->targets.size() : 0, result_.shots));
    return false;
  }
  switch (phase_) {
    case Phase::Start:
      StepStart();
      break;
    case Phase::WaitPlaying: {
      const SeenShell* shell = view_.shell ? &*view_.shell : nullptr;
      const SeenBow* bow = view_.bow ? &*view_.bow : nullptr;
      // Play may take some frames to act, so input, HUD and a nocked arrow must all be there
      // before planning; five seconds without them end the run.
      if (shell && shell->bowTakesInput && shell->hudUp && bow && bow->nockedArrow) {
        phase_ = Phase::Plan;
      } else if (now - phaseSince_ > 5) {
        Finish(false, "not won: the level did not start after Play");
      }
      break;
    }
    case Phase::Plan:
      StepPlan();
      break;
    case Phase::WaitEmoji: {
      if (!view_.bow || !view_.level) break;
      const SeenLevel& level = *view_.level;
      // An earlier couple may have completed the last target meanwhile: plan sees the win.
      if (level.currentTarget < 0 ||
          level.currentTarget >= static_cast<int>(level.targets.size())) {
        phase_ = Phase::Plan;
        break;
      }
      const auto& target = level.targets[static_cast<std::size_t>(level.currentTarget)];
      const SeenButton* button = ButtonFor(target.emojiName);
      // The bow must be armed with this button's emoji; until then Steps are counted, and after
      // kEmojiTapFrames of them StepPlan gets to tap again.
      if (button && view_.bow->armed == button->emoji) {
        phase_ = Phase::Plan;
      } else if (++emojiFrames_ > kEmojiTapFrames) {
        phase_ = Phase::Plan;  // tap again
      }
      break;
    }
    case Phase::Aim:
      StepAim();
      break;
    case Phase::Sky:
      StepSky();
      break;
    case Phase::Flight:
      StepFlight();
      break;
    case Phase::Outcome:
      StepOutcome();
      break;
    case Phase::Renock:
      // A sky shot is not followed in flight; play goes on as soon as the next arrow is nocked.
      if (view_.bow && view_.bow->nockedArrow) phase_ = Phase::Plan;
      break;
    case Phase::WaitWin:
      // StepPlan has already seen the level won; the run itself ends only when the panel is up.
      if (view_.shell && view_.shell->winUp) {
        Finish(true, fmt::format("won {}: {} shots, {:.1f} s of game time", levelName_,
                                 result_.shots, result_.seconds));
      }
      break;
    case Phase::Done:
      break;
  }
  // A phase that called Finish ends the run in this same Step.
  return phase_ != Phase::Done;
}

void Brain::StepStart() {
  // Counts the Steps spent in this phase. The level, shell and bow may be missing for the first
  // eleven; the twelfth without them fails the run.
  const int step = steps_++;
  if (!view_.level || !view_.shell || !view_.bow) {
    if (step > 10) {
      Finish(false, "not won: no level with a bow under the game shell is loaded");
    }
    return;
  }
  const SeenLevel& level = *view_.level;
  if (level.targets.empty()) {
    Finish(false, "not won: the level has no targets");
    return;
  }
  // The first frame lays the freshly shown menu out; Play is tapped after it.
  if (step == 0) return;
  std::string targets;
  for (const auto& t : level.targets) {
    targets += (targets.empty() ? "" : "; ") + TargetText(t);
  }
  Say(fmt::format("{}: {} characters, targets: {}", levelName_, level.characters.size(), targets));
  if (engine::GameObject* play = view_.shell->playButton.get()) {
    engine::ui::Tap(*play);
  } else {
    Say("  (no Play button on the menu; starting the level directly)");
    LevelFlow::Play();
  }
  phase_ = Phase::WaitPlaying;
  phaseSince_ = engine::Time::time();
}

void Brain::StepPlan() {
  // Each pass performs at most one action: tap the emoji button, press for an aimed shot, or begin
  // a sky shot. The checks run again from the top every time, because couples and walking
  // characters change the situation between Steps.
  if (!view_.level || !view_.bow || !view_.shell) {
    Finish(false, "not won: the level is gone");
    return;
  }
  const SeenLevel& level = *view_.level;
  const SeenBow& bow = *view_.bow;
  // Must come before currentTarget is used as an index further down, where it is not
  // range-checked.
  if (level.won) {
    phase_ = Phase::WaitWin;
    return;
  }
  if (!bow.nockedArrow || !view_.shell->bowTakesInput || !Settled()) return;
  const auto& target = level.targets[static_cast<std::size_t>(level.currentTarget)];
  const SeenButton* button = ButtonFor(target.emojiName);
  if (!button) {
    Finish(false, fmt::format("not won: no emoji button offers {} (target {}); the level's "
                              "levelEmojisSetup must list it",
                              ToString(target.emojiName), level.currentTarget + 1));
    return;
  }
  const EmojiRecord record = button->emoji;
  // Aiming starts only with the right emoji armed. The tap takes effect in a later frame, so
  // WaitEmoji watches for it and returns here, and emojiTries_ goes back to zero once the bow is
  // armed.
  if (bow.armed != record) {
    if (++emojiTries_ > kEmojiTapTries) {
      Finish(false, fmt::format("not won: tapping the {} button does not arm the bow",
                                ToString(target.emojiName)));
      return;
    }
    engine::ui::Tap(*button->object);
    emojiFrames_ = 0;
    phase_ = Phase::WaitEmoji;
    return;
  }
  emojiTries_ = 0;
  // Nobody clear a moment ago: characters need a few frames to move out of the way.
  if (replanIn_ > 0) {
    --replanIn_;
    return;
  }
  std::string why;
  const auto plan = ChooseShot(target, record, why);
  if (!plan) {
    // Nobody in a clear line of fire: characters move on, so look again next frame.
    const double now = engine::Time::time();
    replanIn_ = kReplanFrames;
    // waitingSince_ is -1 while shots are being found. Resetting it to now after each report
    // spaces the explanations kExplainWaitSeconds apart.
    if (waitingSince_ < 0) waitingSince_ = now;
    if (now - waitingSince_ >= kExplainWaitSeconds) {
      Say(fmt::format("  (no clear shot for {} for {:.0f} s: {})", TargetText(target),
                      now - waitingSince_,
                      why.empty() ? "no character of the target's types" : why));
      waitingSince_ = now;
    }
    return;
  }
  waitingSince_ = -1;
  const aim::ViewAngles now = ViewOf(bow);
  // The turn to the planned flight becomes one drag, and PressPointFor looks for a start point for
  // that whole drag.
  const aim::ViewAngles turn{engine::math::WrapAngle(plan->flight.view.yaw - now.yaw),
                             plan->flight.view.elevation - now.elevation};
  const float frame = FrameSeconds();
  const Vector2 drag = aim::DragFor(turn, bow.sensitivity, frame);
  const auto press = PressPointFor(drag);
  if (!press) {
    // Wider than one swipe of the screen: turn part of the way with a shot into the sky.
    BeginSky(turn.yaw);
    return;
  }
  // fingerAt_ has to match the press, since MoveFinger adds every later drag to it.
  fingerAt_ = *press;
  finger_->Press(*press);
  aimed_ = plan->victim;
  spot_ = plan->spot;
  // Starts from an empty Shot so that no hit or partner of the previous shot can be reported with
  // this one.
  shot_ = Shot{};
  shot_.victim = plan->victim;
  shot_.record = record;
  phase_ = Phase::Aim;
  phaseSince_ = engine::Time::time();
  blockedSince_ = -1;
}

void Brain::StepAim() {
  // Runs every frame while the finger is down: solves for where the victim will be, checks where
  // the arrow would go from the present view, then either lets go or drags closer.
  const SeenBow* bow = view_.bow ? &*view_.bow : nullptr;
  const SeenLevel* level = view_.level ? &*view_.level : nullptr;
  const SeenCharacter* victim = Find(aimed_);
  const auto launcher = bow ? LauncherOf(*bow) : std::nullopt;
  const double now = engine::Time::time();
  // The aim is dropped when the victim is gone or busy with a partner, or when aiming takes too
  // long. The finger is already down, so the same gesture goes on into the sky.
  if (!victim || !level || !launcher || Engaged(*level, *victim) ||
      now - phaseSince_ > kMaxAimSeconds) {
    BeginSky(0);
    return;
  }
  const aim::TargetPath target = PathOf(*victim, kLaunchDelaySeconds, launcher->eye, spot_);
  const auto flight = aim::Solve(*launcher, target);
  if (!flight) {
    BeginSky(0);
    return;
  }
  const aim::ViewAngles view = ViewOf(*bow);
  // The shot is judged by the flight the present view would give, not by the ideal one, because
  // the drag may not have brought the view all the way yet.
  const aim::Flight loosed = aim::FlightFrom(*launcher, view);
  // The time span handed over exceeds the solved flight time, 1.55 s for a flight of 1 s, leaving
  // room for an arrow that passes the target late.
  const Miss miss = MissOf(loosed, launcher->gravity, target, flight->seconds * 1.5f + 0.05f);
  const bool onTarget = miss.across <= kAcrossTolerance && miss.height <= kHeightTolerance;
  if (onTarget && now - phaseSince_ >= kMinHoldSeconds) {
    // FlightFrom leaves seconds at zero, so the solved flight time is copied in before the line of
    // fire is checked.
    aim::Flight check = loosed;
    check.seconds = flight->seconds;
    if (Obstruction(check, launcher->gravity, bow->arrowReach, *victim, Characters(),
                    kLaunchDelaySeconds)
            .empty()) {
      // Recorded before the release, while the bow still shows the nocked arrow. StepFlight
      // follows that arrow, and StepOutcome compares targetsDone with targetBefore to tell what
      // the shot achieved.
      shot_.number = ++result_.shots;
      shot_.arrow = bow->nockedArrow;
      shot_.arrowLife = static_cast<double>(bow->arrowLifetime) + 1;
      shot_.targetBefore = level->targetsDone;
      shot_.firedAt = now;
      finger_->Release();
      phase_ = Phase::Flight;
      return;
    }
    // Not cleared when the aim drifts off target, so the limit runs from the first obstructed
    // moment of this aim. Meanwhile the code below keeps following the victim.
    if (blockedSince_ < 0) blockedSince_ = now;
    if (now - blockedSince_ > kMaxBlockedHoldSeconds) {
      BeginSky(0);
      return;
    }
  }
  const aim::ViewAngles turn{engine::math::WrapAngle(flight->view.yaw - view.yaw),
                             flight->view.elevation - view.elevation};
  const float frame = FrameSeconds();
  Vector2 drag = aim::DragFor(turn, bow->sensitivity, frame);
  if (!onTarget) {
    // The bow ignores moves of half a pixel or less; step past that and come back.
    if (std::abs(drag.x) <= 0.5f && std::abs(turn.yaw) > kFineTurnDegrees) {
      // A drag of 0.3 pixels becomes 1.05, enough for the bow to react; the overshoot is corrected
      // in a following frame.
      drag.x = std::copysign(std::abs(drag.x) + kDeadZoneBump, drag.x);
    }
    if (std::abs(drag.y) <= 0.5f && std::abs(turn.elevation) > kFineTurnDegrees) {
      drag.y = std::copysign(std::abs(drag.y) + kDeadZoneBump, drag.y);
    }
  } else if (std::abs(drag.x) <= 0.5f && std::abs(drag.y) <= 0.5f) {
    return;
  }
  const float length = glm::length(drag);
  // Both axes shrink by the same factor, which keeps the direction: (30, 40) has length 50 and
  // becomes (14.4, 19.2).
  if (length > kMaxDragPixelsPerFrame) drag *= kMaxDragPixelsPerFrame / length;
  const Vector2 before = fingerAt_;
  MoveFinger(drag);
  if (fingerAt_ == before && !onTarget) BeginSky(0);  // the finger is at the screen's edge
}

// A gesture that ends with the view high over the field, so its arrow lands far beyond
// everyone: to turn wider than one swipe allows (`yawTurn` degrees), or to give up an aim.
void Brain::BeginSky(float yawTurn) {
  if (!view_.bow) return;
  const SeenBow& bow = *view_.bow;
  const aim::ViewAngles view = ViewOf(bow);
  // The goal is stored as an absolute yaw, so StepSky can measure the remaining turn afresh each
  // frame.
  skyYaw_ = engine::math::WrapAngle(view.yaw + yawTurn);
  skyTurning_ = yawTurn != 0;
  // Coming from StepAim the finger is already down and shot_ keeps its emoji; only a call with the
  // finger up needs a press point and a new Shot.
  if (!finger_->pressed()) {
    const Vector2 screen = engine::ui::ScreenSize::Current().size();
    // From the edge the turn moves away from, low enough to swipe up.
    const float x = yawTurn > 0 ? kScreenMargin : screen.x - kScreenMargin;
    Vector2 press(x, screen.y * 0.3f);
    bool found = false;
    // Tries five columns 8 pixels apart, going inwards from the edge, in eight rows 12 pixels
    // apart, going up from a quarter of the height. For i = 7 that is column 2, row 1: 16 pixels
    // in and 12 up.
    for (int i = 0; i < 40 && !found; ++i) {
      const Vector2 p(x + (yawTurn > 0 ? 1.f : -1.f) * 8.f * static_cast<float>(i % 5),
                      screen.y * 0.25f + 12.f * static_cast<float>(i / 5));
      if (FreeToPress(p)) {
        press = p;
        found = true;
      }
    }
    if (!found) {
      // With the whole grid covered, any free point will do, even if it leaves less room to swipe;
      // StepSky copes with a finger that gets stuck.
      const auto any = PressPointFor({0, 0});
      if (!any) {
        Finish(false, "not won: no spot of the screen is free of buttons to press on");
        return;
      }
      press = *any;
    }
    fingerAt_ = press;
    finger_->Press(press);
    shot_ = Shot{};
    shot_.record = bow.armed;
  }
  phase_ = Phase::Sky;
  phaseSince_ = engine::Time::time();
}

void Brain::StepSky() {
  if (!view_.bow) {
    Finish(false, "not won: the bow is gone");
    return;
  }
  const SeenBow& bow = *view_.bow;
  const aim::ViewAngles view = ViewOf(bow);
  const float frame = FrameSeconds();
  // The upward part is never negative, so a view already above the goal is not pulled down.
  const aim::ViewAngles turn{engine::math::WrapAngle(skyYaw_ - view.yaw),
                             std::max(0.f, kSkyElevation - view.elevation)};
  // The smallest verticalTurn is the highest view the bow allows; reaching it counts as high
  // enough even below kSkyElevation.
  const bool atTop = bow.verticalTurn <= bow.minVerticalAngle + 1e-3f;
  const bool high = view.elevation >= kSkyElevation - 0.5f || atTop;
  Vector2 drag = aim::DragFor(turn, bow.sensitivity, frame);
  if (high) drag.y = 0;
  const float length = glm::length(drag);
  if (length > kMaxDragPixelsPerFrame) drag *= kMaxDragPixelsPerFrame / length;
  const Vector2 before = fingerAt_;
  if (length > 0.5f) MoveFinger(drag);
  // True at the screen's edge, and also when the remaining drag was too small to send.
  const bool stuck = fingerAt_ == before;
  const bool turned = std::abs(turn.yaw) < 0.5f;
  // Normally lets go once the view is high and the turn is finished or can go no further. A finger
  // stuck for any reason lets go after half a second, so the gesture always ends; StepPlan then
  // works out what turn is left.
  if ((high && (turned || stuck)) || (stuck && engine::Time::time() - phaseSince_ > 0.5)) {
    // Counts as a shot because letting go looses the arrow.
    const int number = ++result_.shots;
    finger_->Release();
    const std::string emoji =
        shot_.record ? std::string(ToString(shot_.record->emojiName)) : std::string("an arrow");
    Say(skyTurning_ ? fmt::format("shot {}: {} into the sky, turning the view", number, emoji)
                    : fmt::format("shot {}: {} into the sky, the aim given up", number, emoji));
    phase_ = Phase::Renock;
  }
}

void Brain::StepFlight() {
  const double now = engine::Time::time();
  const SeenLevel* level = view_.level ? &*view_.level : nullptr;
  const SeenCharacter* victim = Find(shot_.victim);
  const std::string head =
      fmt::format("shot {}: {} at {}", shot_.number, ToString(shot_.record->emojiName),
                  victim ? TypeName(*victim) : std::string("a character who left"));
  const ArrowFate fate = LookAtArrow(shot_.arrow);
  // The time check covers an arrow that never reports a fate: arrowLife is the bow's arrow
  // lifetime plus one second.
  if (fate == ArrowFate::Gone || now - shot_.firedAt > shot_.arrowLife) {
    Say(head + " → missed");
    phase_ = Phase::Plan;
    return;
  }
  if (fate == ArrowFate::StoppedByScenery) {
    Say(head + " → missed, stopped by scenery");
    phase_ = Phase::Plan;
    return;
  }
  if (fate == ArrowFate::HitCharacter && level) {
    // A negative lastHit means no known character; otherwise it indexes the level's full list, not
    // the active ones that Characters returns.
    const SeenCharacter* hit = level->lastHit >= 0
                                   ? &level->characters[static_cast<std::size_t>(level->lastHit)]
                                   : nullptr;
    shot_.hit = hit ? hit->object : Who();
    const SeenCharacter* partner = hit ? level->PartnerOf(*hit) : nullptr;
    // Only a partner holding the emoji of this shot belongs to the couple it made.
    if (partner && partner->emoji == shot_.record) shot_.partner = partner->object;
    shot_.hitAt = now;
    phase_ = Phase::Outcome;
    // Called at once, so a hit that makes no couple is reported in this same Step.
    StepOutcome();
  }
}

void Brain::StepOutcome() {
  // Called every Step until there is something final to say; the line is built anew each time and
  // printed only once, just before returning to Plan.
  const double now = engine::Time::time();
  const SeenLevel* level = view_.level ? &*view_.level : nullptr;
  const SeenCharacter* hit = Find(shot_.hit);
  const SeenCharacter* partner = Find(shot_.partner);
  const SeenCharacter* victim = Find(shot_.victim);
  std::string line =
      fmt::format("shot {}: {} at {} → ", shot_.number, ToString(shot_.record->emojiName),
                  victim ? TypeName(*victim) : std::string("a character who left"));
  if (!level) return;
  if (!hit) {
    Say(line + "hit, but the character is gone");
    phase_ = Phase::Plan;
    return;
  }
  line += hit == victim ? std::string("hit") : fmt::format("hit {} instead", TypeName(*hit));
  const int total = static_cast<int>(level->targets.size());
  if (partner) {
    // The couple counts on arrival (a clown throw when it lands): wait for that.
    const bool clown = shot_.record->emojiName == EmojiName::Clown;
    // For a clown throw the second entry of emojiCouples names the animation that the hit
    // character plays when the throw lands.
    const std::string struckState = shot_.record->emojiCouples.size() > 1
                                        ? std::string(ToString(shot_.record->emojiCouples[1]))
                                        : std::string();
    const bool arrived = clown ? (hit->animation && *hit->animation == struckState)
                               : (hit->pairing && partner->pairing);
    const bool over = !Engaged(*level, *hit) || level->won;
    // Keeps waiting until the couple has met, has broken up, the level is won or the time is up.
    if (!arrived && !over && now - shot_.hitAt < kOutcomeLimitSeconds) return;
    // Targets completed since the release: with 1 done before and 2 now, done is 1 and the line
    // reads "target 2/3 done" in a level of three.
    const int done = level->targetsDone - shot_.targetBefore;
    line += fmt::format(", {} with {}", clown ? "clown throw" : "couple", TypeName(*partner));
    line += done > 0 ? fmt::format(", target {}/{} done", level->targetsDone, total)
                     : std::string(" (no target met; everyone drops the emoji)");
  } else {
    const int done = level->targetsDone - shot_.targetBefore;
    if (done > 0) {
      line += fmt::format(", target {}/{} done", level->targetsDone, total);
    } else {
      const auto& target = level->targets[static_cast<std::size_t>(level->currentTarget)];
      // With two types the first hit only hands out the emoji, so an unchanged count is expected
      // here; with one type the hit achieved nothing.
      line += target.characterTypes.size() == 2 ? ", waits for a partner" : " (no target met)";
    }
  }
  if (level->won) line += ", level won";
  Say(line);
  phase_ = Phase::Plan;
}

}  // namespace game::autoplay
