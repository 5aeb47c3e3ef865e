#include "game/bow/bow.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/assets/instantiate.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/layers.h"
#include "engine/render/camera.h"
#include "engine/render/particle_burst.h"
#include "engine/ui/event_system.h"
#include "game/bow/arrow.h"
#include "game/bow/bow_host.h"
#include "game/config/game_data.h"
#include "shell/data/user_data.h"

namespace game {

namespace {

constexpr const char* kWandShootState = "shoot";
constexpr const char* kUILayerName = "UI";

void PlayWithRandomPitch(engine::AudioSource* source) {
  if (!source) return;
  source->pitch = engine::Random::Range(Bow::kMinPitch, Bow::kMaxPitch);
  source->Play();
}

}  // namespace

Bow* Bow::instance() {
  return instance_.get();
}

void Bow::Awake() {
  instance_ = this;
  sensitivity = GameData::Instance().BowSensitivity;
}

void Bow::OnEnable() {
  UpdateSkin();
}

void Bow::OnDestroy() {
  if (instance_.id() == id()) instance_.Reset();
}

void Bow::Start() {
  currentEmojiAnimationData = EmojiAnimationData::Blank();
  // The host's emoji row chooses its first button, which hands its record to this bow.
  if (BowHost* host = BowHost::current()) host->OnBowStart(*this);
  SpawnArrow();
}

void Bow::UpdateSkin() {
  for (const auto& skin : ListSkins) {
    if (skin) skin->SetActive(false);
  }
  const int index = UserData::SelectedBow() - 1;
  if (index < 0 || index >= static_cast<int>(ListSkins.size()) || !ListSkins[index]) {
    if (!ListSkins.empty()) {
      engine::Log::Warning("Bow: no skin for bow {} ({} skins)", index + 1, ListSkins.size());
    }
    return;
  }
  ListSkins[index]->SetActive(true);
}

void Bow::SetArrowEmoji(const EmojiRecord& record) {
  if (!record) {
    engine::Log::Warning("Bow::SetArrowEmoji: no record; the arrow keeps its emoji");
    return;
  }
  if (record == currentEmojiAnimationData) return;
  currentEmojiAnimationData = record;
  if (Arrow* arrow = CurrentArrow.get()) arrow->SetArrowEmoji(record);
}

void Bow::SpawnArrow() {
  if (!CurrentArrow) {
    engine::GameObject* object = arrowPrefab ? engine::Instantiate(arrowPrefab) : nullptr;
    Arrow* arrow = object ? object->GetComponent<Arrow>() : nullptr;
    if (!arrow) {
      engine::Log::Error("Bow: arrowPrefab '{}' makes no Arrow; nothing to shoot",
                         arrowPrefab.name);
      if (object) engine::Destroy(object);
      return;
    }
    CurrentArrow = arrow;
  }
  if (!RopeTransform) return;
  CurrentArrow->SetToRope(*RopeTransform, currentEmojiAnimationData);
  AimArrow();
}

void Bow::AimArrow() {
  Arrow* arrow = CurrentArrow.get();
  if (!arrow || !RopeTransform || !directionTransform) return;
  const engine::Vector3 along = directionTransform->position() - RopeTransform->position();
  if (glm::length(along) <= 0) return;
  arrow->transform().SetRotation(engine::math::LookRotation(along));
}

bool Bow::IsPointerOverUI() const {
  const int uiLayer = engine::LayerMask::NameToLayer(kUILayerName);
  for (const auto& hit :
       engine::ui::EventSystem::current().RaycastAll(engine::Input::mousePosition())) {
    if (hit.gameObject && hit.gameObject->layer == uiLayer) return true;
  }
  return false;
}

void Bow::Update() {
  if (const BowHost* host = BowHost::current(); host && !host->BowTakesInput()) return;
  if (engine::Input::GetMouseButtonDown(0)) {
    if (!CurrentArrow) return;
    // Decided once per press: a touch that began on a button stays ignored until released.
    isTouchUI = IsPointerOverUI();
    if (isTouchUI) return;
    _pressed = true;
    if (UserData::soundOn()) PlayWithRandomPitch(BowAudio.get());
  }
  if (isTouchUI) return;

  TouchRotation();
  HandleTouch();

  if (engine::Input::GetMouseButton(0)) {
    if (!_pressed || !CurrentArrow) return;
    AimArrow();
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    _pressed = false;
    if (animatorWand) animatorWand->Play(kWandShootState);
    if (Arrow* arrow = CurrentArrow.get()) arrow->Shot(ArrowSpeed);
    Tension = 0;
    if (particleWand) particleWand->Play();
    if (BowAudio) BowAudio->Stop();
    if (UserData::soundOn()) PlayWithRandomPitch(ArrowAudio.get());
    CurrentArrow.Reset();
    Invoke(&Bow::SpawnArrow, kReNockSeconds);
  }

  engine::Camera* camera = _camera.get();
  if (!camera) return;
  if (!_pressed) {
    camera->fieldOfView = startFieldOfView;
    return;
  }
  if (Tension < kTensionCap) Tension += engine::Time::deltaTime();
  camera->fieldOfView =
      startFieldOfView + engine::math::Clamp01(Tension) * (shootMaxFieldOfView - startFieldOfView);
}

void Bow::TouchRotation() {
  engine::Camera* camera = _camera.get();
  if (!CurrentArrow || isTouchUI || engine::Input::touchCount() == 0 || !camera) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  if (touch.phase == engine::TouchPhase::Began) firstPoint = touch.position;
  if (touch.phase != engine::TouchPhase::Moved) return;
  float dx = touch.position.x - firstPoint.x;
  float dy = touch.position.y - firstPoint.y;
  if (std::abs(dx) <= kDragDeadZone) dx = 0;
  if (std::abs(dy) <= kDragDeadZone) dy = 0;
  const float step = engine::Time::deltaTime() * sensitivity;
  engine::Transform& view = camera->transform();
  view.RotateAround(view.position(), engine::math::Up(), step * dx);
  const float vertical = engine::math::Clamp(currentVerticalRotation - step * dy, _minVerticalAngle,
                                             _maxVerticalAngle);
  view.RotateAround(view.position(), view.right(), vertical - currentVerticalRotation);
  currentVerticalRotation = vertical;
  firstPoint = touch.position;
}

void Bow::HandleTouch() {
  if (!CurrentArrow || isTouchUI) return;
  if (engine::Input::touchCount() != 2) {
    wasZoomingLastFrame = false;
    return;
  }
  const std::array<engine::Vector2, 2> now{engine::Input::GetTouch(0).position,
                                           engine::Input::GetTouch(1).position};
  if (wasZoomingLastFrame) {
    const float offset =
        glm::length(now[0] - now[1]) - glm::length(lastZoomPositions[0] - lastZoomPositions[1]);
    if (offset != 0) {
      if (engine::Camera* camera = _camera.get()) {
        camera->fieldOfView = engine::math::Clamp(camera->fieldOfView - offset * kZoomSpeed,
                                                  kMinFieldOfView, kMaxFieldOfView);
      }
    }
  }
  lastZoomPositions = now;
  wasZoomingLastFrame = true;
}

}  // namespace game
