#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

// Records every lifecycle call into a shared journal as "<name>.<Call>".
struct Journal {
  std::vector<std::string> lines;
  int Count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  int IndexOf(const std::string& line) const {
    auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
  }
};

class Recorder : public Behaviour {
 public:
  Recorder(Journal* j, std::string l) : journal(j), label(std::move(l)) {}
  Journal* journal;
  std::string label;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { journal->lines.push_back(label + "." + what); }
};

// Builds objects in a scene that is not yet activated, the way a scene file is loaded.
Recorder& AddRecorder(GameObject& g, Journal& j, const std::string& label) {
  return *g.AddComponent<Recorder>(&j, label);
}

TEST(Lifecycle, EveryAwakeRunsBeforeAnyStartAndStartPrecedesTheFirstUpdate) {
  Journal j;  // outlives the world, which records OnDestroy into it
  testing::TestWorld tw;
  World& w = tw.world();
  Scene& scene = w.CreateScene("Level");
  for (const char* name : {"a", "b", "c"}) {
    GameObject& g = w.CreateObject(name, &scene);
    AddRecorder(g, j, name);
  }
  GameObject& parent = w.CreateObject("p", &scene);
  GameObject& child = w.CreateObject("child", &scene);
  child.transform().SetParent(&parent.transform());
  AddRecorder(child, j, "child");
  EXPECT_TRUE(j.lines.empty()) << "nothing runs before the scene activates";

  w.ActivateScene(scene);
  tw.Frames(3);

  int lastAwake = -1, firstStart = 1 << 30;
  for (const char* name : {"a", "b", "c", "child"}) {
    const std::string n = name;
    EXPECT_EQ(j.Count(n + ".Awake"), 1);
    EXPECT_EQ(j.Count(n + ".Start"), 1);
    EXPECT_EQ(j.Count(n + ".Update"), 3);
    lastAwake = std::max(lastAwake, j.IndexOf(n + ".Awake"));
    firstStart = std::min(firstStart, j.IndexOf(n + ".Start"));
    EXPECT_LT(j.IndexOf(n + ".Start"), j.IndexOf(n + ".Update"));
    EXPECT_LT(j.IndexOf(n + ".Awake"), j.IndexOf(n + ".OnEnable"));
  }
  EXPECT_LT(lastAwake, firstStart);
}

TEST(Lifecycle, SwitchingAParentOffDisablesOnlyActiveChildrenAndOnAgainReenablesThem) {
  Journal j;  // outlives the world, which records OnDestroy into it
  testing::TestWorld tw;
  GameObject& parent = GameObject::Create("parent");
  GameObject& on = GameObject::Create("on");
  GameObject& off = GameObject::Create("off");
  on.transform().SetParent(&parent.transform());
  off.transform().SetParent(&parent.transform());
  off.SetActive(false);
  AddRecorder(on, j, "on");
  AddRecorder(off, j, "off");
  tw.Frames(1);
  j.lines.clear();

  parent.SetActive(false);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"on.OnDisable"}));
  EXPECT_FALSE(on.activeInHierarchy());
  EXPECT_TRUE(on.activeSelf());
  tw.Frames(1);
  EXPECT_EQ(j.Count("on.Update"), 0);

  j.lines.clear();
  parent.SetActive(true);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"on.OnEnable"}));
  EXPECT_EQ(j.Count("off.Awake"), 0) << "an object never active is never awoken";
  off.SetActive(true);
  EXPECT_EQ(j.Count("off.Awake"), 1);
  EXPECT_EQ(j.Count("off.OnEnable"), 1);
  tw.Frames(1);
  EXPECT_EQ(j.Count("off.Start"), 1);
  EXPECT_EQ(j.Count("on.Start"), 0) << "Start runs once per component";
}

TEST(Lifecycle, ADisabledComponentIsAwokenButNotStartedUntilEnabled) {
  Journal j;  // outlives the world, which records OnDestroy into it
  testing::TestWorld tw;
  Scene& scene = tw.world().CreateScene("s");
  GameObject& g = tw.world().CreateObject("g", &scene);
  Recorder& r = AddRecorder(g, j, "r");
  r.SetEnabled(false);
  tw.world().ActivateScene(scene);
  tw.Frames(2);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"r.Awake"}));
  r.SetEnabled(true);
  tw.Frames(1);
  EXPECT_EQ(j.Count("r.OnEnable"), 1);
  EXPECT_EQ(j.Count("r.Start"), 1);
  EXPECT_EQ(j.Count("r.Update"), 1);
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndRefsThenReadEmpty) {
  Journal j;  // outlives the world, which records OnDestroy into it
  testing::TestWorld tw;
  GameObject& g = GameObject::Create("doomed");
  GameObject& child = GameObject::Create("child");
  child.transform().SetParent(&g.transform());
  Recorder& r = AddRecorder(child, j, "child");
  Ref<GameObject> ref(g);
  Ref<Recorder> childRef(r);
  tw.Frames(1);

  Destroy(g);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  tw.Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(j.Count("child.OnDisable"), 1);
  EXPECT_EQ(j.Count("child.OnDestroy"), 1);
  EXPECT_EQ(GameObject::Find("doomed"), nullptr);
}

// Removal leaves the survivors where they were: the scene's list, name look-ups (the first
// made wins) and the order of Update calls all keep the order objects were made in.
TEST(Lifecycle, DestroyingManyObjectsKeepsTheRestInTheirOrder) {
  Journal j;  // outlives the world, which records OnDestroy into it
  testing::TestWorld tw;
  std::vector<GameObject*> made;
  for (int i = 0; i < 40; ++i) {
    GameObject& g = GameObject::Create(i % 2 == 0 ? "even" : "odd");
    g.tag = std::to_string(i);
    AddRecorder(g, j, g.tag);
    made.push_back(&g);
  }
  tw.Frames(1);
  // Most go in one frame, a few in the next, the first "even" among them.
  for (int i = 0; i < 40; ++i) {
    if (i % 5 != 3) Destroy(*made[static_cast<std::size_t>(i)], i < 30 ? 0.f : 0.02f);
  }
  tw.Frames(1);
  j.lines.clear();
  tw.Frames(2);
  std::vector<std::string> left;
  for (const auto& o : tw.world().activeScene()->objects()) left.push_back(o->tag);
  EXPECT_EQ(left, (std::vector<std::string>{"3", "8", "13", "18", "23", "28", "33", "38"}));
  EXPECT_EQ(tw.world().activeScene()->objectCount(), 8u);
  EXPECT_EQ(GameObject::Find("even"), made[8]) << "the earliest made of that name";
  EXPECT_EQ(j.Count("3.Update"), 2);
  EXPECT_LT(j.IndexOf("3.Update"), j.IndexOf("38.Update")) << "walk order is creation order";

  GameObject& late = GameObject::Create("odd");
  late.tag = "late";
  AddRecorder(late, j, "late");
  j.lines.clear();
  tw.Frames(2);
  EXPECT_EQ(GameObject::Find("odd"), made[3]);
  EXPECT_GT(j.IndexOf("late.Update"), j.IndexOf("38.Update")) << "a newcomer walks last";
}

// Behaviours without a step of their own drop out of that step's walk; the others keep
// getting it, in the order they joined, also when the silent ones go or new ones come.
TEST(Lifecycle, EachStepReachesExactlyTheBehavioursThatHaveIt) {
  std::vector<std::string> calls;
  struct UpdateOnly : Behaviour {
    std::vector<std::string>* calls = nullptr;
    std::string name;
    void Update() override { calls->push_back(name + ".Update"); }
  };
  struct LateAndFixed : Behaviour {
    std::vector<std::string>* calls = nullptr;
    std::string name;
    void FixedUpdate() override { calls->push_back(name + ".FixedUpdate"); }
    void LateUpdate() override { calls->push_back(name + ".LateUpdate"); }
  };
  struct Silent : Behaviour {
    int paused = 0;
    void OnApplicationPause(bool) override { ++paused; }
  };
  testing::TestWorld tw;
  auto update = [&](const char* name) {
    auto* b = GameObject::Create(name).AddComponent<UpdateOnly>();
    b->calls = &calls;
    b->name = name;
  };
  auto late = [&](const char* name) {
    auto* b = GameObject::Create(name).AddComponent<LateAndFixed>();
    b->calls = &calls;
    b->name = name;
  };
  update("a");
  Silent* silent = GameObject::Create("s").AddComponent<Silent>();
  late("b");
  update("c");
  tw.Frames(4);
  calls.clear();
  Destroy(silent->gameObject());
  tw.Frames(1);
  late("d");
  calls.clear();
  tw.Frames(2);
  std::vector<std::string> updates, lates, fixeds;
  for (const std::string& c : calls) {
    if (c.ends_with(".Update")) updates.push_back(c);
    if (c.ends_with(".LateUpdate")) lates.push_back(c);
    if (c.ends_with(".FixedUpdate")) fixeds.push_back(c);
  }
  EXPECT_EQ(updates, (std::vector<std::string>{"a.Update", "c.Update", "a.Update", "c.Update"}));
  EXPECT_EQ(lates, (std::vector<std::string>{"b.LateUpdate", "d.LateUpdate", "b.LateUpdate",
                                             "d.LateUpdate"}));
  ASSERT_FALSE(fixeds.empty());
  EXPECT_EQ(fixeds.front(), "b.FixedUpdate");

  Silent* other = GameObject::Create("t").AddComponent<Silent>();
  tw.Frames(3);
  tw.world().SetApplicationPause(true);
  EXPECT_EQ(other->paused, 1) << "a behaviour without steps still hears application events";
}

// A walk sees switches made by the calls before it: a behaviour switched off further on is
// skipped, one switched on further on is called the same frame, one switched on behind the
// walk waits for the next frame. Also across the walk's 64-behaviour words and with
// behaviours leaving the step (no Update of their own) in between.
TEST(Lifecycle, AnUpdateSeesTheSwitchesMadeEarlierInTheSameWalk) {
  struct Switcher : Behaviour {
    std::vector<int>* calls = nullptr;
    int index = 0;
    Behaviour* target = nullptr;
    bool targetOn = false;
    void Update() override {
      calls->push_back(index);
      if (target) target->SetEnabled(targetOn);
    }
  };
  struct Silent : Behaviour {};
  constexpr int kCount = 130;
  std::vector<int> calls;
  testing::TestWorld tw;
  std::vector<Switcher*> s;
  for (int i = 0; i < kCount; ++i) {
    GameObject& g = GameObject::Create("switcher");
    s.push_back(g.AddComponent<Switcher>());
    s.back()->calls = &calls;
    s.back()->index = i;
    if (i % 7 == 0) g.AddComponent<Silent>();
  }
  tw.Frames(1);
  s[5]->SetEnabled(false);
  s[120]->SetEnabled(false);
  auto order = [&](int by, int target, bool on) {
    s[static_cast<std::size_t>(by)]->target = s[static_cast<std::size_t>(target)];
    s[static_cast<std::size_t>(by)]->targetOn = on;
  };
  order(10, 11, false);    // the next one, in the same word
  order(63, 64, false);    // the first of the next word
  order(100, 120, true);   // further on
  order(127, 5, true);     // behind the walk
  order(129, 129, false);  // itself, the last one
  auto expected = [&](std::vector<int> skipped) {
    std::vector<int> out;
    for (int i = 0; i < kCount; ++i) {
      if (std::find(skipped.begin(), skipped.end(), i) == skipped.end()) out.push_back(i);
    }
    return out;
  };
  calls.clear();
  tw.Frames(1);
  EXPECT_EQ(calls, expected({5, 11, 64}));
  calls.clear();
  s[129]->SetEnabled(true);
  tw.Frames(1);
  EXPECT_EQ(calls, expected({11, 64}));
}

TEST(Lifecycle, DestroyWithDelayWaitsForGameTime) {
  testing::TestWorld tw;
  GameObject& g = GameObject::Create("later");
  Ref<GameObject> ref(g);
  Destroy(g, 0.5f);
  tw.Advance(0.4);
  EXPECT_TRUE(ref);
  tw.Advance(0.2);
  EXPECT_FALSE(ref);
}

TEST(Lifecycle, ObjectsCreatedDuringUpdateJoinTheNextFrame) {
  Journal j;  // outlives the world, which records OnDestroy into it
  testing::TestWorld tw;
  struct Spawner : Behaviour {
    Journal* journal;
    bool spawned = false;
    void Update() override {
      if (spawned) return;
      spawned = true;
      GameObject& g = GameObject::Create("spawned");
      g.AddComponent<Recorder>(journal, "spawned");
    }
  };
  GameObject::Create("spawner").AddComponent<Spawner>()->journal = &j;
  tw.Frames(1);
  EXPECT_EQ(j.Count("spawned.Awake"), 1);
  EXPECT_EQ(j.Count("spawned.Update"), 0);
  tw.Frames(1);
  EXPECT_EQ(j.Count("spawned.Start"), 1);
  EXPECT_EQ(j.Count("spawned.Update"), 1);
}

TEST(Lifecycle, PersistentObjectsSurviveUnloadingTheirFormerScene) {
  testing::TestWorld tw;
  World& w = tw.world();
  Scene& level = w.CreateScene("Level_1");
  w.ActivateScene(level);
  w.SetActiveScene(level);
  GameObject& keeper = GameObject::Create("keeper");
  GameObject& temp = GameObject::Create("temp");
  DontDestroyOnLoad(keeper);
  Ref<GameObject> keeperRef(keeper), tempRef(temp);
  w.UnloadScene(level);
  EXPECT_TRUE(keeperRef);
  EXPECT_FALSE(tempRef);
  EXPECT_TRUE(keeperRef->IsPersistent());
}

TEST(Lifecycle, ApplicationPauseAndFocusReachActiveBehaviours) {
  testing::TestWorld tw;
  struct Listener : Behaviour {
    std::vector<std::string> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
  };
  auto* on = GameObject::Create("on").AddComponent<Listener>();
  GameObject& offObject = GameObject::Create("off");
  auto* off = offObject.AddComponent<Listener>();
  offObject.SetActive(false);
  tw.world().SetApplicationPause(true);
  tw.world().SetApplicationFocus(false);
  tw.world().SetApplicationPause(false);
  EXPECT_EQ(on->seen, (std::vector<std::string>{"pause", "blur", "resume"}));
  EXPECT_TRUE(off->seen.empty());
}

}  // namespace
}  // namespace engine
