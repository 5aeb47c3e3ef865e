// BowHost: the level side of the bow. It says whether the bow may take input now (not while
// the menu or the win screen is up) and, when a bow starts, sets up the level's emoji row,
// whose first button arms the bow. The game controller is the host; without one the bow
// always takes input and keeps its blank record until a button is clicked.
//
// The host made last is the current one. Main thread only.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Bow;

class BowHost : public engine::Behaviour {
 public:
  // The host of the run, or null. Valid until the frame ends.
  static BowHost* current();

  virtual bool BowTakesInput() const = 0;
  // `bow` starts with a blank record and no arrow yet; choosing an emoji button now arms it.
  virtual void OnBowStart(Bow& bow) = 0;

 protected:
  // The implementer calls these when it becomes the host of the run and when it is destroyed.
  static void BecomeCurrent(BowHost& host);
  static void Leave(const BowHost& host);

 private:
  static inline engine::Ref<BowHost> current_;
};

}  // namespace game
