// RenderFrame: everything a renderer needs to draw one frame of the 3D scene, copied out of
// the components so a backend reads plain values and never walks objects. Items name their
// component by handle (ObjectId), never by pointer, because a headless backend keeps the
// frame after objects may be gone.
//
// Orders are stable: meshes, particles and trails in the order their components were
// switched on; sprites back to front from the camera (ties in switch-on order) because they
// blend. World units and world space throughout, except the screen size (pixels).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/primitive.h"
#include "engine/render/render_settings.h"

namespace engine {

// The main camera as the frame sees it.
struct CameraView {
  ObjectId camera;
  Matrix4 view{1};        // world to view space (Camera::worldToCameraMatrix)
  Matrix4 projection{1};  // view to OpenGL clip space at the screen's aspect
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  float fieldOfView = 60;  // vertical degrees
  float nearClipPlane = 0.1f;
  float farClipPlane = 500;
  float aspect = 1;  // screen width / height
};

struct LightView {
  ObjectId light;
  Vector3 direction{0, 0, 1};  // the way the light travels, unit length
  Color color = Color::White();
  float intensity = 1;
};

struct MeshDraw {
  ObjectId renderer;
  Matrix4 world{1};  // the primitive's own space to world (the transform's localToWorldMatrix)
  Primitive mesh = Primitive::Box;
  Color color = Color::White();
  Color emission = Color::Black();
};

struct SpriteDraw {
  ObjectId renderer;
  std::string sprite;  // wins over text when set
  std::string text;    // UTF-8 glyphs
  Vector3 position{0, 0, 0};
  // The picture lies on this rotation's xy plane facing its -z: the camera's rotation for a
  // billboard, the object's for a flat sprite.
  Quaternion rotation{1, 0, 0, 0};
  // The box (width, height) the picture is fitted into, keeping its aspect: size times the
  // transform's scale.
  Vector2 extent{1, 1};
  Color color = Color::White();
  bool billboard = true;
};

struct ParticleDraw {
  ObjectId burst;
  Vector3 position{0, 0, 0};
  float size = 0;  // diameter
  Color color;     // alpha already faded
};

struct TrailVertex {
  Vector3 position{0, 0, 0};
  float width = 0;
  Color color;  // alpha already faded
};

struct TrailDraw {
  ObjectId renderer;
  std::vector<TrailVertex> vertices;  // oldest first, at least two
};

struct RenderFrame {
  std::uint64_t frameCount = 0;  // Time::frameCount() of the frame it was built in
  double time = 0;               // Time::time(), game seconds
  int screenWidth = 0;           // pixels
  int screenHeight = 0;
  Color clearColor = Color::Black();  // the main camera's background, black without one
  std::optional<CameraView> camera;   // none: no camera is on, nothing 3D is seen
  std::optional<LightView> light;     // the first light switched on
  RenderSettings settings;            // ambient light and fog
  std::vector<MeshDraw> meshes;
  std::vector<SpriteDraw> sprites;
  std::vector<ParticleDraw> particles;
  std::vector<TrailDraw> trails;
  // The backend draws the world's UI (engine/ui's UISystem::DrawList) over the scene.
  bool drawUI = true;
};

}  // namespace engine
