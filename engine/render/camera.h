// Camera: the eye the scene is drawn from. It looks along its transform's forward (+z) with
// +y up and +x right (left-handed view space); the transform's scale does not affect the view.
// Screen points are pixels with the origin at the bottom-left corner of the screen
// (engine::Screen's size); viewport points are the same as fractions 0..1. The renderer draws
// from Camera::main().
#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/ray.h"

namespace engine {

class Camera : public Behaviour {
 public:
  std::string_view TypeName() const override { return "Camera"; }

  float fieldOfView = 60;                         // vertical, degrees, (0, 180)
  float nearClipPlane = 0.1f;                     // world units, > 0
  float farClipPlane = 500;                       // world units, > nearClipPlane
  Color backgroundColor{0.53f, 0.81f, 0.92f, 1};  // the sky: what the frame is cleared to
  // Drawing order among cameras (lower first); only the main camera is drawn for now, so
  // this matters once a second camera is.
  float depth = 0;

  template <class S>
  static void Fields(S& f) {
    f("fieldOfView", &Camera::fieldOfView)("nearClipPlane", &Camera::nearClipPlane)(
        "farClipPlane", &Camera::farClipPlane)("backgroundColor", &Camera::backgroundColor)(
        "depth", &Camera::depth);
  }

  // The enabled camera on an object tagged "MainCamera", else the first camera switched on
  // (in the order cameras were enabled); null when no camera is on or no world exists.
  // Do not keep the pointer past the current frame.
  static Camera* main();

  // Width over height of the screen.
  static float ScreenAspect();

  // World to view space (x right, y up, z forward along the camera's forward).
  Matrix4 worldToCameraMatrix() const;
  Matrix4 cameraToWorldMatrix() const;
  // View to OpenGL clip space for `aspect` (width / height): after the divide x and y run
  // -1..1 left to right and bottom to top, and depth runs -1 at the near plane to +1 at the far.
  Matrix4 projectionMatrix(float aspect) const;
  Matrix4 projectionMatrix() const { return projectionMatrix(ScreenAspect()); }

  // The ray from the near plane through a screen point (pixels), direction unit length.
  Ray ScreenPointToRay(Vector2 pixels) const;
  Ray ViewportPointToRay(Vector2 viewport) const;
  // x, y in pixels; z is the depth along the camera's forward in world units (negative:
  // behind the camera, where x and y mean nothing).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  // The inverses: x, y in pixels (or viewport fractions), z the depth along forward.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The authored values made safe to project with (logged once per camera when not).
  float SafeFieldOfView() const;
  float SafeNear() const;
  float SafeFar() const;
  void WarnOnce(std::string_view what) const;

  mutable bool warned_ = false;
};

}  // namespace engine
