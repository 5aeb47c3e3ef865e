// Sections:
//  [asset]     shared instance, default level order
//  [defaults]  publishing the asset's values to the remote store
//  [remote]    reading the settled values back, the app-open draw, the level order
//  [levels]    the selected level's scene
#include "game/config/game_data.h"

#include <fmt/format.h>

#include <exception>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/assets/resources.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "game/config/custom_remote_config_key.h"
#include "toolkit/remote_config/kobu_remote_config.h"
#include "toolkit/remote_config/loggable_text.h"

namespace game {
namespace {

using KobuToolKit::KobuRemoteConfig;
using Key = CUSTOM_REMOTE_CONFIG_KEY;

constexpr int kAppOpenItem = 0;
constexpr int kInterstitialItem = 1;
constexpr int kFullWeight = 100;

// The key's value through `get`, or none (logged) when the store has no entry for the key
// or its value does not convert: the caller keeps its field.
template <class T>
std::optional<T> Read(const KobuRemoteConfig& remote, std::string_view key,
                      T (KobuRemoteConfig::*get)(std::string_view) const) {
  // The typed getters answer 0 / false for a key the store never merged (its list is not
  // built without the ad settings); that is no remote value, so it must not replace ours.
  if (!remote.GetStringCustomConfig(key)) {
    engine::Log::Debug("GameData: the remote store has no value for '{}'; it keeps its asset value",
                       key);
    return std::nullopt;
  }
  try {
    return (remote.*get)(key);
  } catch (const std::exception&) {
    engine::Log::Error(
        "GameData: the remote value of '{}' does not convert; it keeps its asset value", key);
    return std::nullopt;
  }
}

void ReadBool(const KobuRemoteConfig& remote, std::string_view key, bool& field) {
  if (const auto value = Read<bool>(remote, key, &KobuRemoteConfig::GetBoolCustomConfig))
    field = *value;
}

// An int within [min, max]; a value outside is refused like one that does not convert.
void ReadInt(const KobuRemoteConfig& remote, std::string_view key, std::int32_t min,
             std::int32_t max, std::int32_t& field) {
  const auto value = Read<std::int32_t>(remote, key, &KobuRemoteConfig::GetIntCustomConfig);
  if (!value) return;
  if (*value < min || *value > max) {
    engine::Log::Error(
        "GameData: the remote value {} of '{}' is outside {}..{}; it keeps its asset value", *value,
        key, min, max);
    return;
  }
  field = *value;
}

// A level order is a non-empty JSON array of names of level scenes. None, with `why`, for
// anything else.
std::optional<std::vector<std::string>> ParseLevelOrder(std::string_view text, std::string& why) {
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    why = "not JSON";
    return std::nullopt;
  }
  if (!json.is_array()) {
    why = "not a JSON array";
    return std::nullopt;
  }
  if (json.empty()) {
    why = "it names no level";
    return std::nullopt;
  }
  std::vector<std::string> names;
  names.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    if (!json[i].is_string()) {
      why = fmt::format("entry {} is not a text", i);
      return std::nullopt;
    }
    std::string name = json[i].get<std::string>();
    if (!engine::SceneManager::IsValidSceneName(name)) {
      why = fmt::format("entry {} '{}' is not a level scene of this game", i,
                        KobuToolKit::LoggableText(name));
      return std::nullopt;
    }
    names.push_back(std::move(name));
  }
  return names;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// [asset]

GameData& GameData::Instance() {
  return engine::SettingsAsset<GameData>::Instance();
}

void GameData::GetDefaultLevelConfig() {
  nlohmann::json names = nlohmann::json::array();
  for (int level = 1; level <= totalLevel; ++level) names.push_back(fmt::format("Level_{}", level));
  LevelConfig = names.dump();
  ListLevelConfigs = nlohmann::json::parse(LevelConfig).get<std::vector<std::string>>();
}

// ---------------------------------------------------------------------------------------
// [defaults]

void GameData::SetDefaultConfigs(KobuRemoteConfig& remoteInstance) {
  remoteInstance.SetDefault(Key::LevelConfig, std::string_view(LevelConfig));
  remoteInstance.SetDefault(Key::AoARate, int{rate_aoa_inter});
  remoteInstance.SetDefault(Key::inter_home, inter_home);
  remoteInstance.SetDefault(Key::inter_win, inter_win);
  remoteInstance.SetDefault(Key::enable_native_inter, enable_native_inter);
  remoteInstance.SetDefault(Key::enable_native_collap, enable_native_collap);
  remoteInstance.SetDefault(Key::enable_mrec_ads, enable_mrec_ads);
  remoteInstance.SetDefault(Key::inter_close_popup, inter_close_popup);
  remoteInstance.SetDefault(Key::level_repeat_start, int{level_repeat_start});
}

// ---------------------------------------------------------------------------------------
// [remote]

void GameData::UpdateConfigsFromRemote(const KobuRemoteConfig& remoteInstance) {
  // The selector refuses its items a second time, and a second draw would change the
  // launch's app-open choice after the loading screen may have used it.
  if (updatedFromRemote_) {
    engine::Log::Warning("GameData: the remote values were already applied this launch; ignored");
    return;
  }
  updatedFromRemote_ = true;

  ReadInt(remoteInstance, Key::AoARate, 0, kFullWeight, rate_aoa_inter);
  randomSelector.AddPercentageItem(kAppOpenItem, rate_aoa_inter);
  randomSelector.AddPercentageItem(kInterstitialItem, kFullWeight - rate_aoa_inter);
  AoaRateIvailable = randomSelector.SelectItem() == kAppOpenItem;

  ReadBool(remoteInstance, Key::inter_win, inter_win);
  ReadBool(remoteInstance, Key::inter_home, inter_home);
  ReadBool(remoteInstance, Key::inter_close_popup, inter_close_popup);
  ReadBool(remoteInstance, Key::enable_native_collap, enable_native_collap);
  ReadBool(remoteInstance, Key::enable_native_inter, enable_native_inter);
  ReadBool(remoteInstance, Key::enable_mrec_ads, enable_mrec_ads);
  ReadInt(remoteInstance, Key::level_repeat_start, 1, totalLevel, level_repeat_start);
  ReadLevelOrder(remoteInstance);
}

void GameData::ReadLevelOrder(const KobuRemoteConfig& remoteInstance) {
  const std::optional<std::string> text = remoteInstance.GetStringCustomConfig(Key::LevelConfig);
  if (!text) {
    engine::Log::Debug(
        "GameData: the remote store has no value for '{}'; the shipped level order stays",
        Key::LevelConfig);
    return;
  }
  // Nothing sent: the text follows, the order in force stays.
  if (text->empty()) {
    LevelConfig.clear();
    return;
  }
  std::string why;
  std::optional<std::vector<std::string>> names = ParseLevelOrder(*text, why);
  if (!names) {
    engine::Log::Error(
        "GameData: the remote level order is refused ({}); the shipped level order stays", why);
    return;
  }
  if (!shippedLevelConfigs_) shippedLevelConfigs_ = ListLevelConfigs;
  ListLevelConfigs = std::move(*names);
  LevelConfig = *text;
}

// ---------------------------------------------------------------------------------------
// [levels]

std::string GameData::GetLevelName(int level) const {
  const auto entry = [level](const std::vector<std::string>& names) -> const std::string* {
    if (level < 1 || static_cast<std::size_t>(level) > names.size()) return nullptr;
    return &names[static_cast<std::size_t>(level) - 1];
  };
  if (const std::string* name = entry(ListLevelConfigs)) return *name;
  if (shippedLevelConfigs_) {
    if (const std::string* name = entry(*shippedLevelConfigs_)) {
      engine::Log::Warning(
          "GameData: the level order in force has no level {}; the shipped order gives '{}'", level,
          *name);
      return *name;
    }
  }
  engine::Log::Error("GameData: no level order has level {}; playing '{}'", level, kFirstLevelName);
  return kFirstLevelName;
}

}  // namespace game
