// LevelsRun: the built-in player from the launch on, through a number of levels, as a person
// plays them: it waits for the menu over a freshly loaded level, lets the built-in player
// (Autoplay) tap Play and win, taps the button that goes on from the win screen (the claim)
// and waits for the next level's menu. One line per won level. A native ad page that comes
// up after an interstitial is closed as soon as its close button shows; the game is paused
// under it, so nothing else is done meanwhile.
//
// Times are seconds of game time, except while the native page is up (the game's time
// stands still then): that wait is measured in unscaled time. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "game/autoplay/autoplay.h"
#include "game/autoplay/native_page_closer.h"

namespace game {

struct LevelsRunOptions {
  int levels = 1;
  // The built-in player's limit per level.
  double levelSeconds = 300;
  // How long the menu, or the way on from the win screen, may take to come up (loading, an
  // ad at the end of loading or before the win screen).
  double screenSeconds = 90;
  // Receives one line per level and the verdict; default: stdout.
  std::function<void(const std::string&)> print;
};

struct LevelsRunResult {
  int levelsWon = 0;
  bool ok = false;  // every level asked for was won and claimed
  std::string verdict;
};

class LevelsRun {
 public:
  explicit LevelsRun(LevelsRunOptions options);
  ~LevelsRun();
  LevelsRun(const LevelsRun&) = delete;
  LevelsRun& operator=(const LevelsRun&) = delete;

  // Looks at the game after the last frame and acts for the next. False once done.
  bool Step();
  const LevelsRunResult& result() const { return result_; }

 private:
  enum class Phase { WaitMenu, Play, WaitGoOn, Done };
  void Say(const std::string& line) const;
  void Finish(bool ok, const std::string& verdict);
  bool MenuOverNewLevel() const;
  // True while the native page is up (its close tapped once it shows).
  bool WaitOutNativePage();

  LevelsRunOptions options_;
  LevelsRunResult result_;
  Phase phase_ = Phase::WaitMenu;
  double phaseSince_ = 0;
  double lastTap_ = -1;
  NativePageCloser pageCloser_;
  engine::ObjectId playedLevel_;  // the LevelLoader of the level last played
  std::string levelName_;
  std::unique_ptr<Autoplay> autoplay_;
};

}  // namespace game
