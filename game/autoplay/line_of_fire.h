// What the built-in player works out from what it sees (PlayerView) before it shoots: where a
// walking character will be, who is busy in a couple, the bow as the aiming math models it,
// whether the path of an arrow is clear of bystanders and scenery, and how close a loosed
// arrow passes its victim.
//
// Distances are metres, times seconds of game time. The characters passed in belong to one
// view and must outlive the calls (and the TargetPath that PathOf returns). Main thread
// only (scenery is found by ray casts).
#pragma once

#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/autoplay/aim.h"
#include "game/level/player_view.h"

namespace game::autoplay {

// Frames from a release until the arrow's first free-flight step, as seen from a Step.
inline constexpr float kLaunchDelaySeconds = 1.5f / 60;

// Where a walking character will be `t` seconds from now: on along its heading, stopping
// where its path ends. Turns at path corners are not foreseen.
engine::Vector3 FeetAt(const SeenCharacter& c, float t);

// A character is busy from the hit that finds it a partner until its couple is done: it
// walks to the partner, holds the couple's pose, or takes part in a clown throw. Every
// character drops its emoji when a couple is done, which ends a partnership too (new blank
// records). A character marked as pairing without a partner has nobody to finish the couple
// with and is left alone: it holds nothing another hit could pair with.
bool Engaged(const SeenLevel& level, const SeenCharacter& c);

// The bow as the aiming math sees it: the camera's position, the nocking and aim points in
// the camera's frame, speed and gravity. None without a camera or either point.
std::optional<aim::Launcher> LauncherOf(const SeenBow& bow);
// Where the bow's camera looks now.
aim::ViewAngles ViewOf(const SeenBow& bow);
// The length of a frame of game time, as the bow scales its turns by it.
float FrameSeconds();

// What stops the flight before it reaches `victim` ("a bystander", "scenery"), or nothing
// when the path is clear: no other character near it at the moment the arrow passes, no
// scenery across it. `delay` is the time until launch; `arrowReach` how far across its path
// the arrow touches.
std::string_view Obstruction(const aim::Flight& flight, float gravity, float arrowReach,
                             const SeenCharacter& victim,
                             const std::vector<const SeenCharacter*>& everyone, float delay);

// How the arrow loosed from a view passes the victim: across its axis and in height from
// its middle, at the closest approach within `horizon` seconds.
struct Miss {
  float across = std::numeric_limits<float>::infinity();
  float height = std::numeric_limits<float>::infinity();
};
Miss MissOf(const aim::Flight& flight, float gravity, const aim::TargetPath& target, float horizon);

// A point of the victim's body to aim at: off its middle sideways (across the line of
// sight, positive to the bow's right) and upwards. Aiming at an edge lets an arrow slip
// past a bystander standing close to the line.
struct AimSpot {
  float side = 0;
  float up = 0;
};
inline constexpr AimSpot kAimSpots[] = {{0, 0},     {0.2f, 0},     {-0.2f, 0},
                                        {0, 0.35f}, {0.2f, 0.35f}, {-0.2f, 0.35f}};

// The path of `spot` on `victim` as seen from `eye`, `delay` seconds before launch.
aim::TargetPath PathOf(const SeenCharacter& victim, float delay, engine::Vector3 eye,
                       AimSpot spot = {});

}  // namespace game::autoplay
