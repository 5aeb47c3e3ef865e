// Clips and sounds: every state the content plays has a clip the animator can use, the clips'
// events switch on the effects a character carries, and every sound the game names decodes
// in the format the generator promises, the music looping without a seam.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_system.h"
#include "engine/core/paths.h"
#include "engine/core/world.h"
#include "game/characters/character_arrow_controller.h"
#include "game/data/emoji_data.h"
#include "tests/content/content_fixture.h"

namespace content::testing {
namespace {

using game::CharacterArrowController;

std::optional<engine::AnimationClip> ReadClip(const std::string& state) {
  std::ifstream in(engine::AssetsDir() / "clips" / (state + ".json"));
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return engine::ParseAnimationClip(text.str(), state);
}

// Every state name that an animator of the content lists.
std::set<std::string> ListedStates() {
  std::set<std::string> states;
  for (const char* folder : {"resources", "scenes"}) {
    for (const Document& doc : LoadDocuments(folder)) {
      ForEachObject(doc.json, [&](const Json& entry) {
        for (const Json& c : entry.value("components", Json::array())) {
          if (c.value("type", "") != "Animator") continue;
          for (const Json& s :
               c.value("fields", Json::object()).value("stateNames", Json::array())) {
            states.insert(s.get<std::string>());
          }
        }
      });
    }
  }
  return states;
}

class Clips : public ContentTest {};

TEST_F(Clips, EveryStateTheRecordsAndAnimatorsPlayHasAUsableClip) {
  const game::EmojiData& data = game::EmojiData::Instance();
  ASSERT_EQ(data.emojiAnimationData.size(), static_cast<std::size_t>(kEmojiCount));
  std::set<std::string> recordStates;
  for (const game::EmojiRecord& r : data.emojiAnimationData) {
    recordStates.insert(std::string(game::ToString(r->emojiAction)));
    recordStates.insert(std::string(game::ToString(r->emojiOtherReaction)));
    for (game::EmojiCouple c : r->emojiCouples) recordStates.insert(std::string(game::ToString(c)));
  }
  const std::set<std::string> listed = ListedStates();
  for (const std::string& state : recordStates) {
    EXPECT_TRUE(listed.count(state)) << state << " is played by a record but no animator lists it";
  }
  std::set<std::string> all = listed;
  all.insert(recordStates.begin(), recordStates.end());
  for (const char* state : {"Walking", "Idle", "shoot"}) {
    EXPECT_TRUE(listed.count(state)) << state;
    all.insert(state);
  }
  for (const std::string& state : all) {
    const std::optional<engine::AnimationClip> clip = ReadClip(state);
    ASSERT_TRUE(clip) << state << " has no usable clip";
    EXPECT_EQ(clip->name, state);
  }
}

// Loop flags the game depends on: locomotion runs for as long as a walk or a stand lasts,
// and the throw fires its event on every pass, so a looping throw would throw again and again.
TEST_F(Clips, LocomotionLoopsAndTheClownThrowsOnce) {
  const struct {
    const char* state;
    bool loop;
    int events;  // events named PlayClownThrowObjectMoveInParabola
  } rows[] = {
      {"Walking", true, 0}, {"Idle", true, 0}, {"ClownThrow", false, 1}, {"shoot", false, 0}};
  for (const auto& row : rows) {
    const auto clip = ReadClip(row.state);
    ASSERT_TRUE(clip) << row.state;
    EXPECT_EQ(clip->loop, row.loop) << row.state;
    int throws = 0;
    for (const auto& e : clip->events) throws += e.function == "PlayClownThrowObjectMoveInParabola";
    EXPECT_EQ(throws, row.events) << row.state;
  }
}

class CharacterClips : public ContentTest {
 protected:
  CharacterClips() {
    engine::Scene& scene = tw_.world().CreateScene("Stage");
    tw_.world().ActivateScene(scene);
    tw_.world().SetActiveScene(scene);
    engine::GameObject* object =
        engine::Instantiate(engine::Resources::LoadPrefab("Characters/char_woman_3"));
    character_ = object ? object->GetComponent<CharacterArrowController>() : nullptr;
    tw_.Frames(2);
  }
  CharacterArrowController* character_ = nullptr;
};

TEST_F(CharacterClips, CoupleAnimationsSwitchOnTheEffectsTheirCharactersCarry) {
  ASSERT_NE(character_, nullptr);
  ASSERT_TRUE(character_->animatorChar);
  using Field = engine::Ref<engine::GameObject> CharacterArrowController::*;
  const struct {
    const char* state;
    Field effect;
    float seconds;  // after the state starts
    bool on;
  } rows[] = {
      {"LoveCouple", &CharacterArrowController::vfxLove, 1.0f, true},
      {"AngryFight", &CharacterArrowController::vfxAngryFight, 1.0f, true},
      {"SadRain", &CharacterArrowController::vfxSadRain, 1.0f, true},
      {"DevilRitual", &CharacterArrowController::vfxDevilRitual, 1.5f, true},
      {"DevilRitual", &CharacterArrowController::vfxDevilFire, 1.5f, true},
      {"CoolDance", &CharacterArrowController::vfxCoolDance, 1.0f, true},
      {"ScareFall", &CharacterArrowController::vfxScareFall, 2.0f, true},
      {"AngelFly", &CharacterArrowController::vfxAngleLight, 1.0f, true},
      {"DevilRise", &CharacterArrowController::vfxDevilFire, 1.5f, true},
      {"VomitPuke", &CharacterArrowController::vfxVomitPuke, 1.0f, true},
      // The mess stops before the next heave.
      {"VomitPuke", &CharacterArrowController::vfxVomitPuke, 2.3f, false},
      {"HappyDance", &CharacterArrowController::vfxLove, 1.5f, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.state);
    character_->StopEmojiFx();
    character_->isPlayingOtherVfxCouple = true;
    character_->animatorChar->Play(row.state, 0, 0);
    tw_.Advance(row.seconds);
    engine::GameObject* effect = (character_->*row.effect).get();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->activeInHierarchy(), row.on);
  }
  EXPECT_EQ(ProblemsLogged(), "");
}

class Sounds : public ContentTest {};

std::set<std::string> NamedSounds() {
  // What the shell's sound controller is given to play (click, win, cake hit) and the music
  // its background source loops; the documents add whatever else they name.
  std::set<std::string> names = {"sfx_click", "sfx_win", "sfx_cake_hit", "bgm_main"};
  for (const char* folder : {"resources", "scenes"}) {
    for (const Document& doc : LoadDocuments(folder)) {
      ForEachObject(doc.json, [&](const Json& entry) {
        for (const Json& c : entry.value("components", Json::array())) {
          const Json fields = c.value("fields", Json::object());
          for (const char* key : {"clip", "sfx_button_click", "sfx_win", "sfx_cakeHit"}) {
            if (fields.contains(key) && fields[key].is_string())
              names.insert(fields[key].get<std::string>());
          }
        }
      });
    }
  }
  return names;
}

float Sample(const engine::AudioClip& clip, std::size_t frame) {
  const auto lo = clip.samples[frame * 2];
  const auto hi = clip.samples[frame * 2 + 1];
  return static_cast<float>(static_cast<std::int16_t>(lo | (hi << 8))) / 32768.f;
}

TEST_F(Sounds, EveryNamedSoundDecodesAsShortMono16BitAudio) {
  engine::AudioClipLibrary& library = tw_.world().GetSystem<engine::AudioSystem>().clips();
  const std::set<std::string> names = NamedSounds();
  EXPECT_TRUE(names.count("sfx_bow_draw") && names.count("sfx_arrow_release"))
      << "the bow names its draw and release sounds";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const engine::AudioClipHandle clip = library.Load(name);
    ASSERT_TRUE(clip) << "assets/sounds/" << name << ".wav is missing or does not decode";
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->bitsPerSample, 16);
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_GT(clip->duration(), 0.03);
    EXPECT_LT(clip->duration(), 10.0);
    const std::size_t last = clip->frameCount() - 1;
    const bool music = name.rfind("bgm_", 0) == 0;
    if (music) {
      // The last sample runs into the first as smoothly as any two neighbours.
      EXPECT_GE(clip->duration(), 4.0);
      EXPECT_LT(std::abs(Sample(*clip, last) - Sample(*clip, 0)), 0.05f);
    } else {
      // A one-shot starts and ends in silence, so it never clicks.
      EXPECT_LT(std::abs(Sample(*clip, 0)), 0.01f);
      EXPECT_LT(std::abs(Sample(*clip, last)), 0.01f);
    }
  }
  EXPECT_EQ(ProblemsLogged(), "");
}

}  // namespace
}  // namespace content::testing
