/*
 * Runs a small demo scene: one component acts on each frame, while the others set up in Start and
 * leave a looping routine, an endless tween or a stored run count behind, and a final function
 * registers them all by name.
 */
#include "app/archery/runtime_demo.h"

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/player_prefs.h"
#include "engine/tween/tweens.h"

namespace archery {

void DemoSpinner::Update() {
  transform().Rotate({0, degreesPerSecond * engine::Time::deltaTime(), 0}, engine::Space::World);
}

void DemoHeartbeat::Start() {
  StartRoutine(Beat());
}

engine::Routine DemoHeartbeat::Beat() {
  for (;;) {
    // Waiting first puts beat 1 one interval after Start, not at it.
    co_await engine::Wait::Seconds(interval);
    ++beats;
    const float heading = watched ? watched->eulerAngles().y : 0.f;
    engine::Log::Info("heartbeat {} at {:.2f} s: the spinner faces {:.0f} degrees", beats,
                      engine::Time::time(), heading);
  }
}

void DemoBouncer::Start() {
  // Taken from the position at Start, so the default offset lifts a start height of 1 to 3.
  const engine::Vector3 top = transform().localPosition() + offset;
  tween_ =
      engine::Tweens::LocalMove(transform(), top, duration)
          .SetEase(engine::Ease::OutBack)
          .SetLoops(-1, engine::LoopType::Yoyo)
          .OnStepComplete([this] {
            engine::Log::Info("the bouncer turned at height {:.2f}", transform().localPosition().y);
          });
}

void DemoBouncer::OnDestroy() {
  // The endless tween's callback holds `this`, so it must stop with the component.
  tween_.Kill();
}

void DemoRunCounter::Start() {
  thisRun = engine::PlayerPrefs::GetInt(key, 0) + 1;
  engine::PlayerPrefs::SetInt(key, thisRun);
  engine::Log::Info("this is run {} of the demo on this data directory", thisRun);
}

void RegisterDemoComponents() {
  engine::ComponentRegistry::Register<DemoSpinner>("DemoSpinner");
  engine::ComponentRegistry::Register<DemoHeartbeat>("DemoHeartbeat");
  engine::ComponentRegistry::Register<DemoBouncer>("DemoBouncer");
  engine::ComponentRegistry::Register<DemoRunCounter>("DemoRunCounter");
}

}  // namespace archery
