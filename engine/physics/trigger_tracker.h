// TriggerTracker: remembers which collider pairs touch after each physics step, so that
// OnTriggerEnter is raised once when a contact begins and not again while it lasts, and
// delivers those calls once the step is over.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace engine {

class TriggerTracker {
 public:
  using Pair = std::pair<Ref<Collider>, Ref<Collider>>;

  // `touching`: the pairs touching after this step (any order, repeats allowed). Returns the
  // pairs among them that did not touch after the previous step.
  std::vector<Pair> Update(const std::vector<std::pair<Collider*, Collider*>>& touching);

  // Raises OnTriggerEnter(other) on the active and enabled behaviours of each collider's
  // object (and of its body's object, when that is another one), both sides of every pair.
  // Callbacks may create, switch off or destroy objects: each call first checks that both
  // colliders still exist and that its behaviour is still active and enabled.
  static void Deliver(const std::vector<Pair>& began);

 private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  std::vector<Key> touching_;  // sorted
  // Reused from step to step so a step with contacts allocates nothing.
  std::vector<std::pair<Key, Pair>> now_;
  std::vector<Key> keys_;
};

}  // namespace engine
