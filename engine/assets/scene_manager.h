// Scene loading from <assets>/scenes/<name>.json. A load replaces every loaded scene except the
// persistent one. Asynchronous loads read the file in one frame and build the objects in the
// next, then hold at progress 0.9 until allowSceneActivation is true; activation happens at
// the end of a frame, after which progress is 1 and isDone is true.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/fields.h"
#include "engine/core/world.h"

namespace engine {

class AsyncOperation {
 public:
  // 0 when queued, 0.45 once read, 0.9 once built (and held), 1 when activated.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // True when the scene could not be read; the current scene then stays.
  bool failed() const { return failed_; }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return name_; }
  Signal<AsyncOperation&> completed;

  static constexpr float kHeldProgress = 0.9f;

 private:
  friend class SceneLoadSystem;
  friend class SceneManager;
  std::string name_;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
  int stage_ = 0;
  std::shared_ptr<const Json> document_;
  Scene* scene_ = nullptr;
};

class SceneManager {
 public:
  // True only for the name of a file in <assets>/scenes/ (a plain name, never a path).
  static bool IsValidSceneName(std::string_view name);
  // Loads and activates at once; the previous scenes are unloaded first. Call it between
  // frames or from an end-of-frame step, not during a component walk. Null on failure.
  static Scene* LoadScene(std::string_view name);
  // Starts a background load; null (logged) for a name that is not a scene.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static Scene* GetActiveScene();
};

class SceneLoadSystem final : public WorldSystem {
 public:
  void EndFrame() override;
  void Queue(std::shared_ptr<AsyncOperation> op) { ops_.push_back(std::move(op)); }
  static Scene* Replace(World& world, Scene& incoming);

 private:
  std::vector<std::shared_ptr<AsyncOperation>> ops_;
};

}  // namespace engine
