// The menu, HUD, settings and debug screens' test world: the toolkit launched as the boot
// launches it, the game's ad facade over scripted networks (so a test decides when an ad is
// ready, closes or rewards), the shipped shell template and sprites, and three small level
// scenes ("Test_A", "Test_B", "Test_C", in the game config's order) with one target each.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/ads/nolu_mobile_ad_implement.h"
#include "game/config/game_data.h"
#include "game/level/game_controller.h"
#include "sdk/common/event_log.h"
#include "tests/toolkit/ads/mediation/ads_fixture.h"

namespace game::testing {

inline const std::vector<std::string> kLevels = {"Test_A", "Test_B", "Test_C"};

class MenuScreensTest : public KobuToolKit::testing::AdsFixture {
 protected:
  MenuScreensTest();
  ~MenuScreensTest() override;

  // A launch with the facade and the shell; `stored` then sets stored values (the store is
  // open), and the stored level is shown under the menu.
  void Launch(const std::function<void()>& stored = {});
  // The launch ends (the process is gone); the data folder stays.
  void Quit();

  // Loads the stored level under the menu and waits for its scene.
  void ShowStoredLevel();
  // Play on the menu, then frames until the HUD is up.
  void PlayLevel();
  bool WaitForScene(const std::string& name);
  std::string ActiveScene() const;

  GameController& Controller() const { return *GameController::instance(); }
  template <class T>
  T& Screen(const engine::Ref<engine::GameObject>& object) const {
    T* screen = object ? object->GetComponent<T>() : nullptr;
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  // An object of the shell by its path from the canvas, active or not; null when missing.
  engine::Ref<engine::GameObject> ShellObject(const std::string& path) const;
  // Clicks the button at `path` from the canvas, as a tap would; false when it did not take.
  bool Click(const std::string& path) const;

  // Firebase events named `name`, oldest first.
  std::vector<sdk::EventLogEntry> Firebase(std::string_view name) const;
  static std::string Text(const sdk::EventLogEntry& e, std::string_view param);

  std::unique_ptr<NoluMobileAdImplement> facade;

 private:
  GameData savedGameData_;
};

}  // namespace game::testing
