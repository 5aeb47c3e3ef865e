// A component of type T that exists at most once per run, made on first access on a
// persistent object named after T's full type name ("KobuToolKit::Foo"), or after
// T::kObjectName when T declares one. Derive as `class Foo : public PersistentLazySingleton<Foo>`;
// a subclass that overrides Awake or OnDestroy calls the base's.
//
// Once the instance has been destroyed (the end of the app) Instance() answers null for the
// rest of the run, so late callers during shutdown get none instead of a fresh object. The
// instance and that "destroyed" mark belong to the world (the run): a new world starts with
// neither.
//
// A T may hide `static T* CreateSingleton()` to make its instance its own way (more objects
// under the host, or none at all: a companion found elsewhere); the base's makes the host.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/check.h"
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

// One run's instance of T and whether it was destroyed; lives and dies with its world.
template <class T>
struct SingletonSlot final : engine::WorldSystem {
  engine::Ref<T> instance;
  bool destroyed = false;
};
}  // namespace detail

template <class T>
class PersistentLazySingleton : public engine::Behaviour {
 public:
  // The live instance, made on first use; null (with a warning) once it was destroyed in
  // this run. Needs a current world (null without one: a misuse). The pointer is valid until
  // the frame ends.
  static T* Instance() {
    engine::World* world = engine::World::TryCurrent();
    ARCHERY_CHECK(world != nullptr, "make the world before asking for a toolkit service")
    return nullptr;
    auto& slot = world->GetSystem<detail::SingletonSlot<T>>();
    if (slot.destroyed) {
      engine::Log::Warning(
          "[Singleton] Singleton was already destroyed by quiting game. Returning null");
      return nullptr;
    }
    if (T* live = slot.instance.get()) return live;
    T* made = T::CreateSingleton();
    // A host still being built has not run Awake yet; the new component is the instance.
    if (made && !slot.instance && !slot.destroyed) slot.instance = engine::Ref<T>(made);
    return slot.instance.get();
  }

  // The live instance of the current run, or null; makes nothing and needs no world.
  static T* Live() {
    engine::World* world = engine::World::TryCurrent();
    const auto* slot = world ? world->FindSystem<detail::SingletonSlot<T>>() : nullptr;
    return slot ? slot->instance.get() : nullptr;
  }

  // Whether the instance of the current run was destroyed.
  static bool singletonDestroyed() {
    engine::World* world = engine::World::TryCurrent();
    const auto* slot = world ? world->FindSystem<detail::SingletonSlot<T>>() : nullptr;
    return slot && slot->destroyed;
  }

  // The host object's name: T::kObjectName when declared, else T's full type name.
  static std::string ObjectName() {
    if constexpr (requires { T::kObjectName; }) {
      return std::string(T::kObjectName);
    } else {
      return std::string(detail::FullTypeName<T>());
    }
  }

  // The default making: a host object with one T, moved to the persistent scene.
  static T* CreateSingleton() {
    engine::GameObject& host = engine::GameObject::Create(ObjectName());
    engine::DontDestroyOnLoad(host);
    return host.AddComponent<T>();
  }

 protected:
  // Whether this component is its run's instance.
  bool IsSingletonInstance() const {
    const auto* slot = gameObject().world().template FindSystem<detail::SingletonSlot<T>>();
    return slot && slot->instance.id() == id();
  }

  void Awake() override {
    auto& slot = gameObject().world().template GetSystem<detail::SingletonSlot<T>>();
    if (!slot.instance && !slot.destroyed) {
      slot.instance = engine::Ref<T>(static_cast<T*>(this));
    } else if (slot.instance.id() != id()) {
      gameObject().world().Destroy(this);
    }
  }

  void OnDestroy() override {
    auto* slot = gameObject().world().template FindSystem<detail::SingletonSlot<T>>();
    if (slot && slot->instance.id() == id()) {
      slot->destroyed = true;
      slot->instance.Reset();
    }
  }
};

}  // namespace KobuToolKit
