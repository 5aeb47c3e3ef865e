/*
 * Answers the dependency check from the current Sandbox after a delay. The sandbox is chosen when
 * the check is asked for, and that same one gives the answer even if another has become current
 * since.
 */
#include "sdk/firebase/app.h"

#include <utility>

#include "engine/core/log.h"
#include "sdk/common/delivery.h"
#include "sdk/common/event_log.h"
#include "sdk/firebase/sandbox.h"

namespace sdk::firebase {

std::string_view ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  // Reached only by a value outside the enumeration, such as one made by a cast.
  return "UnavailableOther";
}

void App::CheckAndFixDependenciesAsync(DependencyCallback done) {
  Sandbox& sandbox = Sandbox::Current();
  // Counted when asked, so a check whose answer never arrives is included.
  ++sandbox.dependencyChecks_;
  // The delay is fixed now, but the status is read when the answer is due. The captured reference
  // may be used only after the weak pointer has been tested.
  Delivery::After(sandbox.dependencyCheckDelay(),
                  [weak = sandbox.Lifetime(), &sandbox, done = std::move(done)] {
                    // A sandbox that went away takes its answer with it, as an uninstalled
                    // SDK would; the caller then hears nothing, like when the world ends.
                    if (weak.expired()) return;
                    const DependencyStatus status = sandbox.dependencyStatus();
                    engine::Log::Debug("firebase: dependency check answered {}", ToString(status));
                    // Recorded before the callback runs, so the "init" entry precedes whatever the
                    // callback logs.
                    if (status == DependencyStatus::Available) {
                      EventLog::Current().Record(kServiceFirebase, kKindInit, "app",
                                                 {{"dependency_status", "Available"}});
                    }
                    if (done) done(status);
                  });
}

}  // namespace sdk::firebase
