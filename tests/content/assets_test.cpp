// The shipped documents as files: they parse, and everything they name — component types,
// their fields, prefabs, the components a prefab instance overrides — exists. The object
// builder skips what it does not know (an unknown field is not even logged), so a misspelt
// name in a file would quietly leave a default in the game; these tests are where it shows.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/resources.h"
#include "engine/render/mesh_renderer.h"
#include "game/characters/character_arrow_controller.h"
#include "game/data/emoji_data.h"
#include "game/data/level_character_emoji_target.h"
#include "tests/content/content_fixture.h"

namespace content::testing {
namespace {

// The runtime's demo scene: its components belong to the app, which this test does not link.
const std::set<std::string> kAppDocuments = {"scenes/Demo.json"};

// The checks compare the names used in the JSON documents with those the code declares.
// DeclaredFields creates a component of a given type, has it written out as JSON and keeps the
// keys, with this context standing in for object ids because the values are thrown away.
// CheckFields holds a component entry or a prefab override against those keys, while FieldNames
// reads a field list directly for types that are not looked up by name. The last two tests go
// further and instantiate the prefabs in a scene of their own.
struct NoIds final : engine::WriteContext {
  std::string LocalId(const engine::GameObject&) const override { return {}; }
};

// Reads the names from the static field list of T, so no object of the type has to be made.
template <class T>
std::set<std::string> FieldNames() {
  std::set<std::string> names;
  for (const auto& e : engine::FieldSet<T>::Get().entries()) names.insert(e.name);
  return names;
}

// The authored field names of a registered type, as its field list declares them.
class DeclaredFields {
 public:
  // Returns null if the type is not registered or cannot be created, which callers report as an
  // unknown type. Otherwise the pointer stays valid as long as this object lives, because map
  // entries do not move when others are added and none is removed.
  const std::set<std::string>* Of(const std::string& typeName) {
    if (auto it = cache_.find(typeName); it != cache_.end()) return &it->second;
    const engine::ComponentType* type = engine::ComponentRegistry::Find(typeName);
    if (!type || !type->create) return nullptr;
    std::unique_ptr<engine::Component> made = type->create();
    std::set<std::string> names;
    // This relies on write giving a key for every field, also for those still at their default. A
    // field left out here would be reported as unknown wherever a document uses it.
    const Json written = type->write(*made, NoIds{});
    for (const auto& [key, value] : written.items()) names.insert(key);
    return &cache_.emplace(typeName, std::move(names)).first->second;
  }

 private:
  std::map<std::string, std::set<std::string>> cache_;
};

// Fields whose values are records with field lists of their own.
const std::map<std::string, std::set<std::string>>& RecordFields() {
  // The key is the name of the field, not of the component type, so a field with this name is
  // checked against the same record in whichever component it appears.
  static const std::map<std::string, std::set<std::string>> records = {
      {"levelCharacterEmojiTarget", FieldNames<game::LevelCharacterEmojiTarget>()},
  };
  return records;
}

// Reports each unknown field and goes on, so one run lists all the misspellings in an entry. An
// unregistered type ends only this call, and the caller continues with its next component.
void CheckFields(const std::string& where, const std::string& typeName, const Json& fields,
                 DeclaredFields& declared) {
  const std::set<std::string>* names = declared.Of(typeName);
  ASSERT_NE(names, nullptr) << where << ": component type '" << typeName << "' is not registered";
  // A component without a "fields" member arrives as null and has nothing to compare.
  if (!fields.is_object()) return;
  for (const auto& [key, value] : fields.items()) {
    EXPECT_TRUE(names->count(key)) << where << ": " << typeName << " has no field '" << key << "'";
    auto record = RecordFields().find(key);
    // Only listed fields that hold an array are opened up. For other fields the check ends with
    // the name.
    if (record == RecordFields().end() || !value.is_array()) continue;
    for (const Json& entry : value) {
      for (const auto& [inner, ignored] : entry.items()) {
        EXPECT_TRUE(record->second.count(inner))
            << where << ": " << key << " has no field '" << inner << "'";
      }
    }
  }
}

class AssetFiles : public ContentTest {};

// Looks for files by path, so a document that was moved or renamed fails here by name.
TEST_F(AssetFiles, EveryShippedDocumentParsesAndTheContentIsThere) {
  const std::vector<Document> docs = LoadDocuments();
  std::set<std::string> paths;
  for (const Document& d : docs) paths.insert(d.path);
  for (const char* expected : {"resources/EmojiData.json", "resources/GameData.json",
                               "resources/Prefabs/Arrow.json", "resources/Prefabs/Bow.json",
                               "resources/Prefabs/Plane.json", "resources/Prefabs/ThrowCake.json",
                               "clips/Walking.json", "clips/Idle.json", "clips/shoot.json"}) {
    EXPECT_TRUE(paths.count(expected)) << expected << " is missing";
  }
  for (const char* type :
       {"char_man_1", "char_man_2", "char_man_3", "char_man_4", "char_man_5", "char_woman_1",
        "char_woman_2", "char_woman_3", "char_woman_4", "char_woman_5"}) {
    EXPECT_TRUE(paths.count(std::string("resources/Characters/") + type + ".json")) << type;
  }
}

// Visits every object in the documents and checks its transform, its components and, for a prefab
// instance, the prefab and its overrides.
TEST_F(AssetFiles, EveryComponentFieldAndPrefabTheDocumentsNameExists) {
  DeclaredFields declared;
  const std::set<std::string> transformFields = FieldNames<engine::Transform>();
  int objects = 0;
  for (const Document& doc : LoadDocuments()) {
    if (kAppDocuments.count(doc.path)) continue;
    // An ASSERT inside this lambda leaves only the lambda. The rest of that object is skipped and
    // the walk goes on to the next.
    ForEachObject(doc.json, [&](const Json& entry) {
      ++objects;
      const std::string where =
          doc.path + " '" + entry.value("name", entry.value("prefab", "?")) + "'";
      if (auto t = entry.find("transform"); t != entry.end()) {
        // An entry without a type is a plain Transform. The "type" member chooses the class and is
        // not a field, so the loop below passes over it.
        const std::string transformType = t->value("type", "Transform");
        const std::set<std::string>* names = declared.Of(transformType);
        ASSERT_NE(names, nullptr) << where << ": unknown transform type " << transformType;
        for (const auto& [key, value] : t->items()) {
          if (key != "type") {
            EXPECT_TRUE(names->count(key)) << where << ": transform has no '" << key << "'";
          }
        }
      }
      if (auto comps = entry.find("components"); comps != entry.end()) {
        // A component with no type gets an empty name, which is not registered, so CheckFields
        // reports it along with the place.
        for (const Json& c : *comps)
          CheckFields(where, c.value("type", ""), c.value("fields", Json()), declared);
      }
      if (auto prefab = entry.find("prefab"); prefab != entry.end()) {
        const engine::Prefab loaded = engine::Resources::LoadPrefab(prefab->get<std::string>());
        ASSERT_TRUE(loaded) << where << ": prefab " << *prefab << " does not exist";
        // An override only reaches a component on the prefab's root; anything else would
        // silently change nothing.
        const Json& root =
            loaded.document->contains("root") ? (*loaded.document)["root"] : *loaded.document;
        std::set<std::string> rootTypes;
        for (const Json& c : root.value("components", Json::array()))
          rootTypes.insert(c.value("type", ""));
        // Instances without overrides yield an empty array, so the loop does nothing for them.
        for (const Json& o : entry.value("overrides", Json::array())) {
          const std::string type = o.value("type", "");
          EXPECT_TRUE(rootTypes.count(type))
              << where << ": overrides " << type << ", which its root lacks";
          CheckFields(where, type, o.value("fields", Json()), declared);
        }
      }
    });
  }
  // If the loader returned no documents, every check above would pass without looking at anything.
  // This floor makes that a failure.
  EXPECT_GT(objects, 1000) << "the walk over the documents found almost nothing";
}

// The emoji asset is not built from components, so its names are compared with two field lists:
// one for the top level and one for each record in emojiAnimationData.
TEST_F(AssetFiles, TheEmojiAssetNamesOnlyDeclaredFields) {
  const auto docs = LoadDocuments("resources");
  auto it = std::find_if(docs.begin(), docs.end(),
                         [](const Document& d) { return d.path == "resources/EmojiData.json"; });
  ASSERT_NE(it, docs.end());
  const std::set<std::string> top = FieldNames<game::EmojiData>();
  const std::set<std::string> record = FieldNames<game::EmojiAnimationData>();
  for (const auto& [key, value] : it->json.items()) EXPECT_TRUE(top.count(key)) << key;
  for (const Json& r : it->json.at("emojiAnimationData")) {
    for (const auto& [key, value] : r.items())
      EXPECT_TRUE(record.count(key)) << r.dump() << ": " << key;
  }
}

// Each prefab on its own, as the game instantiates it at run time (arrows, emotion copies,
// thrown cakes): nothing it names may be missing or malformed.
TEST_F(AssetFiles, EveryPrefabInstantiatesWithoutAComplaint) {
  // Instantiate is not told where to put the object, so the test first makes a scene of its own
  // the active one.
  engine::Scene& scene = tw_.world().CreateScene("Prefabs");
  tw_.world().ActivateScene(scene);
  tw_.world().SetActiveScene(scene);
  int made = 0;
  for (const char* folder : {"resources/Characters", "resources/Prefabs"}) {
    for (const Document& doc : LoadDocuments(folder)) {
      // Turns a file path into the name LoadPrefab takes: resources/Prefabs/Arrow.json becomes
      // Prefabs/Arrow.
      std::string name = doc.path.substr(std::string("resources/").size());
      name = name.substr(0, name.size() - std::string(".json").size());
      // Cleared for each prefab, so a problem found below belongs to this one and not to an
      // earlier one.
      engine::Log::ClearRecent();
      engine::GameObject* object = engine::Instantiate(engine::Resources::LoadPrefab(name));
      ASSERT_NE(object, nullptr) << name;
      // Some complaints can only come once the components run, so the object lives for two frames
      // before the log is read.
      tw_.Frames(2);
      EXPECT_EQ(ProblemsLogged(), "") << name;
      engine::Destroy(object);
      tw_.Frames(1);
      ++made;
    }
  }
  // Guards against an empty or shortened folder listing: fewer than 35 prefabs in the two folders
  // fails the test.
  EXPECT_GE(made, 10 + 4 + 11 + 10);
}

// Besides comparing looks, this checks that each character prefab has its parts connected and that
// its accessories and effects start hidden.
TEST_F(AssetFiles, EveryCharacterTypeHasAPrefabOfItsOwnLook) {
  engine::Scene& scene = tw_.world().CreateScene("Line-up");
  tw_.world().ActivateScene(scene);
  tw_.world().SetActiveScene(scene);
  std::set<std::string> looks;
  // Goes through the enum by number, which needs the values to run from 0 without gaps and
  // char_woman_5 to be the last. The enum name is also the file name of the prefab.
  for (int t = 0; t <= static_cast<int>(game::CharacterType::char_woman_5); ++t) {
    const std::string type(game::ToString(static_cast<game::CharacterType>(t)));
    engine::GameObject* object =
        engine::Instantiate(engine::Resources::LoadPrefab("Characters/" + type));
    ASSERT_NE(object, nullptr) << type;
    auto* controller = object->GetComponent<game::CharacterArrowController>();
    ASSERT_NE(controller, nullptr) << type;
    EXPECT_EQ(controller->characterType, static_cast<game::CharacterType>(t));
    EXPECT_EQ(controller->ListEmotionObjects.size(), static_cast<std::size_t>(kEmojiCount)) << type;
    for (const auto& emotion : controller->ListEmotionObjects) EXPECT_TRUE(emotion) << type;
    using C = game::CharacterArrowController;
    // A list of pointers to members lets one loop check the same fourteen fields on each
    // character.
    for (auto part :
         {&C::clownObject, &C::objectWing, &C::objectCircle, &C::objectHorn, &C::objectMeat,
          &C::vfxVomitPuke, &C::vfxAngryFight, &C::vfxLove, &C::vfxSadRain, &C::vfxDevilRitual,
          &C::vfxCoolDance, &C::vfxScareFall, &C::vfxAngleLight, &C::vfxDevilFire}) {
      // The next line dereferences the part, so a missing one has to end the test here.
      ASSERT_TRUE(controller->*part) << type << ": an accessory or effect is not wired";
      EXPECT_FALSE((controller->*part)->activeSelf())
          << type << ": " << (controller->*part)->name << " shows";
    }
    EXPECT_TRUE(controller->vfxClownhHit && controller->clownThrowObject &&
                controller->animatorChar)
        << type;
    // What shows before any emoji: the body, its clothes, hair or hat.
    std::string look;
    // The look is a string of mesh names and colours, one group per renderer. Size and position
    // are not part of it, so two characters that differ only in those count as the same.
    for (const engine::MeshRenderer* m : object->GetComponentsInChildren<engine::MeshRenderer>()) {
      look += fmt::format("{} {} {} {};", engine::PrimitiveName(m->mesh), m->color.r, m->color.g,
                          m->color.b);
    }
    EXPECT_FALSE(look.empty()) << type;
    // Inserting into the set fails when an earlier character gave the same string.
    EXPECT_TRUE(looks.insert(look).second) << type << " looks like another character";
  }
}

}  // namespace
}  // namespace content::testing
