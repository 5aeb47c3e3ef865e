// The gameplay test world: a fresh assets folder with a game config asset (inter_win off, so
// the win screen follows the win delay), a preference store of its own, every component type
// registered, a flat walkable ground on the "Ground" layer, and builders for the characters
// and the level loader as a level scene holds them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/assets/fields.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/paths.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_walkable.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layers.h"
#include "engine/platform/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/particle_burst.h"
#include "game/bow/bow.h"
#include "game/characters/character_arrow_controller.h"
#include "game/characters/character_event.h"
#include "game/level/game_registration.h"
#include "game/level/level_loader.h"
#include "shell/data/user_data.h"
#include "tests/support/test_world.h"

namespace game::testing {

inline constexpr int kGroundLayer = 8;

class GameplayTest : public ::testing::Test {
 protected:
  GameplayTest() {
    engine::SetAssetsDir(assets_.path());
    engine::Resources::ClearCache();
    WriteGameData(R"({"totalLevel": 20, "level_repeat_start": 1, "inter_win": false,
        "delayShowWin": 1.5, "ListLevelConfigs": ["Level_1", "Level_2", "Level_3"]})");
    store_.Open(tw_.dataDir());
    storeScope_.Open(store_);
    RegisterGameComponents();
    AddStateClips();
  }
  ~GameplayTest() override {
    storeScope_.Close();
    engine::Resources::ClearCache();
    engine::SetAssetsDir({});
    engine::LayerMask::ResetLayerNames();
    UserData::UseLevelWrap(nullptr);
  }

  void Write(const std::string& relative, const std::string& text) {
    const auto path = assets_.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  void WriteGameData(const std::string& json) {
    Write("resources/GameData.json", json);
    engine::Resources::ClearCache();
  }

  // A flat walkable square, its top at y = 0.
  engine::GameObject& MakeGround(float halfSize = 15) {
    engine::GameObject& ground = engine::GameObject::Create("Ground");
    ground.layer = kGroundLayer;
    ground.transform().SetPosition({0, -0.5f, 0});
    const engine::Vector3 size(2 * halfSize, 1, 2 * halfSize);
    ground.AddComponent<engine::BoxCollider>()->size = size;
    ground.AddComponent<engine::NavWalkable>()->size = size;
    return ground;
  }

  // A record as the emoji asset holds one: the action of the same emoji, the given couple
  // states, bystanders that stand and clap with the Happy effect.
  static EmojiRecord Record(EmojiName name, std::vector<EmojiCouple> couples = {}) {
    EmojiRecord r = EmojiAnimationData::Blank();
    r->emojiName = name;
    r->emojiAction = static_cast<EmojiAction>(static_cast<int>(name));
    r->emojiCouples = std::move(couples);
    r->emojiOtherReaction = EmojiOtherReaction::HappyClap;
    r->emojiOtherName = EmojiName::Happy;
    r->_distanceCenter = 0.5f;
    return r;
  }

  // A character standing at `origin` (roaming to `roam` when given) with an animator on its
  // model child, one emotion effect per emoji and the couple effect objects.
  CharacterArrowController& MakeCharacter(const std::string& name, CharacterType type,
                                          engine::Vector3 origin,
                                          std::optional<engine::Vector3> roam = std::nullopt) {
    engine::GameObject& originPoint = engine::GameObject::Create(name + "_origin");
    originPoint.transform().SetPosition(origin);
    engine::GameObject& roamPoint = engine::GameObject::Create(name + "_roam");
    roamPoint.transform().SetPosition(roam.value_or(origin));

    engine::GameObject& root = engine::GameObject::Create(name);
    root.tag = "Character";
    root.transform().SetPosition(origin);
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule->center = {0, 1, 0};
    capsule->radius = 0.4f;
    root.AddComponent<engine::NavMeshAgent>();
    auto* c = root.AddComponent<CharacterArrowController>();
    c->characterType = type;
    c->moveType = roam ? MoveType::MoveLoop : MoveType::Idle;
    c->originTrans = &originPoint.transform();
    c->roamPointTrans = &roamPoint.transform();
    c->groundLayer = engine::LayerMask::Bit(kGroundLayer);

    engine::GameObject& model = engine::GameObject::Create(name + "_model");
    model.transform().SetParent(&root.transform(), false);
    c->animatorChar = model.AddComponent<engine::Animator>();
    model.AddComponent<CharacterEvent>();

    engine::GameObject& emotions = engine::GameObject::Create(name + "_emotions");
    emotions.transform().SetParent(&root.transform(), false);
    for (int i = 0; i <= static_cast<int>(EmojiName::Scare); ++i) {
      engine::GameObject& effect =
          engine::GameObject::Create(std::string(ToString(static_cast<EmojiName>(i))));
      effect.transform().SetParent(&emotions.transform(), false);
      effect.SetActive(false);
      c->ListEmotionObjects.emplace_back(effect.AddComponent<engine::ParticleBurst>());
    }
    const auto effectObject = [&](const char* label) {
      engine::GameObject& o = engine::GameObject::Create(name + "_" + label);
      o.transform().SetParent(&root.transform(), false);
      o.SetActive(false);
      return engine::Ref<engine::GameObject>(o);
    };
    c->vfxLove = effectObject("love");
    c->vfxVomitPuke = effectObject("puke");
    c->objectMeat = effectObject("meat");
    c->clownObject = effectObject("clown");
    c->objectWing = effectObject("wing");
    c->objectCircle = effectObject("halo");
    c->objectHorn = effectObject("horn");
    return *c;
  }

  LevelLoader& MakeLevel(std::vector<LevelCharacterEmojiTarget> targets,
                         std::vector<CharacterArrowController*> characters,
                         std::vector<EmojiName> emojis = {EmojiName::Love}) {
    engine::GameObject& object = engine::GameObject::Create("LevelLoader");
    auto* level = object.AddComponent<LevelLoader>();
    level->levelCharacterEmojiTarget = std::move(targets);
    level->levelEmojisSetup = std::move(emojis);
    for (CharacterArrowController* c : characters) level->characterControllers.emplace_back(c);
    return *level;
  }

  static LevelCharacterEmojiTarget Target(EmojiName emoji, std::vector<CharacterType> types) {
    LevelCharacterEmojiTarget t;
    t.iconTarget = std::string("target_") + std::string(ToString(emoji));
    t.emojiName = emoji;
    t.characterTypes = std::move(types);
    return t;
  }

  static std::string State(const CharacterArrowController& c) {
    return c.animatorChar ? c.animatorChar->currentState() : std::string();
  }

  // A one-second clip for every state a character can play; walking and standing loop.
  void AddStateClips() {
    const auto add = [&](std::string_view name) {
      const bool loops = name == "Walking" || name == "Idle";
      Clips().Add(engine::AnimationClip{std::string(name), 1, loops, {}});
    };
    add(ToString(CharacterMotion::Walking));
    add(ToString(CharacterMotion::Idle));
    for (int i = 0; !ToString(static_cast<EmojiAction>(i)).empty(); ++i)
      add(ToString(static_cast<EmojiAction>(i)));
    for (int i = 0; !ToString(static_cast<EmojiCouple>(i)).empty(); ++i)
      add(ToString(static_cast<EmojiCouple>(i)));
    for (int i = 0; !ToString(static_cast<EmojiOtherReaction>(i)).empty(); ++i) {
      add(ToString(static_cast<EmojiOtherReaction>(i)));
    }
  }

  // The arrow as the bow's template: a trigger box on a kinematic body (dynamic once shot,
  // without gravity so shots fly straight), a skin, Love, Angry and Cool emoji models and a
  // hit effect. Parts are authored for the flight scale of 70.
  static engine::Prefab ArrowPrefab() {
    auto doc = std::make_shared<const engine::Json>(engine::Json::parse(R"({
      "id": "arrow", "name": "Arrow", "transform": {"localScale": [70, 70, 70]},
      "components": [
        {"type": "Rigidbody", "fields": {"useGravity": false, "isKinematic": true}},
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.004, 0.004, 0.02]}},
        {"type": "TrailRenderer"},
        {"type": "Arrow", "fields": {"rb": {"ref": "arrow"}, "boxCollider": {"ref": "arrow"},
          "skin": {"ref": "skin"}, "emojis": {"ref": "emojis"}, "vfxHit": {"ref": "vfx"},
          "trailRenderer": {"ref": "arrow"},
          "arrowEmojis": [{"ref": "love"}, {"ref": "angry"}, {"ref": "cool"}]}},
        {"type": "ArrowTorque", "fields": {"rb": {"ref": "arrow"}, "VelocityMult": 1,
          "AngularVelocityMult": 1}}],
      "children": [
        {"id": "skin", "name": "Skin"},
        {"id": "emojis", "name": "Emojis", "children": [
          {"id": "love", "name": "Love",
           "components": [{"type": "ArrowEmoji", "fields": {"emojiName": "Love"}}]},
          {"id": "angry", "name": "Angry",
           "components": [{"type": "ArrowEmoji", "fields": {"emojiName": "Angry"}}]},
          {"id": "cool", "name": "Cool",
           "components": [{"type": "ArrowEmoji", "fields": {"emojiName": "Cool"}}]}]},
        {"id": "vfx", "name": "Hit", "components": [{"type": "ParticleBurst"}]}]})"));
    return engine::Prefab{"Arrow", doc};
  }

  // The bow under the game camera at `at`, looking along +z: its nocking point and aim point
  // straight ahead, the arrow template above, a wand animator and sparkle, two skins. Built
  // switched off and then switched on, as a scene file makes it.
  Bow& MakeBow(engine::Vector3 at = {0, 1.6f, -8}) {
    engine::GameObject& view = engine::GameObject::Create("Main Camera");
    view.tag = "MainCamera";
    view.transform().SetPosition(at);
    engine::Camera* camera = view.AddComponent<engine::Camera>();
    engine::GameObject& object = engine::GameObject::Create("Bow");
    object.SetActive(false);
    object.transform().SetParent(&view.transform(), false);
    const auto child = [&](const char* name, engine::Vector3 local) -> engine::GameObject& {
      engine::GameObject& c = engine::GameObject::Create(name);
      c.transform().SetParent(&object.transform(), false);
      c.transform().SetLocalPosition(local);
      return c;
    };
    Bow* bow = object.AddComponent<Bow>();
    bow->_camera = camera;
    bow->startFieldOfView = 60;
    bow->shootMaxFieldOfView = 75;
    bow->RopeTransform = &child("Rope", {0, -0.2f, 0.5f}).transform();
    bow->directionTransform = &child("Aim", {0, -0.2f, 10}).transform();
    bow->arrowPrefab = ArrowPrefab();
    bow->ArrowSpeed = 40;
    bow->animatorWand = child("Wand", {0, 0, 0.3f}).AddComponent<engine::Animator>();
    bow->particleWand = child("Sparkle", {0, 0, 0.4f}).AddComponent<engine::ParticleBurst>();
    bow->ListSkins = {engine::Ref<engine::GameObject>(child("Skin1", {})),
                      engine::Ref<engine::GameObject>(child("Skin2", {}))};
    object.SetActive(true);
    return *bow;
  }

  engine::AnimationClipLibrary& Clips() {
    return tw_.world().GetSystem<engine::AnimationSystem>().clips();
  }

  engine::testing::TempDir assets_;
  engine::testing::TestWorld tw_;
  engine::PreferenceStore store_;
  engine::ServiceScope<engine::PreferenceStore> storeScope_;
};

}  // namespace game::testing
