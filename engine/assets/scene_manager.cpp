/*
 * Loads scenes by name, either at once or in stages spread over frames. Both ways check the name,
 * parse the file, build its objects into a new scene, and finish in Replace, which unloads the old
 * scenes and activates the new one. Asynchronous loads wait in a queue, and EndFrame advances the
 * front one using the stage, document and scene kept in its AsyncOperation.
 */
#include "engine/assets/scene_manager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/json_document.h"
#include "engine/assets/object_builder.h"
#include "engine/core/paths.h"

namespace engine {
namespace {

std::filesystem::path ScenePath(std::string_view name) {
  return AssetsDir() / "scenes" / (std::string(name) + ".json");
}

std::shared_ptr<const Json> ReadScene(std::string_view name) {
  std::ifstream in(ScenePath(name), std::ios::binary);
  if (!in) {
    Log::Error("scene '{}' cannot be read", name);
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  JsonDocument doc = ParseJsonDocument(text.str(), kMaxAssetJsonDepth, /*ignoreComments=*/true);
  if (!doc.ok()) {
    Log::Error("scene '{}' is not a valid scene document: {}", name, doc.Why(kMaxAssetJsonDepth));
    return nullptr;
  }
  if (!doc.value.is_object()) {
    Log::Error("scene '{}' is not a valid scene document", name);
    return nullptr;
  }
  return std::make_shared<const Json>(std::move(doc.value));
}

// Builds into a new scene without touching the loaded ones, so an asynchronous load can hold the
// result while the old scenes keep running.
Scene& BuildScene(World& world, std::string_view name, const Json& doc) {
  Scene& scene = world.CreateScene(name);
  BuildDocument(world, scene, doc, "scene " + std::string(name), /*constructing=*/false);
  return scene;
}

}  // namespace

// With '/' and '.' both refused, an accepted name cannot leave the scenes folder. The error_code
// overload turns a file system error into false instead of an exception.
bool SceneManager::IsValidSceneName(std::string_view name) {
  if (name.empty() || name.size() > 128) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == ' ';
    if (!ok) return false;
  }
  std::error_code ec;
  return std::filesystem::is_regular_file(ScenePath(name), ec);
}

Scene* SceneLoadSystem::Replace(World& world, Scene& incoming) {
  for (Scene* s : world.scenes()) {
    // The incoming scene is already built by now, so it must be skipped here, as must persistent
    // scenes.
    if (s != &incoming && !s->isPersistent()) world.UnloadScene(*s);
  }
  world.SetActiveScene(incoming);
  world.ActivateScene(incoming);
  return &incoming;
}

Scene* SceneManager::LoadScene(std::string_view name) {
  if (!IsValidSceneName(name)) {
    Log::Error("'{}' is not a scene of this game", LoggableText(name));
    return nullptr;
  }
  std::shared_ptr<const Json> doc = ReadScene(name);
  // Reading comes before any change to the world, so a bad file leaves the current scenes in
  // place.
  if (!doc) return nullptr;
  World& world = World::Current();
  return SceneLoadSystem::Replace(world, BuildScene(world, name, *doc));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  if (!IsValidSceneName(name)) {
    Log::Error("'{}' is not a scene of this game", LoggableText(name));
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->name_ = std::string(name);
  World::Current().GetSystem<SceneLoadSystem>().Queue(op);
  return op;
}

Scene* SceneManager::GetActiveScene() {
  return World::Current().activeScene();
}

void SceneLoadSystem::EndFrame() {
  if (ops_.empty()) return;
  World& world = World::Current();
  // One stage per frame for the oldest load; later loads wait their turn.
  std::shared_ptr<AsyncOperation> op = ops_.front();
  switch (op->stage_) {
    case 0:
      op->document_ = ReadScene(op->name_);
      if (!op->document_) {
        op->failed_ = true;
        op->done_ = true;
        // The local op keeps the operation alive after it leaves the queue. Removing it before
        // raising completed means a handler that queues another load finds this one already gone.
        ops_.erase(ops_.begin());
        op->completed.Raise(*op);
        return;
      }
      op->progress_ = 0.45f;
      op->stage_ = 1;
      return;
    case 1:
      op->scene_ = &BuildScene(world, op->name_, *op->document_);
      // The objects are built, so the parsed document can be released before what may be a long
      // hold.
      op->document_.reset();
      op->progress_ = AsyncOperation::kHeldProgress;
      op->stage_ = 2;
      // When activation is already allowed, the scene is built and activated in the same frame:
      // one EndFrame reads the file, the next does the rest.
      [[fallthrough]];
    case 2:
      // A held load stays at the front of the queue, so later loads make no progress until it is
      // allowed to activate.
      if (!op->allowSceneActivation) return;
      Replace(world, *op->scene_);
      op->progress_ = 1;
      op->done_ = true;
      ops_.erase(ops_.begin());
      op->completed.Raise(*op);
      return;
    default:
      return;
  }
}

}  // namespace engine
