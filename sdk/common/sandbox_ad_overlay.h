// What a sandbox ad network puts on top of the game while one of its screens is up (a
// full-screen ad, a consent form): a panel over the whole screen with the network, what is
// showing, the placement, an optional countdown and buttons. It is made of engine UI objects,
// so the window renderer draws it and headless runs (taps, state dumps) see it the same way.
// The overlay lives in the persistent scene until Close. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine::ui {
class Text;
}

namespace sdk {

class SandboxAdOverlay : public engine::Behaviour {
 public:
  // Above any canvas the game draws.
  static constexpr int kSortingOrder = 32000;

  struct Button {
    std::string name;   // object name, for taps by path ("<overlay>/Panel/<name>")
    std::string label;  // visible text
    std::function<void()> onClick;
  };
  // The panel's lines are the objects TxtNetwork, TxtFormat, TxtPlacement and TxtCountdown.
  struct Content {
    std::string objectName;  // the root object's name ("AdmobAdOverlay")
    std::string network;     // "AdMob"
    std::string title;       // "Interstitial", "rewarded", "Your privacy choices"
    std::string placement;   // empty: no placement line
    // Real time (Time::realtimeSinceStartup) at which the countdown reaches 0; none: no
    // countdown line.
    std::optional<double> countdownEnd;
    // Stacked from the bottom of the panel up, the first lowest.
    std::vector<Button> buttons;
  };

  // Puts an overlay up; an empty handle (logged) when there is no world to put it in.
  static engine::Ref<engine::GameObject> Open(Content content);
  // Takes it down (at the end of the frame); nothing when it is gone already.
  static void Close(engine::Ref<engine::GameObject>& overlay);

  // The countdown line's text, "Closes in 3 s": whole seconds left, rounded up, never
  // below 0.
  static std::string CountdownText(double secondsLeft);

  void Update() override;

 private:
  engine::Ref<engine::ui::Text> countdown_;
  std::optional<double> countdownEnd_;
};

}  // namespace sdk
