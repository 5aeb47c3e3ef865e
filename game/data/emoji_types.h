// The gameplay vocabulary: emojis, the animation states they make characters play, character
// identities, movement kinds and the object tags arrows test. Member names are texts on the
// wire: they are animation state names and object tags, written exactly as declared.
#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

namespace game {

enum class EmojiName : std::int32_t {
  None = -1,
  Love = 0,
  Happy = 1,
  Angry = 2,
  Sad = 3,
  Vomit = 4,
  Clown = 5,
  Cool = 6,
  Devil = 7,
  Angel = 8,
  Hungry = 9,
  Scare = 10,
};

enum class EmojiAction : std::int32_t {
  LoveIdle,
  HappyIdle,
  AngryIdle,
  SadIdle,
  VomitPuke,
  ClownDance,
  CoolShowoff,
  DevilRise,
  AngelIdle,
  HungryIdle,
  ScareIdle,
};

enum class EmojiCouple : std::int32_t {
  LoveCouple,
  HappyDance,
  AngryFight,
  SadRain,
  VomitPuke,
  ClownThrow,
  ClownHit,
  CoolDance,
  DevilRitual,
  AngelFly,
  HungryFeed,
  HungryOpenMouth,
  ScareFall,
};

enum class EmojiOtherReaction : std::int32_t {
  VomitPuke,
  HappyClap,
  AngryCheer,
  SadPacify,
  VomitDisappointed,
  DevilThroat,
  AngelPray,
  ScareLaugh,
};

enum class CharacterMotion : std::int32_t { Walking, Idle };

enum class CharacterType : std::int32_t {
  char_man_1,
  char_man_2,
  char_man_3,
  char_man_4,
  char_man_5,
  char_woman_1,
  char_woman_2,
  char_woman_3,
  char_woman_4,
  char_woman_5,
};

enum class MoveType : std::int32_t { Idle, MoveLoop };

enum class TagName : std::int32_t { Character, Decore, Default };

// Member name of a value; empty for a value outside the enumeration.
std::string_view ToString(EmojiName v);
std::string_view ToString(EmojiAction v);
std::string_view ToString(EmojiCouple v);
std::string_view ToString(EmojiOtherReaction v);
std::string_view ToString(CharacterMotion v);
std::string_view ToString(CharacterType v);
std::string_view ToString(MoveType v);
std::string_view ToString(TagName v);

// The value whose member name is `name` (exact, case-sensitive), or none.
template <class E>
std::optional<E> FromString(std::string_view name);

// JSON: a member name, or the member's number. Anything else is a type error.
void to_json(nlohmann::json& j, EmojiName v);
void from_json(const nlohmann::json& j, EmojiName& v);
void to_json(nlohmann::json& j, EmojiAction v);
void from_json(const nlohmann::json& j, EmojiAction& v);
void to_json(nlohmann::json& j, EmojiCouple v);
void from_json(const nlohmann::json& j, EmojiCouple& v);
void to_json(nlohmann::json& j, EmojiOtherReaction v);
void from_json(const nlohmann::json& j, EmojiOtherReaction& v);
void to_json(nlohmann::json& j, CharacterMotion v);
void from_json(const nlohmann::json& j, CharacterMotion& v);
void to_json(nlohmann::json& j, CharacterType v);
void from_json(const nlohmann::json& j, CharacterType& v);
void to_json(nlohmann::json& j, MoveType v);
void from_json(const nlohmann::json& j, MoveType& v);
void to_json(nlohmann::json& j, TagName v);
void from_json(const nlohmann::json& j, TagName& v);

}  // namespace game
