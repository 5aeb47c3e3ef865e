// Sections:
//   [lifecycle]  start, per-frame height
//   [walking]    roaming, walks with an arrival wait, stopping
//   [emoji]      a hit, effects and accessories
//   [couples]    meeting a partner, bystanders, the end of a couple
//   [clown]      the throw
//   [switches]   effect switches fired by animation events
#include "game/characters/character_arrow_controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/animation/animator.h"
#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_burst.h"
#include "engine/tween/tweens.h"
#include "game/characters/character_level.h"
#include "shell/data/sound_controller.h"

namespace game {

namespace {

using engine::Vector3;

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (engine::GameObject* o = object.get()) o->SetActive(on);
}

// The couple state of role `index`, or empty (logged) when the record has no such role.
std::string_view CoupleState(const EmojiRecord& record, int index) {
  if (!record || index < 0 || index >= static_cast<int>(record->emojiCouples.size())) {
    engine::Log::Error("emoji record {} has no couple state {}; author one per role",
                       record ? ToString(record->emojiName) : "none", index);
    return {};
  }
  return ToString(record->emojiCouples[static_cast<std::size_t>(index)]);
}

// The walk is over once the path is planned and the agent is within its stopping distance,
// or has halted short of it on its own: the agent stops a few centimetres from the end, or
// beside someone standing on the spot, and would otherwise be waited for forever.
bool WalkIsOver(const engine::NavMeshAgent& agent) {
  if (agent.pathPending() || !agent.hasPath()) return false;
  return agent.remainingDistance() <= agent.stoppingDistance || agent.velocity() == Vector3(0);
}

}  // namespace

// ---------------------------------------------------------------------------------------
// [lifecycle]

void CharacterArrowController::Start() {
  agent_ = GetComponent<engine::NavMeshAgent>();
  if (engine::NavMeshAgent* agent = Agent()) agent->speed = moveSpeed;
  if (!currentEmojiAnimationData) currentEmojiAnimationData = EmojiAnimationData::Blank();
  currentEmojiAnimationData->emojiName = EmojiName::None;
  listPoint_ = {roamPointTrans, originTrans};
  currentPoint_ = -1;
  if (!roamPointTrans || !originTrans ||
      engine::math::Distance(roamPointTrans->position(), originTrans->position()) <
          kMinRoamDistance) {
    moveType = MoveType::Idle;
  }
  if (moveType == MoveType::MoveLoop) {
    MoveNextRoamPoint();
  } else {
    Play(ToString(CharacterMotion::Idle));
  }
}

void CharacterArrowController::Update() {
  UpdateHeight();
  UpdateHeldEmoji();
}

void CharacterArrowController::UpdateHeldEmoji() {
  engine::SpriteRenderer* icon = heldEmoji.get();
  if (!icon) return;
  const bool show = holdsEmoji_ && engine::Time::time() >= heldIconFrom_ && !icon->text.empty();
  if (icon->gameObject().activeSelf() != show) icon->gameObject().SetActive(show);
}

void CharacterArrowController::SetTargetMarker(bool on) {
  Show(targetMarker, on);
}

void CharacterArrowController::UpdateHeight() {
  engine::Transform& t = transform();
  Vector3 euler = t.eulerAngles();
  t.SetRotation(engine::math::Euler(0, euler.y, 0));
  engine::RaycastHit hit;
  Vector3 position = t.position();
  if (engine::Physics::Raycast(position + Vector3(0, kGroundProbeHeight, 0), Vector3(0, -1, 0), hit,
                               kGroundProbeLength, groundLayer) &&
      hit.point.y != position.y) {
    position.y = hit.point.y;
    t.SetPosition(position);
  }
}

// ---------------------------------------------------------------------------------------
// [walking]

engine::NavMeshAgent* CharacterArrowController::Agent() const {
  return agent_.get();
}

void CharacterArrowController::Play(std::string_view state) {
  if (engine::Animator* animator = animatorChar.get(); animator && !state.empty()) {
    animator->Play(state);
  }
}

void CharacterArrowController::FaceAtOnce(const Vector3& point) {
  Vector3 direction = point - transform().position();
  direction.y = 0;
  if (glm::length(direction) < 1e-6f) return;
  Vector3 euler = transform().eulerAngles();
  euler.y = std::atan2(direction.x, direction.z) * engine::math::kRad2Deg;
  transform().SetRotation(engine::math::Euler(euler));
}

void CharacterArrowController::TurnTowards(const Vector3& point) {
  engine::Tweens::LookAt(transform(), point, kTurnSeconds, true);
}

void CharacterArrowController::MoveNextRoamPoint() {
  StopEmojiFx();
  if (engine::NavMeshAgent* agent = Agent()) {
    agent->SetEnabled(true);
    agent->isStopped = false;
  }
  Play(ToString(CharacterMotion::Walking));
  std::function<void()> arrival;
  if (moveType == MoveType::MoveLoop) {
    currentPoint_ = (currentPoint_ + 1) % 2;
    arrival = [this] {
      if (engine::NavMeshAgent* agent = Agent()) agent->SetEnabled(false);
      Play(ToString(CharacterMotion::Idle));
      DelayMove();
    };
  } else {
    currentPoint_ = 1;
    arrival = [this] {
      if (engine::NavMeshAgent* agent = Agent()) agent->SetEnabled(false);
      Play(ToString(CharacterMotion::Idle));
    };
  }
  engine::Transform* point = currentPoint_ < static_cast<int>(listPoint_.size())
                                 ? listPoint_[currentPoint_].get()
                                 : nullptr;
  if (!point) {
    engine::Log::Warning("{}: roam point {} is missing; the character stands", gameObject().name,
                         currentPoint_);
    Play(ToString(CharacterMotion::Idle));
    return;
  }
  TurnTowards(point->position());
  OnDestinationReached = std::move(arrival);
  MoveToTarget(point);
}

void CharacterArrowController::DelayMove() {
  Invoke(&CharacterArrowController::MoveNextRoamPoint, standingTime);
}

void CharacterArrowController::MoveToTarget(engine::Transform* target) {
  engine::NavMeshAgent* agent = Agent();
  if (!agent) return;
  agent->SetEnabled(true);
  // The last arrival left the agent stopped; a new walk must move.
  agent->isStopped = false;
  targetPoint = target;
  // One walk at a time: a second arrival wait would arrive twice.
  if (arrival_) StopRoutine(arrival_);
  arrival_ = StartRoutine(ArriveAt(engine::Ref<engine::Transform>(target)));
}

engine::Routine CharacterArrowController::ArriveAt(engine::Ref<engine::Transform> target) {
  if (target) FaceAtOnce(target->position());
  for (;;) {
    engine::NavMeshAgent* agent = Agent();
    if (!agent) co_return;
    if (engine::Transform* t = target.get()) {
      const Vector3 position = t->position();
      // An agent switched off and on again has dropped its path, so it is asked again even
      // when the target has not moved.
      const bool pathless = !agent->hasPath() && !agent->pathPending();
      if (engine::math::Distance(position, lastDestination_) > kFollowDistance || pathless) {
        agent->SetDestination(position);
        lastDestination_ = position;
      }
    }
    if (!WalkIsOver(*agent)) {
      co_await engine::Wait::Seconds(kArrivalPollSeconds);
      continue;
    }
    break;
  }
  arrival_ = {};
  if (engine::NavMeshAgent* agent = Agent()) agent->isStopped = true;
  Play(ToString(CharacterMotion::Idle));
  if (target) FaceAtOnce(target->position());
  if (OnDestinationReached) {
    const std::function<void()> arrived = OnDestinationReached;
    arrived();
  }
}

void CharacterArrowController::StopMove() {
  if (arrival_) {
    StopRoutine(arrival_);
    arrival_ = {};
  }
  if (engine::NavMeshAgent* agent = Agent()) agent->SetEnabled(false);
  engine::Tweens::Kill(transform(), false);
  CancelInvoke();
}

// ---------------------------------------------------------------------------------------
// [emoji]

void CharacterArrowController::StopEmojiFx() {
  StopActionVomit();
  Show(vfxVomitPuke, false);
  Show(vfxAngryFight, false);
  Show(vfxLove, false);
  Show(vfxSadRain, false);
  Show(vfxDevilRitual, false);
  if (vfxClownhHit) vfxClownhHit->gameObject().SetActive(false);
  Show(clownObject, false);
  Show(vfxCoolDance, false);
  Show(vfxScareFall, false);
  Show(objectWing, false);
  Show(objectCircle, false);
  Show(vfxAngleLight, false);
  Show(objectHorn, false);
  Show(objectMeat, false);
  Show(vfxDevilFire, false);
}

void CharacterArrowController::SpawnEmotion(EmojiName emoji) {
  const int index = static_cast<int>(emoji);
  if (index < 0 || index >= static_cast<int>(ListEmotionObjects.size())) return;
  engine::ParticleBurst* original = ListEmotionObjects[static_cast<std::size_t>(index)].get();
  if (!original) return;
  engine::ParticleBurst* copy = engine::Instantiate(*original, original->transform().parent());
  if (!copy) return;
  copy->gameObject().SetActive(true);
  if (!copy->isPlaying()) copy->Play();
  // A copy is a one-shot: once its burst is over it goes, so hits never pile objects up.
  engine::Destroy(&copy->gameObject(), copy->lifetime);
  // The small held emoji waits for the burst to be over rather than sit inside it.
  heldIconFrom_ = std::max(heldIconFrom_, engine::Time::time() + copy->lifetime);
}

void CharacterArrowController::SetHeldEmojiText(EmojiName emoji) {
  engine::SpriteRenderer* icon = heldEmoji.get();
  const int index = static_cast<int>(emoji);
  if (!icon || index < 0 || index >= static_cast<int>(ListEmotionObjects.size())) return;
  // The same glyph as the emotion of that emoji shows, so the two always agree.
  const engine::ParticleBurst* emotion = ListEmotionObjects[static_cast<std::size_t>(index)].get();
  const auto* glyph =
      emotion ? emotion->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr;
  icon->text = glyph ? glyph->text : std::string();
}

void CharacterArrowController::SpawnEmoji() {
  if (currentEmojiAnimationData) SpawnEmotion(currentEmojiAnimationData->emojiName);
}

void CharacterArrowController::ShowAccessoriesFor(EmojiName emoji) {
  switch (emoji) {
    case EmojiName::Angel:
      Show(objectWing, true);
      Show(objectCircle, true);
      break;
    case EmojiName::Devil:
      Show(objectHorn, true);
      break;
    case EmojiName::Clown:
      Show(clownObject, true);
      break;
    default:
      Show(clownObject, false);
      Show(objectWing, false);
      Show(objectCircle, false);
      Show(objectHorn, false);
      Show(objectMeat, false);
      break;
  }
}

void CharacterArrowController::PlayEmoji(const EmojiRecord& record) {
  if (!record) return;
  CharacterLevel* level = CharacterLevel::current();
  if (level) {
    // The record reaches a third character: the last hit one's partner lets go of it.
    if (CharacterArrowController* last = level->LastHitCharacter()) {
      CharacterArrowController* partner = last->characterOtherSameEmoji.get();
      if (partner && partner->currentEmojiAnimationData == record) {
        partner->isParing = false;
        partner->EmojiDone();
      }
    }
    level->SetLastHitCharacter(*this);
    level->CharacterHit(*this, record);
  }
  if (record != currentEmojiAnimationData) isParing = false;
  posing_ = false;
  ReleasePartner();
  characterOtherSameEmoji.Reset();
  StopEmojiFx();
  StopMove();
  currentEmojiAnimationData = record;
  holdsEmoji_ = true;
  SetHeldEmojiText(record->emojiName);
  CharacterArrowController* partner = level ? level->GetCharacterSameEmoji(*this, record) : nullptr;
  characterOtherSameEmoji = partner;
  SpawnEmoji();
  ShowAccessoriesFor(record->emojiName);

  if (!partner) {
    // Hit again with its own record while posing, it plays the single action: it has left
    // its couple and must not stay marked as pairing (the partner's end resets it).
    isParing = false;
    Play(ToString(record->emojiAction));
    DelayMove();
    if (level) level->ChecKWin(record->emojiName, {characterType});
    return;
  }
  if (record->emojiName != EmojiName::Clown) {
    StopMove();
    partner->StopMove();
    if (record->emojiName == EmojiName::Hungry) {
      Show(objectMeat, false);
      MoveToMeetPoint(partner->transform(), record->isPlayingOtherVfxCouple, 1);
      partner->characterOtherSameEmoji = this;
      partner->MoveToMeetPoint(transform(), record->isPlayingOtherVfxCouple, 0);
    } else {
      MoveToMeetPoint(partner->transform(), record->isPlayingOtherVfxCouple, 0);
      partner->characterOtherSameEmoji = this;
      partner->MoveToMeetPoint(transform(), true, 0);
    }
    return;
  }
  // Clowns do not walk together: they face each other and the earlier one throws.
  const Vector3 middle = (transform().position() + partner->transform().position()) * 0.5f;
  StopMove();
  partner->StopMove();
  FaceAtOnce(middle);
  partner->FaceAtOnce(middle);
  Play(ToString(CharacterMotion::Idle));
  partner->Play(CoupleState(record, 0));
}

// ---------------------------------------------------------------------------------------
// [couples]

void CharacterArrowController::MoveToMeetPoint(engine::Transform& meetPoint, bool playFx,
                                               int indexEmojiCouple) {
  // On the way to a partner it is not in a pose: a character that was (the one hit last of a
  // couple that a third hit breaks up) poses again only on arrival. Otherwise a walk that never
  // arrives would leave it pairing, skipped by every reset, for good.
  LeaveCouple();
  StopEmojiFx();
  const EmojiRecord record = currentEmojiAnimationData;
  const EmojiName emoji = record ? record->emojiName : EmojiName::None;
  if (emoji == EmojiName::Devil) Show(objectHorn, true);
  if (emoji == EmojiName::Angel) {
    Show(objectWing, true);
    Show(objectCircle, true);
  }
  if (engine::NavMeshAgent* agent = Agent(); agent && record) {
    agent->stoppingDistance = 2 * record->_distanceCenter;
  }
  TurnTowards(meetPoint.position());
  Play(ToString(CharacterMotion::Walking));
  isPlayingOtherVfxCouple = playFx;
  const engine::Ref<engine::Transform> point(meetPoint);
  OnDestinationReached = [this, point, indexEmojiCouple] {
    if (point) TurnTowards(point->position());
    const EmojiRecord held = currentEmojiAnimationData;
    if (!held) return;
    CharacterArrowController* partner = characterOtherSameEmoji.get();
    // A couple is two characters that still hold the same record and still mean each other:
    // a partner hit with another emoji on the way (or reset, or gone to someone else) leaves
    // the walker with nobody to perform with, and nothing to complete a target with.
    if (!partner || partner->currentEmojiAnimationData != held ||
        partner->characterOtherSameEmoji.get() != this) {
      characterOtherSameEmoji.Reset();
      LeaveCouple();
      MoveNextRoamPoint();
      return;
    }
    // A walk can end short of the partner (an agent halted on its way, a walk that reports
    // arrival at once): the couple is judged only once the two are together.
    if (engine::math::Distance(transform().position(), partner->transform().position()) >
        2 * held->_distanceCenter + kCoupleReach) {
      // Asked afresh, so the next arrival is a real one (and never within this call).
      lastDestination_ = Vector3(std::numeric_limits<float>::infinity());
      Play(ToString(CharacterMotion::Walking));
      MoveToTarget(point.get());
      return;
    }
    if (held->emojiName == EmojiName::Hungry && indexEmojiCouple == 0) Show(objectMeat, true);
    // A couple poses together: the one who arrives last ends with the one already posing.
    // Whoever is marked as pairing has the end of the couple coming, so nobody can be left
    // pairing (and skipped by every reset) whatever happens to its partner meanwhile.
    float pose = standingTime;
    if (partner->posing_ && partner->coupleEndsAt_ &&
        partner->IsInvoking(&CharacterArrowController::EmojiDone)) {
      pose = static_cast<float>(std::max(0.0, *partner->coupleEndsAt_ - engine::Time::time()));
    }
    isParing = true;
    posing_ = true;
    ScheduleCoupleEnd(pose);
    if (!partner->posing_) {
      partner->isParing = true;
      partner->ScheduleCoupleEnd(pose);
    }
    const std::string_view state = CoupleState(held, indexEmojiCouple);
    if (engine::Animator* animator = animatorChar.get(); animator && !state.empty()) {
      animator->Play(state, 0, 0);
    }
    SpawnEmoji();
    CharacterLevel* level = CharacterLevel::current();
    if (level) level->OtherCharacterReactionEmoji(held, transform());
    if (level) level->ChecKWin(held->emojiName, {characterType, partner->characterType});
  };
  MoveToTarget(&meetPoint);
}

void CharacterArrowController::PlayOtherReaction(const EmojiRecord& record,
                                                 engine::Transform& meeetPoint) {
  // A character that performs a couple of its own (or has thrown at a clown) watches the
  // other couple too, but its own couple still ends on time: otherwise it would stay marked
  // as pairing, skipped by every reset, and pose for good.
  const std::optional<double> coupleEnd =
      IsInvoking(&CharacterArrowController::EmojiDone) ? coupleEndsAt_ : std::nullopt;
  StopMove();
  if (coupleEnd)
    ScheduleCoupleEnd(static_cast<float>(std::max(0.0, *coupleEnd - engine::Time::time())));
  if (!record) return;
  if (record->_otherDistance != 0) {
    TurnTowards(meeetPoint.position());
    if (engine::NavMeshAgent* agent = Agent())
      agent->stoppingDistance = 2 * record->_distanceCenter;
    Play(ToString(CharacterMotion::Walking));
    const EmojiRecord couple = record;
    OnDestinationReached = [this, couple] {
      SpawnEmotion(couple->emojiOtherName);
      Play(ToString(couple->emojiOtherReaction));
    };
    MoveToTarget(&meeetPoint);
    return;
  }
  FaceAtOnce(meeetPoint.position());
  SpawnEmotion(record->emojiOtherName);
  Play(ToString(record->emojiOtherReaction));
}

void CharacterArrowController::ScheduleCoupleEnd(float seconds) {
  CancelInvoke(&CharacterArrowController::EmojiDone);
  coupleEndsAt_ = engine::Time::time() + seconds;
  Invoke(&CharacterArrowController::EmojiDone, seconds);
}

void CharacterArrowController::LeaveCouple() {
  isParing = false;
  posing_ = false;
  CancelInvoke(&CharacterArrowController::EmojiDone);
  coupleEndsAt_.reset();
}

void CharacterArrowController::ReleasePartner() {
  // A partner marked as pairing by this character's arrival whose own walk has not arrived
  // (still on its way, or stopped to watch another couple) is not in the pose: it stops
  // pairing, and has no partner any more, when this one leaves the couple.
  if (CharacterArrowController* partner = characterOtherSameEmoji.get();
      partner && partner->isParing && partner->characterOtherSameEmoji.get() == this &&
      !partner->posing_) {
    partner->LeaveCouple();
    partner->characterOtherSameEmoji.Reset();
  }
}

void CharacterArrowController::EmojiDone() {
  ReleasePartner();
  characterOtherSameEmoji.Reset();
  isParing = false;
  posing_ = false;
  coupleEndsAt_.reset();
  if (CharacterLevel* level = CharacterLevel::current()) level->OtherCharacterReactionMove();
}

void CharacterArrowController::OtherReactionMove() {
  currentEmojiAnimationData = EmojiAnimationData::Blank();
  holdsEmoji_ = false;
  StopMove();
  StopEmojiFx();
  MoveNextRoamPoint();
}

// ---------------------------------------------------------------------------------------
// [clown]

void CharacterArrowController::PlayClownThrowObjectMoveInParabola() {
  CharacterLevel* level = CharacterLevel::current();
  CharacterArrowController* partner =
      level ? level->GetCharacterSameEmoji(*this, currentEmojiAnimationData) : nullptr;
  characterOtherSameEmoji = partner;
  if (!partner) {
    // The struck clown was reset before the throw: there is nobody to throw at.
    engine::Log::Info("{}: no clown to throw at", gameObject().name);
    return;
  }
  ClownThrowObjectMoveInParabola(
      *partner, partner->transform().position() + Vector3(0, kThrowTargetHeight, 0), kThrowPeak,
      kThrowSpeed);
}

void CharacterArrowController::ClownThrowObjectMoveInParabola(CharacterArrowController& target,
                                                              Vector3 end, float peakHeight,
                                                              float moveDuration) {
  if (!clownThrowObject) {
    engine::Log::Error("{}: clownThrowObject is not set; the clown cannot throw",
                       gameObject().name);
    return;
  }
  engine::Transform& original = *clownThrowObject;
  engine::GameObject* copy = engine::Instantiate(original.gameObject(), original.parent());
  if (!copy) return;
  copy->SetActive(true);
  const Vector3 start = copy->transform().position();
  std::vector<Vector3> points;
  points.reserve(kThrowSegments + 1);
  for (int i = 0; i <= kThrowSegments; ++i) {
    const float t = static_cast<float>(i) / kThrowSegments;
    Vector3 p = start + t * (end - start);
    p.y += std::sin(t * engine::math::kPi) * peakHeight;
    points.push_back(p);
  }
  // The record the throw is for: the landing counts only while both clowns still hold it.
  const EmojiRecord record = currentEmojiAnimationData;
  const engine::Ref<CharacterArrowController> thrower(this);
  const engine::Ref<CharacterArrowController> struck(target);
  const engine::Ref<engine::GameObject> flying(copy);
  engine::Tweens::Path(copy->transform(), std::move(points), moveDuration,
                       engine::PathType::CatmullRom)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .OnComplete([record, thrower, struck, flying] {
        if (flying) engine::Destroy(flying.get());
        if (SoundController* sound = SoundController::instance())
          sound->PlaySound(sound->sfx_cakeHit);
        CharacterArrowController* hit = struck.get();
        CharacterArrowController* self = thrower.get();
        if (hit) {
          if (engine::ParticleBurst* splash = hit->vfxClownhHit.get()) {
            splash->gameObject().SetActive(true);
            splash->Play();
          }
        }
        // The cake lands whatever happened in flight, but it is a clown couple only when both
        // still hold the record it was thrown for: a clown hit with another emoji or reset
        // meanwhile completes nothing (and plays its own emoji on).
        if (!self || !hit || self->currentEmojiAnimationData != record ||
            hit->currentEmojiAnimationData != record) {
          return;
        }
        hit->Play(CoupleState(record, 1));
        CharacterLevel* level = CharacterLevel::current();
        if (level) level->ChecKWin(record->emojiName, {self->characterType, hit->characterType});
        if (level) level->OtherCharacterReactionEmoji(record, self->transform());
        self->ScheduleCoupleEnd(kThrowDoneSeconds);
      });
}

// ---------------------------------------------------------------------------------------
// [switches]

void CharacterArrowController::PlayActionLove() {
  if (isPlayingOtherVfxCouple) Show(vfxLove, true);
}

void CharacterArrowController::PlayActionFight() {
  if (isPlayingOtherVfxCouple) Show(vfxAngryFight, true);
}

void CharacterArrowController::PlayActionVomit() {
  if (!isPlayingOtherVfxCouple) return;
  Show(vfxVomitPuke, true);
  Show(vfxVomitPuke, false);
  Invoke(&CharacterArrowController::PlayPuke, kPukeRestartSeconds);
}

void CharacterArrowController::PlayPuke() {
  Show(vfxVomitPuke, true);
}

void CharacterArrowController::PlayActionSad() {
  if (isPlayingOtherVfxCouple) Show(vfxSadRain, true);
}

void CharacterArrowController::PlayActionDevilRitual() {
  if (isPlayingOtherVfxCouple) Show(vfxDevilRitual, true);
}

void CharacterArrowController::PlayActionCoolDance() {
  if (isPlayingOtherVfxCouple) Show(vfxCoolDance, true);
}

void CharacterArrowController::PlayActionScareFall() {
  if (isPlayingOtherVfxCouple) Show(vfxScareFall, true);
}

void CharacterArrowController::PlayActionAngleLight() {
  if (isPlayingOtherVfxCouple) Show(vfxAngleLight, true);
}

void CharacterArrowController::PlayActionDevilRise() {
  if (!isPlayingOtherVfxCouple) return;
  Show(vfxDevilFire, false);
  Show(vfxDevilFire, true);
}

void CharacterArrowController::StopActionVomit() {
  Show(vfxVomitPuke, false);
}

}  // namespace game
