// GameBoot: the game's start-up, as the loading scene's main controller runs it. It starts the
// publisher toolkit in the boot's order (Adjust, Firebase, Facebook, then the game's remote
// defaults, all in one frame before the store fetches), builds the persistent game shell from
// its template (the screens answer their own buttons: the menu's Play starts the level) and,
// once the remote configuration has settled (fetched, failed, timed out or offline), hands
// the settled values to GameData and the native ads' values and hooks to the toolkit
// (NativeAdSettings), makes the two native ad controllers and the game's ad facade (which
// starts the ad manager) and leads the facade's native-interstitial hooks to the page, exactly
// once.
//
// The outside services it talks to are the ones in use: the composition root puts them in
// place first. One boot per world; it must be destroyed before its world. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "game/ads/nolu_mobile_ad_implement.h"

namespace game {

// The resource name of the shell template.
inline constexpr const char* kGameShellTemplate = "Shell/GameShell";

class GameBoot {
 public:
  // Starts the toolkit and builds the shell in the current world. Null (logged) when the
  // shell template is missing.
  static std::unique_ptr<GameBoot> Start();
  ~GameBoot();
  GameBoot(const GameBoot&) = delete;
  GameBoot& operator=(const GameBoot&) = delete;

  // True once the remote configuration has settled; GameData then holds the remote values.
  bool settled() const { return settled_; }

  // The game's ad facade; null until the remote configuration has settled.
  NoluMobileAdImplement* adsController() const { return adsController_.get(); }

  // Called once the remote configuration has settled and the facade was made.
  std::function<void()> onSettled;

  // The root of the persistent shell (it lives in the persistent scene), or null once gone.
  engine::GameObject* shell() const { return shell_.get(); }

 private:
  GameBoot();
  void StartToolkit();
  bool BuildShell();
  void OnRemoteFetchDone();

  engine::Connection fetchDone_;
  bool settled_ = false;
  engine::Ref<engine::GameObject> shell_;
  std::unique_ptr<NoluMobileAdImplement> adsController_;
};

}  // namespace game
