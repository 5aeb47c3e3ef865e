/*
 * Runs a phase machine, one Step per frame: wait for a menu over a level not yet played, step an
 * Autoplay until it stops, then tap onward until the next menu is up. Each wait is measured from
 * phaseSince_, which is set again on every phase change. A lost level or an overlong wait ends the
 * whole run, and Finish is the one way into Done. The native page is handled ahead of the phases,
 * so while it is up no phase advances.
 */
#include "game/autoplay/levels_run.h"

#include <fmt/format.h>

#include <cstdio>
#include <utility>

#include "engine/assets/scene_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/ui_objects.h"
#include "game/autoplay/ui_find.h"
#include "game/level/game_controller.h"
#include "game/level/level_loader.h"
#include "shell/data/user_data.h"

namespace game {
namespace {

// A tap that the screen has not answered yet is repeated after this long (a button that
// ignores taps during its entrance animation).
constexpr double kRetapSeconds = 1.5;

// A reference that yields no object counts as not up, so callers need no null check of their own.
bool Up(const engine::Ref<engine::GameObject>& object) {
  const engine::GameObject* o = object.get();
  return o && o->activeInHierarchy();
}

}  // namespace

// The limit for the first menu counts from construction, not from the start of game time.
LevelsRun::LevelsRun(LevelsRunOptions options) : options_(std::move(options)) {
  phaseSince_ = engine::Time::time();
}

LevelsRun::~LevelsRun() = default;

void LevelsRun::Say(const std::string& line) const {
  if (options_.print) {
    options_.print(line);
  } else {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  }
}

// Destroys the player, so a verdict quoting its result must be formatted into a string before the
// call, as Step does.
void LevelsRun::Finish(bool ok, const std::string& verdict) {
  result_.ok = ok;
  result_.verdict = verdict;
  phase_ = Phase::Done;
  autoplay_.reset();
  Say(verdict);
}

// Comparing the loader's id keeps a menu over the level just played from passing for the next one.
bool LevelsRun::MenuOverNewLevel() const {
  const LevelLoader* level = LevelLoader::instance();
  const GameController* controller = GameController::instance();
  return level && controller && level->id() != playedLevel_ && Up(controller->popupMenu);
}

// Also returns true when the wait has just ended the run, so the caller must look at phase_ again
// afterwards.
bool LevelsRun::WaitOutNativePage() {
  if (!pageCloser_.Step()) return false;
  if (pageCloser_.SecondsUp() > options_.screenSeconds) {
    Finish(false, fmt::format("stopped: the native ad page did not close after {:.0f} s",
                              pageCloser_.SecondsUp()));
  }
  return true;
}

bool LevelsRun::Step() {
  // Testing for Done first keeps a later Step from finishing the run a second time.
  if (phase_ != Phase::Done && WaitOutNativePage()) return phase_ != Phase::Done;
  const double now = engine::Time::time();
  switch (phase_) {
    case Phase::WaitMenu:
      if (MenuOverNewLevel()) {
        const LevelLoader* level = LevelLoader::instance();
        playedLevel_ = level->id();
        const engine::Scene* scene = engine::SceneManager::GetActiveScene();
        levelName_ = scene ? scene->name() : std::string("?");
        AutoplayOptions play;
        play.timeLimitSeconds = options_.levelSeconds;
        play.print = [](const std::string&) {};  // one line per level, not per shot
        autoplay_ = std::make_unique<Autoplay>(std::move(play));
        phase_ = Phase::Play;
        phaseSince_ = now;
        // Enters Play within the same frame. The recursion is shallow, since phase_ has already
        // moved on.
        return Step();
      }
      if (now - phaseSince_ > options_.screenSeconds) {
        Finish(false, fmt::format("stopped: no menu over level {} after {:.0f} s",
                                  result_.levelsWon + 1, now - phaseSince_));
      }
      break;
    case Phase::Play:
      if (autoplay_->Step()) break;
      if (const AutoplayResult& played = autoplay_->result(); played.won) {
        ++result_.levelsWon;
        Say(fmt::format("level {}/{}: won {} in {} shots, {:.1f} s", result_.levelsWon,
                        options_.levels, levelName_, played.shots, played.seconds));
        // `played` may refer into the player, so its figures are used up before this reset.
        autoplay_.reset();
        phase_ = Phase::WaitGoOn;
        phaseSince_ = now;
        // A negative time means no tap yet, which lets the first one go out without waiting.
        lastTap_ = -1;
      } else {
        Finish(false, fmt::format("stopped: level {} ({}) not won: {} of {} targets, {} shots",
                                  result_.levelsWon + 1, levelName_, played.targetsCompleted,
                                  played.targetCount, played.shots));
      }
      break;
    case Phase::WaitGoOn:
      if (MenuOverNewLevel()) {
        // The count is checked only once the next menu is up, so the last win must be claimed too.
        // With levels = 2, the first win gives 1 and returns to WaitMenu; the second finishes the
        // run.
        if (result_.levelsWon >= options_.levels) {
          Finish(true, fmt::format("won {} of {} levels; cash {}", result_.levelsWon,
                                   options_.levels, UserData::Cash()));
          break;
        }
        phase_ = Phase::WaitMenu;
        phaseSince_ = now;
        return Step();
      }
      // After a tap at 10.0 s the next follows once 11.5 s has passed. If no button is found,
      // lastTap_ stays as it is and the search repeats on the next Step.
      if (lastTap_ < 0 || now - lastTap_ > kRetapSeconds) {
        if (engine::GameObject* button = FindGoOnButton()) {
          engine::ui::Tap(*button);
          lastTap_ = now;
        }
      }
      if (now - phaseSince_ > options_.screenSeconds) {
        Finish(false, fmt::format("stopped: no way on from the win screen of level {} after "
                                  "{:.0f} s",
                                  result_.levelsWon, now - phaseSince_));
      }
      break;
    case Phase::Done:
      break;
  }
  return phase_ != Phase::Done;
}

}  // namespace game
