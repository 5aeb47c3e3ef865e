/*
 * Finds the contacts that are new after a step and raises OnTriggerEnter for them. Update brings
 * the pairs into one sorted form and compares them with the keys saved by its previous call, so it
 * has to run after each step, even one without contacts, or ended contacts would still count as
 * touching. Deliver works through Refs, because a callback may destroy what later calls need.
 */
#include "engine/physics/trigger_tracker.h"

#include <algorithm>
#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Index 3 with generation 1 gives 0x300000001, so ids that differ only in generation get different
// keys.
std::uint64_t KeyOf(ObjectId id) {
  return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

void CollectReceivers(const GameObject& object, std::vector<Ref<Behaviour>>& out) {
  for (const auto& c : object.components()) {
    if (c->IsBehaviour()) out.emplace_back(static_cast<Behaviour*>(c.get()));
  }
}

void DeliverOneSide(const Ref<Collider>& self, const Ref<Collider>& other) {
  Collider* s = self.get();
  if (!s || !other) return;
  // Gathered before the first callback, so callbacks may change the component lists without
  // upsetting this loop.
  std::vector<Ref<Behaviour>> receivers;
  CollectReceivers(s->gameObject(), receivers);
  // A body on the collider's own object is skipped, or its behaviours would be called twice.
  if (Rigidbody* body = s->attachedRigidbody(); body && &body->gameObject() != &s->gameObject()) {
    CollectReceivers(body->gameObject(), receivers);
  }
  for (const Ref<Behaviour>& r : receivers) {
    // An earlier callback may have destroyed either collider or switched this receiver off.
    Collider* o = other.get();
    Behaviour* b = r.get();
    if (!self || !o || !b || !b->isActiveAndEnabled()) continue;
    try {
      b->OnTriggerEnter(*o);
    } catch (const std::exception& e) {
      Log::Error("OnTriggerEnter of a component on '{}' threw: {}", b->gameObject().name, e.what());
    } catch (...) {
      Log::Error("OnTriggerEnter of a component on '{}' threw", b->gameObject().name);
    }
  }
}

}  // namespace

std::vector<TriggerTracker::Pair> TriggerTracker::Update(
    const std::vector<std::pair<Collider*, Collider*>>& touching) {
  std::vector<std::pair<Key, Pair>>& now = now_;
  now.clear();
  for (const auto& [a, b] : touching) {
    std::uint64_t ka = KeyOf(a->id());
    std::uint64_t kb = KeyOf(b->id());
    Pair pair{Ref<Collider>(a), Ref<Collider>(b)};
    // (7, 4) and (4, 7) are the same contact, so the smaller key goes first; the Refs swap along
    // with the keys.
    if (kb < ka) {
      std::swap(ka, kb);
      std::swap(pair.first, pair.second);
    }
    now.emplace_back(Key{ka, kb}, std::move(pair));
  }
  // Sorting brings repeats together for std::unique and leaves the saved keys in the order
  // binary_search needs.
  std::sort(now.begin(), now.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  now.erase(std::unique(now.begin(), now.end(),
                        [](const auto& x, const auto& y) { return x.first == y.first; }),
            now.end());

  std::vector<Pair> began;
  keys_.clear();
  for (auto& [key, pair] : now) {
    keys_.push_back(key);
    if (!std::binary_search(touching_.begin(), touching_.end(), key)) began.push_back(pair);
  }
  // This step's keys become the reference for the next call, and the old buffer is reused.
  std::swap(touching_, keys_);
  return began;
}

void TriggerTracker::Deliver(const std::vector<Pair>& began) {
  for (const Pair& pair : began) {
    DeliverOneSide(pair.first, pair.second);
    DeliverOneSide(pair.second, pair.first);
  }
}

}  // namespace engine
