/*
 * Writes a level scene and an arrow template to disk, loads the scene by name and checks that the
 * fields in the JSON reached the running components. References between objects, values passed
 * from one component to another and the first seconds of movement are covered by one load. The
 * checks run along a single timeline: first the state after two frames, then the plane and the
 * roaming character at 3.1 seconds. Changing a speed, distance or duration in kScene therefore
 * means working out the expected positions again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "game/bow/bow.h"
#include "game/characters/character_event.h"
#include "game/characters/plane.h"
#include "tests/game/level/level_fixture.h"

namespace game::testing {
namespace {

// A level scene as the content authors write one: ground, a roaming character with its
// model, the level loader, a plane on three waypoints, and the bow under the camera with
// the arrow template named by its resource.
constexpr const char* kScene = R"({"name": "Level_T", "objects": [
  {"id": "ground", "name": "Ground", "layer": 8, "transform": {"localPosition": [0, -0.5, 0]},
   "components": [{"type": "BoxCollider", "fields": {"size": [30, 1, 30]}},
                  {"type": "NavWalkable", "fields": {"size": [30, 1, 30]}}]},
  {"id": "o1", "name": "Origin1", "transform": {"localPosition": [-3, 0, 0]}},
  {"id": "r1", "name": "Roam1", "transform": {"localPosition": [-3, 0, 4]}},
  {"id": "c1", "name": "Man1", "tag": "Character", "transform": {"localPosition": [-3, 0, 0]},
   "components": [
     {"type": "CapsuleCollider", "fields": {"center": [0, 1, 0], "radius": 0.4}},
     {"type": "NavMeshAgent"},
     {"type": "CharacterArrowController", "fields": {"characterType": "char_man_4",
       "moveType": "MoveLoop", "moveSpeed": 3, "standingTime": 2, "animatorChar": {"ref": "m1"},
       "roamPointTrans": {"ref": "r1"}, "originTrans": {"ref": "o1"}, "groundLayer": 256}}],
   "children": [{"id": "m1", "name": "Model",
                 "components": [{"type": "Animator"}, {"type": "CharacterEvent"}]}]},
  {"id": "level", "name": "LevelLoader", "components": [{"type": "LevelLoader", "fields": {
    "levelEmojisSetup": ["Love"],
    "levelCharacterEmojiTarget": [{"iconTarget": "t_love", "emojiName": "Love",
                                   "characterTypes": ["char_man_4"]}],
    "characterControllers": [{"ref": "c1"}]}}]},
  {"id": "wa", "name": "WaypointA", "transform": {"localPosition": [0, 5, 0]}},
  {"id": "wb", "name": "WaypointB", "transform": {"localPosition": [10, 5, 0]}},
  {"id": "wc", "name": "WaypointC", "transform": {"localPosition": [10, 5, 10]}},
  {"id": "plane", "name": "Plane", "transform": {"localPosition": [0, 5, 0]},
   "components": [{"type": "Plane", "fields": {"waypoints": [{"ref": "wa"}, {"ref": "wb"},
     {"ref": "wc"}], "_duration": 4, "pathType": 0, "fanBlade": {"ref": "fan"}}}],
   "children": [{"id": "fan", "name": "Fan"}]},
  {"id": "cam", "name": "Main Camera", "tag": "MainCamera",
   "transform": {"localPosition": [0, 1.6, -8]}, "components": [{"type": "Camera"}],
   "children": [{"id": "bow", "name": "Bow", "components": [{"type": "Bow", "fields": {
       "_camera": {"ref": "cam"}, "startFieldOfView": 55, "shootMaxFieldOfView": 70,
       "RopeTransform": {"ref": "rope"}, "directionTransform": {"ref": "aim"},
       "arrowPrefab": "Arrow", "ArrowSpeed": 35, "ListSkins": [{"ref": "skin1"}]}}],
     "children": [
       {"id": "rope", "name": "Rope", "transform": {"localPosition": [0, -0.2, 0.5]}},
       {"id": "aim", "name": "Aim", "transform": {"localPosition": [0, -0.2, 10]}},
       {"id": "skin1", "name": "Skin1", "active": false}]}]}]})";

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class LevelSceneTest : public LevelTest {};

TEST_F(LevelSceneTest, ALevelSceneFileBuildsAndRunsEveryGameplayComponentByItsFieldNames) {
  Write("scenes/Level_T.json", kScene);
  // The scene's bow names its arrow template as "Arrow", so this resource has to exist before the
  // scene is loaded.
  Write("resources/Arrow.json", ArrowPrefab().document->dump());
  ASSERT_NE(engine::SceneManager::LoadScene("Level_T"), nullptr);
  tw_.Frames(2);

  LevelLoader* level = LevelLoader::instance();
  ASSERT_NE(level, nullptr);
  // The scene lists the character by the id "c1"; one entry here means the reference was resolved
  // to the component on that object.
  ASSERT_EQ(level->characterControllers.size(), 1u);
  CharacterArrowController& man = *level->characterControllers[0];
  EXPECT_EQ(man.characterType, CharacterType::char_man_4);
  EXPECT_EQ(level->levelCharacterEmojiTarget.at(0).characterTypes,
            std::vector<CharacterType>{CharacterType::char_man_4});
  EXPECT_EQ(man.currentEmojiAnimationData->emojiName, EmojiName::None);
  // The scene names no controller for CharacterEvent. It sits on the child "Model" and has to end
  // up with the controller of the parent object.
  EXPECT_EQ(man.animatorChar->gameObject().GetComponent<CharacterEvent>()->controller(), &man);
  // The NavMeshAgent has no fields in the scene, so the 3 can only come from the character's
  // moveSpeed.
  EXPECT_FLOAT_EQ(man.GetComponent<engine::NavMeshAgent>()->speed, 3);
  EXPECT_EQ(State(man), "Walking") << "it roams";

  Bow* bow = Bow::instance();
  ASSERT_NE(bow, nullptr);
  ASSERT_TRUE(bow->CurrentArrow);
  // The arrow in hand hangs under the rope, so it moves along when the rope is drawn.
  EXPECT_EQ(&bow->CurrentArrow->transform().parent()->gameObject(),
            &bow->RopeTransform->gameObject());
  // Skin1 is written as inactive in the scene, so finding it active shows that the bow switched it
  // on.
  EXPECT_TRUE(bow->ListSkins[0]->activeSelf()) << "bow 1 is the selected bow";
  // The scene's Camera sets no field of view; the 55 is the bow's startFieldOfView.
  EXPECT_FLOAT_EQ(bow->_camera->fieldOfView, 55);

  engine::GameObject* plane = engine::GameObject::Find("Plane");
  ASSERT_NE(plane, nullptr);
  engine::Transform* fan = plane->transform().Find("Fan");
  tw_.Advance(0.1);
  const engine::Quaternion fanBefore = fan->localRotation();
  // Waits for an absolute game time, not for 3.1 seconds from here, because the positions below
  // are worked out from the start of the scene.
  ASSERT_TRUE(tw_.RunUntil([] { return engine::Time::time() >= 3.1; }));
  EXPECT_GT(engine::math::Angle(fan->localRotation(), fanBefore), 1.f) << "the propeller spins";
  // A to B to C is 10 + 10 = 20 units in 4 seconds, so 5 units a second. After 3.1 s the plane has
  // flown 15.5 units: 10 to reach B and 5.5 towards C, which is z = 5.5. The tolerance of 0.2
  // units equals 0.04 s of flight.
  EXPECT_NEAR(plane->transform().position().z, 5.5f, 0.2f) << "5 units a second, on from B to C";
  // The first leg runs along x, where forward.z would be near 0; the second runs along z, where it
  // is near 1.
  EXPECT_GT(plane->transform().forward().z, 0.99f) << "turned towards C on reaching B";
  // The roam point is 4 units away, about 1.3 s at speed 3. With a standingTime of 2 he stays
  // there until about 3.3 s, so at 3.1 s he hasn't left yet. A later check could find him on his
  // way back.
  EXPECT_LT(engine::math::Distance(man.transform().position(), man.roamPointTrans->position()),
            0.3f);
}

}  // namespace
}  // namespace game::testing
