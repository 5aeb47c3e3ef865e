// The built-in player's mind, one Step per frame through its phases: start (tap Play), wait
// for the level to start, plan a shot (arm the target's emoji, choose a victim with a clear
// line of fire), aim (drag until the loosed arrow would meet the victim, then release), or
// a shot into the sky to turn wider or give an aim up, follow the arrow, read the outcome,
// wait for the win. Each Step looks at the game afresh (LookAtGame) and queues pointer
// input for the next frame. See autoplay.h for the player as a whole. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/input_injector.h"
#include "game/autoplay/aim.h"
#include "game/autoplay/autoplay.h"
#include "game/autoplay/line_of_fire.h"
#include "game/level/player_view.h"

namespace game::autoplay {

class Brain {
 public:
  explicit Brain(AutoplayOptions options);

  bool Step();
  const AutoplayResult& result() const { return result_; }

 private:
  enum class Phase {
    Start,
    WaitPlaying,
    Plan,
    WaitEmoji,
    Aim,
    Sky,
    Flight,
    Outcome,
    Renock,
    WaitWin,
    Done
  };
  // A character, by its object, across looks.
  using Who = engine::Ref<engine::GameObject>;

  struct Plan {
    Who victim;
    AimSpot spot;
    aim::Flight flight;
    float score = 0;
  };
  struct Shot {
    int number = 0;
    engine::Ref<engine::GameObject> arrow;
    double arrowLife = 0;  // seconds after which the arrow is surely gone
    Who victim;
    Who hit;
    Who partner;
    EmojiRecord record;
    int targetBefore = 0;
    double firedAt = 0;
    double hitAt = 0;
  };

  void Say(const std::string& line) { options_.print(line); }
  void Finish(bool won, const std::string& verdict);
  // The characters of the level that are switched on, in the level's order.
  std::vector<const SeenCharacter*> Characters() const;
  const SeenButton* ButtonFor(EmojiName emoji) const;
  const SeenCharacter* Find(const Who& who) const;
  bool Settled();
  std::vector<const SeenCharacter*> Victims(const LevelCharacterEmojiTarget& target,
                                            const EmojiRecord& record) const;
  // The best clear shot now; without one, `why` says what stands in the way of each.
  std::optional<Plan> ChooseShot(const LevelCharacterEmojiTarget& target, const EmojiRecord& record,
                                 std::string& why);
  void MoveFinger(engine::Vector2 drag);
  void StepStart();
  void StepPlan();
  void StepAim();
  void BeginSky(float yawTurn);
  void StepSky();
  void StepFlight();
  void StepOutcome();

  AutoplayOptions options_;
  AutoplayResult result_;
  // The game as this Step sees it.
  PlayerView view_;
  Phase phase_ = Phase::Start;
  std::unique_ptr<engine::InputInjector> finger_;
  engine::Vector2 fingerAt_{0, 0};
  double startedAt_ = -1;
  double phaseSince_ = 0;
  double blockedSince_ = -1;
  double engagedSince_ = -1;
  double waitingSince_ = -1;
  int steps_ = 0;
  int replanIn_ = 0;
  int emojiTries_ = 0;
  int emojiFrames_ = 0;
  Who aimed_;
  AimSpot spot_;
  float skyYaw_ = 0;         // absolute yaw the sky gesture turns to
  bool skyTurning_ = false;  // a turn (true) or an abandoned aim (false)
  Shot shot_;
  std::string levelName_;
};

}  // namespace game::autoplay
