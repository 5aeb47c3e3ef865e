// The Firebase app: the dependency check that decides whether the Firebase services can be
// used on this device. The answer comes from the current Sandbox (Available by default).
#pragma once

#include <functional>
#include <string_view>

namespace sdk::firebase {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};

// The member's name ("Available", "UnavailableMissing", ...).
std::string_view ToString(DependencyStatus status);

// Main thread, later frame, exactly once (never when the world ends first).
using DependencyCallback = std::function<void(DependencyStatus)>;

class App {
 public:
  // Checks (and, where the device allows, fixes) what Firebase needs. The answer is the
  // current Sandbox's status at the time of the answer, delivered after its check delay.
  // An Available answer is recorded in the event log as the Firebase "init" entry.
  static void CheckAndFixDependenciesAsync(DependencyCallback done);
};

}  // namespace sdk::firebase
