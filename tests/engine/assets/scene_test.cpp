/*
 * Builds levels and prefabs from JSON files, and copies live objects, to check that references
 * between objects end up pointing at the right ones. Objects in a file are linked by id, so a
 * reference may name an object that appears later, and links are in place before Awake runs.
 * Further tests follow objects through a change of scene, both at once and with activation held
 * back. The last ones feed in cycles, very deep nesting and control characters, and expect a
 * single clear log line while the rest carries on where it can.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/instantiate.h"
#include "engine/assets/scene_manager.h"
#include "tests/engine/assets/assets_fixture.h"

namespace engine {
namespace {

// A component whose fields point at other objects and components.
class Linker : public Behaviour {
 public:
  // The fields cover a plain value, references to an object, a transform and another component,
  // and a list of references. Each takes its own path when a file is read or an object is copied.
  int value = 0;
  Ref<GameObject> partner;
  Ref<Transform> anchor;
  Ref<Linker> other;
  std::vector<Ref<GameObject>> friends;
  bool awakeSawPartner = false;
  // Remembers whether the link was already usable when Awake ran, since looking afterwards could
  // not show the order.
  void Awake() override { awakeSawPartner = static_cast<bool>(partner); }
  static void Fields(FieldSet<Linker>& f) {
    f("value", &Linker::value)("partner", &Linker::partner)("anchor", &Linker::anchor)(
        "other", &Linker::other)("friends", &Linker::friends);
  }
};

// Counts how often the persistent object has been told about loads; its state must survive.
class Counter : public Behaviour {
 public:
  int count = 0;
  static void Fields(FieldSet<Counter>& f) { f("count", &Counter::count); }
};

class SceneTest : public testing::AssetsTest {
 protected:
  // The type names must be registered before a scene that uses them is loaded, otherwise their
  // components are skipped as unknown. In Level_1 Archer and Target point at each other, so one of
  // the two links always names an object further down the file.
  SceneTest() {
    ComponentRegistry::Register<Linker>("Linker");
    ComponentRegistry::Register<Counter>("Counter");
    Write("scenes/Level_1.json", R"({"objects": [
      {"id": "a", "name": "Archer", "tag": "Player", "layer": 3,
       "transform": {"localPosition": [1, 0, 2], "localRotation": [0, 90, 0]},
       "components": [{"type": "Linker", "fields": {"value": 1, "partner": {"ref": "b"},
                        "other": {"ref": "b"}, "anchor": {"ref": "c"},
                        "friends": [{"ref": "b"}, {"ref": "c"}, null]}}],
       "children": [{"id": "c", "name": "Hand", "transform": {"localPosition": [0, 1, 0]}}]},
      {"id": "b", "name": "Target", "active": true,
       "components": [{"type": "Linker", "fields": {"value": 2, "partner": {"ref": "a"},
                        "other": {"ref": "a"}}}]},
      {"id": "x", "name": "Ghost", "components": [{"type": "NoSuchType"}]}
    ]})");
    Write("scenes/Level_2.json", R"({"objects": [{"name": "Second"}]})");
  }
};

TEST_F(SceneTest, ASceneFileBuildsObjectsWithResolvedReferences) {
  Scene* scene = SceneManager::LoadScene("Level_1");
  ASSERT_NE(scene, nullptr);
  GameObject* archer = GameObject::Find("Archer");
  GameObject* target = GameObject::Find("Target");
  ASSERT_TRUE(archer && target);
  EXPECT_EQ(archer->tag, "Player");
  EXPECT_EQ(archer->layer, 3);
  // A turn of 90 degrees about the y axis takes forward from +z to +x.
  EXPECT_NEAR(archer->transform().forward().x, 1.f, 1e-5);
  auto* l = archer->GetComponent<Linker>();
  EXPECT_EQ(l->partner.get(), target);
  // The file gives the same id for partner and other. The type of the field decides whether it
  // becomes the object itself or that object's Linker.
  EXPECT_EQ(l->other.get(), target->GetComponent<Linker>());
  EXPECT_EQ(l->anchor.get(), &archer->transform().Find("Hand")->gameObject().transform());
  ASSERT_EQ(l->friends.size(), 3u);
  // A null in the list keeps its place as an empty reference, so later entries would not shift.
  EXPECT_FALSE(l->friends[2]);
  EXPECT_TRUE(l->awakeSawPartner) << "fields are set before Awake";
  EXPECT_NE(GameObject::Find("Ghost"), nullptr) << "an unknown component is skipped, not fatal";
}

TEST_F(SceneTest,
       HeldActivationWaitsAtNinetyPercentAndThenReplacesTheLevelWhilePersistentObjectsStay) {
  GameObject& keeper = GameObject::Create("Keeper");
  // Done before the first load, so Keeper has to last through two changes of level with its count
  // intact.
  DontDestroyOnLoad(keeper);
  keeper.AddComponent<Counter>()->count = 5;
  SceneManager::LoadScene("Level_1");
  // A Ref and not a plain pointer, because it can still be asked after the object is destroyed.
  Ref<GameObject> oldArcher(GameObject::Find("Archer"));
  ASSERT_TRUE(oldArcher);

  auto op = SceneManager::LoadSceneAsync("Level_2");
  ASSERT_NE(op, nullptr);
  // Set before any frame runs, so the load has no chance to activate first.
  op->allowSceneActivation = false;
  tw.Frames(10);
  EXPECT_FLOAT_EQ(op->progress(), AsyncOperation::kHeldProgress);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(oldArcher) << "the old level stays while activation is held";
  EXPECT_EQ(GameObject::Find("Second"), nullptr) << "the held scene is not live";

  op->allowSceneActivation = true;
  // Everything but the switch was finished while waiting, so one frame is enough.
  tw.Frames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_FALSE(oldArcher);
  EXPECT_NE(GameObject::Find("Second"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level_2");
  ASSERT_NE(GameObject::Find("Keeper"), nullptr);
  EXPECT_EQ(GameObject::Find("Keeper")->GetComponent<Counter>()->count, 5);
}

TEST_F(SceneTest, UnloadingASceneFullOfCrossReferencesLeavesEveryRefEmpty) {
  SceneManager::LoadScene("Level_1");
  auto* l = GameObject::Find("Archer")->GetComponent<Linker>();
  // Taken while the level is live. After the next load the plain pointer l must not be used, and
  // only these two can tell that their targets are gone.
  Ref<Linker> a(l), b(l->other);
  SceneManager::LoadScene("Level_2");
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  // Runs on after the old level has been torn down, so anything still reaching for its objects
  // would show up here.
  tw.Frames(2);
}

TEST_F(SceneTest, OnlyNamesOfSceneFilesAreScenes) {
  struct Case {
    const char* name;
    bool ok;
  };
  // A scene name is valid when a file of that name exists: Level_3 has the right form, but this
  // test never writes it. Folders and the extension are not part of the name, even where the path
  // would lead to a real scene.
  for (const Case& c :
       {Case{"Level_1", true}, Case{"Level_3", false}, Case{"../scenes/Level_1", false},
        Case{"/etc/passwd", false}, Case{"Level_1.json", false}, Case{"", false},
        Case{"scenes/Level_1", false}}) {
    EXPECT_EQ(SceneManager::IsValidSceneName(c.name), c.ok) << c.name;
  }
  EXPECT_EQ(SceneManager::LoadSceneAsync("../x"), nullptr);
}

TEST_F(SceneTest, InstantiateRemapsReferencesInsideTheCopyAndKeepsOutsideOnes) {
  GameObject& outside = GameObject::Create("Outside");
  GameObject& root = GameObject::Create("Root");
  GameObject& child = GameObject::Create("Child");
  child.transform().SetParent(&root.transform());
  child.transform().SetLocalPosition({0, 2, 0});
  auto* rootLink = root.AddComponent<Linker>();
  auto* childLink = child.AddComponent<Linker>();
  rootLink->value = 9;
  rootLink->partner = Ref(child);
  rootLink->other = Ref(childLink);
  // The anchor and the first friend lie outside the tree being copied, while partner, other and
  // the second friend lie inside it. The copy must keep the former and redirect the latter.
  rootLink->anchor = Ref(outside.transform());
  rootLink->friends = {Ref(outside), Ref(child)};
  childLink->partner = Ref(root);
  // Moved after the child was attached, so the child goes along to (5, 2, 0), and the copy is
  // expected at the same places.
  root.transform().SetPosition({5, 0, 0});

  GameObject* copy = Instantiate(root);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Root(Clone)");
  EXPECT_EQ(copy->transform().position(), Vector3(5, 0, 0));
  Transform* copyChild = copy->transform().Find("Child");
  ASSERT_NE(copyChild, nullptr);
  EXPECT_EQ(copyChild->position(), Vector3(5, 2, 0));
  auto* copyLink = copy->GetComponent<Linker>();
  EXPECT_EQ(copyLink->value, 9);
  EXPECT_EQ(copyLink->partner.get(), &copyChild->gameObject());
  EXPECT_EQ(copyLink->other.get(), copyChild->gameObject().GetComponent<Linker>());
  EXPECT_EQ(copyLink->anchor.get(), &outside.transform());
  EXPECT_EQ(copyLink->friends[0].get(), &outside);
  EXPECT_EQ(copyLink->friends[1].get(), &copyChild->gameObject());
  // The link from child to parent has to be redirected as well, although the root is copied before
  // its references can all be known.
  EXPECT_EQ(copyChild->gameObject().GetComponent<Linker>()->partner.get(), copy);
  EXPECT_TRUE(copyLink->awakeSawPartner);
  EXPECT_EQ(rootLink->partner.get(), &child) << "the original is untouched";
}

TEST_F(SceneTest, APrefabInstanceInASceneTakesItsOverrides) {
  // The ids r and h belong to the prefab. Each instance resolves them among its own objects, so
  // several Boys can stand in one scene without sharing a Head.
  Write("resources/Characters/Boy.json", R"({"root": {"id": "r", "name": "Boy",
      "components": [{"type": "Linker", "fields": {"value": 1, "partner": {"ref": "h"}}}],
      "children": [{"id": "h", "name": "Head"}]}})");
  Write("scenes/Level_3.json", R"({"objects": [
      {"id": "t", "name": "Target"},
      {"prefab": "Characters/Boy", "id": "boy", "name": "Boy A",
       "transform": {"localPosition": [3, 0, 0]},
       "overrides": [{"type": "Linker", "fields": {"value": 4, "other": {"ref": "boy2"}}}]},
      {"prefab": "Characters/Boy", "id": "boy2", "name": "Boy B"}]})");
  ASSERT_NE(SceneManager::LoadScene("Level_3"), nullptr);
  GameObject* a = GameObject::Find("Boy A");
  GameObject* b = GameObject::Find("Boy B");
  ASSERT_TRUE(a && b);
  auto* la = a->GetComponent<Linker>();
  EXPECT_EQ(la->value, 4);
  EXPECT_EQ(la->partner.get(), &a->transform().Find("Head")->gameObject());
  EXPECT_EQ(la->other.get(), b->GetComponent<Linker>());
  EXPECT_EQ(a->transform().position(), Vector3(3, 0, 0));
  // The second instance still has the prefab's own value, so the first one's override did not leak
  // into the shared prefab.
  EXPECT_EQ(b->GetComponent<Linker>()->value, 1);

  // Made from code, with no scene to supply ids, the prefab's inner link must still resolve.
  GameObject* spawned = Instantiate(Resources::LoadPrefab("Characters/Boy"));
  ASSERT_NE(spawned, nullptr);
  EXPECT_EQ(spawned->GetComponent<Linker>()->partner.get(),
            &spawned->transform().Find("Head")->gameObject());
}

// `levels` objects, each the only child of the one before; the innermost is called "Bottom".
std::string NestedChildren(int levels) {
  // Writes all openings, then the innermost object, then all closings, in loops and not by
  // recursion, so 100,000 levels are no strain on the stack here. For 3 levels that is two objects
  // called Level around Bottom.
  std::string text;
  for (int i = 1; i < levels; ++i) text += R"({"name": "Level", "children": [)";
  text += R"({"name": "Bottom"})";
  for (int i = 1; i < levels; ++i) text += "]}";
  return text;
}

int CountLogged(std::string_view needle) {
  int count = 0;
  for (const LogEntry& e : Log::Recent()) count += e.text.find(needle) != std::string::npos;
  return count;
}

// Prefabs that include themselves and objects nested without end cannot hang or crash a
// load: the culprit is named on one line and skipped, everything beside it loads.
TEST_F(SceneTest, APrefabCycleOrEndlessNestingIsSkippedWithOneLineAndTheRestLoads) {
  // The logged text is a fragment of the expected line, so the rest of the wording may change
  // freely.
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> prefabs;  // resource name, document
    const char* scenePrefab;                                   // instanced by the scene
    const char* logged;
  };
  // The two deep cases meet different limits. 100,000 levels are refused while the document is
  // read, so the prefab never exists; 100 levels get past that and are stopped at 64 while objects
  // are built. For the cycles the line spells out the whole chain, so the file to mend can be
  // found even when the loop runs through several prefabs.
  const std::vector<Case> cases = {
      {"a prefab that includes itself",
       {{"Loop",
         R"({"root": {"name": "Loop", "children": [{"prefab": "Loop", "name": "Again"}]}})"}},
       "Loop",
       "prefab 'Loop' includes itself (Loop > Loop)"},
      {"two prefabs that include each other",
       {{"Ping", R"({"root": {"name": "Ping", "children": [{"prefab": "Pong"}]}})"},
        {"Pong", R"({"root": {"name": "Pong", "children": [{"prefab": "Ping"}]}})"}},
       "Ping",
       "prefab 'Ping' includes itself (Ping > Pong > Ping)"},
      {"children 100,000 deep",
       {{"Deep", R"({"root": )" + NestedChildren(100000) + "}"}},
       "Deep",
       "resource 'Deep' is nested deeper than"},
      {"children deeper than objects may nest",
       {{"Tall", R"({"root": )" + NestedChildren(100) + "}"}},
       "Tall",
       "lies deeper than 64 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [name, document] : c.prefabs) Write("resources/" + name + ".json", document);
    // Beside comes after the bad instance in the file, so finding it shows that the loader went on
    // past the trouble.
    Write("scenes/Hostile.json", std::string(R"({"objects": [{"prefab": ")") + c.scenePrefab +
                                     R"(", "name": "Instance"}, {"name": "Beside"}]})");
    // The scene file is rewritten for each case and prefabs are kept once loaded, so both the
    // cache and the log start empty.
    Resources::ClearCache();
    Log::ClearRecent();
    ASSERT_NE(SceneManager::LoadScene("Hostile"), nullptr);
    EXPECT_NE(GameObject::Find("Beside"), nullptr) << "the rest of the scene loads";
    EXPECT_EQ(CountLogged(c.logged), 1);

    // Made from code the same prefab stops just as soon.
    Log::ClearRecent();
    Instantiate(Resources::LoadPrefab(c.scenePrefab));
    // At most one line, not exactly one, so a path that stays silent the second time passes too.
    EXPECT_LE(CountLogged(c.logged), 1);
  }
  EXPECT_EQ(GameObject::Find("Again"), nullptr) << "the inner instance of Loop is skipped";
}

TEST_F(SceneTest, ControlCharactersFromASceneFileAreEscapedInLogLines) {
  // The doubled backslashes leave the escapes for the JSON reader, which turns them into a real
  // line break, escape character and carriage return. Written out raw, the name could start a log
  // line of its own that looks like an error.
  Write("scenes/Forged.json",
        "{\"objects\": [{\"name\": \"Evil\\n[error] forged\\u001b[31m\", "
        "\"components\": [{\"type\": \"No\\rSuch\"}]}]}");
  Log::ClearRecent();
  ASSERT_NE(SceneManager::LoadScene("Forged"), nullptr);
  // Each control character becomes one question mark; the printable [31m after the escape
  // character stays.
  EXPECT_EQ(CountLogged("object 'Evil?[error] forged?[31m' names unknown component type 'No?Such'"),
            1);
  for (const LogEntry& e : Log::Recent()) {
    EXPECT_EQ(e.text.find_first_of("\n\r\x1b"), std::string::npos) << e.text;
  }
}

TEST_F(SceneTest, ASceneFileNestedWithoutEndIsRefusedWhole) {
  Write("scenes/Deep.json", R"({"objects": [)" + NestedChildren(100000) + "]}");
  Log::ClearRecent();
  // Here the nesting is in the scene's own document and not in a prefab it uses, so there is no
  // remainder to load and the result is null.
  EXPECT_EQ(SceneManager::LoadScene("Deep"), nullptr);
  EXPECT_EQ(CountLogged("scene 'Deep' is not a valid scene document: nested deeper than"), 1);
}

}  // namespace
}  // namespace engine
