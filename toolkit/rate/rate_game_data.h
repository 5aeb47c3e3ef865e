// The rate prompt's settings asset, "RateGameData" in the packaged resources: the prompt's
// canvas and popup templates, the display conditions, and the store page's package id.
#pragma once

#include <string>

#include "engine/assets/fields.h"
#include "engine/assets/resources.h"
#include "toolkit/rate/display_conditions.h"

namespace KobuToolKit {

struct RateGameData {
  static constexpr const char* kAssetName = "RateGameData";

  engine::Prefab ratePopupCanvas;  // the prompt's own canvas
  engine::Prefab popupGameObject;  // the popup, carrying a PopupRateExample
  DisplayConditions displayConditions;
  // The app's package id on the store ("com.example.game"): a high rating opens
  // market://details?id=<it>. Only letters, digits, '_' and '.' between names are accepted.
  std::string applicationIdentifier;

  // displayConditions in the JSON form of the remote key "rate_order".
  std::string GetDefaultConfig() const { return displayConditions.ToJson(); }

  static void Fields(engine::FieldSet<RateGameData>& f);
};

}  // namespace KobuToolKit
