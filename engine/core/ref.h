// Ref<T>: a weak handle to an object or component that reads empty once its target is
// destroyed. Keep Refs across frames; keep raw pointers only for the duration of a call.
#pragma once

#include <type_traits>

#include "engine/core/object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? target->id() : ObjectId{}) {}
  Ref(T& target) : id_(target.id()) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : id_(other.id()) {}

  // The target, or null once it is destroyed. The pointer is valid until the frame ends.
  T* get() const {
    static_assert(std::is_base_of_v<Object, T>, "Ref<T> points at objects and components only");
    return static_cast<T*>(Object::Resolve(id_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  ObjectId id() const { return id_; }
  void Reset() { id_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  // For handles read back from serialized data; the caller vouches for the type.
  static Ref FromId(ObjectId id) {
    Ref r;
    r.id_ = id;
    return r;
  }

 private:
  ObjectId id_;
};

}  // namespace engine
