// The shipped levels as the game runs them: each loads without a complaint and is complete
// (one loader that knows every character, targets the level can meet, the bow and its
// camera, ground under every character, everybody on the navigation mesh and in the arrow's
// reach); roaming characters reach their points around the obstacles; and hitting each
// level's targets in order wins it. Together the levels grow from one single hit to four
// targets and use every emoji.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/scene_manager.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_obstacle.h"
#include "engine/navigation/nav_walkable.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "game/bow/arrow.h"
#include "game/bow/bow.h"
#include "game/characters/character_arrow_controller.h"
#include "game/characters/plane.h"
#include "game/config/game_data.h"
#include "game/data/emoji_data.h"
#include "game/level/level_loader.h"
#include "shell/data/bow_data.h"
#include "shell/data/user_data.h"
#include "tests/content/content_fixture.h"

namespace content::testing {
namespace {

using game::CharacterArrowController;
using game::CharacterType;
using game::EmojiName;
using game::LevelLoader;

// Collects the components object by object, so the result follows the order of scene.objects().
// The pointers are borrowed from the scene and are meant for use while that level is loaded.
template <class T>
std::vector<T*> All(const engine::Scene& scene) {
  std::vector<T*> out;
  for (const auto& object : scene.objects()) {
    for (T* c : object->GetComponents<T>()) out.push_back(c);
  }
  return out;
}

// Returned by value, so a caller iterates over its own copy while levels load.
std::vector<std::string> LevelNames() {
  return game::GameData::Instance().ListLevelConfigs;
}

// The footprint of an obstacle on the ground, as (centre, half extents, turn) for a point test.
struct Footprint {
  engine::Vector3 center;
  engine::Vector3 half;
  engine::Quaternion turn;
  // Turns p into the obstacle's own axes and compares x and z only, so height plays no part. A
  // positive margin shrinks the footprint: with half.x at 1 and a margin of 0.05, local x must lie
  // strictly within 0.95 of the centre.
  bool Contains(engine::Vector3 p, float margin) const {
    engine::Vector3 local = glm::inverse(turn) * (p - center);
    return std::abs(local.x) < half.x - margin && std::abs(local.z) < half.z - margin;
  }
};

std::vector<Footprint> Obstacles(const engine::Scene& scene) {
  std::vector<Footprint> out;
  for (engine::NavObstacle* o : All<engine::NavObstacle>(scene)) {
    const engine::Transform& t = o->transform();
    // Size times world scale is the full extent, halved to measure from the centre: a size of 2 at
    // scale 1.5 gives a half extent of 1.5. TransformPoint is needed because the centre is an
    // offset in the object's local space.
    out.push_back({t.TransformPoint(o->center), o->size * t.lossyScale() * 0.5f, t.rotation()});
  }
  return out;
}

// True when the straight walk between a and b crosses the footprint.
bool Crosses(const Footprint& f, engine::Vector3 a, engine::Vector3 b) {
  // Tests 51 evenly spaced points, both ends included, so a walk of 10 metres is sampled every 0.2
  // metres. The cast matters: dividing i by 50 as integers would give 0 until the last step.
  for (int i = 0; i <= 50; ++i) {
    if (f.Contains(a + (b - a) * (static_cast<float>(i) / 50.f), 0)) return true;
  }
  return false;
}

// Remembers the scene loaded last, so a test can search its objects as well as use the loader that
// Load returns.
class Levels : public ContentTest {
 protected:
  // Clears the log first, so that ProblemsLogged speaks for this level alone, then runs two frames
  // before asking for the loader. A null result means that the scene did not load or that there is
  // no loader instance, and callers assert on it before going on.
  LevelLoader* Load(const std::string& name) {
    engine::Log::ClearRecent();
    scene_ = engine::SceneManager::LoadScene(name);
    if (!scene_) return nullptr;
    tw_.Frames(2);
    return LevelLoader::instance();
  }
  engine::Scene* scene_ = nullptr;
};

TEST_F(Levels, GameDataNamesEveryShippedLevelInOrder) {
  const game::GameData& data = game::GameData::Instance();
  ASSERT_GE(data.totalLevel, 20);
  // Checked before the loop, which indexes the list up to totalLevel. Names count from 1 and the
  // list from 0, so entry 0 must be Level_1 and entry 19 Level_20.
  ASSERT_EQ(static_cast<int>(data.ListLevelConfigs.size()), data.totalLevel);
  for (int i = 0; i < data.totalLevel; ++i) {
    const std::string name = "Level_" + std::to_string(i + 1);
    EXPECT_EQ(data.ListLevelConfigs[static_cast<std::size_t>(i)], name);
    EXPECT_TRUE(engine::SceneManager::IsValidSceneName(name)) << name << " has no scene file";
  }
}

TEST_F(Levels, EachLevelLoadsQuietlyAndComplete) {
  const std::vector<std::string> names = LevelNames();
  ASSERT_FALSE(names.empty());
  // A mask with bit 8 alone, 1 << 8 = 256, so the downward ray below considers the ground and
  // cannot stop at a character, which is on layer 9.
  const int groundMask = 1 << kGroundLayer;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    LevelLoader* loader = Load(name);
    ASSERT_NE(loader, nullptr);
    // Lets the level play for a while before the log is read, so complaints raised after loading
    // are caught too.
    tw_.Advance(1.0);
    EXPECT_EQ(ProblemsLogged(), "");

    ASSERT_EQ(All<LevelLoader>(*scene_).size(), 1u);
    const std::vector<CharacterArrowController*> characters =
        All<CharacterArrowController>(*scene_);
    // The size and set checks need each other. For characters A and B, a list of A, A, B has the
    // right set but the wrong size, while A, A has the right size but the wrong set.
    std::set<CharacterArrowController*> listed;
    for (const auto& ref : loader->characterControllers) {
      EXPECT_TRUE(ref) << "an empty entry in characterControllers";
      listed.insert(ref.get());
    }
    EXPECT_EQ(loader->characterControllers.size(), characters.size()) << "a character listed twice";
    EXPECT_EQ(listed, std::set<CharacterArrowController*>(characters.begin(), characters.end()));

    std::multiset<CharacterType> types;
    for (CharacterArrowController* c : characters) types.insert(c->characterType);
    const std::vector<EmojiName>& offered = loader->levelEmojisSetup;
    EXPECT_LE(offered.size(), static_cast<std::size_t>(kEmojiCount));
    // A set drops repeats, so equal sizes prove that no emoji is offered twice.
    EXPECT_EQ(std::set<EmojiName>(offered.begin(), offered.end()).size(), offered.size());
    ASSERT_GE(loader->levelCharacterEmojiTarget.size(), 1u);
    EXPECT_LE(loader->levelCharacterEmojiTarget.size(), 4u) << "more targets than HUD frames";
    std::set<EmojiName> targetEmojis;
    for (const auto& target : loader->levelCharacterEmojiTarget) {
      EXPECT_TRUE(std::count(offered.begin(), offered.end(), target.emojiName))
          << game::ToString(target.emojiName) << " is a target but has no button";
      // A character keeps its emoji after a single hit, so a second target with the same
      // emoji would find the first one's character as a partner.
      EXPECT_TRUE(targetEmojis.insert(target.emojiName).second) << "an emoji in two targets";
      // One type means a single hit and two types a couple. The winning test below tells the two
      // apart by this count alone.
      ASSERT_TRUE(target.characterTypes.size() == 1 || target.characterTypes.size() == 2);
      for (CharacterType t : target.characterTypes) {
        EXPECT_TRUE(types.count(t)) << game::ToString(t) << " is a target but not in the level";
      }
      EXPECT_FALSE(target.iconTarget.empty());
    }

    game::Bow* bow = game::Bow::instance();
    ASSERT_NE(bow, nullptr);
    ASSERT_TRUE(bow->_camera);
    EXPECT_EQ(engine::Camera::main(), bow->_camera.get());
    EXPECT_TRUE(bow->_camera->gameObject().CompareTag("MainCamera"));
    EXPECT_TRUE(bow->CurrentArrow) << "the bow nocks an arrow when the level starts";
    // One model per bow of the catalogue, and only the selected one shows.
    ASSERT_EQ(bow->ListSkins.size(), game::BowData::Instance().bowInfors.size());
    int shown = 0;
    std::set<std::string> looks;
    for (const auto& skin : bow->ListSkins) {
      ASSERT_TRUE(skin);
      shown += skin->activeInHierarchy();
      // Describes a skin by the mesh name and colour of each renderer, in order. Skins with equal
      // descriptions collapse into one set entry, which makes the size check below fail;
      // differences in position or scale do not count.
      std::string look;
      for (const engine::MeshRenderer* m :
           skin->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        look += fmt::format("{} {} {} {};", engine::PrimitiveName(m->mesh), m->color.r, m->color.g,
                            m->color.b);
      }
      looks.insert(look);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(looks.size(), bow->ListSkins.size()) << "two bows look the same";
    // SelectedBow counts from 1 and the list from 0, so bow 1 is the skin at index 0.
    EXPECT_TRUE(
        bow->ListSkins[static_cast<std::size_t>(game::UserData::SelectedBow() - 1)]->activeSelf());
    EXPECT_FALSE(All<engine::Light>(*scene_).empty());
    EXPECT_FALSE(All<engine::NavWalkable>(*scene_).empty());

    const engine::Vector3 eye = bow->_camera->transform().position();
    for (CharacterArrowController* c : characters) {
      SCOPED_TRACE(c->gameObject().name);
      const engine::Vector3 feet = c->transform().position();
      engine::RaycastHit hit;
      // Starts 1 above the feet and reaches 2 down, so it accepts ground up to 1 above or 1 below
      // them. Starting at the feet themselves would put the origin right on the surface.
      ASSERT_TRUE(engine::Physics::Raycast(feet + engine::Vector3(0, 1, 0),
                                           engine::Vector3(0, -1, 0), hit, 2, groundMask));
      EXPECT_EQ(hit.collider->gameObject().layer, kGroundLayer);
      EXPECT_TRUE(hit.collider->gameObject().CompareTag("Decore"))
          << "arrows that miss stop on the ground";
      EXPECT_TRUE(c->GetComponent<engine::NavMeshAgent>()->isOnNavMesh());
      EXPECT_TRUE(c->gameObject().CompareTag("Character"));
      EXPECT_EQ(c->gameObject().layer, kCharacterLayer);
      // Measures the listed points and not where the character happens to be now, so both ends of
      // a roaming walk have to be within range.
      for (const auto& point : c->ListPoint()) {
        ASSERT_TRUE(point);
        const float d =
            engine::math::Distance(eye, point->position() + engine::Vector3(0, 1.1f, 0));
        EXPECT_GE(d, kMinShotDistance);
        EXPECT_LE(d, kMaxShotDistance);
      }
    }
  }
}

// Read from the files: what the set of levels offers, as the players meet it in order.
TEST_F(Levels, TheLevelsGrowFromOneHitToFourTargetsAndUseEveryEmoji) {
  // What one level's file says, reduced to what the checks below need. The lists targets and
  // targetEmojis run in parallel: index t in both belongs to the same target.
  struct Level {
    std::vector<std::vector<std::string>> targets;  // the types of each target
    std::vector<std::string> targetEmojis;
    bool obstacles = false, plane = false, roams = false, stands = false;
  };
  std::vector<Level> levels;
  for (const std::string& name : LevelNames()) {
    Level level;
    for (const Document& doc : LoadDocuments("scenes")) {
      // Looking up one file per listed name keeps the levels in playing order. The sorted order of
      // the documents would put Level_10 before Level_2.
      if (doc.path != "scenes/" + name + ".json") continue;
      ForEachObject(doc.json, [&](const Json& entry) {
        for (const Json& c : entry.value("components", Json::array())) {
          const std::string type = c.value("type", "");
          // Has to come before the early continue, which skips each component that is not a
          // LevelLoader.
          level.obstacles |= type == "NavObstacle";
          if (type != "LevelLoader") continue;
          for (const Json& t : c["fields"]["levelCharacterEmojiTarget"]) {
            level.targetEmojis.push_back(t.at("emojiName").get<std::string>());
            level.targets.push_back(t.at("characterTypes").get<std::vector<std::string>>());
          }
        }
        level.plane |= entry.value("prefab", "") == "Prefabs/Plane";
        for (const Json& o : entry.value("overrides", Json::array())) {
          if (o.value("type", "") != "CharacterArrowController") continue;
          const Json& f = o["fields"];
          // A character stands if it is set to Idle or if its roam point and origin are the same.
          // A missing key reads as null, so an override that names neither point compares null
          // with null and counts as standing too.
          const bool standing = f.value("moveType", "") == "Idle" ||
                                f.value("roamPointTrans", Json()) == f.value("originTrans", Json());
          (standing ? level.stands : level.roams) = true;
        }
      });
    }
    levels.push_back(level);
  }
  ASSERT_GE(levels.size(), 20u);
  ASSERT_EQ(levels.front().targets.size(), 1u);
  EXPECT_EQ(levels.front().targets[0].size(), 1u) << "the first level is one single hit";
  const Level& last = levels.back();
  EXPECT_EQ(last.targets.size(), 4u);
  EXPECT_TRUE(
      std::any_of(last.targets.begin(), last.targets.end(), [](auto& t) { return t.size() == 1; }));
  EXPECT_TRUE(
      std::any_of(last.targets.begin(), last.targets.end(), [](auto& t) { return t.size() == 2; }));
  // The highest target count so far, not the count of the previous level, so a level may be easier
  // than the one before. Counts of 1, 2, 1, 3 pass, while 1, 3 fails because 3 exceeds 1 + 1.
  std::size_t most = 0;
  std::set<std::string> used, couples;
  int withObstacles = 0, withPlane = 0, withRoamers = 0, withStanders = 0;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const Level& level = levels[i];
    // Never more than one target more than any level before.
    EXPECT_LE(level.targets.size(), most + 1) << "Level_" << i + 1;
    most = std::max(most, level.targets.size());
    for (std::size_t t = 0; t < level.targets.size(); ++t) {
      used.insert(level.targetEmojis[t]);
      if (level.targets[t].size() == 2) couples.insert(level.targetEmojis[t]);
    }
    // Each flag adds 0 or 1, so a level counts once however many obstacles it has.
    withObstacles += level.obstacles;
    withPlane += level.plane;
    withRoamers += level.roams;
    withStanders += level.stands;
  }
  EXPECT_EQ(used.size(), static_cast<std::size_t>(kEmojiCount))
      << "every emoji is some level's target";
  EXPECT_TRUE(couples.count("Clown") && couples.count("Hungry"));
  EXPECT_GE(withObstacles, 3);
  EXPECT_GE(withPlane, 2);
  EXPECT_GE(withRoamers, 10);
  EXPECT_GE(withStanders, 10);
}

// Estimates for each level how long its walks take, then steps through that time frame by frame,
// noting arrivals and checking that nobody is inside an obstacle.
TEST_F(Levels, RoamingCharactersReachTheirPointsWalkingAroundObstacles) {
  int detours = 0;
  for (const std::string& name : LevelNames()) {
    SCOPED_TRACE(name);
    ASSERT_NE(Load(name), nullptr);
    const std::vector<Footprint> obstacles = Obstacles(*scene_);
    struct Walker {
      CharacterArrowController* c;
      engine::Vector3 roam;
      bool reached = false;
    };
    std::vector<Walker> walkers;
    float longest = 0;
    for (CharacterArrowController* c : All<CharacterArrowController>(*scene_)) {
      if (c->moveType != game::MoveType::MoveLoop) continue;
      // The order of ListPoint matters here: entry 0 is used as the roam point and entry 1 as the
      // origin.
      const engine::Vector3 roam = c->ListPoint()[0]->position();
      const engine::Vector3 origin = c->ListPoint()[1]->position();
      walkers.push_back({c, roam});
      // Seconds needed for the straight walk, keeping the slowest walker's: 6 metres at a speed of
      // 1.5 gives 4.
      longest = std::max(longest, engine::math::Distance(roam, origin) / c->moveSpeed);
      // Counts each obstacle on a walker's straight line. The total checked at the end shows that
      // the levels really put detours to the test, since arriving would prove little if all the
      // ways were clear.
      for (const Footprint& f : obstacles) detours += Crosses(f, origin, roam);
    }
    // Twice the slowest straight walk plus 4 seconds leaves time for detours and waiting: a
    // longest walk of 4 seconds gives 12. A level without walkers still runs for 4 seconds, so its
    // standing characters are checked as well.
    const double end = tw_.clock().Now() + 2.0 * longest + 4.0;
    while (tw_.clock().Now() < end) {
      tw_.Frames(1);
      for (Walker& w : walkers) {
        const engine::Vector3 p = w.c->transform().position();
        // Once set, the flag stays set, because a looping walker leaves its point again. The
        // stopping distance is added since an agent may halt that far short of its goal.
        w.reached |= engine::math::Distance(p, w.roam) <
                     0.3f + w.c->GetComponent<engine::NavMeshAgent>()->stoppingDistance;
      }
      for (CharacterArrowController* c : All<CharacterArrowController>(*scene_)) {
        for (const Footprint& f : obstacles) {
          // Applies to standing characters as well as walkers, on each frame. The margin tolerates
          // a position up to 0.05 inside the edge, so brushing along an obstacle does not fail.
          ASSERT_FALSE(f.Contains(c->transform().position(), 0.05f))
              << c->gameObject().name << " walked into an obstacle";
        }
      }
    }
    for (const Walker& w : walkers)
      EXPECT_TRUE(w.reached) << w.c->gameObject().name << " never reached its roam point";
    EXPECT_EQ(ProblemsLogged(), "");
  }
  EXPECT_GE(detours, 3) << "obstacles stand in some walker's straight way";
}

// Hits handed to the characters directly (the arrow's part is the arrow tests'): each target
// in order with its button's record, couples left to meet and finish before the next target.
TEST_F(Levels, EachLevelIsWonByHittingItsTargetsInOrder) {
  for (const std::string& name : LevelNames()) {
    SCOPED_TRACE(name);
    LevelLoader* loader = Load(name);
    ASSERT_NE(loader, nullptr);
    const game::EmojiData& data = game::EmojiData::Instance();
    std::map<CharacterType, CharacterArrowController*> byType;
    // Keeps one controller per type; if a type occurs twice, the one listed last takes the hit.
    for (const auto& ref : loader->characterControllers) byType[ref->characterType] = ref.get();
    // True once nobody is pairing and no character still holds one of the catalogue's records as
    // its current animation.
    const auto settled = [&] {
      for (const auto& ref : loader->characterControllers) {
        if (ref->isParing) return false;
        for (const game::EmojiRecord& r : data.emojiAnimationData) {
          if (ref->currentEmojiAnimationData == r) return false;
        }
      }
      return true;
    };
    for (std::size_t i = 0; i < loader->levelCharacterEmojiTarget.size(); ++i) {
      // A copy, so the target does not depend on the loader's list while the frames below run.
      const auto target = loader->levelCharacterEmojiTarget[i];
      SCOPED_TRACE(std::string(game::ToString(target.emojiName)));
      const auto record = std::find_if(
          data.emojiAnimationData.begin(), data.emojiAnimationData.end(),
          [&](const game::EmojiRecord& r) { return r->emojiName == target.emojiName; });
      ASSERT_NE(record, data.emojiAnimationData.end());
      for (CharacterType t : target.characterTypes) {
        // The frame after each hit lets the first character of a couple react before its partner
        // is hit. at() throws if the level has no character of that type.
        byType.at(t)->PlayEmoji(*record);
        tw_.Frames(1);
      }
      // The loader's index moves past i when target i is met, so target 0 needs it to reach at
      // least 1. The limit of 30 turns a target that is never met into a failure instead of an
      // endless run.
      ASSERT_TRUE(
          tw_.RunUntil([&] { return loader->currentIndexTarget > static_cast<int>(i); }, 30))
          << "the target is not met";
      // Only couples are waited for: a character hit alone keeps its emoji, so settled could stay
      // false. After the last target the level is already complete and no next hit needs a free
      // character.
      if (target.characterTypes.size() == 2 && !loader->isCompleted) {
        ASSERT_TRUE(tw_.RunUntil(settled, 30)) << "the couple never finishes";
      }
    }
    EXPECT_TRUE(loader->isCompleted);
    EXPECT_EQ(ProblemsLogged(), "");
  }
}

}  // namespace
}  // namespace content::testing
