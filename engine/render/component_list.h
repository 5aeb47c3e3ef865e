// ComponentList: the switched-on components of one type, in the order they were switched on,
// held by handle so a destroyed one simply drops out. Adding and removing cost the same
// however long the list is: a removed entry leaves a gap that is closed up once gaps make a
// good part of the list.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

template <class T>
class ComponentList {
 public:
  void Add(T& c) {
    if (!index_.emplace(KeyOf(c.id()), items_.size()).second) return;
    items_.emplace_back(c);
  }
  void Remove(T& c) {
    const auto it = index_.find(KeyOf(c.id()));
    if (it == index_.end()) return;
    items_[it->second].Reset();
    index_.erase(it);
    if (++gaps_ * 2 > items_.size()) Compact();
  }
  // The live ones, for use within the current call.
  std::vector<T*> Live() const {
    std::vector<T*> out;
    out.reserve(items_.size() - gaps_);
    for (const Ref<T>& r : items_) {
      if (T* c = r.get()) out.push_back(c);
    }
    return out;
  }
  // Calls `f(T&)` on each live one, in order; `f` must not add or remove.
  template <class F>
  void ForEach(F&& f) const {
    for (const Ref<T>& r : items_) {
      if (T* c = r.get()) f(*c);
    }
  }

 private:
  static std::uint64_t KeyOf(ObjectId id) {
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
  }
  void Compact() {
    // Entries of components destroyed without being removed go too.
    std::size_t w = 0;
    index_.clear();
    for (std::size_t r = 0; r < items_.size(); ++r) {
      if (!items_[r]) continue;
      items_[w] = items_[r];
      index_[KeyOf(items_[w].id())] = w;
      ++w;
    }
    items_.resize(w);
    gaps_ = 0;
  }

  std::vector<Ref<T>> items_;
  std::unordered_map<std::uint64_t, std::size_t> index_;  // handle -> position in items_
  std::size_t gaps_ = 0;
};

}  // namespace engine
