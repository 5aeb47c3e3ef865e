// Bow: the player's bow in a level scene, and the camera it aims with. Dragging a finger
// turns the view (about the world's vertical axis without limit, about the camera's right
// axis within [_minVerticalAngle, _maxVerticalAngle]); pinching or the mouse wheel zooms, and
// the zoom stays; a press draws the bow, widening the view over 1 s from the zoomed one; the
// release shoots the waiting arrow along the aim and a new one is nocked kReNockSeconds later.
// A press that starts on a UI element is ignored until the next press, and a press that turns
// into a pinch (a second finger lands) is a zoom: it neither draws on nor shoots. The bow takes no
// input while its host (BowHost, the game controller) says so, and the host sets up the emoji row
// when the bow starts.
//
// Angles are degrees, screen positions pixels; rates scale with the frame's game time. The
// bow created last is the instance. Authored fields: see Fields below. Main thread only.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_burst.h"
#include "game/bow/arrow.h"
#include "game/data/emoji_animation_data.h"

namespace game {

class Bow : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "Bow"; }

  // Field-of-view degrees per pixel of change in the distance between two fingers.
  static constexpr float kZoomSpeed = 0.1f;
  static constexpr float kMinFieldOfView = 10;
  static constexpr float kMaxFieldOfView = 85;
  // Field-of-view degrees per wheel step (+y, away from the user, zooms in).
  static constexpr float kWheelZoomDegrees = 2.4f;
  // Drag deltas up to this many pixels count as none.
  static constexpr float kDragDeadZone = 0.5f;
  static constexpr float kReNockSeconds = 0.15f;
  // The draw is full after 1 s; the tension stops growing once it reaches kTensionCap.
  static constexpr float kTensionCap = 2;
  static constexpr float kMinPitch = 0.8f;
  static constexpr float kMaxPitch = 1.2f;

  // The bow of the current level, or null. Valid until the frame ends.
  static Bow* instance();

  // Replaced by GameData's BowSensitivity when the bow is created.
  float sensitivity = 2.5f;
  engine::Ref<engine::Camera> _camera;
  float startFieldOfView = 60;
  float shootMaxFieldOfView = 70;
  // Seconds the bow has been drawn; reset on release.
  float Tension = 0;
  float _minVerticalAngle = -60;
  float _maxVerticalAngle = 20;
  float currentVerticalRotation = 0;
  // The nocking point (the waiting arrow is its child) and the aim point.
  engine::Ref<engine::Transform> RopeTransform;
  engine::Ref<engine::Transform> directionTransform;
  engine::Prefab arrowPrefab;
  engine::Ref<Arrow> CurrentArrow;
  float ArrowSpeed = 30;
  // Metres the string, and the waiting arrow on it, come back at full draw (BowString).
  float stringPull = 0.1f;
  engine::Ref<engine::AudioSource> BowAudio;
  engine::Ref<engine::AudioSource> ArrowAudio;
  engine::Ref<engine::Animator> animatorWand;
  engine::Ref<engine::ParticleBurst> particleWand;
  // The record every new arrow carries.
  EmojiRecord currentEmojiAnimationData;
  // One model per bow skin: bow id i is entry i - 1.
  std::vector<engine::Ref<engine::GameObject>> ListSkins;

  template <class S>
  static void Fields(S& f) {
    f("sensitivity", &Bow::sensitivity)("_camera", &Bow::_camera)("startFieldOfView",
                                                                  &Bow::startFieldOfView)(
        "shootMaxFieldOfView", &Bow::shootMaxFieldOfView)("Tension", &Bow::Tension)(
        "_minVerticalAngle", &Bow::_minVerticalAngle)("_maxVerticalAngle", &Bow::_maxVerticalAngle)(
        "currentVerticalRotation", &Bow::currentVerticalRotation)(
        "RopeTransform", &Bow::RopeTransform)("directionTransform", &Bow::directionTransform)(
        "arrowPrefab", &Bow::arrowPrefab)("ArrowSpeed", &Bow::ArrowSpeed)(
        "stringPull", &Bow::stringPull)("BowAudio", &Bow::BowAudio)("ArrowAudio", &Bow::ArrowAudio)(
        "animatorWand", &Bow::animatorWand)("particleWand", &Bow::particleWand)("ListSkins",
                                                                                &Bow::ListSkins);
  }

  // Nothing when `record` is the current record already; otherwise it becomes current and
  // dresses the waiting arrow. A null record is refused.
  void SetArrowEmoji(const EmojiRecord& record);
  // Nocks a new arrow unless one is waiting.
  void SpawnArrow();
  // Shows the model of UserData's selected bow only.
  void UpdateSkin();

  // The field of view at rest with the zoom applied (within the zoom bounds), and how far
  // the bow is drawn now, 0 (rest) to 1 (full draw).
  float zoomedFieldOfView() const;
  float drawAmount() const;
  // Arrows loosed so far by this bow.
  int shotsFired() const { return shotsFired_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void TouchRotation();
  void HandleTouch();
  void AimArrow();
  bool IsPointerOverUI() const;
  void Zoom(float degrees);
  // The press has become a pinch: the draw is let go without a shot.
  void CancelDraw();

  engine::Vector2 firstPoint{0, 0};
  bool _pressed = false;
  bool isTouchUI = false;
  bool wasZoomingLastFrame = false;
  std::array<engine::Vector2, 2> lastZoomPositions{};
  // Degrees the player has zoomed by (negative zooms in), kept across shots.
  float zoomOffset_ = 0;
  // The current press became a pinch; its release shoots nothing.
  bool pinchedThisPress_ = false;
  int shotsFired_ = 0;

  static inline engine::Ref<Bow> instance_;
};

}  // namespace game
