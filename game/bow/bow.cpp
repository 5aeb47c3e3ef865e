/*
 * Turns pointer input into view rotation, zoom, a timed draw and a shot, all driven from Update. A
 * press sets _pressed, which lets Tension grow; drawAmount turns the two into the value that moves
 * the arrow back and widens the view. The release launches CurrentArrow, drops the reference and
 * schedules SpawnArrow; until that runs, the null reference keeps new presses and drags from
 * starting. Zoom is stored apart from the draw as an offset, so the view returns to it after a
 * shot.
 */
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
  // Comparing ids keeps an older bow, destroyed after a newer one has registered, from clearing
  // the newer one's reference.
  if (instance_.id() == id()) instance_.Reset();
}

void Bow::Start() {
  // The order matters: the blank record has to be in place before the host may replace it, and the
  // arrow comes last so that it is nocked with the record the host chose.
  currentEmojiAnimationData = EmojiAnimationData::Blank();
  // The host's emoji row chooses its first button, which hands its record to this bow.
  if (BowHost* host = BowHost::current()) host->OnBowStart(*this);
  SpawnArrow();
}

void Bow::UpdateSkin() {
  for (const auto& skin : ListSkins) {
    if (skin) skin->SetActive(false);
  }
  // Bow ids start at 1: id 3 uses entry 2, while id 0 gives -1 and falls back to entry 0.
  int index = UserData::SelectedBow() - 1;
  // A stored bow outside the catalogue (an older install, a hand-edited store) shows bow 1
  // rather than no bow at all.
  if (index < 0 || index >= static_cast<int>(ListSkins.size())) index = 0;
  // Reached with an empty list, where even index 0 is out of range, or with an unset entry; every
  // skin then stays hidden.
  if (index >= static_cast<int>(ListSkins.size()) || !ListSkins[index]) {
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
  // Between a shot and the next nocking there is no arrow to dress; SpawnArrow hands the stored
  // record to the new one.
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
  // Coinciding points give no direction to look along, so the arrow keeps its rotation.
  if (glm::length(along) <= 0) return;
  arrow->transform().SetRotation(engine::math::LookRotation(along));
}

bool Bow::IsPointerOverUI() const {
  const int uiLayer = engine::LayerMask::NameToLayer(kUILayerName);
  for (const auto& hit :
       engine::ui::EventSystem::current().RaycastAll(engine::Input::mousePosition())) {
    // The whole hit list is searched, so a UI element counts even when something on another layer
    // is hit before it.
    if (hit.gameObject && hit.gameObject->layer == uiLayer) return true;
  }
  return false;
}

void Bow::Update() {
  if (const BowHost* host = BowHost::current(); host && !host->BowTakesInput()) return;
  // The wheel is a zoom of its own: it never presses.
  if (const float wheel = engine::Input::mouseScrollDelta().y; wheel != 0 && !IsPointerOverUI()) {
    // One step of +1 from a view of 60 degrees gives 57.6.
    Zoom(-wheel * kWheelZoomDegrees);
  }
  if (engine::Input::GetMouseButtonDown(0)) {
    if (!CurrentArrow) return;
    // Decided once per press: a touch that began on a button stays ignored until released.
    isTouchUI = IsPointerOverUI();
    if (isTouchUI) return;
    pinchedThisPress_ = false;
    _pressed = true;
    if (UserData::soundOn()) PlayWithRandomPitch(BowAudio.get());
  }
  if (isTouchUI) return;

  // A second finger makes the press a pinch: a zoom, never a shot.
  if (engine::Input::touchCount() >= 2 && !pinchedThisPress_ &&
      (_pressed || engine::Input::GetMouseButton(0))) {
    // Runs once per press: the flag it sets fails the condition above until the release clears it.
    CancelDraw();
  }
  // Rotation needs fewer than two fingers and zoom exactly two, so one frame never does both.
  // HandleTouch is called regardless, because it must also notice the pinch ending to forget the
  // old finger positions.
  if (engine::Input::touchCount() < 2) TouchRotation();
  HandleTouch();

  // Held without a draw (the press became a pinch) the view still follows the zoom.
  if (engine::Input::GetMouseButton(0) && _pressed && CurrentArrow) AimArrow();
  if (engine::Input::GetMouseButtonUp(0) && pinchedThisPress_) {
    // Only the pinch ends here; the arrow stays nocked for the next press.
    pinchedThisPress_ = false;
  } else if (engine::Input::GetMouseButtonUp(0)) {
    _pressed = false;
    if (animatorWand) animatorWand->Play(kWandShootState);
    if (Arrow* arrow = CurrentArrow.get()) {
      arrow->Shot(ArrowSpeed);
      ++shotsFired_;
    }
    Tension = 0;
    if (particleWand) particleWand->Play();
    if (BowAudio) BowAudio->Stop();
    if (UserData::soundOn()) PlayWithRandomPitch(ArrowAudio.get());
    // Must follow the shot and precede SpawnArrow, which would otherwise find this arrow and nock
    // it again in mid-flight.
    CurrentArrow.Reset();
    Invoke(&Bow::SpawnArrow, kReNockSeconds);
  }

  engine::Camera* camera = _camera.get();
  if (!camera) return;
  // The last addition can carry Tension slightly past the cap; drawAmount clamps it to 1 anyway.
  if (_pressed && Tension < kTensionCap) Tension += engine::Time::deltaTime();
  // The waiting arrow comes back with the string; the flight still starts at the nock.
  if (Arrow* arrow = CurrentArrow.get()) arrow->SetDrawBack(drawAmount() * stringPull);
  // The draw widens the view from wherever the player has zoomed to.
  camera->fieldOfView = engine::math::Clamp(
      zoomedFieldOfView() + drawAmount() * (shootMaxFieldOfView - startFieldOfView),
      kMinFieldOfView, kMaxFieldOfView);
}

float Bow::zoomedFieldOfView() const {
  return engine::math::Clamp(startFieldOfView + zoomOffset_, kMinFieldOfView, kMaxFieldOfView);
}

float Bow::drawAmount() const {
  // With the default fields, 0.5 s of draw gives 0.5, which adds 5 degrees to the view (half of 70
  // - 60) and pulls the arrow back 0.05 m.
  return _pressed ? engine::math::Clamp01(Tension) : 0.f;
}

void Bow::Zoom(float degrees) {
  // The offset is kept within the bounds, so zooming back out answers at once.
  const float zoomed = engine::math::Clamp(startFieldOfView + zoomOffset_ + degrees,
                                           kMinFieldOfView, kMaxFieldOfView);
  // Storing the clamped result bounds the offset to -50 to 25 for a start of 60: zooming out by 40
  // from rest stores 25, and the next zoom in takes effect from there.
  zoomOffset_ = zoomed - startFieldOfView;
}

void Bow::CancelDraw() {
  pinchedThisPress_ = true;
  // With _pressed cleared drawAmount is 0, so the arrow and the view go back to rest while
  // CurrentArrow stays nocked.
  _pressed = false;
  Tension = 0;
  if (BowAudio) BowAudio->Stop();
}

void Bow::TouchRotation() {
  engine::Camera* camera = _camera.get();
  if (!CurrentArrow || isTouchUI || engine::Input::touchCount() == 0 || !camera) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  if (touch.phase == engine::TouchPhase::Began) firstPoint = touch.position;
  if (touch.phase != engine::TouchPhase::Moved) return;
  float dx = touch.position.x - firstPoint.x;
  float dy = touch.position.y - firstPoint.y;
  // Each axis is tested alone, so a nearly level drag turns the view without tilting it.
  if (std::abs(dx) <= kDragDeadZone) dx = 0;
  if (std::abs(dy) <= kDragDeadZone) dy = 0;
  const float step = engine::Time::deltaTime() * sensitivity;
  engine::Transform& view = camera->transform();
  view.RotateAround(view.position(), engine::math::Up(), step * dx);
  const float vertical = engine::math::Clamp(currentVerticalRotation - step * dy, _minVerticalAngle,
                                             _maxVerticalAngle);
  // Only the part that survived the clamp is applied, which keeps the camera's tilt and
  // currentVerticalRotation in step: at 18 with a limit of 20, a request for 5 more turns it by 2.
  view.RotateAround(view.position(), view.right(), vertical - currentVerticalRotation);
  currentVerticalRotation = vertical;
  // Makes the next delta relative to this position rather than to where the drag began.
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
  // The first frame with two fingers only records their positions, as there is no earlier distance
  // to compare with.
  if (wasZoomingLastFrame) {
    const float offset =
        glm::length(now[0] - now[1]) - glm::length(lastZoomPositions[0] - lastZoomPositions[1]);
    // Fingers moving 30 pixels further apart call Zoom(-3), narrowing the view by 3 degrees.
    if (offset != 0) Zoom(-offset * kZoomSpeed);
  }
  lastZoomPositions = now;
  wasZoomingLastFrame = true;
}

}  // namespace game
