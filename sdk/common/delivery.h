// Hands a stand-in's answer to the caller the way the real SDKs continue their tasks: on the
// main thread, at the start of a later frame, never from inside the call that asked.
#pragma once

#include <functional>

namespace sdk {

class Delivery {
 public:
  // Runs `task` at the first frame start at which `realSeconds` of engine real time
  // (Time::realtimeSinceStartup, so the manual clock in tests) have passed since this call,
  // and never in the current frame. 0 or less means the next frame. Tasks handed in with
  // the same delay run in the order they were handed in. Tasks still waiting when the world
  // goes away are dropped unrun. Call from the main thread.
  static void After(double realSeconds, std::function<void()> task);
  static void NextFrame(std::function<void()> task) { After(0, std::move(task)); }
};

}  // namespace sdk
