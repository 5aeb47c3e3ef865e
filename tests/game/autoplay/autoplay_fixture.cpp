/*
 * Builds a small world of asset files for the autoplay tests and runs the built-in player in it.
 * The free functions turn plain setup structs into JSON scene, emoji and arrow documents, whose
 * objects refer to one another by string id. The AppTest constructor copies the shipped assets to
 * a temporary directory, replaces part of them and points the engine there. A test then writes its
 * levels and calls Autoplay, which boots on first use, and reads the result through the event log,
 * the printed lines or the live characters. Assets directory, resource cache and layer names are
 * process-wide, so the destructor resets them.
 */
#include "tests/game/autoplay/autoplay_fixture.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/resources.h"
#include "engine/core/paths.h"
#include "engine/physics/layers.h"
#include "game/level/game_registration.h"
#include "game/level/level_flow.h"
#include "game/level/level_loader.h"

namespace game::testing {
namespace {

Json Vec(const Vector3& v) {
  return Json::array({v.x, v.y, v.z});
}

// Both overloads copy into a std::string, so the result can be joined to a prefix, as in "target_"
// + Name(t.emoji), and stored in Json.
std::string Name(game::CharacterType t) {
  return std::string(game::ToString(t));
}
std::string Name(game::EmojiName e) {
  return std::string(game::ToString(e));
}

// An output stream does not create missing directories, so the parent is made first. An existing
// file is replaced, which is how copied shipped files are overridden.
void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// A character as the level authors build one: a trigger-hit capsule on the "Character"
// layer, a navigation agent, the controller, its model (animator and event relay), one
// emotion effect per emoji and a template for the clown's throw.
std::vector<Json> CharacterEntries(const CharacterSetup& c) {
  // Every id here is derived from c.id, so ids must be unique within a level. An id "a" yields
  // "a_origin", "a_model", "a_emotions", "a_emotion_0", "a_cake" and, when roaming, "a_roam".
  const std::string id = c.id;
  Json emotions = Json::array();
  Json emotionRefs = Json::array();
  // Relies on the enumerators running from 0 without gaps up to Scare as the last one. The same
  // bound is used for the emoji records.
  for (int i = 0; i <= static_cast<int>(game::EmojiName::Scare); ++i) {
    const std::string emotion = fmt::format("{}_emotion_{}", id, i);
    emotions.push_back({{"id", emotion},
                        {"name", Name(static_cast<game::EmojiName>(i))},
                        {"active", false},
                        {"components", Json::array({{{"type", "ParticleBurst"}}})}});
    // Pushed in the same pass as the object itself, so position i in ListEmotionObjects is the
    // effect of the emoji with value i.
    emotionRefs.push_back({{"ref", emotion}});
  }
  // Roaming is decided by c.roam alone. A standing character has no "_roam" object, so its
  // roamPointTrans falls back to the origin marker and the reference still names an object that
  // exists. The groundLayer bit 8 has to match the layer given to the ground in LevelDocument.
  Json controller = {
      {"characterType", Name(c.type)},
      {"moveType", c.roam ? "MoveLoop" : "Idle"},
      {"moveSpeed", c.speed},
      {"standingTime", c.standingTime},
      {"animatorChar", {{"ref", id + "_model"}}},
      {"roamPointTrans", {{"ref", id + (c.roam ? "_roam" : "_origin")}}},
      {"originTrans", {{"ref", id + "_origin"}}},
      {"ListEmotionObjects", emotionRefs},
      {"clownThrowObject", {{"ref", id + "_cake"}}},
      {"groundLayer", engine::LayerMask::Bit(8)},
  };
  // The half turn about y makes the character face back down the field towards the bow. The
  // capsule is 1.8 high and centred at 0.9, so it spans 0 to 1.8 above the origin, which is
  // therefore at the feet.
  Json character = {
      {"id", id},
      {"name", id},
      {"tag", "Character"},
      {"layer", 9},
      {"transform", {{"localPosition", Vec(c.origin)}, {"localRotation", {0, 180, 0}}}},
      {"components",
       Json::array({{{"type", "CapsuleCollider"},
                     {"fields", {{"center", {0, 0.9, 0}}, {"radius", 0.35}, {"height", 1.8}}}},
                    {{"type", "NavMeshAgent"}, {"fields", {{"speed", c.speed}, {"radius", 0.35}}}},
                    {{"type", "CharacterArrowController"}, {"fields", controller}}})},
      {"children",
       Json::array(
           {{{"id", id + "_model"},
             {"name", "Model"},
             {"components", Json::array({{{"type", "Animator"}}, {{"type", "CharacterEvent"}}})}},
            {{"id", id + "_emotions"}, {"name", "Emotions"}, {"children", emotions}},
            {{"id", id + "_cake"}, {"name", "Cake"}, {"active", false}}})},
  };
  // The origin marker is a separate root object, not a child of the character, so it stays put
  // while the character walks.
  std::vector<Json> out = {{{"id", id + "_origin"},
                            {"name", id + "_Origin"},
                            {"transform", {{"localPosition", Vec(c.origin)}}}},
                           character};
  if (c.roam) {
    out.insert(out.begin(), Json{{"id", id + "_roam"},
                                 {"name", id + "_Roam"},
                                 {"transform", {{"localPosition", Vec(*c.roam)}}}});
  }
  return out;
}

// The test bow: the camera at the height the shipped levels use, tilted down a little, the
// nocking point below and right of the eye and the aim point raised far ahead, as the
// shipped bow has them, so a view straight at a character lands an arrow on it.
Json BowEntry() {
  // Eye height 2.3, the rope and aim offsets and the speed of 45 are the same numbers as
  // ShippedBow in aim_test.cpp, so change them together. Rope and aim are children of the camera
  // and turn with the view. The arrowPrefab path is relative to the resources directory, where the
  // AppTest constructor writes kArrow.
  return {
      {"id", "cam"},
      {"name", "BowCamera"},
      {"tag", "MainCamera"},
      {"transform", {{"localPosition", {0, 2.3, 0}}, {"localRotation", {9, 0, 0}}}},
      {"components",
       Json::array(
           {{{"type", "Camera"},
             {"fields", {{"fieldOfView", 60}, {"nearClipPlane", 0.05}, {"farClipPlane", 250}}}},
            {{"type", "Bow"},
             {"fields",
              {{"_camera", {{"ref", "cam"}}},
               {"startFieldOfView", 60},
               {"shootMaxFieldOfView", 70},
               {"RopeTransform", {{"ref", "rope"}}},
               {"directionTransform", {{"ref", "aim"}}},
               {"arrowPrefab", "AutoplayTest/Arrow"},
               {"ArrowSpeed", 45}}}}})},
      {"children",
       Json::array(
           {{{"id", "rope"},
             {"name", "Rope"},
             {"transform", {{"localPosition", {0.07, -0.25, 0.55}}}}},
            {{"id", "aim"}, {"name", "Aim"}, {"transform", {{"localPosition", {0, 1, 25}}}}}})},
  };
}

// The arrow template: a thin trigger box on a body that falls under gravity once shot.
constexpr const char* kArrow = R"({"root": {
  "id": "arrow", "name": "Arrow", "transform": {"localScale": [70, 70, 70]},
  "components": [
    {"type": "Rigidbody", "fields": {"mass": 0.1, "useGravity": true, "isKinematic": true}},
    {"type": "BoxCollider", "fields": {"isTrigger": true, "center": [0, 0, 0.006],
                                       "size": [0.0031429, 0.0031429, 0.014286]}},
    {"type": "TrailRenderer"},
    {"type": "Arrow", "fields": {"rb": {"ref": "arrow"}, "boxCollider": {"ref": "arrow"},
      "skin": {"ref": "skin"}, "emojis": {"ref": "emojis"}, "vfxHit": {"ref": "vfx"},
      "trailRenderer": {"ref": "arrow"}, "arrowEmojis": [{"ref": "love"}]}},
    {"type": "ArrowTorque", "fields": {"rb": {"ref": "arrow"}, "VelocityMult": 0.02,
                                       "AngularVelocityMult": 0.004}}],
  "children": [
    {"id": "skin", "name": "Skin"},
    {"id": "emojis", "name": "Emojis", "children": [
      {"id": "love", "name": "Love",
       "components": [{"type": "ArrowEmoji", "fields": {"emojiName": "Love"}}]}]},
    {"id": "vfx", "name": "Hit", "components": [{"type": "ParticleBurst"}]}]}})";

// One record per emoji button, in button order; every emoji pairs, bystanders stand.
std::string EmojiDataDocument() {
  // Both tables are indexed by the EmojiName value and need an entry for each one up to Scare. The
  // empty strings hold the places of Clown and Hungry, which are replaced in the loop.
  static const char* kCouples[] = {"LoveCouple", "HappyDance",  "AngryFight",
                                   "SadRain",    "VomitPuke",   "",  // Clown: two roles, below
                                   "CoolDance",  "DevilRitual", "AngelFly",
                                   "",           "ScareFall"};
  static const char* kActions[] = {"LoveIdle",  "HappyIdle",  "AngryIdle",   "SadIdle",
                                   "VomitPuke", "ClownDance", "CoolShowoff", "DevilRise",
                                   "AngelIdle", "HungryIdle", "ScareIdle"};
  Json records = Json::array();
  for (int i = 0; i <= static_cast<int>(game::EmojiName::Scare); ++i) {
    const auto emoji = static_cast<game::EmojiName>(i);
    Json couples = Json::array({kCouples[i]});
    // Clown and Hungry pairs play two different clips, one for each role, so their list has two
    // names where the others have one.
    if (emoji == game::EmojiName::Clown) couples = Json::array({"ClownThrow", "ClownHit"});
    if (emoji == game::EmojiName::Hungry) couples = Json::array({"HungryFeed", "HungryOpenMouth"});
    records.push_back({{"emojiName", Name(emoji)},
                       {"emojiAction", kActions[i]},
                       {"emojiCouples", couples},
                       {"emojiOtherReaction", "HappyClap"},
                       {"emojiOtherName", "Happy"},
                       {"_distanceCenter", 0.4},
                       {"_otherDistance", 0},
                       {"isPlayingOtherVfxCouple", true}});
  }
  return Json{{"emojiAnimationData", records}}.dump(1);
}

}  // namespace

// Collects everything in one flat list of root objects: ground, walls, bow, characters with their
// markers, then the loader, which refers to the characters by id.
Json LevelDocument(const std::string& name, const LevelSetup& setup) {
  Json objects = Json::array();
  // The box is 1 thick and centred at -0.5, so its top lies at y = 0, where characters stand. With
  // the object at z = 10, the collider covers x -30 to 30 and z -20 to 40, while the walkable box
  // covers only x -15 to 15 and z -5 to 25. Origins and roam points belong inside the smaller
  // area.
  objects.push_back(
      {{"id", "ground"},
       {"name", "Ground"},
       {"tag", "Decore"},
       {"layer", 8},
       {"transform", {{"localPosition", {0, 0, 10}}}},
       {"components",
        Json::array({{{"type", "BoxCollider"},
                      {"fields", {{"center", {0, -0.5, 0}}, {"size", {60, 1, 60}}}}},
                     {{"type", "NavWalkable"},
                      {"fields", {{"center", {0, -0.5, 0}}, {"size", {30, 1, 30}}}}}})}});
  // The first of the pair is the box centre, the second its full size: centre y 1 with height 2
  // stands exactly on the ground. Walls carry no id because nothing refers to them.
  for (std::size_t i = 0; i < setup.walls.size(); ++i) {
    objects.push_back(
        {{"name", fmt::format("Wall{}", i)},
         {"tag", "Decore"},
         {"transform", {{"localPosition", Vec(setup.walls[i].first)}}},
         {"components", Json::array({{{"type", "BoxCollider"},
                                      {"fields", {{"size", Vec(setup.walls[i].second)}}}}})}});
  }
  objects.push_back(BowEntry());
  Json characters = Json::array();
  for (const CharacterSetup& c : setup.characters) {
    // One setup yields two or three entries, but only the one whose id is c.id is the character,
    // so that id alone goes to the loader. The entries are moved out of a temporary list that
    // lives until the loop ends.
    for (Json& entry : CharacterEntries(c)) objects.push_back(std::move(entry));
    characters.push_back({{"ref", c.id}});
  }
  Json emojis = Json::array();
  for (game::EmojiName e : setup.emojis) emojis.push_back(Name(e));
  Json targets = Json::array();
  for (const TargetSetup& t : setup.targets) {
    Json types = Json::array();
    for (game::CharacterType type : t.types) types.push_back(Name(type));
    targets.push_back({{"iconTarget", "target_" + Name(t.emoji)},
                       {"emojiName", Name(t.emoji)},
                       {"characterTypes", types}});
  }
  objects.push_back({{"id", "loader"},
                     {"name", "LevelLoader"},
                     {"components", Json::array({{{"type", "LevelLoader"},
                                                  {"fields",
                                                   {{"levelEmojisSetup", emojis},
                                                    {"levelCharacterEmojiTarget", targets},
                                                    {"characterControllers", characters}}}}})}});
  return {{"name", name}, {"objects", objects}};
}

AppTest::AppTest() {
  namespace fs = std::filesystem;
  // The shipped resources (settings assets, the shell template) and sounds, with levels,
  // emoji records and clips of the tests' own.
  shipped_ = engine::AssetsDir();
  // The temporary directory receives the whole tree first. The writes below must follow, or the
  // copy would overwrite them.
  fs::copy(shipped_, assets_.path(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  // Drops the shipped clips, so the clips directory holds just the three written next, with known
  // lengths and events.
  fs::remove_all(assets_.path() / "clips");
  WriteText(assets_.path() / "clips" / "Walking.json",
            R"({"name": "Walking", "length": 1, "loop": true, "events": []})");
  WriteText(assets_.path() / "clips" / "Idle.json",
            R"({"name": "Idle", "length": 2, "loop": true, "events": []})");
  // The clip name matches the first Clown role in the emoji records. Its event falls halfway
  // through the one-second clip.
  WriteText(assets_.path() / "clips" / "ClownThrow.json",
            R"({"name": "ClownThrow", "length": 1, "loop": false,
                "events": [{"time": 0.5, "function": "PlayClownThrowObjectMoveInParabola"}]})");
  Json levels = Json::array();
  for (const std::string& level : kTestLevels) levels.push_back(level);
  // The level list goes in twice: LevelConfig holds it as a string of JSON text,
  // ["Test_A","Test_B","Test_C"], and ListLevelConfigs as a real array. Both, and totalLevel, come
  // from kTestLevels and so stay in step.
  WriteText(assets_.path() / "resources" / "GameData.json", Json{{"inter_win", false},
                                                                 {"inter_home", false},
                                                                 {"delayShowWin", 1.0},
                                                                 {"BowSensitivity", 4},
                                                                 {"totalLevel", kTestLevels.size()},
                                                                 {"level_repeat_start", 1},
                                                                 {"LevelConfig", levels.dump()},
                                                                 {"ListLevelConfigs", levels}}
                                                                .dump(1));
  WriteText(assets_.path() / "resources" / "EmojiData.json", EmojiDataDocument());
  // The template's box is tiny because its root is scaled by 70: 0.0031429 becomes about 0.22
  // across and 0.014286 about 1 long.
  WriteText(assets_.path() / "resources" / "AutoplayTest" / "Arrow.json", kArrow);
  engine::SetAssetsDir(assets_.path());
  // Clearing after the switch keeps resources cached from the previous directory from being served
  // in place of the test files.
  engine::Resources::ClearCache();
  RegisterGameComponents();
}

AppTest::~AppTest() {
  // The shell goes first, while the assets directory, services and world it was started with are
  // still in place. The members are destroyed only after this body.
  boot_.reset();
  engine::Resources::ClearCache();
  engine::SetAssetsDir({});
  engine::LayerMask::ResetLayerNames();
}

void AppTest::WriteLevel(const std::string& name, const LevelSetup& setup) {
  WriteText(assets_.path() / "scenes" / (name + ".json"), LevelDocument(name, setup).dump(1));
}

// Each step needs the one before it, and a failed ASSERT returns at once, which is why the
// function is void. The null check must precede the dereference of boot_.
void AppTest::Boot() {
  ASSERT_TRUE(services_.StartSdks({}));
  boot_ = GameBoot::Start();
  ASSERT_NE(boot_, nullptr);
  ASSERT_TRUE(archery::WaitUntilSettled(tw_.world(), *boot_, 30));
}

// Boots only when no boot exists, so a test can write its levels beforehand and play several in
// one session. A level that fails to load is recorded as a test failure and gives a default
// result, since ASSERT cannot be used in a function that returns a value.
AutoplayResult AppTest::Autoplay(const std::string& name, double limitSeconds) {
  if (!boot_) Boot();
  if (!LevelFlow::Load(name)) {
    ADD_FAILURE() << "the level " << name << " does not load";
    return {};
  }
  AutoplayOptions options;
  options.timeLimitSeconds = limitSeconds;
  // Printed lines are appended for Said and Transcript, and those of earlier runs in the same test
  // are kept.
  options.print = [this](const std::string& line) { lines_.push_back(line); };
  return RunAutoplay(tw_.world(), options);
}

std::vector<sdk::EventLogEntry> AppTest::Events(std::string_view name) {
  std::vector<sdk::EventLogEntry> out;
  for (const auto& e : services_.events().Entries(sdk::kServiceFirebase, sdk::kKindEvent)) {
    if (e.name == name) out.push_back(e);
  }
  return out;
}

// The fragment must lie within a single printed line; text spanning two lines is not found.
bool AppTest::Said(std::string_view fragment) const {
  for (const std::string& line : lines_) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

std::string AppTest::Transcript() const {
  std::string out;
  for (const std::string& line : lines_) out += line + "\n";
  return out;
}

// Returns the first match, so give characters distinct types when a test needs a particular one.
// The result is null without a loader or a match, and the caller does not own it.
game::CharacterArrowController* AppTest::Character(game::CharacterType type) const {
  if (game::LevelLoader* level = game::LevelLoader::instance()) {
    for (const auto& c : level->characterControllers) {
      if (c && c->characterType == type) return c.get();
    }
  }
  return nullptr;
}

}  // namespace game::testing
