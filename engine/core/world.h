// World: the runtime's root. Owns the scenes and their objects, the clock and the per-frame
// schedule, delayed calls, routines and the subsystems (physics, tweens, ...) that plug into
// the frame. One world is current at a time; game code reaches it through the free
// functions (Destroy, DontDestroyOnLoad) and the class-wide accessors (Time, GameObject::Find).
//
// One frame (Tick):
//  1. main-thread posts, input systems
//  2. fixed steps of 0.02 s of game time: FixedUpdate, then the systems' fixed step
//  3. Start where due, then Update, then the systems' after-update step
//  4. delayed calls and routines that are due
//  5. tweens
//  6. LateUpdate
//  7. render; routines waiting for the end of the frame
//  8. deferred destroys; the systems' end-of-frame step (a held scene load activates here)
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/service_scope.h"
#include "engine/core/signal.h"

namespace engine {

// A subsystem that plugs into the frame. Systems live as long as the world and outlive
// every object, so components may unregister from them in OnDisable / OnDestroy. A system made
// during a step (a component's OnEnable asking for it) takes part from that step on.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void Input() {}
  virtual void FixedStep(float /*dt*/) {}
  virtual void AfterUpdate() {}
  virtual void Tweens() {}
  virtual void Render() {}
  virtual void EndFrame() {}
  virtual void OnSceneActivated(Scene&) {}
  virtual void OnSceneUnloading(Scene&) {}
  // The app went to the background (true) or came back (false); before components hear it.
  virtual void OnApplicationPause(bool /*paused*/) {}
};

// Told where each step of a frame begins and ends, for profilers and benchmarks that want
// to know what a frame's time went to; the world itself never reads a clock for this.
class FrameProbe {
 public:
  enum class Step {
    Input,        // main-thread posts and the systems' input step
    FixedUpdate,  // the components' FixedUpdate walk
    FixedStep,    // a system's fixed step (physics, with its trigger callbacks)
    Start,
    Update,
    AfterUpdate,  // a system's after-update step (navigation, animation)
    Invokes,
    Routines,
    Tweens,
    LateUpdate,
    Render,  // a system's render step
    EndOfFrameRoutines,
    Destroys,
    EndFrame,  // a system's end-of-frame step
  };
  virtual ~FrameProbe() = default;
  // `system` is the system whose step begins, null for the world's own steps. Steps do not
  // nest: each Begin is followed by its End before the next Begin.
  virtual void Begin(Step step, const WorldSystem* system) = 0;
  virtual void End() = 0;
};

class World {
 public:
  explicit World(std::unique_ptr<Clock> clock = std::make_unique<ManualClock>());
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The current world: the newest one still alive (a world is in use for its lifetime);
  // Current aborts when none exists.
  static World& Current();
  static World* TryCurrent();

  void Tick();
  // Frames until `seconds` more of real (clock) time have passed; for manual clocks only.
  void RunFor(double seconds);
  void RunFrames(int frames);

  Clock& clock() { return *clock_; }
  CalendarClock& calendar() { return *calendar_; }
  void SetCalendar(std::unique_ptr<CalendarClock> calendar) { calendar_ = std::move(calendar); }

  // Scenes. A new scene is not activated: fill it, then ActivateScene runs Awake/OnEnable
  // for all its objects before any Start. UnloadScene destroys its objects at once (call it
  // between walks, e.g. from an end-of-frame step).
  Scene& CreateScene(std::string_view name);
  void ActivateScene(Scene& scene);
  void UnloadScene(Scene& scene);
  Scene* activeScene() const { return active_; }
  void SetActiveScene(Scene& scene) { active_ = &scene; }
  Scene& persistentScene() { return *persistent_; }
  std::vector<Scene*> scenes() const;

  // A new object. With `constructing`, lifecycle calls wait for FinishConstruction (used by
  // file loading and Instantiate so fields are set before Awake).
  GameObject& CreateObject(std::string_view name, Scene* scene = nullptr,
                           std::unique_ptr<Transform> transform = nullptr,
                           bool constructing = false);
  void FinishConstruction(GameObject& root);

  // Destroys an object (with its children) or a component at the end of the frame in which
  // `delay` seconds of game time have passed. Destroying twice keeps the earlier time.
  void Destroy(Object* target, float delay = 0);
  // Moves the object's root tree to the persistent scene.
  void DontDestroyOnLoad(GameObject& object);

  // Finds look at live objects only (not at a scene still loading).
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& s : scenes_) {
      for (const auto& o : s->objects()) {
        if (!o->IsLive() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (T* c = o->GetComponent<T>()) return c;
      }
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& s : scenes_) {
      for (const auto& o : s->objects()) {
        if (!o->IsLive() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (T* c : o->GetComponents<T>()) out.push_back(c);
      }
    }
    return out;
  }

  // The system of type T, made on first use.
  template <class T>
  T& GetSystem() {
    auto it = systemIndex_.find(typeid(T));
    if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
    systems_.push_back(std::make_unique<T>());
    systemIndex_[typeid(T)] = systems_.size() - 1;
    return static_cast<T&>(*systems_.back());
  }
  template <class T>
  T* FindSystem() const {
    auto it = systemIndex_.find(typeid(T));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
  }

  // Application events, delivered to every active and enabled behaviour.
  void SetApplicationPause(bool paused);
  void SetApplicationFocus(bool focused);
  void Quit();  // OnApplicationQuit, then quitRequested() reads true
  bool quitRequested() const { return quitRequested_; }
  bool applicationPaused() const { return paused_; }

  // Routines and delayed calls (behaviours call these through their own operations).
  RoutineId StartRoutine(Behaviour& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(const Behaviour& owner);
  bool IsRunning(RoutineId id) const;
  std::size_t runningRoutineCount() const;
  void AddInvoke(Behaviour& owner, const MethodKey& key, std::function<void()> call, float seconds,
                 float repeat);
  void CancelInvokes(const Behaviour& owner, const MethodKey* key);
  bool HasInvoke(const Behaviour& owner, const MethodKey* key) const;

  Signal<Scene&> sceneActivated;

  // Not owned; null (the default) turns probing off. The probe must outlive its use.
  void SetFrameProbe(FrameProbe* probe) { probe_ = probe; }

  // Moves on whenever any transform's parent changes or an object tree is destroyed, so a
  // reader that cached something found by walking up the tree can tell it still holds.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }

 private:
  friend class GameObject;
  friend class Behaviour;
  friend class Transform;

  struct RoutineEntry {
    RoutineId id;
    ObjectId owner;
    Routine::Handle handle;
    bool dead = false;
  };
  struct InvokeEntry {
    ObjectId owner;
    MethodKey key;
    std::function<void()> call;
    double due = 0;
    float repeat = -1;
    std::uint64_t frame = 0;
    bool dead = false;
  };
  struct PendingDestroy {
    ObjectId target;
    double due = 0;
  };

  void RegisterBehaviour(Behaviour& b);
  void UnregisterBehaviour(Behaviour& b);
  void RefreshBehaviour(Behaviour& b);
  void RefreshTree(GameObject& root, bool parentActive);
  void DestroyNow(Object& target);
  void DestroyObjectNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void MoveTree(GameObject& root, Scene& to);
  void ResumeRoutines(bool endOfFrame);
  void RunInvokes();
  void RunDestroys();
  void ResumeOne(std::size_t index);
  // The behaviours in the order they joined, in one list for every callback and one per
  // per-frame step; a behaviour leaves a step's list once it turns out not to have the step
  // (its type's step is the default body, which calls DropFromStep).
  enum BehaviourListKind { kAllBehaviours, kFixedUpdaters, kUpdaters, kLateUpdaters, kListKinds };
  static_assert(Behaviour::kStepFixedUpdate == kFixedUpdaters &&
                Behaviour::kStepUpdate == kUpdaters && Behaviour::kStepLateUpdate == kLateUpdaters);
  static void DropFromStep(Behaviour& b, int kind);
  struct BehaviourList {
    std::vector<Behaviour*> items;  // may hold nulls until compacted
    // Bit i: items[i] is started and effective (switched on in an active object). Kept
    // beside the pointers so a walk skips the many sleeping behaviours 64 at a time.
    std::vector<std::uint64_t> runnable;
    std::vector<Behaviour*> pending;  // joined during a walk
    std::size_t holes = 0;

    void Push(Behaviour* b, bool on) {
      if (items.size() % 64 == 0) runnable.push_back(0);
      items.push_back(b);
      SetRunnable(items.size() - 1, on);
    }
    void SetRunnable(std::size_t i, bool on) {
      const std::uint64_t bit = std::uint64_t{1} << (i % 64);
      if (on) {
        runnable[i / 64] |= bit;
      } else {
        runnable[i / 64] &= ~bit;
      }
    }
    // Leaves a hole where `b` sits at `slot` (closed up after a later walk, so taking many
    // behaviours out stays linear); false when `b` is not at `slot`.
    bool Vacate(const Behaviour* b, int slot) {
      const auto i = static_cast<std::size_t>(slot);
      if (slot < 0 || i >= items.size() || items[i] != b) return false;
      items[i] = nullptr;
      SetRunnable(i, false);
      ++holes;
      return true;
    }
  };
  // Mirrors `b`'s started and effective flags into its entries of the step lists.
  void NoteRunnable(Behaviour& b);
  template <class F>
  void Walk(BehaviourListKind kind, F&& call);
  template <class F>
  void Probed(FrameProbe::Step step, const WorldSystem* system, F&& run);
  template <class F>
  void EachSystem(FrameProbe::Step step, F&& call);
  void CompactBehaviours();

  std::unique_ptr<Clock> clock_;
  std::unique_ptr<CalendarClock> calendar_;
  double lastClock_ = 0;
  double fixedAccumulator_ = 0;

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* persistent_ = nullptr;
  Scene* active_ = nullptr;
  int nextSceneHandle_ = 1;

  std::array<BehaviourList, kListKinds> lists_;
  std::vector<Ref<Behaviour>> startQueue_;
  int walking_ = 0;

  std::vector<RoutineEntry> routines_;
  std::uint64_t nextRoutine_ = 1;
  std::uint64_t runningRoutine_ = 0;
  std::vector<InvokeEntry> invokes_;
  std::vector<PendingDestroy> destroys_;

  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::unordered_map<std::type_index, std::size_t> systemIndex_;

  std::uint64_t hierarchyVersion_ = 0;
  FrameProbe* probe_ = nullptr;
  bool paused_ = false;
  bool quitRequested_ = false;
  // This world is the current one from construction to destruction; worlds nest.
  std::optional<ServiceScope<World>> current_;
};

// Free forms for game code, on the current world.
void Destroy(Object* target, float delay = 0);
inline void Destroy(Object& target, float delay = 0) {
  Destroy(&target, delay);
}
void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
