// The runtime's demo scene: a few components that show objects, a routine, a tween and a
// stored counter at work. It stands in for the game's levels until they land.
#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace archery {

// Turns its object about the vertical axis every frame.
class DemoSpinner : public engine::Behaviour {
 public:
  float degreesPerSecond = 90;
  void Update() override;
  template <class S>
  static void Fields(S& f) {
    f("degreesPerSecond", &DemoSpinner::degreesPerSecond);
  }
};

// A routine that reports the spinner's heading once per `interval` seconds of game time.
class DemoHeartbeat : public engine::Behaviour {
 public:
  float interval = 1;
  engine::Ref<engine::Transform> watched;
  int beats = 0;
  void Start() override;
  template <class S>
  static void Fields(S& f) {
    f("interval", &DemoHeartbeat::interval)("watched", &DemoHeartbeat::watched);
  }

 private:
  engine::Routine Beat();
};

// Bounces between its start and start + `offset` forever with an out-back ease.
class DemoBouncer : public engine::Behaviour {
 public:
  engine::Vector3 offset{0, 2, 0};
  float duration = 0.75f;
  void Start() override;
  void OnDestroy() override;
  template <class S>
  static void Fields(S& f) {
    f("offset", &DemoBouncer::offset)("duration", &DemoBouncer::duration);
  }

 private:
  engine::Tween tween_;
};

// Counts the runs of the demo in the preference store, so the number grows across launches.
class DemoRunCounter : public engine::Behaviour {
 public:
  std::string key = "DemoRunCount";
  int thisRun = 0;
  void Start() override;
  template <class S>
  static void Fields(S& f) {
    f("key", &DemoRunCounter::key);
  }
};

void RegisterDemoComponents();

}  // namespace archery
