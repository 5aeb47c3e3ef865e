// Fuzzes scene documents through the object builder, with prefabs in reach that include
// themselves and each other: whatever the bytes, a load neither crashes, hangs nor grows
// without bound, and the objects it made go away with their scene.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/fields.h"
#include "engine/assets/json_document.h"
#include "engine/assets/object_builder.h"
#include "engine/assets/resources.h"
#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/core/world.h"

namespace {

// Fields of every kind a scene file can carry, so their readers are fuzzed too.
class FuzzProbe : public engine::Behaviour {
 public:
  int count = 0;
  float speed = 0;
  bool flag = false;
  std::string label;
  engine::Vector3 offset{};
  engine::Color tint{};
  engine::Ref<engine::GameObject> partner;
  engine::Ref<engine::Transform> anchor;
  std::vector<engine::Ref<engine::GameObject>> friends;
  std::vector<float> weights;
  engine::Prefab spawn;
  static void Fields(engine::FieldSet<FuzzProbe>& f) {
    f("count", &FuzzProbe::count)("speed", &FuzzProbe::speed)("flag", &FuzzProbe::flag)(
        "label", &FuzzProbe::label)("offset", &FuzzProbe::offset)("tint", &FuzzProbe::tint)(
        "partner", &FuzzProbe::partner)("anchor", &FuzzProbe::anchor)(
        "friends", &FuzzProbe::friends)("weights", &FuzzProbe::weights)("spawn", &FuzzProbe::spawn);
  }
};

void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

engine::World* world = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsoleEnabled(false);
  std::string pattern =
      (std::filesystem::temp_directory_path() / "archery-fuzz-assets-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 0;
  static std::filesystem::path assets;
  assets = pattern;
  // A run that ends normally takes its files along; a crash leaves them beside its input.
  std::atexit([] {
    std::error_code error;
    std::filesystem::remove_all(assets, error);
  });
  Write(assets / "resources" / "Loop.json",
        R"({"root": {"name": "Loop", "children": [{"prefab": "Loop"}]}})");
  Write(assets / "resources" / "Ping.json",
        R"({"root": {"name": "Ping", "children": [{"prefab": "Pong"}]}})");
  Write(assets / "resources" / "Pong.json",
        R"({"root": {"name": "Pong", "components": [{"type": "FuzzProbe",
            "fields": {"spawn": "Ping"}}], "children": [{"prefab": "Ping"}]}})");
  Write(assets / "resources" / "Plain.json",
        R"({"root": {"id": "r", "name": "Plain", "components": [{"type": "FuzzProbe",
            "fields": {"count": 1, "partner": {"ref": "r"}}}]}})");
  engine::SetAssetsDir(assets);
  engine::RegisterEngineComponents();
  engine::ComponentRegistry::Register<FuzzProbe>("FuzzProbe");
  world = new engine::World(std::make_unique<engine::ManualClock>());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (world == nullptr) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::JsonDocument document =
      engine::ParseJsonDocument(text, engine::kMaxAssetJsonDepth, /*ignoreComments=*/true);
  if (!document.ok()) return 0;
  engine::Scene& scene = world->CreateScene("Fuzz");
  engine::BuildDocument(*world, scene, document.value, "scene Fuzz", /*constructing=*/false);
  world->UnloadScene(scene);
  world->Tick();
  return 0;
}
