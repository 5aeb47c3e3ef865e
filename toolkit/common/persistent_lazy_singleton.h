// A component of type T that exists at most once, made on first access on a persistent object
// named after T's full type name ("KobuToolKit::Foo"). Derive as
// `class Foo : public PersistentLazySingleton<Foo>`; a subclass that overrides Awake or
// OnDestroy calls the base's.
//
// Once the instance has been destroyed (the end of the app) Instance() answers null for good,
// so late callers during shutdown get none instead of a fresh object.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace KobuToolKit {

namespace detail {
// T's qualified name as the compiler spells it, taken from the signature of this function.
template <class T>
constexpr std::string_view FullTypeName() {
  constexpr std::string_view pretty = __PRETTY_FUNCTION__;
  constexpr std::string_view marker = "T = ";
  constexpr std::size_t start = pretty.find(marker) + marker.size();
  constexpr std::size_t end = pretty.find_first_of(";]", start);
  return pretty.substr(start, end - start);
}
}  // namespace detail

template <class T>
class PersistentLazySingleton : public engine::Behaviour {
 public:
  // The live instance, made on first use; null (with a warning) once it was destroyed.
  // Needs a current world. The pointer is valid until the frame ends.
  static T* Instance() {
    if (singletonDestroyed) {
      engine::Log::Warning("[Singleton] Singleton was already destroyed by quiting game. Returning null");
      return nullptr;
    }
    if (T* live = instance_.get()) return live;
    engine::GameObject& host = engine::GameObject::Create(ObjectName());
    T* created = host.AddComponent<T>();
    if (!instance_) instance_ = engine::Ref<T>(created);
    engine::DontDestroyOnLoad(host);
    return instance_.get();
  }

  // The host object's name: T's full type name.
  static std::string ObjectName() { return std::string(detail::FullTypeName<T>()); }

  // Class-wide: set when the instance is destroyed.
  static inline bool singletonDestroyed = false;

 protected:
  void Awake() override {
    if (!instance_ && !singletonDestroyed) {
      instance_ = engine::Ref<T>(static_cast<T*>(this));
    } else if (instance_.id() != id()) {
      engine::Destroy(this);
    }
  }

  void OnDestroy() override {
    if (instance_.id() == id()) {
      singletonDestroyed = true;
      instance_.Reset();
    }
  }

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace KobuToolKit
