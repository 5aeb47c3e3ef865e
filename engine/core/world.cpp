// [SECTIONS]
//  - construction and the current world
//  - the frame
//  - scenes and objects
//  - lifecycle (enable, disable, start queue)
//  - destruction
//  - routines and delayed calls
//  - application events
#include "engine/core/world.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstdlib>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Component callbacks are outside code as far as the frame is concerned: a throwing
// component is logged and the frame goes on.
template <class F>
void Guarded(const char* what, Behaviour& b, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error("{} of a component on '{}' threw: {}", what, b.gameObject().name, e.what());
  } catch (...) {
    Log::Error("{} of a component on '{}' threw", what, b.gameObject().name);
  }
}

}  // namespace

// ---- construction and the current world ----

World::World(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)), calendar_(std::make_unique<CalendarClock>()) {
  // From here World::Current answers with this world. The destructor closes it last, so OnDestroy
  // callbacks during teardown can still call Destroy and the like.
  current_.emplace(*this);
  // A run starts with every check ready to report again.
  detail::ResetCheckReports();
  MainThread::Adopt();
  // Time is static and outlives a world, so a new run has to set it back to frame 0 and timeScale
  // 1.
  Time::s_ = Time::State{};
  // Without this the first Tick would count the clock's whole earlier reading as one frame.
  lastClock_ = clock_->Now();
  // Both first scenes are activated by setting the flag alone: they are still empty, so there is
  // nothing to refresh.
  Scene& p = CreateScene("DontDestroyOnLoad");
  p.persistent_ = true;
  p.activated_ = true;
  persistent_ = &p;
  Scene& main = CreateScene("Main");
  main.activated_ = true;
  active_ = &main;
}

World::~World() {
  // Objects first (their OnDisable/OnDestroy may still reach systems), then systems.
  for (auto& s : scenes_) {
    while (!s->roots_.empty()) DestroyObjectNow(s->roots_.back()->gameObject());
  }
  // StopRoutine and ResumeOne empty the handle when they destroy a coroutine, so the test keeps
  // one from being destroyed twice.
  for (auto& r : routines_) {
    if (r.handle) r.handle.destroy();
  }
  routines_.clear();
  scenes_.clear();
  while (!systems_.empty()) systems_.pop_back();
  // Results posted for this world must not run in the next one.
  MainThread::Discard();
  current_.reset();
}

World& World::Current() {
  World* current = Service<World>::TryCurrent();
  if (!current) {
    // There is no world to hand back, so this stops in every build.
    Log::Error("no World exists: create an engine::World (or a test world) before using objects");
    std::abort();
  }
  return *current;
}

World* World::TryCurrent() {
  return Service<World>::TryCurrent();
}

// ---- the frame ----

template <class F>
void World::Walk(BehaviourListKind kind, F&& call) {
  // A count, not a flag, because walks may nest. While it is above zero RegisterBehaviour queues
  // newcomers, and Tick and UnloadScene refuse to run.
  ++walking_;
  BehaviourList& list = lists_[kind];
  // While a walk runs, newcomers wait in `pending` and nothing is destroyed or compacted, so
  // neither array moves nor loses an entry under the loop. A call may switch later behaviours
  // on or off (or take itself out of the step), so each word of flags is read again after
  // every call; the pointers stay in registers, the loop does no other lookup per call.
  Behaviour* const* const items = list.items.data();
  const std::uint64_t* const runnable = list.runnable.data();
  const std::size_t words = list.runnable.size();
  for (std::size_t w = 0; w < words; ++w) {
    // Each set bit is a behaviour to call, lowest first. With 0b10110, bit 1 is called and the
    // mask then leaves 0b10100. If that call switches bit 2 off, bit 4 is next; if it switches bit
    // 0 on, that one waits for the next walk. After bit 63 the mask is 0 and the word ends.
    std::uint64_t pending = runnable[w];
    while (pending) {
      const int bit = std::countr_zero(pending);
      call(*items[w * 64 + static_cast<std::size_t>(bit)]);
      // The bits above this one, as they are now.
      pending = runnable[w] & (~std::uint64_t{1} << bit);
    }
  }
  --walking_;
  if (walking_ == 0) CompactBehaviours();
}

void World::DropFromStep(Behaviour& b, int kind) {
  // Reached from a step's default body, normally in the middle of that step's walk: the entry
  // becomes a hole, closed up after the walk.
  if (!b.owner_ || kind <= kAllBehaviours || kind >= kListKinds) return;
  World& world = b.gameObject().world();
  BehaviourList& list = world.lists_[static_cast<std::size_t>(kind)];
  int& slot = b.slots_[static_cast<std::size_t>(kind)];
  // NoteRunnable takes a negative slot to mean that the behaviour has no entry in that list.
  if (list.Vacate(&b, slot)) slot = -1;
}

// A step is called only on a behaviour that has been started and is effective, so Update cannot
// come before Start. Call this after each change to either flag. The list of all behaviours is
// left out, since the application events test effective_ themselves.
void World::NoteRunnable(Behaviour& b) {
  const bool on = b.started_ && b.effective_;
  for (int kind = kFixedUpdaters; kind < kListKinds; ++kind) {
    const int slot = b.slots_[static_cast<std::size_t>(kind)];
    if (slot >= 0)
      lists_[static_cast<std::size_t>(kind)].SetRunnable(static_cast<std::size_t>(slot), on);
  }
}

// Must run with no walk in progress, because it moves the arrays Walk holds pointers into.
void World::CompactBehaviours() {
  for (int kind = 0; kind < kListKinds; ++kind) {
    BehaviourList& list = lists_[static_cast<std::size_t>(kind)];
    // Closed up once the holes are a good part of the list, so removals stay cheap.
    if (list.holes > 0 && list.holes * 8 >= list.items.size()) {
      // Rebuilt in the old order, so behaviours keep their place in the calling order. With 100
      // entries, 12 holes (96) are left alone and 13 (104) lead here.
      std::vector<Behaviour*> items;
      items.swap(list.items);
      list.runnable.clear();
      for (Behaviour* b : items) {
        if (!b) continue;
        b->slots_[static_cast<std::size_t>(kind)] = static_cast<int>(list.items.size());
        list.Push(b, b->started_ && b->effective_);
      }
      list.holes = 0;
    }
    // Newcomers go in after the closing up, so the slots noted here are final. Their flag is
    // worked out now, as they may have been started or disabled while waiting.
    for (Behaviour* b : list.pending) {
      b->slots_[static_cast<std::size_t>(kind)] = static_cast<int>(list.items.size());
      list.Push(b, b->started_ && b->effective_);
    }
    list.pending.clear();
  }
}

template <class F>
void World::Probed(FrameProbe::Step step, const WorldSystem* system, F&& run) {
  if (!probe_) {
    run();
    return;
  }
  // Read once, so Begin and End reach the same probe even if the step changes probe_.
  FrameProbe* probe = probe_;
  probe->Begin(step, system);
  run();
  probe->End();
}

template <class F>
void World::EachSystem(FrameProbe::Step step, F&& call) {
  // By index: a system made during a step joins the list (see WorldSystem).
  for (std::size_t i = 0; i < systems_.size(); ++i) {
    // This refers to the system itself and not to its place in the list, so it holds when the list
    // grows during the call.
    WorldSystem& system = *systems_[i];
    Probed(step, &system, [&] { call(system); });
  }
}

// Runs one frame in a fixed order, and later steps rely on earlier ones: Start comes before the
// first Update, routines and tweens see what Update did, LateUpdate sees both, and destroys wait
// until rendering is over.
void World::Tick() {
  ARCHERY_CHECK(walking_ == 0,
                "World::Tick runs a whole frame: call it from outside the frame, "
                "never from a component's step")
  return;
  using Step = FrameProbe::Step;
  clock_->BeginFrame();
  const double now = clock_->Now();
  // A clock that steps back gives a frame of zero length instead of negative time.
  const double unscaled = std::max(0.0, now - lastClock_);
  lastClock_ = now;
  Time::State& t = Time::s_;
  ++t.frameCount;
  t.realtime = now;
  t.unscaledTime += unscaled;
  t.unscaledDeltaTime = static_cast<float>(unscaled);
  // Capped first, then scaled: a 2 s stall at timeScale 0.5 moves game time by about 0.167 s,
  // while unscaledDeltaTime reads the full 2 s.
  t.deltaTime = std::min(static_cast<float>(unscaled), t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  // 1. input
  Probed(Step::Input, nullptr, [] { MainThread::Drain(); });
  EachSystem(Step::Input, [](WorldSystem& s) { s.Input(); });

  // 2. fixed steps
  fixedAccumulator_ += t.deltaTime;
  // Time left over is carried to the next frame: 0.05 s of game time with a 0.02 s step runs two
  // steps and keeps 0.01 s. The small tolerance stops rounding from pushing a step that is due
  // into the next frame. The cap on deltaTime also limits how often this loops.
  while (fixedAccumulator_ >= t.fixedDeltaTime - 1e-9) {
    fixedAccumulator_ -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    // Time::deltaTime() answers the fixed step while this is set, for the components and for the
    // systems' FixedStep alike.
    t.inFixedStep = true;
    Probed(Step::FixedUpdate, nullptr, [&] {
      Walk(kFixedUpdaters,
           [](Behaviour& b) { Guarded("FixedUpdate", b, [&] { b.FixedUpdate(); }); });
    });
    const float dt = t.fixedDeltaTime;
    EachSystem(Step::FixedStep, [dt](WorldSystem& s) { s.FixedStep(dt); });
    t.inFixedStep = false;
  }

  // 3. Start, Update
  Probed(Step::Start, nullptr, [&] {
    // Swapped out, so a behaviour enabled by some Start joins a fresh queue and starts next frame,
    // and the loop's own list does not change under it.
    std::vector<Ref<Behaviour>> starts;
    starts.swap(startQueue_);
    for (const Ref<Behaviour>& r : starts) {
      Behaviour* b = r.get();
      if (!b) continue;
      // Cleared even when Start is not run now, or RefreshBehaviour would not queue the behaviour
      // again.
      b->startQueued_ = false;
      if (b->started_) continue;
      if (!b->effective_) continue;  // queued again when it is next enabled
      // Set before the call, so a Start that throws is not tried again. NoteRunnable then lets
      // this frame's Update reach the behaviour, unless Start switches it off.
      b->started_ = true;
      NoteRunnable(*b);
      Guarded("Start", *b, [&] { b->Start(); });
    }
  });
  Probed(Step::Update, nullptr,
         [&] { Walk(kUpdaters, [](Behaviour& b) { Guarded("Update", b, [&] { b.Update(); }); }); });
  EachSystem(Step::AfterUpdate, [](WorldSystem& s) { s.AfterUpdate(); });

  // 4. delayed calls, routines
  Probed(Step::Invokes, nullptr, [&] { RunInvokes(); });
  Probed(Step::Routines, nullptr, [&] { ResumeRoutines(false); });

  // 5. tweens
  EachSystem(Step::Tweens, [](WorldSystem& s) { s.Tweens(); });

  // 6. LateUpdate
  Probed(Step::LateUpdate, nullptr, [&] {
    Walk(kLateUpdaters, [](Behaviour& b) { Guarded("LateUpdate", b, [&] { b.LateUpdate(); }); });
  });

  // 7. render, end of frame
  EachSystem(Step::Render, [](WorldSystem& s) { s.Render(); });
  Probed(Step::EndOfFrameRoutines, nullptr, [&] { ResumeRoutines(true); });

  // 8. destroys, held scene activation
  Probed(Step::Destroys, nullptr, [&] {
    // Objects queued by Destroy go here, outside any walk, so they stay in memory for the steps of
    // the frame that queued them.
    RunDestroys();
    for (auto& scene : scenes_) scene->CompactIfSparse();
  });
  EachSystem(Step::EndFrame, [](WorldSystem& s) { s.EndFrame(); });
}

void World::RunFor(double seconds) {
  // The slack absorbs rounding: ten frames of 0.1 s add up to slightly less than 1, and without it
  // RunFor(1) would run an eleventh. The loop needs a clock that moves forward, by itself or in
  // BeginFrame.
  const double end = clock_->Now() + seconds - 1e-9;
  while (clock_->Now() < end) Tick();
}

void World::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Tick();
}

// ---- scenes and objects ----

Scene& World::CreateScene(std::string_view name) {
  // The scene starts out not activated. It lives on the heap, so the returned reference holds when
  // scenes_ grows.
  auto s = std::make_unique<Scene>();
  s->name_ = std::string(name);
  s->handle_ = nextSceneHandle_++;
  scenes_.push_back(std::move(s));
  return *scenes_.back();
}

std::vector<Scene*> World::scenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_) out.push_back(s.get());
  return out;
}

void World::ActivateScene(Scene& scene) {
  if (scene.activated_) return;
  scene.activated_ = true;
  // A copy, because Awake and OnEnable may create, move or reparent roots while the loop runs.
  const std::vector<Transform*> roots = scene.roots_;
  for (Transform* r : roots) RefreshTree(r->gameObject(), true);
  // Systems and subscribers hear of the scene after its objects had Awake and OnEnable. Start has
  // not run for them yet, as it waits for the start queue in Tick.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneActivated(scene);
  sceneActivated.Raise(scene);
}

// `scene` is gone when this returns, so callers must drop their pointers to it and its objects.
void World::UnloadScene(Scene& scene) {
  ARCHERY_CHECK(&scene != persistent_,
                "the persistent scene cannot be unloaded; destroy its objects instead")
  return;
  ARCHERY_CHECK(walking_ == 0,
                "UnloadScene destroys objects at once: call it between walks "
                "(an end-of-frame step), not while a frame calls components")
  return;
  // Told first, while the objects still exist for a system to look at.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnloading(scene);
  while (!scene.roots_.empty()) DestroyObjectNow(scene.roots_.back()->gameObject());
  if (active_ == &scene) active_ = nullptr;
  std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
  if (!active_) {
    // There is no break, so the last level scene in the list becomes active; the persistent one is
    // chosen only when no other is left.
    for (auto& s : scenes_) {
      if (!s->persistent_) active_ = s.get();
    }
    if (!active_) active_ = persistent_;
  }
}

// Without a scene given, the object joins the active one, or the persistent one if none is active.
// It begins as a root. With `constructing` set, its builder must call FinishConstruction once the
// tree is complete.
GameObject& World::CreateObject(std::string_view name, Scene* scene,
                                std::unique_ptr<Transform> transform, bool constructing) {
  Scene& s = scene ? *scene : (active_ ? *active_ : *persistent_);
  auto o = std::unique_ptr<GameObject>(new GameObject(*this, s, name, std::move(transform)));
  o->constructing_ = constructing;
  GameObject& ref = *o;
  s.Adopt(std::move(o));
  s.roots_.push_back(&ref.transform());
  return ref;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
  // The slot lets Release find the object without a search, so whatever moves objects within the
  // list must update it.
  object->sceneSlot_ = objects_.size();
  objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  const std::size_t slot = object.sceneSlot_;
  // A slot number alone proves nothing after a move to another scene, so the entry must also hold
  // this very object. Otherwise the result is null, which MoveTree skips.
  if (slot >= objects_.size() || objects_[slot].get() != &object) return nullptr;
  ++holes_;
  return std::move(objects_[slot]);
}

void Scene::CompactIfSparse() {
  // Closes up at a quarter empty: of 40 slots, 9 holes (36) are left and 10 (40) are closed.
  if (holes_ == 0 || holes_ * 4 < objects_.size()) return;
  std::size_t w = 0;
  for (std::size_t r = 0; r < objects_.size(); ++r) {
    if (!objects_[r]) continue;
    objects_[r]->sceneSlot_ = w;
    // `w` never passes `r`, so no object still to be moved is overwritten, and the order of
    // joining is kept.
    if (w != r) objects_[w] = std::move(objects_[r]);
    ++w;
  }
  objects_.resize(w);
  holes_ = 0;
}

void World::FinishConstruction(GameObject& root) {
  // The flag is cleared on the whole tree before RefreshTree makes any callback, so an Awake that
  // reaches another part of the tree does not find it still under construction.
  std::vector<GameObject*> stack{&root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->constructing_ = false;
    for (Transform* c : g->transform().children()) stack.push_back(&c->gameObject());
  }
  const Transform* p = root.transform().parent();
  RefreshTree(root, p ? p->gameObject().activeInHierarchy() : true);
}

void World::MoveTree(GameObject& root, Scene& to) {
  Scene& from = root.scene();
  if (&from == &to) return;
  // The tree is listed before anything moves, parents ahead of their children; the list grows
  // while the index walks it.
  std::vector<GameObject*> tree{&root};
  for (std::size_t i = 0; i < tree.size(); ++i) {
    for (Transform* c : tree[i]->transform().children()) tree.push_back(&c->gameObject());
  }
  for (GameObject* g : tree) {
    std::unique_ptr<GameObject> moving = from.Release(*g);
    if (!moving) continue;
    to.Adopt(std::move(moving));
    g->scene_ = &to;
  }
  // Only a root is listed in a scene's roots_. For a tree with a parent, SetParent has already
  // taken it off its old list and adds it to the new one itself.
  if (!root.transform().parent()) {
    std::erase(from.roots_, &root.transform());
    to.roots_.push_back(&root.transform());
  }
  // Moving into an activated scene from one still loading brings the tree to life.
  if (to.activated_ && !from.activated_) RefreshTree(root, true);
}

void World::DontDestroyOnLoad(GameObject& object) {
  // A tree belongs to one scene, so asking for a child takes its root and everything below along.
  GameObject& root = object.transform().root().gameObject();
  MoveTree(root, *persistent_);
}

// Searches scene by scene in the order they were created, the persistent one first, and passes
// over inactive objects and those being destroyed. The cost grows with the number of objects.
GameObject* World::Find(std::string_view name) const {
  for (const auto& s : scenes_) {
    for (const auto& o : s->objects()) {
      if (o->IsLive() && o->activeInHierarchy() && !o->IsDestroying() && o->name == name)
        return o.get();
    }
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& s : scenes_) {
    for (const auto& o : s->objects()) {
      if (o->IsLive() && o->activeInHierarchy() && !o->IsDestroying() && o->tag == tag)
        return o.get();
    }
  }
  return nullptr;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (Transform* t : roots_) out.push_back(&t->gameObject());
  return out;
}

// ---- lifecycle ----

void World::RegisterBehaviour(Behaviour& b) {
  // A behaviour enters each list whether or not it does anything in that step; a default step body
  // then takes it out through DropFromStep.
  for (int kind = 0; kind < kListKinds; ++kind) {
    BehaviourList& list = lists_[static_cast<std::size_t>(kind)];
    if (walking_ > 0) {
      list.pending.push_back(&b);
    } else {
      b.slots_[static_cast<std::size_t>(kind)] = static_cast<int>(list.items.size());
      list.Push(&b, b.started_ && b.effective_);
    }
  }
}

void World::UnregisterBehaviour(Behaviour& b) {
  for (int kind = 0; kind < kListKinds; ++kind) {
    BehaviourList& list = lists_[static_cast<std::size_t>(kind)];
    int& slot = b.slots_[static_cast<std::size_t>(kind)];
    // An entry not found in the list may still be waiting in `pending`. It must go from there as
    // well, or CompactBehaviours would add a pointer to a deleted behaviour.
    if (!list.Vacate(&b, slot) && !list.pending.empty()) std::erase(list.pending, &b);
    slot = -1;
  }
}

// Brings one behaviour in line with its object's activity and its own enabled flag, and may be
// called at any time: callbacks are made only for what has changed. The order is Awake, OnEnable,
// then Start through the queue.
void World::RefreshBehaviour(Behaviour& b) {
  GameObject& g = b.gameObject();
  if (!g.IsLive() || g.IsDestroying()) return;
  if (g.activeInHierarchy() && !b.awoken_) {
    // Set before the call, so a refresh caused from within Awake does not run it twice. Awake
    // needs only an active object; a disabled component gets it too.
    b.awoken_ = true;
    Guarded("Awake", b, [&] { b.Awake(); });
  }
  // Worked out after Awake, which may itself have disabled the component or its object.
  const bool effective = g.activeInHierarchy() && b.enabled_ && !b.IsDestroying();
  if (effective != b.effective_) {
    b.effective_ = effective;
    NoteRunnable(b);
    if (effective) {
      Guarded("OnEnable", b, [&] { b.OnEnable(); });
      // Switching a behaviour off and on before its first Start finds it queued already and does
      // not add it twice.
      if (!b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        startQueue_.emplace_back(&b);
      }
    } else {
      Guarded("OnDisable", b, [&] { b.OnDisable(); });
    }
  }
  // Routines end when the object goes inactive; disabling just the component leaves them running.
  if (!g.activeInHierarchy()) StopRoutinesOf(b);
}

void World::RefreshTree(GameObject& root, bool parentActive) {
  const bool active = parentActive && root.activeSelf_;
  // An object with its own flag on still reads inactive below an inactive parent, and the result
  // is handed down to its children.
  root.activeInHierarchy_ = active;
  if (root.IsLive()) {
    // By index over the components there were: a callback may add components (which
    // refresh themselves as they attach), and removal waits for the end of the frame.
    const std::size_t count = root.components_.size();
    for (std::size_t i = 0; i < count && i < root.components_.size(); ++i) {
      Component* c = root.components_[i].get();
      if (c->IsBehaviour()) RefreshBehaviour(static_cast<Behaviour&>(*c));
    }
  }
  // A copy, because a callback may reparent children while the loop runs.
  const std::vector<Transform*> children = root.transform().children();
  for (Transform* c : children) RefreshTree(c->gameObject(), active);
}

// ---- destruction ----

void World::Destroy(Object* target, float delay) {
  if (!target) return;
  ARCHERY_CHECK(!target->IsComponent() ||
                    &static_cast<Component*>(target)->gameObject().transform() != target,
                "a Transform cannot be destroyed on its own; destroy its GameObject")
  return;
  // The delay counts game time, so it stretches with timeScale and stands still at 0.
  const double due = Time::time() + std::max(0.f, delay);
  if (target->destroyQueued_) {
    for (PendingDestroy& d : destroys_) {
      if (d.target == target->id()) {
        // The earliest request wins: at time 10, a delay of 5 followed by one of 2 leaves the
        // target due at 12.
        d.due = std::min(d.due, due);
        return;
      }
    }
  }
  destroys_.push_back({target->id(), due});
  target->destroyQueued_ = true;
  // Find and RefreshBehaviour pass over an object marked this way for the rest of the frame; with
  // a delay it goes on working until due.
  if (delay <= 0) target->destroying_ = true;
}

void World::RunDestroys() {
  if (destroys_.empty()) return;
  std::vector<PendingDestroy> due;
  std::vector<PendingDestroy> later;
  for (const PendingDestroy& d : destroys_) {
    (d.due <= Time::time() + 1e-9 ? due : later).push_back(d);
  }
  // Put back before anything is destroyed, so an OnDestroy that calls Destroy adds to the kept
  // list safely. Its target is handled by the next RunDestroys.
  destroys_ = std::move(later);
  for (const PendingDestroy& d : due) {
    // Empty when the target already went in this same pass, for example as the child of an object
    // destroyed before it.
    if (Object* o = Object::Resolve(d.target)) {
      o->destroyQueued_ = false;
      DestroyNow(*o);
    }
  }
}

void World::DestroyNow(Object& target) {
  if (target.IsGameObject()) {
    DestroyObjectNow(static_cast<GameObject&>(target));
  } else if (target.IsComponent()) {
    DestroyComponentNow(static_cast<Component&>(target));
  }
}

// The order matters: OnDisable and OnDestroy run on a whole component, its routines and delayed
// calls are dropped, and its list entries are gone before the erase at the end deletes it.
void World::DestroyComponentNow(Component& c) {
  GameObject& g = c.gameObject();
  if (c.IsBehaviour()) {
    auto* b = static_cast<Behaviour*>(&c);
    b->destroying_ = true;
    if (b->effective_) {
      b->effective_ = false;
      NoteRunnable(*b);
      Guarded("OnDisable", *b, [&] { b->OnDisable(); });
    }
    StopRoutinesOf(*b);
    CancelInvokes(*b, nullptr);
    // A component that never had Awake gets no OnDestroy either, so the two always pair up.
    if (b->awoken_) Guarded("OnDestroy", *b, [&] { b->OnDestroy(); });
    UnregisterBehaviour(*b);
  }
  auto it = std::find_if(g.components_.begin(), g.components_.end(),
                         [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  if (it != g.components_.end()) g.components_.erase(it);
}

void World::DestroyObjectNow(GameObject& root) {
  // Children first, deepest last-added first, so a parent's OnDestroy sees its children gone.
  std::vector<GameObject*> tree{&root};
  // Parents are listed before children: P with children A and B, and C under A, gives P, A, B, C.
  // OnDisable runs in that order and OnDestroy in reverse: C, B, A, P. The whole tree is marked
  // before the first callback.
  for (std::size_t i = 0; i < tree.size(); ++i) {
    tree[i]->destroying_ = true;
    for (Transform* c : tree[i]->transform().children()) tree.push_back(&c->gameObject());
  }
  for (GameObject* g : tree) {
    for (const auto& c : g->components_) {
      if (!c->IsBehaviour()) continue;
      auto* b = static_cast<Behaviour*>(c.get());
      if (b->effective_) {
        b->effective_ = false;
        NoteRunnable(*b);
        Guarded("OnDisable", *b, [&] { b->OnDisable(); });
      }
    }
  }
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* g = *it;
    for (const auto& c : g->components_) {
      if (c->IsBehaviour()) {
        auto* b = static_cast<Behaviour*>(c.get());
        b->destroying_ = true;
        StopRoutinesOf(*b);
        CancelInvokes(*b, nullptr);
        if (b->awoken_) Guarded("OnDestroy", *b, [&] { b->OnDestroy(); });
        UnregisterBehaviour(*b);
      }
    }
  }
  // Handles read empty before any destructor runs.
  for (GameObject* g : tree) {
    for (const auto& c : g->components_) c->ReleaseHandle();
    g->transform().ReleaseHandle();
    g->ReleaseHandle();
  }
  Transform& t = root.transform();
  // Must come before parent_ is cleared, since Siblings() uses it to pick the list.
  std::erase(t.Siblings(), &t);
  t.parent_ = nullptr;
  t.Changed();
  ++hierarchyVersion_;
  // Each object leaves an empty slot in its scene (closed up at the end of a frame), and is
  // deleted parent first, as the tree was listed.
  for (GameObject* g : tree) {
    // Emptied before the object is deleted, as its children are deleted in their own turns of this
    // loop.
    g->transform().children_.clear();
    std::unique_ptr<GameObject> dying = g->scene().Release(*g);
  }
}

void Destroy(Object* target, float delay) {
  World::Current().Destroy(target, delay);
}
void DontDestroyOnLoad(GameObject& object) {
  World::Current().DontDestroyOnLoad(object);
}

// ---- routines and delayed calls ----

RoutineId World::StartRoutine(Behaviour& owner, Routine routine) {
  // Release hands over the coroutine, so from here on each path must either store the handle or
  // destroy it.
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!owner.gameObject().activeInHierarchy() || owner.IsDestroying()) {
    Log::Warning("a routine cannot start on the inactive object '{}'", owner.gameObject().name);
    h.destroy();
    return {};
  }
  const RoutineId id{nextRoutine_++};
  routines_.push_back(RoutineEntry{id, owner.id(), h});
  // Runs the routine at once up to its first wait, inside the caller's call. One that finishes
  // there yields an empty id.
  ResumeOne(routines_.size() - 1);
  return IsRunning(id) ? id : RoutineId{};
}

void World::ResumeOne(std::size_t index) {
  const RoutineId id = routines_[index].id;
  Routine::Handle h = routines_[index].handle;
  // A routine may start another while it runs, so the outer id is put back afterwards. StopRoutine
  // compares against this to avoid destroying the coroutine that is calling it.
  const std::uint64_t outer = runningRoutine_;
  runningRoutine_ = id.value;
  // Cleared so the wait that has just ended is not taken for a new one.
  h.promise().wait = WaitSpec{};
  h.resume();
  runningRoutine_ = outer;
  // The vector may have grown while the routine ran; find the entry again.
  auto it = std::find_if(routines_.begin(), routines_.end(),
                         [&](const RoutineEntry& e) { return e.id == id; });
  if (it == routines_.end()) return;
  if (h.promise().error) {
    try {
      std::rethrow_exception(h.promise().error);
    } catch (const std::exception& e) {
      Log::Error("a routine threw: {}", e.what());
    } catch (...) {
      Log::Error("a routine threw");
    }
    it->dead = true;
  }
  if (h.done()) it->dead = true;
  // True for a routine that finished, threw or stopped itself. It is no longer executing here, so
  // its coroutine can be destroyed.
  if (it->dead) {
    it->handle.destroy();
    it->handle = {};
  }
}

void World::ResumeRoutines(bool endOfFrame) {
  const std::uint64_t frame = Time::frameCount();
  // Routines started during this pass have already run their first part in StartRoutine, so they
  // are left for a later pass.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
    RoutineEntry& e = routines_[i];
    if (e.dead || !e.handle) continue;
    // This and `e` may dangle once ResumeOne lets the list grow, so neither is used after that
    // call.
    const WaitSpec& w = e.handle.promise().wait;
    bool ready = false;
    if (endOfFrame) {
      ready = w.kind == WaitSpec::Kind::EndOfFrame;
    } else if (frame > w.frame) {
      switch (w.kind) {
        case WaitSpec::Kind::GameSeconds:
          // With timeScale at 0 this wait stands still, while the real-time one below goes on.
          ready = Time::time() >= w.until - 1e-9;
          break;
        case WaitSpec::Kind::RealSeconds:
          ready = Time::realtimeSinceStartup() >= w.until - 1e-9;
          break;
        case WaitSpec::Kind::None:
        case WaitSpec::Kind::NextFrame:
          ready = true;
          break;
        case WaitSpec::Kind::Until:
          ready = !w.predicate || w.predicate();
          break;
        case WaitSpec::Kind::Routine:
          // A routine that was stopped counts as ended, so the one waiting for it is not stuck. If
          // the awaited one is later in the list and ends in this pass, the waiting one goes on
          // next frame.
          ready = !IsRunning(w.routine);
          break;
        case WaitSpec::Kind::EndOfFrame:
          break;
      }
    }
    if (ready) ResumeOne(i);
  }
  // Entries are removed only with no routine executing, because a ResumeRoutines further up the
  // stack would still be counting through the list by index.
  if (runningRoutine_ == 0) {
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.dead; });
  }
}

void World::StopRoutine(RoutineId id) {
  for (RoutineEntry& e : routines_) {
    if (e.id == id && !e.dead) {
      // The entry stays until ResumeRoutines sweeps it, so loops over the list, such as
      // StopRoutinesOf, are not disturbed.
      e.dead = true;
      // A routine that stops itself is destroyed once it has suspended.
      if (e.id.value != runningRoutine_ && e.handle) {
        e.handle.destroy();
        e.handle = {};
      }
    }
  }
}

void World::StopRoutinesOf(const Behaviour& owner) {
  for (RoutineEntry& e : routines_) {
    if (e.owner == owner.id() && !e.dead) StopRoutine(e.id);
  }
}

bool World::IsRunning(RoutineId id) const {
  if (!id) return false;
  for (const RoutineEntry& e : routines_) {
    if (e.id == id) return !e.dead;
  }
  return false;
}

std::size_t World::runningRoutineCount() const {
  return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                [](const RoutineEntry& e) { return !e.dead; }));
}

void World::AddInvoke(Behaviour& owner, const MethodKey& key, std::function<void()> call,
                      float seconds, float repeat) {
  // The frame is noted so that even a delay of 0 waits: a call added in frame 10 runs in frame 11
  // at the earliest. Negative delays count as 0.
  invokes_.push_back(InvokeEntry{owner.id(), key, std::move(call),
                                 Time::time() + std::max(0.f, seconds), repeat,
                                 Time::frameCount()});
}

void World::CancelInvokes(const Behaviour& owner, const MethodKey* key) {
  for (InvokeEntry& e : invokes_) {
    // Only marked, not erased, since a delayed call may cancel others while RunInvokes is going
    // through the list.
    if (e.owner == owner.id() && (!key || e.key == *key)) e.dead = true;
  }
}

bool World::HasInvoke(const Behaviour& owner, const MethodKey* key) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
    return !e.dead && e.owner == owner.id() && (!key || e.key == *key);
  });
}

void World::RunInvokes() {
  const double now = Time::time();
  const std::uint64_t frame = Time::frameCount();
  const std::size_t n = invokes_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (invokes_[i].dead || invokes_[i].frame >= frame || invokes_[i].due > now + 1e-9) continue;
    auto* owner = static_cast<Behaviour*>(Object::Resolve(invokes_[i].owner));
    if (!owner) {
      invokes_[i].dead = true;
      continue;
    }
    // A copy, because the call may add another and make the list move its entries, including the
    // function being run.
    std::function<void()> call = invokes_[i].call;
    if (invokes_[i].repeat > 0) {
      // Counted from when the call was due, not from now, so lateness does not add up: due at 1.0
      // and run at 1.02 with a repeat of 0.5, it is next due at 1.5. After a long frame, missed
      // repeats are made up one per frame.
      invokes_[i].due += invokes_[i].repeat;
    } else {
      // Marked before the call, so HasInvoke no longer reports it from within, and the call may
      // schedule itself afresh.
      invokes_[i].dead = true;
    }
    Guarded("a delayed call", *owner, call);
  }
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.dead; });
}

// ---- application events ----

void World::SetApplicationPause(bool paused) {
  paused_ = paused;
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnApplicationPause(paused);
  // A copy, since a callback may add components, and outside a walk these go straight into the
  // list. Null entries are holes not yet closed up.
  const std::vector<Behaviour*> bs = lists_[kAllBehaviours].items;
  for (Behaviour* b : bs) {
    if (b && b->effective_)
      Guarded("OnApplicationPause", *b, [&] { b->OnApplicationPause(paused); });
  }
}

void World::SetApplicationFocus(bool focused) {
  const std::vector<Behaviour*> bs = lists_[kAllBehaviours].items;
  for (Behaviour* b : bs) {
    if (b && b->effective_)
      Guarded("OnApplicationFocus", *b, [&] { b->OnApplicationFocus(focused); });
  }
}

void World::Quit() {
  if (quitRequested_) return;
  // Set before the callbacks, so an OnApplicationQuit that calls Quit again returns at once.
  // Nothing is destroyed here; that is left to the world's destructor.
  quitRequested_ = true;
  const std::vector<Behaviour*> bs = lists_[kAllBehaviours].items;
  for (Behaviour* b : bs) {
    if (b && b->effective_) Guarded("OnApplicationQuit", *b, [&] { b->OnApplicationQuit(); });
  }
}

}  // namespace engine
