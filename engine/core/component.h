// Components: Component is anything attached to a GameObject; Behaviour adds the lifecycle
// (Awake, OnEnable, Start, Update, ...), the enabled switch, delayed calls and routines.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class World;

class Component : public Object {
 public:
  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  bool CompareTag(std::string_view tag) const;
  // The registered type name (scene files use it); empty for unregistered types.
  virtual std::string_view TypeName() const { return {}; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

 protected:
  Component() { SetKind(Kind::Component); }

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
};

// A key that names a member function, so delayed calls can be cancelled by method.
struct MethodKey {
  std::array<unsigned char, 16> bytes{};
  bool operator==(const MethodKey&) const = default;
  template <class T>
  static MethodKey Of(void (T::*method)()) {
    static_assert(sizeof(method) <= 16, "member pointer too large for a method key");
    MethodKey k;
    std::memcpy(k.bytes.data(), &method, sizeof(method));
    return k;
  }
};

class Behaviour : public Component {
 public:
  // The authored switch. Effective only while the object is active in the hierarchy.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return effective_; }

  // Delayed calls on game time. A call survives the object being switched off (as a timer
  // would) but not its destruction.
  template <class T>
  void Invoke(void (T::*method)(), float seconds) {
    InvokeImpl(
        MethodKey::Of(method), [this, method] { (static_cast<T*>(this)->*method)(); }, seconds, -1);
  }
  template <class T>
  void InvokeRepeating(void (T::*method)(), float seconds, float repeatRate) {
    InvokeImpl(
        MethodKey::Of(method), [this, method] { (static_cast<T*>(this)->*method)(); }, seconds,
        repeatRate);
  }
  template <class T>
  void CancelInvoke(void (T::*method)()) {
    const MethodKey k = MethodKey::Of(method);
    CancelInvokeImpl(&k);
  }
  void CancelInvoke() { CancelInvokeImpl(nullptr); }
  template <class T>
  bool IsInvoking(void (T::*method)()) const {
    const MethodKey k = MethodKey::Of(method);
    return IsInvokingImpl(&k);
  }
  bool IsInvoking() const { return IsInvokingImpl(nullptr); }

  // Runs `routine` up to its first wait now, then from the world's routine step. Returns an
  // empty id when the object is inactive (nothing runs) or the routine already finished.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  bool IsRunning(RoutineId id) const;

  // Lifecycle, called by the world. See the frame order in World::Tick. The per-frame steps'
  // own bodies take this behaviour out of the world's list for that step (this type has none
  // of its own), so the world stops calling them; an override must not call them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { LeaveStep(kStepUpdate); }
  virtual void FixedUpdate() { LeaveStep(kStepFixedUpdate); }
  virtual void LateUpdate() { LeaveStep(kStepLateUpdate); }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationQuit() {}

 protected:
  Behaviour() { SetKind(Kind::Behaviour); }

 private:
  friend class World;
  friend class GameObject;
  void InvokeImpl(const MethodKey& key, std::function<void()> call, float seconds, float repeat);
  void CancelInvokeImpl(const MethodKey* key);
  bool IsInvokingImpl(const MethodKey* key) const;

  // The per-frame steps, numbered as the world's step lists.
  static constexpr int kStepFixedUpdate = 1;
  static constexpr int kStepUpdate = 2;
  static constexpr int kStepLateUpdate = 3;
  void LeaveStep(int step);

  bool enabled_ = true;
  bool effective_ = false;  // last state announced through OnEnable / OnDisable
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  // Index in each of the world's behaviour lists (all, FixedUpdate, Update, LateUpdate).
  std::array<int, 4> slots_{-1, -1, -1, -1};
};

}  // namespace engine
