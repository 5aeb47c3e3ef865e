// Sections:
//   [aim]       the bow's flight model and the view that sends an arrow through a target
//   [watch]     reading the level: characters, where they will be, who is busy
//   [plan]      which character to shoot next and whether the line of fire is clear
//   [brain]     the player's phases, one Step per frame
//   [run]       RunAutoplay
#include "app/archery/autoplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <vector>

#include "app/archery/game_boot.h"
#include "app/archery/level_player.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input_injector.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen_size.h"
#include "engine/ui/ui_layer.h"
#include "engine/ui/ui_objects.h"
#include "game/bow/arrow.h"
#include "game/bow/bow.h"
#include "game/bow/button_select_emoji.h"
#include "game/characters/character_arrow_controller.h"
#include "game/data/emoji_types.h"
#include "game/level/game_controller.h"
#include "game/level/level_loader.h"

namespace archery {

// ---- [aim] -------------------------------------------------------------------------------

namespace aim {
namespace {

constexpr int kSolveIterations = 32;
constexpr float kAngleConverged = 1e-4f;  // degrees
constexpr float kMaxElevation = 85;

// The flatter launch direction (unit) that carries an arrow from the origin to `to`, and
// its flight time; none when `to` is out of reach or straight above or below.
std::optional<engine::Vector3> LaunchDirection(const engine::Vector3& to, float speed,
                                               float gravity, float& seconds) {
  const float distance = std::sqrt(to.x * to.x + to.z * to.z);
  if (distance < 1e-3f) return std::nullopt;
  if (gravity <= 0) {
    seconds = glm::length(to) / speed;
    return glm::normalize(to);
  }
  const float s2 = speed * speed;
  const float disc = s2 * s2 - gravity * (gravity * distance * distance + 2 * to.y * s2);
  if (disc < 0) return std::nullopt;
  const float angle = std::atan((s2 - std::sqrt(disc)) / (gravity * distance));
  seconds = distance / (speed * std::cos(angle));
  const float across = std::cos(angle) / distance;
  return engine::Vector3(to.x * across, std::sin(angle), to.z * across);
}

}  // namespace

ViewAngles AnglesOf(const engine::Vector3& direction) {
  const float horizontal = std::sqrt(direction.x * direction.x + direction.z * direction.z);
  if (horizontal == 0 && direction.y == 0) return {};
  return {std::atan2(direction.x, direction.z) * engine::math::kRad2Deg,
          std::atan2(direction.y, horizontal) * engine::math::kRad2Deg};
}

engine::Quaternion RotationOf(const ViewAngles& view) {
  // Pitching about the camera's right axis by a positive angle looks down.
  return engine::math::Euler(-view.elevation, view.yaw, 0);
}

Flight FlightFrom(const Launcher& bow, const ViewAngles& view) {
  const engine::Quaternion rotation = RotationOf(view);
  Flight flight;
  flight.view = view;
  flight.start = bow.eye + rotation * bow.rope;
  const engine::Vector3 along = bow.aimPoint - bow.rope;
  if (glm::length(along) > 0) flight.velocity = rotation * glm::normalize(along) * bow.speed;
  return flight;
}

engine::Vector3 PositionAt(const Flight& flight, float gravity, float t) {
  return flight.start + flight.velocity * t + engine::Vector3(0, -0.5f * gravity * t * t, 0);
}

std::optional<Flight> Solve(const Launcher& bow, const TargetPath& target) {
  const engine::Vector3 along = bow.aimPoint - bow.rope;
  if (glm::length(along) <= 0 || bow.speed <= 0) return std::nullopt;
  const engine::Vector3 localDirection = glm::normalize(along);
  ViewAngles view = AnglesOf(target(0) - bow.eye);
  float seconds = glm::length(target(0) - bow.eye) / bow.speed;
  bool converged = false;
  // The nocking point moves with the view and the target with the flight time, so the view
  // and the time are refined together until neither changes.
  for (int i = 0; i < kSolveIterations && !converged; ++i) {
    const engine::Quaternion rotation = RotationOf(view);
    const engine::Vector3 start = bow.eye + rotation * bow.rope;
    const float lastSeconds = seconds;
    const auto wanted = LaunchDirection(target(seconds) - start, bow.speed, bow.gravity, seconds);
    if (!wanted) return std::nullopt;
    const ViewAngles want = AnglesOf(*wanted);
    const ViewAngles have = AnglesOf(rotation * localDirection);
    const float dYaw = engine::math::WrapAngle(want.yaw - have.yaw);
    const float dElevation = want.elevation - have.elevation;
    view.yaw = engine::math::WrapAngle(view.yaw + dYaw);
    view.elevation += dElevation;
    if (std::abs(view.elevation) > kMaxElevation) return std::nullopt;
    converged = std::abs(dYaw) < kAngleConverged && std::abs(dElevation) < kAngleConverged &&
                std::abs(seconds - lastSeconds) < 1e-5f;
  }
  Flight flight = FlightFrom(bow, view);
  flight.seconds = seconds;
  return flight;
}

std::optional<Flight> Solve(const Launcher& bow, const engine::Vector3& target) {
  return Solve(bow, [target](float) { return target; });
}

engine::Vector2 DragFor(const ViewAngles& delta, float sensitivity, float frameSeconds) {
  const float degreesPerPixel = sensitivity * frameSeconds;
  if (degreesPerPixel <= 0) return {0, 0};
  return {delta.yaw / degreesPerPixel, delta.elevation / degreesPerPixel};
}

}  // namespace aim

namespace {

using engine::Vector2;
using engine::Vector3;
using game::CharacterArrowController;
using CharacterRef = engine::Ref<CharacterArrowController>;

// ---- [watch] -----------------------------------------------------------------------------

// Where a walking character will be `t` seconds from now: on along its heading, stopping
// where its path ends. Turns at path corners are not foreseen.
Vector3 FeetAt(const CharacterArrowController& c, float t) {
  const Vector3 now = c.transform().position();
  const auto* agent = c.GetComponent<engine::NavMeshAgent>();
  if (!agent || !agent->isActiveAndEnabled()) return now;
  const Vector3 v = agent->velocity();
  const float speed = glm::length(v);
  if (speed < 0.05f) return now;
  float travel = speed * t;
  const float remaining = agent->remainingDistance();
  if (std::isfinite(remaining)) travel = std::min(travel, remaining);
  return now + v / speed * travel;
}

struct Body {
  float centre = 0.9f;  // above the feet
  float radius = 0.35f;
  float height = 1.8f;
};

Body BodyOf(const CharacterArrowController& c) {
  Body body;
  if (const auto* capsule = c.GetComponent<engine::CapsuleCollider>()) {
    body.centre = capsule->center.y;
    body.radius = capsule->radius;
    body.height = std::max(capsule->height, 2 * capsule->radius);
  }
  return body;
}

// Distance from `p` to the vertical axis segment of a standing capsule.
float DistanceToBody(const Vector3& p, const Vector3& feet, const Body& body) {
  const float low = feet.y + body.centre - body.height / 2 + body.radius;
  const float high = feet.y + body.centre + body.height / 2 - body.radius;
  const Vector3 axis(feet.x, engine::math::Clamp(p.y, low, high), feet.z);
  return glm::length(p - axis);
}

// A character is busy from the hit that finds it a partner until its couple is done: it
// walks to the partner, holds the couple's pose, or takes part in a clown throw. Every
// character drops its emoji when a couple is done, which ends a partnership too (new blank
// records). A character marked as pairing without a partner has nobody to finish the couple
// with and is left alone: it holds nothing another hit could pair with.
bool Engaged(const CharacterArrowController& c) {
  const CharacterArrowController* partner = c.characterOtherSameEmoji.get();
  if (!partner) return false;
  if (c.isParing) return true;
  return c.currentEmojiAnimationData &&
         c.currentEmojiAnimationData->emojiName != game::EmojiName::None &&
         partner->currentEmojiAnimationData == c.currentEmojiAnimationData;
}

std::string TypeName(const CharacterArrowController& c) {
  return std::string(game::ToString(c.characterType));
}

std::string TargetText(const game::LevelCharacterEmojiTarget& t) {
  std::string who;
  for (const game::CharacterType type : t.characterTypes) {
    if (!who.empty()) who += " + ";
    who += game::ToString(type);
  }
  return fmt::format("{} × {}", game::ToString(t.emojiName), who);
}

engine::Camera* ViewCamera(const game::Bow& bow) {
  return bow._camera.get() ? bow._camera.get() : engine::Camera::main();
}

// The bow as the aiming math sees it, read from the level: the camera's position, the
// nocking and aim points in the camera's frame, speed and gravity.
std::optional<aim::Launcher> LauncherOf(const game::Bow& bow) {
  engine::Camera* camera = ViewCamera(bow);
  if (!camera || !bow.RopeTransform || !bow.directionTransform) return std::nullopt;
  const engine::Transform& eye = camera->transform();
  const engine::Quaternion toLocal = glm::conjugate(eye.rotation());
  aim::Launcher launcher;
  launcher.eye = eye.position();
  launcher.rope = toLocal * (bow.RopeTransform->position() - launcher.eye);
  launcher.aimPoint = toLocal * (bow.directionTransform->position() - launcher.eye);
  launcher.speed = bow.ArrowSpeed;
  const game::Arrow* arrow = bow.CurrentArrow.get();
  const bool falls = !arrow || !arrow->rb || arrow->rb->useGravity;
  launcher.gravity = falls ? -engine::Physics::gravity().y : 0;
  return launcher;
}

aim::ViewAngles ViewOf(const game::Bow& bow) {
  engine::Camera* camera = ViewCamera(bow);
  return camera ? aim::AnglesOf(camera->transform().forward()) : aim::ViewAngles{};
}

// The length of a frame of game time, as the bow scales its turns by it.
float FrameSeconds() { return std::max(1e-3f, static_cast<float>(engine::Time::deltaTime())); }

// ---- [plan] ------------------------------------------------------------------------------

// Frames from a release until the arrow's first free-flight step, as seen from a Step.
constexpr float kLaunchDelaySeconds = 1.5f / 60;
// How far the path must stay from bystanders beyond their radius and the arrow's reach
// across (its trigger's half width, turned on its corner), and from scenery (parallel rays
// this far off the path).
constexpr float kBystanderMargin = 0.05f;
constexpr float kSceneryClearance = 0.12f;
constexpr float kPathStepSeconds = 0.02f;
constexpr float kBodySampleSpacing = 0.05f;  // metres of path
// Release once the arrow would pass this close to the body's axis and its middle.
constexpr float kAcrossTolerance = 0.06f;
constexpr float kHeightTolerance = 0.3f;
constexpr const char* kSceneryTag = "Decore";

// What stops the flight before it reaches `victim` ("a bystander", "scenery"), or nothing
// when the path is clear: no other character near it at the moment the arrow passes, no
// scenery across it. `delay` is the time until launch.
std::string_view Obstruction(const aim::Flight& flight, float gravity, float arrowReach,
                      const CharacterArrowController& victim,
                      const std::vector<CharacterArrowController*>& everyone, float delay) {
  const Body victimBody = BodyOf(victim);
  // The victim catches the arrow as soon as the arrow touches it; what lies behind matters
  // nothing.
  float end = flight.seconds;
  for (float t = 0; t <= flight.seconds; t += 0.005f) {
    if (DistanceToBody(aim::PositionAt(flight, gravity, t), FeetAt(victim, delay + t), victimBody) <
        victimBody.radius + arrowReach) {
      end = t;
      break;
    }
  }
  // Fine enough that a body the path grazes cannot fall between two samples.
  const float speed = std::max(1.f, glm::length(flight.velocity));
  const float sampleStep = kBodySampleSpacing / speed;
  for (float t = 0; t <= end + sampleStep; t += sampleStep) {
    const Vector3 p = aim::PositionAt(flight, gravity, std::min(t, end));
    for (const CharacterArrowController* other : everyone) {
      if (other == &victim) continue;
      const Body body = BodyOf(*other);
      if (DistanceToBody(p, FeetAt(*other, delay + t), body) <
          body.radius + arrowReach + kBystanderMargin) {
        return "a bystander";
      }
    }
  }
  const Vector3 heading = glm::length(flight.velocity) > 0 ? glm::normalize(flight.velocity)
                                                          : engine::math::Forward();
  Vector3 side = glm::cross(engine::math::Up(), heading);
  side = glm::length(side) > 1e-4f ? glm::normalize(side) : engine::math::Right();
  const Vector3 offsets[] = {Vector3(0), side * kSceneryClearance, -side * kSceneryClearance,
                             engine::math::Up() * kSceneryClearance,
                             -engine::math::Up() * kSceneryClearance};
  for (float t = 0; t < end; t += kPathStepSeconds) {
    const float next = std::min(end, t + kPathStepSeconds);
    const Vector3 a = aim::PositionAt(flight, gravity, t);
    const Vector3 b = aim::PositionAt(flight, gravity, next);
    const float length = glm::length(b - a);
    if (length <= 0) continue;
    for (const Vector3& offset : offsets) {
      for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
               a + offset, b - a, length, engine::LayerMask::kEverything, true)) {
        if (hit.collider && hit.collider->gameObject().CompareTag(kSceneryTag)) return "scenery";
      }
    }
  }
  return {};
}

// How the arrow loosed from `view` passes the victim: across its axis and in height from
// its middle, at the closest approach.
struct Miss {
  float across = std::numeric_limits<float>::infinity();
  float height = std::numeric_limits<float>::infinity();
};

Miss MissOf(const aim::Flight& flight, float gravity, const aim::TargetPath& target,
            float horizon) {
  Miss best;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (float t = 0; t <= horizon; t += 0.002f) {
    const Vector3 d = aim::PositionAt(flight, gravity, t) - target(t);
    const float distance = glm::length(d);
    if (distance < bestDistance) {
      bestDistance = distance;
      best.across = std::sqrt(d.x * d.x + d.z * d.z);
      best.height = std::abs(d.y);
    }
  }
  return best;
}

// A point of the victim's body to aim at: off its middle sideways (across the line of
// sight, positive to the bow's right) and upwards. Aiming at an edge lets an arrow slip
// past a bystander standing close to the line.
struct AimSpot {
  float side = 0;
  float up = 0;
};
constexpr AimSpot kAimSpots[] = {{0, 0}, {0.2f, 0}, {-0.2f, 0}, {0, 0.35f}, {0.2f, 0.35f},
                                 {-0.2f, 0.35f}};

aim::TargetPath PathOf(const CharacterArrowController& victim, float delay, Vector3 eye,
                       AimSpot spot = {}) {
  const Body body = BodyOf(victim);
  const CharacterArrowController* c = &victim;
  Vector3 sight = c->transform().position() - eye;
  sight.y = 0;
  const Vector3 side = glm::length(sight) > 1e-4f
                           ? glm::normalize(glm::cross(engine::math::Up(), sight))
                           : engine::math::Right();
  const Vector3 offset = side * spot.side + Vector3(0, body.centre + spot.up, 0);
  return [c, offset, delay](float t) { return FeetAt(*c, delay + t) + offset; };
}

// How far across its path the waiting arrow's trigger reaches (half its width, on its corner).
float ArrowReach(const game::Bow& bow) {
  const game::Arrow* arrow = bow.CurrentArrow.get();
  const engine::BoxCollider* box = arrow ? arrow->boxCollider.get() : nullptr;
  if (!box) return 0.15f;
  const float half = std::max(box->size.x, box->size.y) * game::Arrow::kFlightScale / 2;
  return half * std::sqrt(2.f);
}

// ---- [brain] -----------------------------------------------------------------------------

constexpr float kMaxDragPixelsPerFrame = 24;
constexpr float kDeadZoneBump = 0.75f;  // just past the bow's 0.5 px dead zone
constexpr float kFineTurnDegrees = 0.02f;  // finer than this is not worth two moves
constexpr float kScreenMargin = 12;
constexpr double kMinHoldSeconds = 0.25;
constexpr double kMaxBlockedHoldSeconds = 3;
constexpr double kMaxAimSeconds = 8;
constexpr double kOutcomeLimitSeconds = 25;
constexpr double kEngagedLimitSeconds = 40;
constexpr double kArrowLifeSeconds = game::Arrow::kLifetime + 1;
constexpr float kSkyElevation = 25;
constexpr double kExplainWaitSeconds = 10;
constexpr int kEmojiTapFrames = 20;
constexpr int kReplanFrames = 3;
constexpr int kEmojiTapTries = 3;

}  // namespace

class AutoplayBrain {
 public:
  explicit AutoplayBrain(AutoplayOptions options) : options_(std::move(options)) {
    if (!options_.print) {
      options_.print = [](const std::string& line) {
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
      };
    }
  }

  bool Step();
  const AutoplayResult& result() const { return result_; }

 private:
  enum class Phase { Start, WaitPlaying, Plan, WaitEmoji, Aim, Sky, Flight, Outcome, Renock, WaitWin, Done };

  struct Plan {
    CharacterRef victim;
    AimSpot spot;
    aim::Flight flight;
    float score = 0;
  };
  struct Shot {
    int number = 0;
    engine::Ref<game::Arrow> arrow;
    CharacterRef victim;
    CharacterRef hit;
    CharacterRef partner;
    game::EmojiRecord record;
    int targetBefore = 0;
    double firedAt = 0;
    double hitAt = 0;
  };

  void Say(const std::string& line) { options_.print(line); }
  void Finish(bool won, const std::string& verdict);
  std::vector<CharacterArrowController*> Characters() const;
  game::ButtonSelectEmoji* ButtonFor(game::EmojiName emoji) const;
  bool Settled();
  std::vector<CharacterArrowController*> Victims(const game::LevelCharacterEmojiTarget& target,
                                                 const game::EmojiRecord& record) const;
  // The best clear shot now; without one, `why` says what stands in the way of each.
  std::optional<Plan> ChooseShot(const game::LevelCharacterEmojiTarget& target,
                                 const game::EmojiRecord& record, std::string& why);
  bool FreeToPress(Vector2 p) const;
  std::optional<Vector2> PressPointFor(Vector2 drag) const;
  void MoveFinger(Vector2 drag);
  void StepStart();
  void StepPlan();
  void StepAim();
  void BeginSky(float yawTurn);
  void StepSky();
  void StepFlight();
  void StepOutcome();

  AutoplayOptions options_;
  AutoplayResult result_;
  Phase phase_ = Phase::Start;
  std::unique_ptr<engine::InputInjector> finger_;
  Vector2 fingerAt_{0, 0};
  double startedAt_ = -1;
  double phaseSince_ = 0;
  double blockedSince_ = -1;
  double engagedSince_ = -1;
  double waitingSince_ = -1;
  int steps_ = 0;
  int replanIn_ = 0;
  int emojiTries_ = 0;
  int emojiFrames_ = 0;
  CharacterRef aimed_;
  AimSpot spot_;
  float skyYaw_ = 0;        // absolute yaw the sky gesture turns to
  bool skyTurning_ = false;  // a turn (true) or an abandoned aim (false)
  Shot shot_;
  std::string levelName_;
};

void AutoplayBrain::Finish(bool won, const std::string& verdict) {
  if (finger_ && finger_->pressed()) finger_->Release();
  result_.won = won;
  if (game::LevelLoader* level = game::LevelLoader::instance()) {
    result_.targetsCompleted = level->countCompleted;
    result_.targetCount = static_cast<int>(level->levelCharacterEmojiTarget.size());
  }
  Say(verdict);
  phase_ = Phase::Done;
}

std::vector<CharacterArrowController*> AutoplayBrain::Characters() const {
  std::vector<CharacterArrowController*> out;
  if (game::LevelLoader* level = game::LevelLoader::instance()) {
    for (const CharacterRef& c : level->characterControllers) {
      if (c && c->gameObject().activeInHierarchy()) out.push_back(c.get());
    }
  }
  return out;
}

game::ButtonSelectEmoji* AutoplayBrain::ButtonFor(game::EmojiName emoji) const {
  game::GameController* controller = game::GameController::instance();
  if (!controller) return nullptr;
  for (const auto& button : controller->buttonSelectEmojis) {
    if (button && button->gameObject().activeInHierarchy() && button->emojiAnimationData &&
        button->emojiAnimationData->emojiName == emoji) {
      return button.get();
    }
  }
  return nullptr;
}

bool AutoplayBrain::Settled() {
  const std::vector<CharacterArrowController*> everyone = Characters();
  const bool busy = std::any_of(everyone.begin(), everyone.end(),
                                [](const CharacterArrowController* c) { return Engaged(*c); });
  const double now = engine::Time::time();
  if (!busy) {
    engagedSince_ = -1;
    return true;
  }
  if (engagedSince_ < 0) engagedSince_ = now;
  if (now - engagedSince_ <= kEngagedLimitSeconds) return false;
  // A couple that never ends (partners that cannot reach each other, say) must not stall play.
  std::string who;
  for (const CharacterArrowController* c : everyone) {
    if (!Engaged(*c)) continue;
    const CharacterArrowController& partner = *c->characterOtherSameEmoji;
    who += fmt::format("{}{} {} {} ({:.1f} m apart)", who.empty() ? "" : "; ", TypeName(*c),
                       c->isParing ? "pairs with" : "walks to", TypeName(partner),
                       engine::math::Distance(c->transform().position(), partner.transform().position()));
  }
  Say(fmt::format("  (a couple has been busy for {:.0f} s, playing on: {})", now - engagedSince_, who));
  engagedSince_ = now;
  return true;
}

// Who to hit next for `target` with `record`, given who holds the record already. The
// partner of a newly hit character is the first other character in the level's list that
// holds the very same record, so a stray holder decides the couple.
std::vector<CharacterArrowController*> AutoplayBrain::Victims(
    const game::LevelCharacterEmojiTarget& target, const game::EmojiRecord& record) const {
  const std::vector<CharacterArrowController*> everyone = Characters();
  std::vector<CharacterArrowController*> holders;
  for (CharacterArrowController* c : everyone) {
    if (c->currentEmojiAnimationData == record) holders.push_back(c);
  }
  const auto ofType = [&](game::CharacterType type, const CharacterArrowController* except) {
    std::vector<CharacterArrowController*> out;
    for (CharacterArrowController* c : everyone) {
      if (c->characterType == type && c != except) out.push_back(c);
    }
    return out;
  };
  const auto& types = target.characterTypes;
  if (types.size() == 1) {
    // A single hit must find nobody else holding the record; the only holder may be hit
    // again. Otherwise the hit makes a couple that meets nothing, after which every
    // character drops its emoji, and the next try is clean.
    std::vector<CharacterArrowController*> out;
    for (CharacterArrowController* c : ofType(types[0], nullptr)) {
      const bool alone =
          holders.empty() || (holders.size() == 1 && holders.front() == c);
      if (alone) out.push_back(c);
    }
    return out.empty() ? ofType(types[0], nullptr) : out;
  }
  if (types.size() != 2) return {};
  const auto listed = [&](game::CharacterType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
  };
  if (holders.empty()) {
    std::vector<CharacterArrowController*> out = ofType(types[0], nullptr);
    if (types[1] != types[0]) {
      for (CharacterArrowController* c : ofType(types[1], nullptr)) out.push_back(c);
    }
    return out;
  }
  CharacterArrowController* first = holders.front();
  if (listed(first->characterType)) {
    const game::CharacterType other = first->characterType == types[0] ? types[1] : types[0];
    std::vector<CharacterArrowController*> out = ofType(other, first);
    if (!out.empty()) return out;
  }
  // The holder cannot complete this target: let its couple play out with anyone listed.
  std::vector<CharacterArrowController*> out;
  for (CharacterArrowController* c : everyone) {
    if (c != first && listed(c->characterType)) out.push_back(c);
  }
  return out;
}

std::optional<AutoplayBrain::Plan> AutoplayBrain::ChooseShot(
    const game::LevelCharacterEmojiTarget& target, const game::EmojiRecord& record,
    std::string& why) {
  why.clear();
  const auto note = [&why](const CharacterArrowController& c, std::string_view reason) {
    why += fmt::format("{}{} {}", why.empty() ? "" : "; ", TypeName(c), reason);
  };
  game::Bow* bow = game::Bow::instance();
  const auto launcher = bow ? LauncherOf(*bow) : std::nullopt;
  if (!launcher) return std::nullopt;
  const std::vector<CharacterArrowController*> everyone = Characters();
  const aim::ViewAngles now = ViewOf(*bow);
  const float frame = FrameSeconds();
  std::optional<Plan> best;
  const float reach = ArrowReach(*bow);
  for (CharacterArrowController* victim : Victims(target, record)) {
    // Predict where the victim is when a gesture of this size would let go.
    const auto rough = aim::Solve(*launcher, PathOf(*victim, kLaunchDelaySeconds, launcher->eye));
    if (!rough) {
      note(*victim, "is out of the bow's reach");
      continue;
    }
    const aim::ViewAngles turn{engine::math::WrapAngle(rough->view.yaw - now.yaw),
                               rough->view.elevation - now.elevation};
    const Vector2 drag = aim::DragFor(turn, bow->sensitivity, frame);
    const float gestureFrames =
        std::max(std::abs(drag.x), std::abs(drag.y)) / kMaxDragPixelsPerFrame + 1;
    const float delay = std::max(gestureFrames * frame, static_cast<float>(kMinHoldSeconds)) +
                        kLaunchDelaySeconds;
    const auto* agent = victim->GetComponent<engine::NavMeshAgent>();
    const float speed = agent ? glm::length(agent->velocity()) : 0;
    std::string blocked;
    for (const AimSpot& spot : kAimSpots) {
      const auto flight = aim::Solve(*launcher, PathOf(*victim, delay, launcher->eye, spot));
      if (!flight) {
        blocked = "is out of the bow's reach";
        continue;
      }
      // The view cannot tilt past the bow's limits.
      const float tilt = flight->view.elevation - now.elevation;
      if (-tilt < bow->_minVerticalAngle - bow->currentVerticalRotation - 1e-3f ||
          -tilt > bow->_maxVerticalAngle - bow->currentVerticalRotation + 1e-3f) {
        blocked = "is beyond the bow's vertical limits";
        continue;
      }
      if (const std::string_view block =
              Obstruction(*flight, launcher->gravity, reach, *victim, everyone, delay);
          !block.empty()) {
        blocked = fmt::format("is behind {}", block);
        continue;
      }
      const float score = std::abs(turn.yaw) * 0.05f + std::abs(turn.elevation) * 0.05f +
                          flight->seconds * glm::length(flight->velocity) * 0.02f + speed * 0.5f +
                          (spot.side != 0 || spot.up != 0 ? 0.3f : 0.f);
      if (!best || score < best->score) best = Plan{CharacterRef(victim), spot, *flight, score};
      break;
    }
    if (!blocked.empty() && (!best || best->victim.get() != victim)) note(*victim, blocked);
  }
  return best;
}

bool AutoplayBrain::FreeToPress(Vector2 p) const {
  for (const auto& hit : engine::ui::EventSystem::current().RaycastAll(p)) {
    if (hit.gameObject && hit.gameObject->layer == engine::ui::kUILayer) return false;
  }
  return true;
}

// A spot to press on, off every UI element, from which `drag` stays on the screen.
std::optional<Vector2> AutoplayBrain::PressPointFor(Vector2 drag) const {
  const Vector2 screen = engine::ui::ScreenSize::Current().size();
  const float lowX = kScreenMargin + std::max(0.f, -drag.x);
  const float highX = screen.x - kScreenMargin - std::max(0.f, drag.x);
  const float lowY = kScreenMargin + std::max(0.f, -drag.y);
  const float highY = screen.y - kScreenMargin - std::max(0.f, drag.y);
  if (lowX > highX || lowY > highY) return std::nullopt;
  // Start so the gesture is centred on the middle of the screen, then search outwards.
  const Vector2 ideal(engine::math::Clamp(screen.x / 2 - drag.x / 2, lowX, highX),
                      engine::math::Clamp(screen.y / 2 - drag.y / 2, lowY, highY));
  constexpr float kSearchStep = 16;
  for (int ring = 0; ring < 64; ++ring) {
    for (int dy = -ring; dy <= ring; ++dy) {
      for (int dx = -ring; dx <= ring; ++dx) {
        if (std::max(std::abs(dx), std::abs(dy)) != ring) continue;
        const Vector2 p = ideal + Vector2(dx * kSearchStep, dy * kSearchStep);
        if (p.x < lowX || p.x > highX || p.y < lowY || p.y > highY) continue;
        if (FreeToPress(p)) return p;
      }
    }
  }
  return std::nullopt;
}

void AutoplayBrain::MoveFinger(Vector2 drag) {
  const Vector2 screen = engine::ui::ScreenSize::Current().size();
  const Vector2 to(engine::math::Clamp(fingerAt_.x + drag.x, 0, screen.x),
                   engine::math::Clamp(fingerAt_.y + drag.y, 0, screen.y));
  if (to == fingerAt_) return;
  fingerAt_ = to;
  finger_->MoveTo(to);
}

bool AutoplayBrain::Step() {
  if (phase_ == Phase::Done) return false;
  if (!finger_) {
    finger_ = std::make_unique<engine::InputInjector>(engine::InputInjector::Device::Touch);
  }
  const double now = engine::Time::time();
  if (startedAt_ < 0) {
    startedAt_ = now;
    if (engine::Scene* scene = engine::SceneManager::GetActiveScene()) levelName_ = scene->name();
  }
  result_.seconds = now - startedAt_;
  if (result_.seconds > options_.timeLimitSeconds) {
    const game::LevelLoader* level = game::LevelLoader::instance();
    Finish(false, fmt::format("not won: {} after {:.0f} s of game time, {} of {} targets done, {} shots",
                              levelName_, result_.seconds, level ? level->countCompleted : 0,
                              level ? level->levelCharacterEmojiTarget.size() : 0, result_.shots));
    return false;
  }
  switch (phase_) {
    case Phase::Start: StepStart(); break;
    case Phase::WaitPlaying: {
      game::GameController* controller = game::GameController::instance();
      game::Bow* bow = game::Bow::instance();
      if (controller && controller->clickArrow && controller->popupIngame &&
          controller->popupIngame->activeInHierarchy() && bow && bow->CurrentArrow) {
        phase_ = Phase::Plan;
      } else if (now - phaseSince_ > 5) {
        Finish(false, "not won: the level did not start after Play");
      }
      break;
    }
    case Phase::Plan: StepPlan(); break;
    case Phase::WaitEmoji: {
      game::Bow* bow = game::Bow::instance();
      const game::LevelLoader* level = game::LevelLoader::instance();
      if (!bow || !level) break;
      const auto& target = level->levelCharacterEmojiTarget[level->currentIndexTarget];
      game::ButtonSelectEmoji* button = ButtonFor(target.emojiName);
      if (button && bow->currentEmojiAnimationData == button->emojiAnimationData) {
        phase_ = Phase::Plan;
      } else if (++emojiFrames_ > kEmojiTapFrames) {
        phase_ = Phase::Plan;  // tap again
      }
      break;
    }
    case Phase::Aim: StepAim(); break;
    case Phase::Sky: StepSky(); break;
    case Phase::Flight: StepFlight(); break;
    case Phase::Outcome: StepOutcome(); break;
    case Phase::Renock: {
      game::Bow* bow = game::Bow::instance();
      if (bow && bow->CurrentArrow) phase_ = Phase::Plan;
      break;
    }
    case Phase::WaitWin: {
      game::GameController* controller = game::GameController::instance();
      if (controller && controller->popupWin && controller->popupWin->activeInHierarchy()) {
        Finish(true, fmt::format("won {}: {} shots, {:.1f} s of game time", levelName_,
                                 result_.shots, result_.seconds));
      }
      break;
    }
    case Phase::Done: break;
  }
  return phase_ != Phase::Done;
}

void AutoplayBrain::StepStart() {
  game::LevelLoader* level = game::LevelLoader::instance();
  game::GameController* controller = game::GameController::instance();
  const int step = steps_++;
  if (!level || !controller || !game::Bow::instance()) {
    if (step > 10) {
      Finish(false, "not won: no level with a bow under the game shell is loaded");
    }
    return;
  }
  if (level->levelCharacterEmojiTarget.empty()) {
    Finish(false, "not won: the level has no targets");
    return;
  }
  // The first frame lays the freshly shown menu out; Play is tapped after it.
  if (step == 0) return;
  std::string targets;
  for (const auto& t : level->levelCharacterEmojiTarget) {
    targets += (targets.empty() ? "" : "; ") + TargetText(t);
  }
  Say(fmt::format("{}: {} characters, targets: {}", levelName_, level->characterControllers.size(),
                  targets));
  if (engine::GameObject* play = engine::ui::FindByPath(kShellPlayButtonPath)) {
    engine::ui::Tap(*play);
  } else {
    Say("  (no Play button on the menu; starting the level directly)");
    LevelPlayer::Play();
  }
  phase_ = Phase::WaitPlaying;
  phaseSince_ = engine::Time::time();
}

void AutoplayBrain::StepPlan() {
  game::LevelLoader* level = game::LevelLoader::instance();
  game::Bow* bow = game::Bow::instance();
  game::GameController* controller = game::GameController::instance();
  if (!level || !bow || !controller) {
    Finish(false, "not won: the level is gone");
    return;
  }
  if (level->isCompleted) {
    phase_ = Phase::WaitWin;
    return;
  }
  if (!bow->CurrentArrow || !controller->clickArrow || !Settled()) return;
  const auto& target = level->levelCharacterEmojiTarget[level->currentIndexTarget];
  game::ButtonSelectEmoji* button = ButtonFor(target.emojiName);
  if (!button) {
    Finish(false, fmt::format("not won: no emoji button offers {} (target {}); the level's "
                              "levelEmojisSetup must list it",
                              game::ToString(target.emojiName), level->currentIndexTarget + 1));
    return;
  }
  const game::EmojiRecord record = button->emojiAnimationData;
  if (bow->currentEmojiAnimationData != record) {
    if (++emojiTries_ > kEmojiTapTries) {
      Finish(false, fmt::format("not won: tapping the {} button does not arm the bow",
                                game::ToString(target.emojiName)));
      return;
    }
    engine::ui::Tap(button->gameObject());
    emojiFrames_ = 0;
    phase_ = Phase::WaitEmoji;
    return;
  }
  emojiTries_ = 0;
  // Nobody clear a moment ago: characters need a few frames to move out of the way.
  if (replanIn_ > 0) {
    --replanIn_;
    return;
  }
  std::string why;
  const auto plan = ChooseShot(target, record, why);
  if (!plan) {
    // Nobody in a clear line of fire: characters move on, so look again next frame.
    const double now = engine::Time::time();
    replanIn_ = kReplanFrames;
    if (waitingSince_ < 0) waitingSince_ = now;
    if (now - waitingSince_ >= kExplainWaitSeconds) {
      Say(fmt::format("  (no clear shot for {} for {:.0f} s: {})", TargetText(target),
                      now - waitingSince_, why.empty() ? "no character of the target's types" : why));
      waitingSince_ = now;
    }
    return;
  }
  waitingSince_ = -1;
  const aim::ViewAngles now = ViewOf(*bow);
  const aim::ViewAngles turn{engine::math::WrapAngle(plan->flight.view.yaw - now.yaw),
                             plan->flight.view.elevation - now.elevation};
  const float frame = FrameSeconds();
  const Vector2 drag = aim::DragFor(turn, bow->sensitivity, frame);
  const auto press = PressPointFor(drag);
  if (!press) {
    // Wider than one swipe of the screen: turn part of the way with a shot into the sky.
    BeginSky(turn.yaw);
    return;
  }
  fingerAt_ = *press;
  finger_->Press(*press);
  aimed_ = plan->victim;
  spot_ = plan->spot;
  shot_ = Shot{};
  shot_.victim = plan->victim;
  shot_.record = record;
  phase_ = Phase::Aim;
  phaseSince_ = engine::Time::time();
  blockedSince_ = -1;
}

void AutoplayBrain::StepAim() {
  game::Bow* bow = game::Bow::instance();
  const game::LevelLoader* level = game::LevelLoader::instance();
  CharacterArrowController* victim = aimed_.get();
  const auto launcher = bow ? LauncherOf(*bow) : std::nullopt;
  const double now = engine::Time::time();
  if (!victim || !level || !launcher || Engaged(*victim) || now - phaseSince_ > kMaxAimSeconds) {
    BeginSky(0);
    return;
  }
  const aim::TargetPath target = PathOf(*victim, kLaunchDelaySeconds, launcher->eye, spot_);
  const auto flight = aim::Solve(*launcher, target);
  if (!flight) {
    BeginSky(0);
    return;
  }
  const aim::ViewAngles view = ViewOf(*bow);
  const aim::Flight loosed = aim::FlightFrom(*launcher, view);
  const Miss miss = MissOf(loosed, launcher->gravity, target, flight->seconds * 1.5f + 0.05f);
  const bool onTarget = miss.across <= kAcrossTolerance && miss.height <= kHeightTolerance;
  if (onTarget && now - phaseSince_ >= kMinHoldSeconds) {
    aim::Flight check = loosed;
    check.seconds = flight->seconds;
    if (Obstruction(check, launcher->gravity, ArrowReach(*bow), *victim, Characters(),
                    kLaunchDelaySeconds)
            .empty()) {
      shot_.number = ++result_.shots;
      shot_.arrow = bow->CurrentArrow;
      shot_.targetBefore = level->countCompleted;
      shot_.firedAt = now;
      finger_->Release();
      phase_ = Phase::Flight;
      return;
    }
    if (blockedSince_ < 0) blockedSince_ = now;
    if (now - blockedSince_ > kMaxBlockedHoldSeconds) {
      BeginSky(0);
      return;
    }
  }
  const aim::ViewAngles turn{engine::math::WrapAngle(flight->view.yaw - view.yaw),
                             flight->view.elevation - view.elevation};
  const float frame = FrameSeconds();
  Vector2 drag = aim::DragFor(turn, bow->sensitivity, frame);
  if (!onTarget) {
    // The bow ignores moves of half a pixel or less; step past that and come back.
    if (std::abs(drag.x) <= 0.5f && std::abs(turn.yaw) > kFineTurnDegrees) {
      drag.x = std::copysign(std::abs(drag.x) + kDeadZoneBump, drag.x);
    }
    if (std::abs(drag.y) <= 0.5f && std::abs(turn.elevation) > kFineTurnDegrees) {
      drag.y = std::copysign(std::abs(drag.y) + kDeadZoneBump, drag.y);
    }
  } else if (std::abs(drag.x) <= 0.5f && std::abs(drag.y) <= 0.5f) {
    return;
  }
  const float length = glm::length(drag);
  if (length > kMaxDragPixelsPerFrame) drag *= kMaxDragPixelsPerFrame / length;
  const Vector2 before = fingerAt_;
  MoveFinger(drag);
  if (fingerAt_ == before && !onTarget) BeginSky(0);  // the finger is at the screen's edge
}

// A gesture that ends with the view high over the field, so its arrow lands far beyond
// everyone: to turn wider than one swipe allows (`yawTurn` degrees), or to give up an aim.
void AutoplayBrain::BeginSky(float yawTurn) {
  game::Bow* bow = game::Bow::instance();
  if (!bow) return;
  const aim::ViewAngles view = ViewOf(*bow);
  skyYaw_ = engine::math::WrapAngle(view.yaw + yawTurn);
  skyTurning_ = yawTurn != 0;
  if (!finger_->pressed()) {
    const Vector2 screen = engine::ui::ScreenSize::Current().size();
    // From the edge the turn moves away from, low enough to swipe up.
    const float x = yawTurn > 0 ? kScreenMargin : screen.x - kScreenMargin;
    Vector2 press(x, screen.y * 0.3f);
    bool found = false;
    for (int i = 0; i < 40 && !found; ++i) {
      const Vector2 p(x + (yawTurn > 0 ? 1.f : -1.f) * 8.f * static_cast<float>(i % 5),
                      screen.y * 0.25f + 12.f * static_cast<float>(i / 5));
      if (FreeToPress(p)) {
        press = p;
        found = true;
      }
    }
    if (!found) {
      const auto any = PressPointFor({0, 0});
      if (!any) {
        Finish(false, "not won: no spot of the screen is free of buttons to press on");
        return;
      }
      press = *any;
    }
    fingerAt_ = press;
    finger_->Press(press);
    shot_ = Shot{};
    shot_.record = bow->currentEmojiAnimationData;
  }
  phase_ = Phase::Sky;
  phaseSince_ = engine::Time::time();
}

void AutoplayBrain::StepSky() {
  game::Bow* bow = game::Bow::instance();
  if (!bow) {
    Finish(false, "not won: the bow is gone");
    return;
  }
  const aim::ViewAngles view = ViewOf(*bow);
  const float frame = FrameSeconds();
  const aim::ViewAngles turn{engine::math::WrapAngle(skyYaw_ - view.yaw),
                             std::max(0.f, kSkyElevation - view.elevation)};
  const bool atTop = bow->currentVerticalRotation <= bow->_minVerticalAngle + 1e-3f;
  const bool high = view.elevation >= kSkyElevation - 0.5f || atTop;
  Vector2 drag = aim::DragFor(turn, bow->sensitivity, frame);
  if (high) drag.y = 0;
  const float length = glm::length(drag);
  if (length > kMaxDragPixelsPerFrame) drag *= kMaxDragPixelsPerFrame / length;
  const Vector2 before = fingerAt_;
  if (length > 0.5f) MoveFinger(drag);
  const bool stuck = fingerAt_ == before;
  const bool turned = std::abs(turn.yaw) < 0.5f;
  if ((high && (turned || stuck)) || (stuck && engine::Time::time() - phaseSince_ > 0.5)) {
    const int number = ++result_.shots;
    finger_->Release();
    const std::string emoji =
        shot_.record ? std::string(game::ToString(shot_.record->emojiName)) : std::string("an arrow");
    Say(skyTurning_ ? fmt::format("shot {}: {} into the sky, turning the view", number, emoji)
                    : fmt::format("shot {}: {} into the sky, the aim given up", number, emoji));
    phase_ = Phase::Renock;
  }
}

void AutoplayBrain::StepFlight() {
  const double now = engine::Time::time();
  game::Arrow* arrow = shot_.arrow.get();
  game::LevelLoader* level = game::LevelLoader::instance();
  const std::string head =
      fmt::format("shot {}: {} at {}", shot_.number, game::ToString(shot_.record->emojiName),
                  shot_.victim ? TypeName(*shot_.victim) : std::string("a character who left"));
  if (!arrow || now - shot_.firedAt > kArrowLifeSeconds) {
    Say(head + " → missed");
    phase_ = Phase::Plan;
    return;
  }
  if (!arrow->gameObject().activeSelf()) {
    Say(head + " → missed, stopped by scenery");
    phase_ = Phase::Plan;
    return;
  }
  if (arrow->boxCollider && !arrow->boxCollider->enabled() && level) {
    shot_.hit = level->lastCharacterArrowController;
    CharacterArrowController* hit = shot_.hit.get();
    if (hit && hit->characterOtherSameEmoji &&
        hit->characterOtherSameEmoji->currentEmojiAnimationData == shot_.record) {
      shot_.partner = hit->characterOtherSameEmoji;
    }
    shot_.hitAt = now;
    phase_ = Phase::Outcome;
    StepOutcome();
  }
}

void AutoplayBrain::StepOutcome() {
  const double now = engine::Time::time();
  game::LevelLoader* level = game::LevelLoader::instance();
  CharacterArrowController* hit = shot_.hit.get();
  CharacterArrowController* partner = shot_.partner.get();
  std::string line =
      fmt::format("shot {}: {} at {} → ", shot_.number, game::ToString(shot_.record->emojiName),
                  shot_.victim ? TypeName(*shot_.victim) : std::string("a character who left"));
  if (!level) return;
  if (!hit) {
    Say(line + "hit, but the character is gone");
    phase_ = Phase::Plan;
    return;
  }
  line += hit == shot_.victim.get() ? std::string("hit") : fmt::format("hit {} instead", TypeName(*hit));
  const int total = static_cast<int>(level->levelCharacterEmojiTarget.size());
  if (partner) {
    // The couple counts on arrival (a clown throw when it lands): wait for that.
    const bool clown = shot_.record->emojiName == game::EmojiName::Clown;
    const std::string struckState =
        shot_.record->emojiCouples.size() > 1 ? std::string(game::ToString(shot_.record->emojiCouples[1]))
                                              : std::string();
    const bool arrived = clown ? (hit->animatorChar && hit->animatorChar->currentState() == struckState)
                               : (hit->isParing && partner->isParing);
    const bool over = !Engaged(*hit) || level->isCompleted;
    if (!arrived && !over && now - shot_.hitAt < kOutcomeLimitSeconds) return;
    const int done = level->countCompleted - shot_.targetBefore;
    line += fmt::format(", {} with {}", clown ? "clown throw" : "couple", TypeName(*partner));
    line += done > 0 ? fmt::format(", target {}/{} done", level->countCompleted, total)
                     : std::string(" (no target met; everyone drops the emoji)");
  } else {
    const int done = level->countCompleted - shot_.targetBefore;
    if (done > 0) {
      line += fmt::format(", target {}/{} done", level->countCompleted, total);
    } else {
      const auto& target = level->levelCharacterEmojiTarget[level->currentIndexTarget];
      line += target.characterTypes.size() == 2 ? ", waits for a partner" : " (no target met)";
    }
  }
  if (level->isCompleted) line += ", level won";
  Say(line);
  phase_ = Phase::Plan;
}

// ---- Autoplay -----------------------------------------------------------------------------

Autoplay::Autoplay(AutoplayOptions options)
    : brain_(std::make_unique<AutoplayBrain>(std::move(options))) {}
Autoplay::~Autoplay() = default;
bool Autoplay::Step() { return brain_->Step(); }
const AutoplayResult& Autoplay::result() const { return brain_->result(); }

// ---- [run] --------------------------------------------------------------------------------

AutoplayResult RunAutoplay(engine::World& world, const AutoplayOptions& options) {
  Autoplay player(options);
  while (player.Step() && !world.quitRequested() && !engine::Application::SignalReceived()) {
    world.Tick();
  }
  return player.result();
}

}  // namespace archery
