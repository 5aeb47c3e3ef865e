// The careless player: a newcomer who taps a random emoji button and shoots at a random
// character every few moments, never waiting for couples to finish (hits land mid-walk and
// mid-pose). It plays through the same pointer as the built-in player and aims with the same
// math, but picks its victims at random and lets go even when someone stands in the way.
// After the time to play it keeps its hands off for a quiet spell and says what it saw.
//
// While it plays it watches for two faults of the game: a character that stays pairing
// longer than a couple can last (the longest couple pose or couple clip plus kPairingSlack),
// and a target completed while its characters did not show its emoji (a couple also needs
// both partners on the same record, and near each other unless it is a clown throw).
//
// Times are seconds of game time; randomness comes from engine::Random (seed it first).
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/autoplay/native_page_closer.h"

namespace game {

struct RandomPlayOptions {
  // Game seconds of shooting, then of quiet before the verdict.
  double playSeconds = 60;
  double quietSeconds = 30;
  // Seconds from a release to the next press, drawn evenly from this range.
  float minGapSeconds = 0.3f;
  float maxGapSeconds = 2.5f;
  // Receives the summary line and one line per fault; default: stdout.
  std::function<void(const std::string&)> print;
};

struct RandomPlayResult {
  int shots = 0;
  int hits = 0;
  int targetsCompleted = 0;
  int targetCount = 0;
  bool won = false;
  // The longest time any character was marked as pairing, and what was allowed.
  double longestPairing = 0;
  double pairingLimit = 0;
  // What went wrong, one line each; empty when the game behaved.
  std::vector<std::string> faults;
  bool ok() const { return faults.empty(); }
};

// Seconds a couple may go on beyond its longest pose or clip before it counts as frozen.
inline constexpr double kPairingSlack = 2;

namespace autoplay {
class Careless;
}

// The careless player over one loaded level (the shell and the level scene present, menu up).
class RandomPlay {
 public:
  explicit RandomPlay(RandomPlayOptions options = {});
  ~RandomPlay();
  RandomPlay(const RandomPlay&) = delete;
  RandomPlay& operator=(const RandomPlay&) = delete;

  // Looks at the game after the last frame and queues the input of the next one. False once
  // the play and the quiet spell are over (the summary said), or the level is gone.
  bool Step();
  const RandomPlayResult& result() const;

 private:
  std::unique_ptr<autoplay::Careless> careless_;
  // The native ad page after an interstitial is closed before anything else is done.
  NativePageCloser pageCloser_;
};

// Plays the loaded level in `world` until done: Step, Tick, repeated.
RandomPlayResult RunRandomPlay(engine::World& world, const RandomPlayOptions& options = {});

}  // namespace game
