// The main-thread post queue: worker threads (HTTP, audio) hand results to game code here;
// the queue is drained at the start of every frame, on the main thread.
#pragma once

#include <functional>

namespace engine {

class MainThread {
 public:
  // Safe from any thread. The task runs during a later frame, in posting order.
  static void Post(std::function<void()> task);
  // Runs every task queued so far (tasks posted while draining wait for the next drain).
  static void Drain();
  static bool IsMainThread();
  // The thread that calls this becomes the main thread (the world does it when created).
  static void Adopt();
  static std::size_t Pending();
  // Drops every queued task unrun (the world that would have run them is going away).
  static void Discard();
};

}  // namespace engine
