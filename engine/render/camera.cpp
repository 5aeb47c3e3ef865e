/*
 * Turns a camera's transform and lens settings into view and projection matrices, and converts
 * points between world, viewport and pixel coordinates. Lens settings are read through the Safe
 * functions, which replace unusable values without changing the public fields. Pixel conversions
 * only rescale by the screen size around the viewport ones, and rays start from a viewport point
 * on the near plane. Enabling a camera registers it with the RenderSystem, which main() asks for
 * its choice.
 */
#include "engine/render/camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/platform/screen.h"
#include "engine/render/render_system.h"

namespace engine {
namespace {

constexpr float kMinFieldOfView = 0.01f;
constexpr float kMaxFieldOfView = 179.f;
constexpr float kMinNear = 1e-4f;
// Points closer than this to the camera plane would divide by zero.
constexpr float kMinDepth = 1e-6f;

}  // namespace

Camera* Camera::main() {
  World* world = World::TryCurrent();
  if (!world) return nullptr;
  RenderSystem* system = world->FindSystem<RenderSystem>();
  return system ? system->MainCamera() : nullptr;
}

float Camera::ScreenAspect() {
  return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

// The flag is shared by the three Safe functions, so a camera logs just the first bad setting it
// meets.
void Camera::WarnOnce(std::string_view what) const {
  if (warned_) return;
  warned_ = true;
  Log::Warning("camera on '{}': {}", gameObject().name, what);
}

float Camera::SafeFieldOfView() const {
  if (std::isfinite(fieldOfView) && fieldOfView >= kMinFieldOfView &&
      fieldOfView <= kMaxFieldOfView) {
    return fieldOfView;
  }
  WarnOnce("fieldOfView must be between 0 and 180 degrees; clamped");
  // Clamping cannot repair NaN, so finiteness is tested first: 200 becomes 179, while NaN or
  // infinity becomes 60.
  return std::isfinite(fieldOfView) ? math::Clamp(fieldOfView, kMinFieldOfView, kMaxFieldOfView)
                                    : 60.f;
}

float Camera::SafeNear() const {
  if (std::isfinite(nearClipPlane) && nearClipPlane >= kMinNear) return nearClipPlane;
  WarnOnce("nearClipPlane must be positive; a tiny one is used");
  return kMinNear;
}

float Camera::SafeFar() const {
  const float n = SafeNear();
  if (std::isfinite(farClipPlane) && farClipPlane > n) return farClipPlane;
  WarnOnce("farClipPlane must lie beyond nearClipPlane; moved just past it");
  // Measured from the corrected near plane, so that the result lies beyond it: near 0.1 gives 1.2.
  return n * 2 + 1;
}

Matrix4 Camera::cameraToWorldMatrix() const {
  const Transform& t = transform();
  return glm::translate(Matrix4(1), t.position()) * glm::mat4_cast(t.rotation());
}

Matrix4 Camera::worldToCameraMatrix() const {
  return glm::inverse(cameraToWorldMatrix());
}

Matrix4 Camera::projectionMatrix(float aspect) const {
  // A screen height of zero makes ScreenAspect() infinite or NaN; a square picture is assumed
  // then.
  if (!std::isfinite(aspect) || aspect <= 0) aspect = 1;
  return glm::perspectiveLH_NO(SafeFieldOfView() * math::kDeg2Rad, aspect, SafeNear(), SafeFar());
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const float tanHalf = std::tan(SafeFieldOfView() * 0.5f * math::kDeg2Rad);
  const float z = viewport.z;
  // Fractions 0..1 become -1..1, then scale with the half size of the view at depth z. With 60
  // degrees, aspect 2 and z 10, viewport (1, 0.5) gives x = 0.577 * 2 * 10, about 11.5, and y = 0.
  const Vector3 view{(viewport.x * 2 - 1) * tanHalf * ScreenAspect() * z,
                     (viewport.y * 2 - 1) * tanHalf * z, z};
  const Transform& t = transform();
  return t.position() + t.rotation() * view;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform& t = transform();
  const Vector3 view = glm::inverse(t.rotation()) * (world - t.position());
  const float tanHalf = std::tan(SafeFieldOfView() * 0.5f * math::kDeg2Rad);
  float z = view.z;
  // Only the divisor is kept away from zero, with its sign preserved; the returned z is the
  // unmodified depth.
  if (std::abs(z) < kMinDepth) z = z < 0 ? -kMinDepth : kMinDepth;
  return {view.x / (z * tanHalf * ScreenAspect()) * 0.5f + 0.5f,
          view.y / (z * tanHalf) * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(Screen::width()), v.y * static_cast<float>(Screen::height()),
          v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint({screen.x / static_cast<float>(Screen::width()),
                               screen.y / static_cast<float>(Screen::height()), screen.z});
}

Ray Camera::ViewportPointToRay(Vector2 viewport) const {
  // A depth of zero would put the point on the eye and leave no direction to normalize; SafeNear()
  // is positive.
  const Vector3 onNear = ViewportToWorldPoint({viewport, SafeNear()});
  const Vector3 eye = transform().position();
  return {onNear, glm::normalize(onNear - eye)};
}

Ray Camera::ScreenPointToRay(Vector2 pixels) const {
  return ViewportPointToRay({pixels.x / static_cast<float>(Screen::width()),
                             pixels.y / static_cast<float>(Screen::height())});
}

void Camera::OnEnable() {
  gameObject().world().GetSystem<RenderSystem>().Add(*this);
}
void Camera::OnDisable() {
  gameObject().world().GetSystem<RenderSystem>().Remove(*this);
}

}  // namespace engine
