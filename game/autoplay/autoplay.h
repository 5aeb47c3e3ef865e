// The built-in player: wins the loaded level through the game's own input, as a person
// would. It taps the menu's Play button, taps the emoji button of the current target, and
// for each shot presses on a free spot of the screen, drags to turn the view onto the
// chosen character (leading it when it walks, waiting while another character or scenery
// stands in the line of fire), holds a moment and lets go. Couples are made by hitting two
// characters of the target's types with the same emoji; when an earlier hit left a stray
// holder of that emoji, the player lets the resulting couple play out (every character
// drops its emoji afterwards) and tries again. A turn wider than one swipe of the screen
// is made in two gestures, the first one loosing its arrow high into the sky.
//
// It knows the game only as a player sees it (game::PlayerView) and acts only through the
// pointer; its aim (aim.h) models the bow's flight exactly.
//
// Times are seconds of game time. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/world.h"
#include "game/autoplay/native_page_closer.h"

namespace game {

struct AutoplayOptions {
  // Game seconds after which the player gives up.
  double timeLimitSeconds = 300;
  // Receives each line of the report (one per shot, and the verdict); default: stdout.
  std::function<void(const std::string&)> print;
};

struct AutoplayResult {
  bool won = false;
  int shots = 0;
  int targetsCompleted = 0;
  int targetCount = 0;
  double seconds = 0;  // game time from the first step to the end
};

namespace autoplay {
class Brain;
}

// The player over one loaded level (the shell and the level scene present, menu up).
class Autoplay {
 public:
  explicit Autoplay(AutoplayOptions options = {});
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  // Looks at the game after the last frame and queues the input of the next one. False once
  // the level is won (the win panel up) or the time limit has passed.
  bool Step();
  const AutoplayResult& result() const;

 private:
  std::unique_ptr<autoplay::Brain> brain_;
  // The native ad page after an interstitial is closed before anything else is done.
  NativePageCloser pageCloser_;
};

// Plays the loaded level in `world` until won or out of time: Step, Tick, repeated.
AutoplayResult RunAutoplay(engine::World& world, const AutoplayOptions& options = {});

}  // namespace game
