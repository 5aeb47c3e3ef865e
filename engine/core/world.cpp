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
  current_.emplace(*this);
  // A run starts with every check ready to report again.
  detail::ResetCheckReports();
  MainThread::Adopt();
  Time::s_ = Time::State{};
  lastClock_ = clock_->Now();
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
void World::Walk(F&& call) {
  ++walking_;
  const std::size_t n = behaviours_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->effective_) call(*b);
  }
  --walking_;
  if (walking_ == 0) CompactBehaviours();
}

void World::CompactBehaviours() {
  if (behavioursDirty_) {
    std::size_t w = 0;
    for (Behaviour* b : behaviours_) {
      if (b) {
        b->slot_ = static_cast<int>(w);
        behaviours_[w++] = b;
      }
    }
    behaviours_.resize(w);
    behavioursDirty_ = false;
  }
  for (Behaviour* b : pendingAdd_) {
    b->slot_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(b);
  }
  pendingAdd_.clear();
}

void World::Tick() {
  ARCHERY_CHECK(walking_ == 0,
                "World::Tick runs a whole frame: call it from outside the frame, "
                "never from a component's step")
  return;
  clock_->BeginFrame();
  const double now = clock_->Now();
  const double unscaled = std::max(0.0, now - lastClock_);
  lastClock_ = now;
  Time::State& t = Time::s_;
  ++t.frameCount;
  t.realtime = now;
  t.unscaledTime += unscaled;
  t.unscaledDeltaTime = static_cast<float>(unscaled);
  t.deltaTime = std::min(static_cast<float>(unscaled), t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  // 1. input
  MainThread::Drain();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Input();

  // 2. fixed steps
  fixedAccumulator_ += t.deltaTime;
  while (fixedAccumulator_ >= t.fixedDeltaTime - 1e-9) {
    fixedAccumulator_ -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    Walk([](Behaviour& b) { Guarded("FixedUpdate", b, [&] { b.FixedUpdate(); }); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(t.fixedDeltaTime);
    t.inFixedStep = false;
  }

  // 3. Start, Update
  std::vector<Ref<Behaviour>> starts;
  starts.swap(startQueue_);
  for (const Ref<Behaviour>& r : starts) {
    Behaviour* b = r.get();
    if (!b) continue;
    b->startQueued_ = false;
    if (b->started_) continue;
    if (!b->effective_) continue;  // queued again when it is next enabled
    b->started_ = true;
    Guarded("Start", *b, [&] { b->Start(); });
  }
  Walk([](Behaviour& b) { Guarded("Update", b, [&] { b.Update(); }); });
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate();

  // 4. delayed calls, routines
  RunInvokes();
  ResumeRoutines(false);

  // 5. tweens
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Tweens();

  // 6. LateUpdate
  Walk([](Behaviour& b) { Guarded("LateUpdate", b, [&] { b.LateUpdate(); }); });

  // 7. render, end of frame
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
  ResumeRoutines(true);

  // 8. destroys, held scene activation
  RunDestroys();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
}

void World::RunFor(double seconds) {
  const double end = clock_->Now() + seconds - 1e-9;
  while (clock_->Now() < end) Tick();
}

void World::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) Tick();
}

// ---- scenes and objects ----

Scene& World::CreateScene(std::string_view name) {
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
  const std::vector<Transform*> roots = scene.roots_;
  for (Transform* r : roots) RefreshTree(r->gameObject(), true);
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneActivated(scene);
  sceneActivated.Raise(scene);
}

void World::UnloadScene(Scene& scene) {
  ARCHERY_CHECK(&scene != persistent_,
                "the persistent scene cannot be unloaded; destroy its objects instead")
  return;
  ARCHERY_CHECK(walking_ == 0,
                "UnloadScene destroys objects at once: call it between walks "
                "(an end-of-frame step), not while a frame calls components")
  return;
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnSceneUnloading(scene);
  while (!scene.roots_.empty()) DestroyObjectNow(scene.roots_.back()->gameObject());
  if (active_ == &scene) active_ = nullptr;
  std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
  if (!active_) {
    for (auto& s : scenes_) {
      if (!s->persistent_) active_ = s.get();
    }
    if (!active_) active_ = persistent_;
  }
}

GameObject& World::CreateObject(std::string_view name, Scene* scene,
                                std::unique_ptr<Transform> transform, bool constructing) {
  Scene& s = scene ? *scene : (active_ ? *active_ : *persistent_);
  auto o = std::unique_ptr<GameObject>(new GameObject(*this, s, name, std::move(transform)));
  o->constructing_ = constructing;
  GameObject& ref = *o;
  s.objects_.push_back(std::move(o));
  s.roots_.push_back(&ref.transform());
  return ref;
}

void World::FinishConstruction(GameObject& root) {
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
  std::vector<GameObject*> tree{&root};
  for (std::size_t i = 0; i < tree.size(); ++i) {
    for (Transform* c : tree[i]->transform().children()) tree.push_back(&c->gameObject());
  }
  for (GameObject* g : tree) {
    auto it = std::find_if(from.objects_.begin(), from.objects_.end(),
                           [&](const std::unique_ptr<GameObject>& p) { return p.get() == g; });
    if (it == from.objects_.end()) continue;
    to.objects_.push_back(std::move(*it));
    from.objects_.erase(it);
    g->scene_ = &to;
  }
  if (!root.transform().parent()) {
    std::erase(from.roots_, &root.transform());
    to.roots_.push_back(&root.transform());
  }
  // Moving into an activated scene from one still loading brings the tree to life.
  if (to.activated_ && !from.activated_) RefreshTree(root, true);
}

void World::DontDestroyOnLoad(GameObject& object) {
  GameObject& root = object.transform().root().gameObject();
  MoveTree(root, *persistent_);
}

GameObject* World::Find(std::string_view name) const {
  for (Scene* s : scenes()) {
    for (const auto& o : s->objects()) {
      if (o->IsLive() && o->activeInHierarchy() && !o->IsDestroying() && o->name == name)
        return o.get();
    }
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (Scene* s : scenes()) {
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
  if (walking_ > 0) {
    pendingAdd_.push_back(&b);
  } else {
    b.slot_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(&b);
  }
}

void World::UnregisterBehaviour(Behaviour& b) {
  if (b.slot_ >= 0 && static_cast<std::size_t>(b.slot_) < behaviours_.size() &&
      behaviours_[static_cast<std::size_t>(b.slot_)] == &b) {
    behaviours_[static_cast<std::size_t>(b.slot_)] = nullptr;
    behavioursDirty_ = true;
  } else {
    std::erase(pendingAdd_, &b);
  }
  b.slot_ = -1;
  if (walking_ == 0) CompactBehaviours();
}

void World::RefreshBehaviour(Behaviour& b) {
  GameObject& g = b.gameObject();
  if (!g.IsLive() || g.IsDestroying()) return;
  if (g.activeInHierarchy() && !b.awoken_) {
    b.awoken_ = true;
    Guarded("Awake", b, [&] { b.Awake(); });
  }
  const bool effective = g.activeInHierarchy() && b.enabled_ && !b.IsDestroying();
  if (effective != b.effective_) {
    b.effective_ = effective;
    if (effective) {
      Guarded("OnEnable", b, [&] { b.OnEnable(); });
      if (!b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        startQueue_.emplace_back(&b);
      }
    } else {
      Guarded("OnDisable", b, [&] { b.OnDisable(); });
    }
  }
  if (!g.activeInHierarchy()) StopRoutinesOf(b);
}

void World::RefreshTree(GameObject& root, bool parentActive) {
  const bool active = parentActive && root.activeSelf_;
  root.activeInHierarchy_ = active;
  if (root.IsLive()) {
    // Copy: a callback may add components.
    std::vector<Behaviour*> bs;
    for (const auto& c : root.components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) bs.push_back(b);
    }
    for (Behaviour* b : bs) RefreshBehaviour(*b);
  }
  const std::vector<Transform*> children = root.transform().children();
  for (Transform* c : children) RefreshTree(c->gameObject(), active);
}

// ---- destruction ----

void World::Destroy(Object* target, float delay) {
  if (!target) return;
  ARCHERY_CHECK(dynamic_cast<Transform*>(target) == nullptr,
                "a Transform cannot be destroyed on its own; destroy its GameObject")
  return;
  const double due = Time::time() + std::max(0.f, delay);
  for (PendingDestroy& d : destroys_) {
    if (d.target == target->id()) {
      d.due = std::min(d.due, due);
      return;
    }
  }
  destroys_.push_back({target->id(), due});
  if (delay <= 0) target->destroying_ = true;
}

void World::RunDestroys() {
  if (destroys_.empty()) return;
  std::vector<PendingDestroy> due;
  std::vector<PendingDestroy> later;
  for (const PendingDestroy& d : destroys_) {
    (d.due <= Time::time() + 1e-9 ? due : later).push_back(d);
  }
  destroys_ = std::move(later);
  for (const PendingDestroy& d : due) {
    if (Object* o = Object::Resolve(d.target)) DestroyNow(*o);
  }
}

void World::DestroyNow(Object& target) {
  if (auto* g = dynamic_cast<GameObject*>(&target)) {
    DestroyObjectNow(*g);
  } else if (auto* c = dynamic_cast<Component*>(&target)) {
    DestroyComponentNow(*c);
  }
}

void World::DestroyComponentNow(Component& c) {
  GameObject& g = c.gameObject();
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    b->destroying_ = true;
    if (b->effective_) {
      b->effective_ = false;
      Guarded("OnDisable", *b, [&] { b->OnDisable(); });
    }
    StopRoutinesOf(*b);
    CancelInvokes(*b, nullptr);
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
  for (std::size_t i = 0; i < tree.size(); ++i) {
    tree[i]->destroying_ = true;
    for (Transform* c : tree[i]->transform().children()) tree.push_back(&c->gameObject());
  }
  for (GameObject* g : tree) {
    for (const auto& c : g->components_) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (b && b->effective_) {
        b->effective_ = false;
        Guarded("OnDisable", *b, [&] { b->OnDisable(); });
      }
    }
  }
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
    GameObject* g = *it;
    for (const auto& c : g->components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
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
  std::erase(t.Siblings(), &t);
  t.parent_ = nullptr;
  for (GameObject* g : tree) {
    g->transform().children_.clear();
    Scene& s = g->scene();
    auto pos = std::find_if(s.objects_.begin(), s.objects_.end(),
                            [&](const std::unique_ptr<GameObject>& p) { return p.get() == g; });
    if (pos != s.objects_.end()) s.objects_.erase(pos);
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
  Routine::Handle h = routine.Release();
  if (!h) return {};
  if (!owner.gameObject().activeInHierarchy() || owner.IsDestroying()) {
    Log::Warning("a routine cannot start on the inactive object '{}'", owner.gameObject().name);
    h.destroy();
    return {};
  }
  const RoutineId id{nextRoutine_++};
  routines_.push_back(RoutineEntry{id, owner.id(), h});
  ResumeOne(routines_.size() - 1);
  return IsRunning(id) ? id : RoutineId{};
}

void World::ResumeOne(std::size_t index) {
  const RoutineId id = routines_[index].id;
  Routine::Handle h = routines_[index].handle;
  const std::uint64_t outer = runningRoutine_;
  runningRoutine_ = id.value;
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
  if (it->dead) {
    it->handle.destroy();
    it->handle = {};
  }
}

void World::ResumeRoutines(bool endOfFrame) {
  const std::uint64_t frame = Time::frameCount();
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
    RoutineEntry& e = routines_[i];
    if (e.dead || !e.handle) continue;
    const WaitSpec& w = e.handle.promise().wait;
    bool ready = false;
    if (endOfFrame) {
      ready = w.kind == WaitSpec::Kind::EndOfFrame;
    } else if (frame > w.frame) {
      switch (w.kind) {
        case WaitSpec::Kind::GameSeconds:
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
          ready = !IsRunning(w.routine);
          break;
        case WaitSpec::Kind::EndOfFrame:
          break;
      }
    }
    if (ready) ResumeOne(i);
  }
  if (runningRoutine_ == 0) {
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.dead; });
  }
}

void World::StopRoutine(RoutineId id) {
  for (RoutineEntry& e : routines_) {
    if (e.id == id && !e.dead) {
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
  invokes_.push_back(InvokeEntry{owner.id(), key, std::move(call),
                                 Time::time() + std::max(0.f, seconds), repeat,
                                 Time::frameCount()});
}

void World::CancelInvokes(const Behaviour& owner, const MethodKey* key) {
  for (InvokeEntry& e : invokes_) {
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
    std::function<void()> call = invokes_[i].call;
    if (invokes_[i].repeat > 0) {
      invokes_[i].due += invokes_[i].repeat;
    } else {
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
  const std::vector<Behaviour*> bs = behaviours_;
  for (Behaviour* b : bs) {
    if (b && b->effective_)
      Guarded("OnApplicationPause", *b, [&] { b->OnApplicationPause(paused); });
  }
}

void World::SetApplicationFocus(bool focused) {
  const std::vector<Behaviour*> bs = behaviours_;
  for (Behaviour* b : bs) {
    if (b && b->effective_)
      Guarded("OnApplicationFocus", *b, [&] { b->OnApplicationFocus(focused); });
  }
}

void World::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  const std::vector<Behaviour*> bs = behaviours_;
  for (Behaviour* b : bs) {
    if (b && b->effective_) Guarded("OnApplicationQuit", *b, [&] { b->OnApplicationQuit(); });
  }
}

}  // namespace engine
