/*
 * Converts the game's enumerations to and from text and JSON. One constant table per enumeration
 * pairs its values with their member names, and the templates Name, Value and Read search such a
 * table from the front. GAME_ENUM_TEXT then generates the four public functions of an enumeration,
 * which forward to those templates with its table, so writing and reading share one spelling. The
 * tables are the only data and never change, so calls may come in any order.
 */
#include "game/data/emoji_types.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace game {
namespace {

// The length N is written by hand at each table. Too many entries fail to compile, but too few
// leave value-initialized pairs at the end (value 0 with an empty name), so N has to change
// together with the entries.
template <class E, std::size_t N>
using Names = std::array<std::pair<E, std::string_view>, N>;

// None is -1, so a value is one less than its position here: Love sits at index 1 but has value 0.
// Look-ups therefore compare values and never index the table.
constexpr Names<EmojiName, 12> kEmojiName{{{EmojiName::None, "None"},
                                           {EmojiName::Love, "Love"},
                                           {EmojiName::Happy, "Happy"},
                                           {EmojiName::Angry, "Angry"},
                                           {EmojiName::Sad, "Sad"},
                                           {EmojiName::Vomit, "Vomit"},
                                           {EmojiName::Clown, "Clown"},
                                           {EmojiName::Cool, "Cool"},
                                           {EmojiName::Devil, "Devil"},
                                           {EmojiName::Angel, "Angel"},
                                           {EmojiName::Hungry, "Hungry"},
                                           {EmojiName::Scare, "Scare"}}};
// These values are numbered by their declaration in the enum, from 0 for LoveIdle to 10 for
// ScareIdle. Reordering the enum changes what a number in JSON means; reordering this table does
// not.
constexpr Names<EmojiAction, 11> kEmojiAction{{{EmojiAction::LoveIdle, "LoveIdle"},
                                               {EmojiAction::HappyIdle, "HappyIdle"},
                                               {EmojiAction::AngryIdle, "AngryIdle"},
                                               {EmojiAction::SadIdle, "SadIdle"},
                                               {EmojiAction::VomitPuke, "VomitPuke"},
                                               {EmojiAction::ClownDance, "ClownDance"},
                                               {EmojiAction::CoolShowoff, "CoolShowoff"},
                                               {EmojiAction::DevilRise, "DevilRise"},
                                               {EmojiAction::AngelIdle, "AngelIdle"},
                                               {EmojiAction::HungryIdle, "HungryIdle"},
                                               {EmojiAction::ScareIdle, "ScareIdle"}}};
// "VomitPuke" is also a name in kEmojiAction and kEmojiOtherReaction. The text alone does not tell
// which enumeration is meant; the type the caller asks for selects the table.
constexpr Names<EmojiCouple, 13> kEmojiCouple{{{EmojiCouple::LoveCouple, "LoveCouple"},
                                               {EmojiCouple::HappyDance, "HappyDance"},
                                               {EmojiCouple::AngryFight, "AngryFight"},
                                               {EmojiCouple::SadRain, "SadRain"},
                                               {EmojiCouple::VomitPuke, "VomitPuke"},
                                               {EmojiCouple::ClownThrow, "ClownThrow"},
                                               {EmojiCouple::ClownHit, "ClownHit"},
                                               {EmojiCouple::CoolDance, "CoolDance"},
                                               {EmojiCouple::DevilRitual, "DevilRitual"},
                                               {EmojiCouple::AngelFly, "AngelFly"},
                                               {EmojiCouple::HungryFeed, "HungryFeed"},
                                               {EmojiCouple::HungryOpenMouth, "HungryOpenMouth"},
                                               {EmojiCouple::ScareFall, "ScareFall"}}};
// VomitPuke is 0 here but 4 in EmojiAction and EmojiCouple, so numbers cannot be carried from one
// enumeration to another.
constexpr Names<EmojiOtherReaction, 8> kEmojiOtherReaction{
    {{EmojiOtherReaction::VomitPuke, "VomitPuke"},
     {EmojiOtherReaction::HappyClap, "HappyClap"},
     {EmojiOtherReaction::AngryCheer, "AngryCheer"},
     {EmojiOtherReaction::SadPacify, "SadPacify"},
     {EmojiOtherReaction::VomitDisappointed, "VomitDisappointed"},
     {EmojiOtherReaction::DevilThroat, "DevilThroat"},
     {EmojiOtherReaction::AngelPray, "AngelPray"},
     {EmojiOtherReaction::ScareLaugh, "ScareLaugh"}}};
constexpr Names<CharacterMotion, 2> kCharacterMotion{
    {{CharacterMotion::Walking, "Walking"}, {CharacterMotion::Idle, "Idle"}}};
// FrameTarget::SetWho appends these names to "portrait_" to form sprite names, such as
// "portrait_char_man_1", so renaming a member also changes the sprite that is asked for.
constexpr Names<CharacterType, 10> kCharacterType{{{CharacterType::char_man_1, "char_man_1"},
                                                   {CharacterType::char_man_2, "char_man_2"},
                                                   {CharacterType::char_man_3, "char_man_3"},
                                                   {CharacterType::char_man_4, "char_man_4"},
                                                   {CharacterType::char_man_5, "char_man_5"},
                                                   {CharacterType::char_woman_1, "char_woman_1"},
                                                   {CharacterType::char_woman_2, "char_woman_2"},
                                                   {CharacterType::char_woman_3, "char_woman_3"},
                                                   {CharacterType::char_woman_4, "char_woman_4"},
                                                   {CharacterType::char_woman_5, "char_woman_5"}}};
constexpr Names<MoveType, 2> kMoveType{
    {{MoveType::Idle, "Idle"}, {MoveType::MoveLoop, "MoveLoop"}}};
// AimReticle compares a collider's tag with the "Character" text from this table, so the spelling
// must stay equal to the tag set on the objects.
constexpr Names<TagName, 3> kTagName{{{TagName::Character, "Character"},
                                      {TagName::Decore, "Decore"},
                                      {TagName::Default, "Default"}}};

// The returned view points into a string literal and stays valid for the whole run. An empty view
// means that the value is not in the table, which Read uses as its membership test, so no entry
// may have an empty name.
template <class E, std::size_t N>
std::string_view Name(const Names<E, N>& names, E v) {
  for (const auto& [value, name] : names) {
    if (value == v) return name;
  }
  return {};
}

// The comparison is exact: "Love" is found, "love" is not. If a name were listed twice, the first
// entry would win.
template <class E, std::size_t N>
std::optional<E> Value(const Names<E, N>& names, std::string_view text) {
  for (const auto& [value, name] : names) {
    if (name == text) return value;
  }
  return std::nullopt;
}

// Writes `out` only once a member has been found, so a throw leaves the caller's value as it was.
// Booleans, null, arrays, objects and fractional numbers reach the last throw.
template <class E, std::size_t N>
void Read(const Names<E, N>& names, const nlohmann::json& j, E& out) {
  if (j.is_string()) {
    if (auto v = Value(names, j.get<std::string>())) {
      out = *v;
      return;
    }
    // A string is never tried as a number: "3" is refused here, while the JSON number 3 reads as
    // EmojiName::Sad.
    throw nlohmann::json::type_error::create(302, "unknown member name " + j.dump(), &j);
  }
  if (j.is_number_integer()) {
    // The cast may come before the check because the enumerations have a fixed underlying type, so
    // an int32 outside the members is still a valid value to compare. For EmojiName, 10 gives
    // Scare, while 11 finds no name and falls through to the throw.
    const auto candidate = static_cast<E>(j.get<std::int32_t>());
    if (!Name(names, candidate).empty()) {
      out = candidate;
      return;
    }
  }
  throw nlohmann::json::type_error::create(302, "not a member of the enumeration: " + j.dump(), &j);
}

}  // namespace

// Has to be expanded in namespace game, outside the unnamed one, because it defines functions
// declared in the header, and the JSON library finds to_json and from_json through the
// enumeration's namespace. Output is always text, so an EmojiName read from the number 4 is
// written back as "Vomit".
#define GAME_ENUM_TEXT(E, table)                       \
  std::string_view ToString(E v) {                     \
    return Name(table, v);                             \
  }                                                    \
  template <>                                          \
  std::optional<E> FromString<E>(std::string_view n) { \
    return Value(table, n);                            \
  }                                                    \
  void to_json(nlohmann::json& j, E v) {               \
    j = std::string(Name(table, v));                   \
  }                                                    \
  void from_json(const nlohmann::json& j, E& v) {      \
    Read(table, j, v);                                 \
  }

// A new enumeration needs a line here, since the header only declares FromString and the
// conversions. Pairing an enumeration with another one's table does not compile, because both
// arguments must agree on E.
GAME_ENUM_TEXT(EmojiName, kEmojiName)
GAME_ENUM_TEXT(EmojiAction, kEmojiAction)
GAME_ENUM_TEXT(EmojiCouple, kEmojiCouple)
GAME_ENUM_TEXT(EmojiOtherReaction, kEmojiOtherReaction)
GAME_ENUM_TEXT(CharacterMotion, kCharacterMotion)
GAME_ENUM_TEXT(CharacterType, kCharacterType)
GAME_ENUM_TEXT(MoveType, kMoveType)
GAME_ENUM_TEXT(TagName, kTagName)

#undef GAME_ENUM_TEXT

}  // namespace game
