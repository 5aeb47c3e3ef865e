// PlayerView: the game as a player sees it on the screen, and nothing more: the level's
// targets and how far they are done, the characters (where they stand and walk, how big they
// are, the emoji they show, who is in a couple with whom, the animation they play), the
// screens and buttons of the shell, and the bow's camera with the arrow on its string. The
// built-in player reads the game through this view alone.
//
// LookAtGame fills a fresh view of this moment; the handles in it (engine::Ref) stay valid
// across frames and read empty once their object is gone, while the values hold for the
// moment of the look. Distances are world units, velocities units per second, angles
// degrees, times seconds of game time. Main thread only.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/camera.h"
#include "game/data/emoji_animation_data.h"
#include "game/data/emoji_types.h"
#include "game/data/level_character_emoji_target.h"

namespace game {

// One character of the level.
struct SeenCharacter {
  // Who it is, across looks.
  engine::Ref<engine::GameObject> object;
  CharacterType type = CharacterType::char_man_1;
  // Switched on in the scene (only those can be hit or stand in the way).
  bool active = false;
  engine::Vector3 feet{0, 0, 0};
  // Walking on the navigation mesh now; its velocity (zero for a character without a walker,
  // and possibly the last one of a walk that has ended); the distance left to where its walk
  // ends (infinite when unknown).
  bool walking = false;
  engine::Vector3 velocity{0, 0, 0};
  float walkLeft = std::numeric_limits<float>::infinity();
  // Its body, a standing capsule: the centre's height above the feet, radius and height.
  float bodyCentre = 0.9f;
  float bodyRadius = 0.35f;
  float bodyHeight = 1.8f;
  // The emoji record it shows; two characters show "the same emoji" only with the very
  // same record.
  EmojiRecord emoji;
  // The character it walks to or performs a couple with (index into SeenLevel::characters,
  // -1 for none), and whether the couple is performing now.
  int partner = -1;
  bool pairing = false;
  // Seconds it holds a couple's pose once it has arrived.
  float poseSeconds = 0;
  // The animation state its model plays (none without an animator).
  std::optional<std::string> animation;
};

struct SeenLevel {
  // The targets in the order they must be completed, the one that can be completed now and
  // how many are done; won once the last one is.
  std::vector<LevelCharacterEmojiTarget> targets;
  int currentTarget = 0;
  int targetsDone = 0;
  bool won = false;
  // Every character of the level, in the level's order, switched on or not.
  std::vector<SeenCharacter> characters;
  // Index of the character the last arrow hit, -1 before the first hit.
  int lastHit = -1;
  // For each completed target, in order: who showed its emoji at the moment it was ticked.
  struct Showing {
    engine::Ref<engine::GameObject> object;
    CharacterType type = CharacterType::char_man_1;
    EmojiRecord emoji;
    engine::Vector3 feet{0, 0, 0};
  };
  std::vector<std::vector<Showing>> completions;

  // The entry of `object`, or null when it is not (or no longer) a character of the level.
  const SeenCharacter* Find(const engine::Ref<engine::GameObject>& object) const;
  // The partner of `c`, or null.
  const SeenCharacter* PartnerOf(const SeenCharacter& c) const;
};

struct SeenBow {
  // The camera the bow turns, and the bow's nocking and aim points in the world (none when
  // the bow lacks them): an arrow leaves the first towards the second.
  engine::Ref<engine::Camera> camera;
  std::optional<engine::Vector3> rope;
  std::optional<engine::Vector3> aimPoint;
  float arrowSpeed = 0;
  // Whether a loosed arrow falls under gravity; how far across its path its trigger reaches;
  // how long it flies before it is gone.
  bool arrowFalls = true;
  float arrowReach = 0.15f;
  float arrowLifetime = 0;
  // The arrow on the string, empty between a shot and the next nock, and the emoji it shows.
  engine::Ref<engine::GameObject> nockedArrow;
  EmojiRecord armed;
  // Degrees the view turns per pixel of drag per second of a frame, and the limits of the
  // vertical turn with the turn made so far (negative looks up).
  float sensitivity = 0;
  float minVerticalAngle = 0;
  float maxVerticalAngle = 0;
  float verticalTurn = 0;
};

// An emoji button on the screen.
struct SeenButton {
  engine::Ref<engine::GameObject> object;
  EmojiRecord emoji;
};

struct SeenShell {
  bool menuUp = false;
  bool hudUp = false;
  bool winUp = false;
  // The bow takes input now (not while the menu or the win screen is up, nor on the frames of
  // the tap on Play).
  bool bowTakesInput = false;
  // The menu's Play button, empty when the shell has none.
  engine::Ref<engine::GameObject> playButton;
  // The emoji buttons shown, in the row's order.
  std::vector<SeenButton> emojiButtons;
};

struct PlayerView {
  std::optional<SeenLevel> level;
  std::optional<SeenBow> bow;
  std::optional<SeenShell> shell;
};

// The game as it is on the screen now.
PlayerView LookAtGame();

// What became of an arrow the player loosed.
enum class ArrowFate {
  Gone,              // destroyed (its flight is over)
  Flying,            // still in the air
  StoppedByScenery,  // stuck in scenery (in sight for a moment, then gone)
  HitCharacter,      // handed its emoji to a character (SeenLevel::lastHit)
};
ArrowFate LookAtArrow(const engine::Ref<engine::GameObject>& arrow);

}  // namespace game
