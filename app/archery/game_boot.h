// GameBoot: the composition of a game run. It makes every module's components known to
// scene files, starts the publisher toolkit in the boot's order (Adjust, Firebase, Facebook,
// then the game's remote defaults), builds the persistent game shell from its template and,
// once the remote configuration has settled (fetched, failed, timed out or offline), hands
// the settled values to GameData. In sandbox mode the remote config document and the
// connectivity probe come from the sdk's loopback backend, so a run needs no network.
//
// One boot per world; it must be destroyed before its world. Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/signal.h"
#include "engine/core/world.h"

namespace engine {
class AndroidBridge;
}
namespace sdk::adjust {
class Sandbox;
}
namespace sdk::facebook {
class Sandbox;
}
namespace sdk::firebase {
class Sandbox;
}
namespace sdk::haptics {
class HapticFeedback;
}
namespace sdk::sandbox {
class Backend;
}

namespace archery {

// Every component type of the engine, the toolkit foundation, the game and the shell, by the
// names scene files use, plus the game's layer names (8 "Ground", 9 "Character").
// Idempotent.
void RegisterGameComponents();

// The resource name of the shell template.
inline constexpr const char* kGameShellTemplate = "Shell/GameShell";
// Names of objects of the shell the app itself reaches (the menu's Play button).
inline constexpr const char* kShellPlayButtonPath = "GameCanvas/PopupMenu/BtnPlay";

struct GameBootOptions {
  // Where the preferences and the last activated remote values live.
  std::filesystem::path dataDir;
  // The remote config document's address; empty: the Firebase settings' address, else (in
  // sandbox mode) the sandbox backend's.
  std::string remoteConfigUrl;
  // Serve the remote config document and the connectivity probe from the loopback backend.
  bool sandbox = true;
};

class GameBoot {
 public:
  // Starts the toolkit and builds the shell in the current world. Null (logged) when the
  // sandbox backend cannot start or the shell template is missing.
  static std::unique_ptr<GameBoot> Start(const GameBootOptions& options);
  ~GameBoot();
  GameBoot(const GameBoot&) = delete;
  GameBoot& operator=(const GameBoot&) = delete;

  // Ticks `world` until the remote configuration has settled, at most `limitSeconds` of
  // wall-clock time (requests cross real sockets, so frames are spaced by a short pause).
  // True once settled; GameData then holds the remote values.
  bool WaitUntilSettled(engine::World& world, double limitSeconds = 30);
  bool settled() const { return settled_; }

  // The root of the persistent shell (it lives in the persistent scene), or null once gone.
  engine::GameObject* shell() const { return shell_.get(); }

 private:
  GameBoot();
  bool StartToolkit(const GameBootOptions& options);
  bool BuildShell();
  void OnRemoteFetchDone();

  std::unique_ptr<sdk::sandbox::Backend> backend_;
  std::unique_ptr<sdk::firebase::Sandbox> firebase_;
  std::unique_ptr<sdk::adjust::Sandbox> adjust_;
  std::unique_ptr<sdk::facebook::Sandbox> facebook_;
  std::unique_ptr<engine::AndroidBridge> android_;
  std::unique_ptr<sdk::haptics::HapticFeedback> haptics_;
  engine::Connection fetchDone_;
  bool settled_ = false;
  engine::Ref<engine::GameObject> shell_;
};

}  // namespace archery
