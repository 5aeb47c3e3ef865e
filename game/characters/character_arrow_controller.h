// CharacterArrowController: one character of a level. It stands at its origin or roams
// between its roam point and its origin on the navigation mesh; an arrow hands it an emoji
// record (PlayEmoji), which it shows and acts out. When another character holds the very
// same record the two walk to each other and perform a couple — two clowns instead throw an
// object at one another — while everybody else reacts as a bystander; after standingTime the
// couple is done and every character that is not pairing drops its emoji and walks on.
//
// Turning uses look-at tweens about the vertical axis; walking uses the object's
// NavMeshAgent; waits are delayed calls and one arrival routine on this component, all of
// which StopMove cancels. Times are game seconds, distances world units. Animation events
// of the character's model reach the effect switches through CharacterEvent. Partners,
// bystanders and the win check are the current CharacterLevel's (the level implements it).
//
// Authored fields: see Fields below (names as the level scenes and prefabs use them).
// Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/layers.h"
#include "engine/render/particle_burst.h"
#include "engine/render/sprite_renderer.h"
#include "game/data/emoji_animation_data.h"
#include "game/data/emoji_receiver.h"
#include "game/data/emoji_types.h"

namespace game {

class CharacterArrowController : public EmojiReceiver {
 public:
  std::string_view TypeName() const override { return "CharacterArrowController"; }

  // Roam and origin points closer than this make a roaming character stand.
  static constexpr float kMinRoamDistance = 1.5f;
  // Seconds of the turn towards where the character is about to walk.
  static constexpr float kTurnSeconds = 0.15f;
  // The destination follows a moving target once it has moved this far from the last one.
  static constexpr float kFollowDistance = 0.5f;
  static constexpr float kArrivalPollSeconds = 0.2f;
  // Partners form a couple only within their stopping distance (twice the record's
  // _distanceCenter) of each other, give or take their bodies and a step.
  static constexpr float kCoupleReach = 1.5f;
  // The clown throw: the object flies at this speed (units per second) along an arc this
  // high, to a point this far above the struck clown's feet.
  static constexpr float kThrowSpeed = 6;
  static constexpr float kThrowPeak = 1.2f;
  static constexpr float kThrowTargetHeight = 1;
  static constexpr int kThrowSegments = 20;
  static constexpr float kThrowDoneSeconds = 2;
  static constexpr float kPukeRestartSeconds = 0.02f;
  // The ground probe starts this far above the feet and reaches this far down.
  static constexpr float kGroundProbeHeight = 1;
  static constexpr float kGroundProbeLength = 10;

  CharacterType characterType = CharacterType::char_man_1;
  MoveType moveType = MoveType::MoveLoop;
  // The record held now; its emojiName is set to None when the character starts.
  EmojiRecord currentEmojiAnimationData = EmojiAnimationData::Blank();
  // One emotion effect per EmojiName value 0..10, indexed by that value.
  std::vector<engine::Ref<engine::ParticleBurst>> ListEmotionObjects;
  float moveSpeed = 2;
  // Seconds a character stands before walking on, and that a couple holds its pose.
  float standingTime = 5;
  engine::Ref<engine::Animator> animatorChar;
  engine::Ref<engine::Transform> roamPointTrans;
  engine::Ref<engine::Transform> originTrans;
  // Runtime: the current navigation target and the partner.
  engine::Ref<engine::Transform> targetPoint;
  engine::Ref<CharacterArrowController> characterOtherSameEmoji;
  // True from a couple's arrival until its EmojiDone.
  bool isParing = false;
  // Gate of the couple effect switches that animation events fire.
  bool isPlayingOtherVfxCouple = true;
  // Runs once when the current walk arrives.
  std::function<void()> OnDestinationReached;
  engine::Ref<engine::GameObject> clownObject;
  engine::Ref<engine::GameObject> objectWing;
  engine::Ref<engine::GameObject> objectCircle;
  engine::Ref<engine::GameObject> objectHorn;
  engine::Ref<engine::GameObject> objectMeat;
  engine::Ref<engine::GameObject> vfxVomitPuke;
  engine::Ref<engine::GameObject> vfxAngryFight;
  engine::Ref<engine::GameObject> vfxLove;
  engine::Ref<engine::GameObject> vfxSadRain;
  engine::Ref<engine::GameObject> vfxDevilRitual;
  engine::Ref<engine::GameObject> vfxCoolDance;
  engine::Ref<engine::GameObject> vfxScareFall;
  engine::Ref<engine::GameObject> vfxAngleLight;
  engine::Ref<engine::GameObject> vfxDevilFire;
  engine::Ref<engine::ParticleBurst> vfxClownhHit;
  // Template of the thrown object; each throw flies a fresh copy made beside it.
  engine::Ref<engine::Transform> clownThrowObject;
  engine::LayerMask groundLayer;
  // Over the head: the small emoji shown while the character holds one (once the burst of a
  // hit or a reaction is over), and the marker shown while it is wanted by the current target.
  engine::Ref<engine::SpriteRenderer> heldEmoji;
  engine::Ref<engine::GameObject> targetMarker;

  template <class S>
  static void Fields(S& f) {
    using C = CharacterArrowController;
    f("characterType", &C::characterType)("moveType", &C::moveType)("currentEmojiAnimationData",
                                                                    &C::currentEmojiAnimationData)(
        "ListEmotionObjects", &C::ListEmotionObjects)("moveSpeed", &C::moveSpeed)(
        "standingTime", &C::standingTime)("animatorChar", &C::animatorChar)(
        "roamPointTrans", &C::roamPointTrans)("originTrans", &C::originTrans)(
        "isPlayingOtherVfxCouple", &C::isPlayingOtherVfxCouple)("clownObject", &C::clownObject)(
        "objectWing", &C::objectWing)("objectCircle", &C::objectCircle)(
        "objectHorn", &C::objectHorn)("objectMeat", &C::objectMeat)(
        "vfxVomitPuke", &C::vfxVomitPuke)("vfxAngryFight", &C::vfxAngryFight)(
        "vfxLove", &C::vfxLove)("vfxSadRain", &C::vfxSadRain)("vfxDevilRitual", &C::vfxDevilRitual)(
        "vfxCoolDance", &C::vfxCoolDance)("vfxScareFall", &C::vfxScareFall)(
        "vfxAngleLight", &C::vfxAngleLight)("vfxDevilFire", &C::vfxDevilFire)(
        "vfxClownhHit", &C::vfxClownhHit)("clownThrowObject", &C::clownThrowObject)(
        "groundLayer", &C::groundLayer)("heldEmoji", &C::heldEmoji)("targetMarker",
                                                                    &C::targetMarker);
  }

  // An arrow carrying `record` hit this character.
  void PlayEmoji(const EmojiRecord& record) override;
  // Walks to `meetPoint` (the partner) and performs couple role `indexEmojiCouple`.
  void MoveToMeetPoint(engine::Transform& meetPoint, bool playFx, int indexEmojiCouple);
  // Bystander reaction to a couple performing `record` at `meeetPoint`; keeps its own record.
  void PlayOtherReaction(const EmojiRecord& record, engine::Transform& meeetPoint);
  // Fired by the thrower's throw animation: throws at the clown holding the same record.
  void PlayClownThrowObjectMoveInParabola();
  // `moveDuration` is the object's speed in units per second, not a duration.
  void ClownThrowObjectMoveInParabola(CharacterArrowController& target, engine::Vector3 end,
                                      float peakHeight, float moveDuration);
  void EmojiDone();
  void OtherReactionMove();
  void MoveNextRoamPoint();
  void DelayMove();
  void MoveToTarget(engine::Transform* target);
  void StopMove();
  void StopEmojiFx();
  void SpawnEmoji();
  void UpdateHeight();

  // Effect switches fired by animation events; all but PlayPuke and StopActionVomit do
  // nothing unless isPlayingOtherVfxCouple.
  void PlayActionLove();
  void PlayActionFight();
  void PlayActionVomit();
  void PlayActionSad();
  void PlayActionDevilRitual();
  void PlayActionCoolDance();
  void PlayActionScareFall();
  void PlayActionAngleLight();
  void PlayActionDevilRise();
  void StopActionVomit();
  void PlayPuke();

  // The level wants this character for its current target: the marker over its head shows.
  void SetTargetMarker(bool on);
  // It holds an emoji an arrow gave it (not the blank record of a reset).
  bool holdsEmoji() const { return holdsEmoji_; }

  // The waypoints [roamPointTrans, originTrans] and the index walked to last (-1 before).
  const std::vector<engine::Ref<engine::Transform>>& ListPoint() const { return listPoint_; }
  int currentPoint() const { return currentPoint_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Routine ArriveAt(engine::Ref<engine::Transform> target);
  engine::NavMeshAgent* Agent() const;
  void Play(std::string_view state);
  void FaceAtOnce(const engine::Vector3& point);
  void TurnTowards(const engine::Vector3& point);
  // A switched-on copy of emotion effect `emoji`, beside the authored one.
  void SpawnEmotion(EmojiName emoji);
  void ShowAccessoriesFor(EmojiName emoji);
  // The held emoji's icon follows what the character holds; hidden while a burst shows.
  void UpdateHeldEmoji();
  void SetHeldEmojiText(EmojiName emoji);
  // EmojiDone after `seconds`: the end of this character's couple.
  void ScheduleCoupleEnd(float seconds);
  // Leaving its couple: a partner that pairs only because this one arrived stops pairing.
  void ReleasePartner();
  // Out of any couple: not pairing, no end of a couple pending.
  void LeaveCouple();

  std::vector<engine::Ref<engine::Transform>> listPoint_;
  int currentPoint_ = -1;
  engine::Vector3 lastDestination_{0, 0, 0};
  // When the pending EmojiDone of this character's couple (its pose, or its throw) is due,
  // in game seconds; none when no couple end is pending.
  std::optional<double> coupleEndsAt_;
  // In a couple's pose since its own arrival (a partner marked as pairing by the other's
  // arrival is not, until it arrives too).
  bool posing_ = false;
  bool holdsEmoji_ = false;
  // Game time from which the held emoji's icon may show (after the last burst).
  double heldIconFrom_ = 0;
  engine::Ref<engine::NavMeshAgent> agent_;
  engine::RoutineId arrival_;
};

}  // namespace game
