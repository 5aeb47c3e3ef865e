// ComponentList: the switched-on components of one type, in the order they were switched on,
// held by handle so a destroyed one simply drops out.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

template <class T>
class ComponentList {
 public:
  void Add(T& c) {
    if (std::find(items_.begin(), items_.end(), &c) == items_.end()) items_.emplace_back(c);
  }
  void Remove(T& c) {
    std::erase_if(items_, [&](const Ref<T>& r) { return !r || r.get() == &c; });
  }
  // The live ones, for use within the current call.
  std::vector<T*> Live() const {
    std::vector<T*> out;
    out.reserve(items_.size());
    for (const Ref<T>& r : items_) {
      if (T* c = r.get()) out.push_back(c);
    }
    return out;
  }

 private:
  std::vector<Ref<T>> items_;
};

}  // namespace engine
