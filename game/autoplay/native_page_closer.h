// NativePageCloser: what a built-in player does when the native interstitial page comes up
// over the game after an interstitial (the game's time stands still under it): it waits for
// the page's close button, which shows when the countdown ends, and taps it. Times are
// unscaled seconds, since game time does not move while the page is up. Main thread only.
#pragma once

namespace game {

class NativePageCloser {
 public:
  // A page still up after this long will not close: a player gives up rather than wait for
  // ever under a game whose time stands still.
  static constexpr double kGiveUpSeconds = 90;

  // Call once per frame before playing: true while the page is up (then the player does
  // nothing else this frame), its close button tapped as soon as it shows.
  bool Step();
  // Unscaled seconds the page has been up; 0 while it is not.
  double SecondsUp() const;

 private:
  double since_ = -1;    // unscaled time the page came up; -1 while it is not up
  double lastTap_ = -1;  // unscaled time of the last tap on its close button
};

}  // namespace game
