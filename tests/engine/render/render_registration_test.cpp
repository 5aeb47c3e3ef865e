/*
 * Tests that scene documents reach the render components: JSON fields land in the matching
 * members, enum fields go by member name, and bad enum values are refused without losing the other
 * fields. The fixture registers the component types; Load() then parses a document, builds its
 * objects and finishes their construction. Registration has to come first, because a document
 * names its component types as strings. The tests read the components, the fields written back
 * from them, or the next frame.
 */
#include "engine/render/render_registration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/object_builder.h"
#include "engine/core/log.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::testing {
namespace {

// A small level as a scene file describes it.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera",
   "transform": {"localPosition": [0, 3, -8], "localRotation": [15, 0, 0]},
   "components": [{"type": "Camera", "fields": {"fieldOfView": 50, "nearClipPlane": 0.3,
     "farClipPlane": 120, "backgroundColor": "#80C0FF", "depth": -1}}]},
  {"name": "Sun", "transform": {"localRotation": [50, -30, 0]},
   "components": [{"type": "Light", "fields": {"type": "Directional", "color": [1, 0.9, 0.8, 1],
     "intensity": 1.2}}]},
  {"name": "Character", "components": [
     {"type": "MeshRenderer", "fields": {"mesh": "Capsule", "color": "#FF8000",
                                         "emission": [0.1, 0.1, 0, 1]}}],
   "children": [
     {"name": "Emoji", "transform": {"localPosition": [0, 1.6, 0]},
      "components": [{"type": "SpriteRenderer", "fields": {"text": "😍", "size": 0.6,
        "color": [1, 1, 1, 0.5], "billboard": false}}]},
     {"name": "Love", "active": false,
      "components": [{"type": "ParticleBurst", "fields": {"count": 12, "color": "#FF4080",
        "startSpeed": 2, "lifetime": 0.8, "startSize": 0.1, "gravity": 1.5,
        "playOnEnable": true, "randomSeed": 9}}]}]},
  {"name": "Arrow", "components": [
     {"type": "TrailRenderer", "enabled": false, "fields": {"time": 0.3, "startWidth": 0.05,
       "endWidth": 0.01, "color": "#FFFFFF80", "emitting": false, "minVertexDistance": 0.2}}]}
]})";

class RenderRegistrationTest : public RenderTest {
 protected:
  // gtest constructs a new fixture for each test, so both calls run again for every test in the
  // same process and must bear repetition.
  RenderRegistrationTest() {
    RegisterEngineComponents();
    RegisterRenderComponents();
  }
  // As a scene load does: every field is in place before the first OnEnable.
  std::vector<GameObject*> Load(const char* document) {
    // Only root objects come back; children are reached through their parent's transform. A
    // document may hold a list of objects or a single one, which gives one root.
    std::vector<GameObject*> roots =
        BuildDocument(tw.world(), *tw.world().activeScene(), Json::parse(document), "level", true);
    // A second pass, once all roots are built. OnEnable depends on loaded fields: a burst with
    // playOnEnable needs its count by then.
    for (GameObject* r : roots) tw.world().FinishConstruction(*r);
    return roots;
  }
};

TEST_F(RenderRegistrationTest, ALevelFileGivesEachRenderComponentItsAuthoredFields) {
  // The roots are Main Camera, Sun, Character and Arrow; Emoji and Love are children of Character
  // and are not counted.
  ASSERT_EQ(Load(kLevel).size(), 4u);

  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->gameObject().name, "Main Camera");
  EXPECT_FLOAT_EQ(cam->fieldOfView, 50);
  EXPECT_FLOAT_EQ(cam->nearClipPlane, 0.3f);
  EXPECT_FLOAT_EQ(cam->farClipPlane, 120);
  EXPECT_FLOAT_EQ(cam->backgroundColor.b, 1);
  EXPECT_FLOAT_EQ(cam->depth, -1);

  auto* light = GameObject::Find("Sun")->GetComponent<Light>();
  EXPECT_EQ(light->type, LightType::Directional);
  EXPECT_FLOAT_EQ(light->intensity, 1.2f);
  EXPECT_FLOAT_EQ(light->color.g, 0.9f);

  GameObject& character = *GameObject::Find("Character");
  auto* mesh = character.GetComponent<MeshRenderer>();
  EXPECT_EQ(mesh->mesh, Primitive::Capsule);
  // The green byte of #FF8000 is 80 in hex, 128 in decimal, and 128 / 255 is about 0.502.
  EXPECT_FLOAT_EQ(mesh->color.g, 128.f / 255.f);
  EXPECT_FLOAT_EQ(mesh->emission.r, 0.1f);

  auto* emoji = character.transform().Find("Emoji")->gameObject().GetComponent<SpriteRenderer>();
  EXPECT_EQ(emoji->text, "😍");
  EXPECT_FLOAT_EQ(emoji->size, 0.6f);
  EXPECT_FLOAT_EQ(emoji->color.a, 0.5f);
  EXPECT_FALSE(emoji->billboard);

  GameObject& love = character.transform().Find("Love")->gameObject();
  auto* burst = love.GetComponent<ParticleBurst>();
  EXPECT_EQ(burst->count, 12);
  EXPECT_FLOAT_EQ(burst->startSpeed, 2);
  EXPECT_FLOAT_EQ(burst->lifetime, 0.8f);
  EXPECT_FLOAT_EQ(burst->startSize, 0.1f);
  EXPECT_FLOAT_EQ(burst->gravity, 1.5f);
  EXPECT_EQ(burst->randomSeed, 9u);
  EXPECT_FALSE(burst->isPlaying()) << "authored inactive";
  // Activation is what starts the burst: playOnEnable was already true in the document, but had no
  // effect while the object was inactive.
  love.SetActive(true);
  EXPECT_EQ(burst->particles().size(), 12u) << "playOnEnable";

  auto* trail = GameObject::Find("Arrow")->GetComponent<TrailRenderer>();
  // In the document "enabled" stands beside "fields", not inside it, as it belongs to the
  // component in general.
  EXPECT_FALSE(trail->enabled());
  EXPECT_FLOAT_EQ(trail->time, 0.3f);
  EXPECT_FLOAT_EQ(trail->startWidth, 0.05f);
  EXPECT_FLOAT_EQ(trail->endWidth, 0.01f);
  EXPECT_FALSE(trail->emitting);
  EXPECT_FLOAT_EQ(trail->minVertexDistance, 0.2f);

  // One mesh comes from Character, one sprite from Emoji and 12 particles from Love, which outlive
  // this frame because their lifetime is 0.8 s.
  const RenderFrame& f = NextFrame();
  ASSERT_TRUE(f.camera.has_value());
  EXPECT_EQ(f.camera->camera, cam->id());
  ASSERT_EQ(f.meshes.size(), 1u);
  EXPECT_EQ(f.meshes[0].mesh, Primitive::Capsule);
  ASSERT_EQ(f.sprites.size(), 1u);
  EXPECT_EQ(f.particles.size(), 12u);
}

TEST_F(RenderRegistrationTest, PrimitivesAreReadAndWrittenByMemberName) {
  const std::vector<std::pair<std::string, Primitive>> names = {
      {"Box", Primitive::Box},         {"Sphere", Primitive::Sphere},
      {"Capsule", Primitive::Capsule}, {"Cylinder", Primitive::Cylinder},
      {"Cone", Primitive::Cone},       {"Plane", Primitive::Plane},
      {"Quad", Primitive::Quad}};
  const ComponentType* type = ComponentRegistry::Find("MeshRenderer");
  ASSERT_NE(type, nullptr);
  for (const auto& [name, primitive] : names) {
    const std::string doc = R"({"name": "Shape", "components": [{"type": "MeshRenderer",
        "fields": {"mesh": ")" +
                            name + R"("}}]})";
    // front() copies the pointer out before the temporary vector goes. The object is taken from
    // Load() and not found by name, since each pass adds another "Shape".
    GameObject* g = Load(doc.c_str()).front();
    auto* mesh = g->GetComponent<MeshRenderer>();
    EXPECT_EQ(mesh->mesh, primitive) << name;
    // The field is written as the member name, not a number, so it matches what the loader reads.
    EXPECT_EQ(WriteFields(*mesh)["mesh"], name);
    GameObject* copy = Instantiate(*g);
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->mesh, primitive) << name << ": a copy keeps it";
  }
}

TEST_F(RenderRegistrationTest, AnUnknownPrimitiveOrLightTypeIsLoggedAndKeepsTheDefault) {
  // Each entry is raw JSON text, so strings carry their own quotes. The values are an unknown
  // name, a name in the wrong case, a number, null and an array around a valid name.
  const std::vector<std::string> bad = {R"("Teapot")", R"("box")", "3", "null", R"(["Box"])"};
  for (const std::string& value : bad) {
    // Without this, messages logged for an earlier value would satisfy the Contains checks for
    // this one.
    Log::ClearRecent();
    const std::string doc = R"({"name": "Shape", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": )" +
                            value + R"(, "color": "#00FF00"}},
        {"type": "Light", "fields": {"type": )" +
                            value + R"(}}]})";
    GameObject* g = Load(doc.c_str()).front();
    auto* mesh = g->GetComponent<MeshRenderer>();
    // Box and Directional are the defaults, which a refused field leaves untouched.
    EXPECT_EQ(mesh->mesh, Primitive::Box) << value;
    EXPECT_EQ(mesh->color, Color(0, 1, 0, 1)) << value << ": the other fields still load";
    EXPECT_EQ(g->GetComponent<Light>()->type, LightType::Directional) << value;
    EXPECT_TRUE(Log::Contains("field 'mesh' ignored")) << value;
    EXPECT_TRUE(Log::Contains("field 'type' ignored")) << value;
  }
}

}  // namespace
}  // namespace engine::testing
