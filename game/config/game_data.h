// GameData: the game's tunable values, one shared configuration asset ("GameData" in the
// packaged resources): interstitial placements, native and MREC switches, the chance of an
// app-open ad when the loading screen ends, the level order, the number of levels and where
// play continues after the last one, and two feel values.
//
// Remote tuning, once per launch: SetDefaultConfigs publishes the asset's values as the
// defaults of the keys in CUSTOM_REMOTE_CONFIG_KEY (before the store initialises); once the
// store has settled, UpdateConfigsFromRemote copies the values back and draws this launch's
// app-open choice. Nothing here is stored on the device: each launch starts from the asset.
//
// Remote values are outside input. One that does not convert to its key's type, or is out
// of its range (a percentage outside 0..100, a repeat-start level outside 1..totalLevel),
// is logged and leaves that field at its asset value; the other keys are still read. So is
// a key the store has no entry for (its custom list is not built without the ad settings).
// A level order is taken only when it is a non-empty JSON array of names of level scenes
// that exist (engine::SceneManager::IsValidSceneName, so never a path); anything else is
// logged and leaves both LevelConfig and ListLevelConfigs as they were. An empty text (no
// order sent) empties LevelConfig and keeps the list. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/common/proportional_random_selector.h"

namespace KobuToolKit {
class KobuRemoteConfig;
}

namespace game {

struct GameData {
  static constexpr const char* kAssetName = "GameData";
  // The first level as the default level order names it.
  static constexpr const char* kFirstLevelName = "Level_1";

  bool inter_home = true;           // interstitial "home_play" before Play on the menu
  bool inter_win = true;            // interstitial "level_complete" before the win screen
  bool inter_close_popup = true;    // interstitial "close_popup_settings" on closing settings
  std::int32_t rate_aoa_inter = 0;  // percent: app-open rather than interstitial at loading end
  bool enable_native_inter = true;
  bool enable_native_collap = true;
  bool enable_mrec_ads = true;
  std::string nativeInterID;   // native-interstitial ad unit
  std::string nativeCollapID;  // collapsible-native ad unit
  // Draws the app-open choice; items 0 (app-open) and 1 are added once per launch.
  KobuToolKit::ProportionalRandomSelector<int> randomSelector;
  // This launch's draw: true means the loading screen tries an app-open ad.
  bool AoaRateIvailable = false;
  float delayShowWin = 1.5f;  // seconds of game time from the last target to the win handling
  std::int32_t level_repeat_start = 1;  // the level play continues with past totalLevel
  float BowSensitivity = 4;
  std::int32_t totalLevel = 66;
  // The level order as a JSON array of level scene names, and that array parsed: entry i is
  // the scene of level i + 1.
  std::string LevelConfig;
  std::vector<std::string> ListLevelConfigs;

  // The shared instance (built-in defaults, and logged, when the asset is missing).
  static GameData& Instance();

  // Registers the remote defaults with the store, in this order: "order_level",
  // "rate_aoa_inter", "inter_home", "inter_win", "enable_native_inter",
  // "enable_native_collap", "enable_mrec_ads", "inter_close_popup", "level_repeat_start".
  // Call before the store's Initialize.
  void SetDefaultConfigs(KobuToolKit::KobuRemoteConfig& remoteInstance);
  // Reads the settled values back and draws AoaRateIvailable. Runs once per launch: a later
  // call is logged and changes nothing. Always returns normally, so the boot can go on.
  void UpdateConfigsFromRemote(const KobuToolKit::KobuRemoteConfig& remoteInstance);
  // The scene name of level `level` (1-based, as the player's stored level counts). A level
  // with no entry in the order in force takes the shipped order's entry, else
  // kFirstLevelName; both are logged.
  std::string GetLevelName(int level) const;
  // Rebuilds the default order "Level_1" .. "Level_<totalLevel>" into LevelConfig and
  // ListLevelConfigs. An authoring action; the running game does not call it.
  void GetDefaultLevelConfig();

  template <class S>
  static void Fields(S& f) {
    f("inter_home", &GameData::inter_home)("inter_win", &GameData::inter_win)(
        "inter_close_popup", &GameData::inter_close_popup)("rate_aoa_inter",
                                                           &GameData::rate_aoa_inter)(
        "enable_native_inter", &GameData::enable_native_inter)("enable_native_collap",
                                                               &GameData::enable_native_collap)(
        "enable_mrec_ads", &GameData::enable_mrec_ads)("nativeInterID", &GameData::nativeInterID)(
        "nativeCollapID", &GameData::nativeCollapID)(
        "AoaRateIvailable", &GameData::AoaRateIvailable)("delayShowWin", &GameData::delayShowWin)(
        "level_repeat_start", &GameData::level_repeat_start)(
        "BowSensitivity", &GameData::BowSensitivity)("totalLevel", &GameData::totalLevel)(
        "LevelConfig", &GameData::LevelConfig)("ListLevelConfigs", &GameData::ListLevelConfigs);
  }

 private:
  void ReadLevelOrder(const KobuToolKit::KobuRemoteConfig& remoteInstance);

  bool updatedFromRemote_ = false;
  // The asset's own order, kept once a remote order replaces it.
  std::optional<std::vector<std::string>> shippedLevelConfigs_;
};

}  // namespace game
