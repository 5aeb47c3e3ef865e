/*
 * Carries a rate prompt from request to answer. A show request loads the settings on first use,
 * stores the caller's callback, checks the stored rating, session count and level (the forced
 * forms skip these checks), then builds a canvas with the popup under it. The popup answers
 * through RatePopupWasClosed, which empties the callback slots and calls what they held; a missing
 * template or the native kind answers NotNow the same way. The DisplayConditions member is shared
 * by these steps and is filled by the first RateGameSettings call, so the code that relies on it
 * makes that call first.
 */
#include "toolkit/rate/rate_game_manager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/browser.h"
#include "engine/platform/screen.h"
#include "engine/platform/url.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "toolkit/common/save_values.h"
#include "toolkit/rate/popup_rate_example.h"
#include "toolkit/rate/rate_components.h"
#include "toolkit/remote_config/kobu_remote_config.h"
#include "toolkit/remote_config/loggable_text.h"

namespace KobuToolKit {
namespace {

// A package id: names of letters, digits and '_' (each starting with a letter), joined by
// '.', at least two of them. Nothing else may reach a store address.
bool IsPackageId(std::string_view id) {
  if (id.empty() || id.size() > 255) return false;
  int names = 0;
  bool atNameStart = true;
  for (char c : id) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (c == '.') {
      // A dot where a name should start means a leading dot or an empty name, as in "com..game".
      if (atNameStart) return false;
      atNameStart = true;
      continue;
    }
    if (atNameStart) {
      if (!letter) return false;
      ++names;
      atNameStart = false;
    } else if (!letter && !digit && c != '_') {
      return false;
    }
  }
  // "com.example.game" has three names and passes; "game" has one, and "com.game." ends still
  // waiting for a name, so both fail.
  return !atNameStart && names >= 2;
}

}  // namespace

RateGameManager* RateGameManager::CreateSingleton() {
  RateGameManager* made = PersistentLazySingleton::CreateSingleton();
  // Counted at creation, so the session condition already includes the current run when it is
  // first tested.
  SaveValues::IncreaseNumberOfSessions();
  return made;
}

const RateGameData* RateGameManager::RateGameSettings() {
  if (settingsLoaded_) return settings_;
  // Set before the load so that a failure is remembered too: later calls return the null pointer
  // without loading or warning again.
  settingsLoaded_ = true;
  settings_ = engine::Resources::Load<RateGameData>(RateGameData::kAssetName);
  if (!settings_) {
    engine::Log::Warning("Rate Popup is not setup");
    return nullptr;
  }
  LoadRemoteConfigRateOrder();
  return settings_;
}

void RateGameManager::LoadRemoteConfigRateOrder() {
  if (!settings_) return;
  UpdateSettings(settings_->displayConditions);
  const KobuRemoteConfig* store = KobuRemoteConfig::Instance();
  if (!store || store->RateOrderJson.empty()) return;
  std::string why;
  if (std::optional<KobuToolKit::DisplayConditions> remote =
          KobuToolKit::DisplayConditions::Parse(store->RateOrderJson, &why)) {
    // The remote record replaces the asset's conditions whole, with no merge. A document that
    // names just minStarsToSend gives useLevelCount its struct default, false, even if the asset
    // has true.
    UpdateSettings(*remote);
  } else {
    engine::Log::Warning(
        "RateGame: the remote rate_order is refused ({}); the asset's conditions stay", why);
  }
}

void RateGameManager::UpdateSettings(const KobuToolKit::DisplayConditions& conditions) {
  DisplayConditions = conditions;
}

void RateGameManager::ShowRatePopup(ClosedCallback callback, int level) {
  if (!RateGameSettings()) return;
  // Stored before the display because DisplayPopup may answer at once, and RatePopupWasClosed
  // looks for the callback in this member.
  PopupClosed = std::move(callback);
  if (!CanShowRate(level)) return;
  // With an argument this stores the level. It comes before the display, so a callback that runs
  // inside DisplayPopup and asks again is measured against the new level.
  SaveValues::GetLastLevelShowRate(level);
  DisplayPopup();
}

void RateGameManager::ShowRatePopupWithCallback(OutcomeCallback callback, int level) {
  if (!RateGameSettings()) return;
  PopupClosedWithParams = std::move(callback);
  if (!CanShowRate(level)) return;
  SaveValues::GetLastLevelShowRate(level);
  DisplayPopup();
}

void RateGameManager::ForceShowRatePopup(ClosedCallback callback) {
  // Forcing skips the conditions, not the settings: the templates come from the asset, so without
  // it nothing is shown.
  if (!RateGameSettings()) return;
  PopupClosed = std::move(callback);
  DisplayPopup();
}

void RateGameManager::ForceShowRatePopupWithCallback(OutcomeCallback callback) {
  if (!RateGameSettings()) return;
  engine::Log::Info("FORCE SHOW RATE");
  PopupClosedWithParams = std::move(callback);
  DisplayPopup();
}

void RateGameManager::ShowRateNative(int level) {
  // The review flow of the platform is not part of this system; the state is only read.
  const bool rated = SaveValues::isRated();
  const bool nativeRated = SaveValues::nativeRated();
  const int levelRated = SaveValues::levelRated();
  engine::Log::Debug("RateGame: native review asked at level {} (rated {}, native {}, at {})",
                     level, rated, nativeRated, levelRated);
}

void RateGameManager::ShowNativeRatePopup() {}

std::string RateGameManager::StorePageUrl() {
  const RateGameData* settings = RateGameSettings();
  if (!settings || !IsPackageId(settings->applicationIdentifier)) return {};
  return "market://details?id=" + settings->applicationIdentifier;
}

void RateGameManager::OpenUrl() {
  if (!RateGameSettings()) return;
  // RateLocal goes on to the store page; RateNative and Both do so when
  // levelShowNativeRateAfterRatedSend is not 0.
  if (DisplayConditions.rateType != RateType::RateLocal &&
      DisplayConditions.levelShowNativeRateAfterRatedSend == 0) {
    return;
  }
  const std::string url = StorePageUrl();
  if (url.empty()) {
    engine::Log::Warning(
        "RateGame: the package id '{}' is missing or malformed; no store page opened",
        LoggableText(settings_->applicationIdentifier));
    return;
  }
  const std::string scheme = engine::UrlScheme(url);
  if (scheme != "market" && scheme != "https") return;
  engine::Browser::Open(url);
}

void RateGameManager::NeverShowPopup() {
  SaveValues::NeverShowPopup();
}

void RateGameManager::RatePopupWasClosed(RateOptions result, std::string message) {
  // Taken out first: a callback may ask for the prompt again, which sets a new one.
  if (ClosedCallback closed = std::exchange(PopupClosed, nullptr)) closed();
  if (OutcomeCallback outcome = std::exchange(PopupClosedWithParams, nullptr)) {
    if (result == RateOptions::Rated || result == RateOptions::NativeSuccess) {
      // Set before the callback runs, so a CanShowRate call from inside it is already false.
      SaveValues::isRated(true);
    }
    outcome(result, std::move(message));
  }
}

void RateGameManager::DisplayPopup() {
  const RateGameData* settings = RateGameSettings();
  if (!settings) return;
  // Just RateNative is answered here; Both takes the local popup like RateLocal.
  if (DisplayConditions.rateType == RateType::RateNative) {
    engine::Log::Info("SHOW NATIVE RATE");
    // No review flow exists here; the caller is not left waiting.
    RatePopupWasClosed(RateOptions::NotNow, "");
    return;
  }
  engine::Log::Info("SHOW LOCAL RATE");
  LoadPopup(settings->ratePopupCanvas, settings->popupGameObject);
}

bool RateGameManager::CanShowRate(int level) {
  if (!RateGameSettings()) return false;
  if (SaveValues::isRated()) return false;
  return IsSessionCountReached(DisplayConditions) && IsLevelCountReached(DisplayConditions, level);
}

bool RateGameManager::IsSessionCountReached(
    const KobuToolKit::DisplayConditions& conditions) const {
  if (!conditions.useSessionsCount) return true;
  return SaveValues::GetNumberOfSessions() >= conditions.minSessiosnCount;
}

bool RateGameManager::IsLevelCountReached(const KobuToolKit::DisplayConditions& conditions,
                                          int level) const {
  if (!conditions.useLevelCount) return true;
  const int last = SaveValues::GetLastLevelShowRate();
  // The first showing: with firstLevelShowRate 3, a gap of 5 and 0 stored, level 3 passes. Once 3
  // is stored this test fails, and the sum below gives 3 + 5, so the next pass is at level 8.
  if (conditions.firstLevelShowRate <= level && conditions.firstLevelShowRate > last) return true;
  // In 64 bits: a stored level near the largest int must not wrap into a pass.
  return static_cast<long long>(last) + conditions.numberLevelBetweenShowRate <= level;
}

int RateGameManager::IncreaseSortingOrder(int oldOrder) {
  // Tested before adding, so even the largest int cannot overflow: 32766 and above give 32767,
  // while 5 gives 6.
  if (oldOrder >= kMaxSortingOrder - 1) return kMaxSortingOrder;
  return oldOrder + 1;
}

void RateGameManager::LoadPopup(const engine::Prefab& canvas, const engine::Prefab& popup) {
  if (!canvas || !popup) {
    engine::Log::Error("RateGame: the rate canvas or popup template is missing; no prompt");
    RatePopupWasClosed(RateOptions::NotNow, "");
    return;
  }
  // One prompt at a time: a second request answers the one on screen's callbacks later.
  if (PopupRateExample* showing = popup_.get(); showing && showing->gameObject().activeSelf()) {
    return;
  }
  // Must come before the popup is instantiated, since its template finds the component by name.
  RegisterRateComponents();
  std::optional<int> highest;
  for (engine::ui::Canvas* each :
       engine::World::Current().FindObjectsOfType<engine::ui::Canvas>()) {
    // Starts from the first canvas found, not from 0, so orders of -5 and -2 give -2. The new
    // canvas is made after this loop and does not count itself.
    highest = std::max(highest.value_or(each->sortingOrder()), each->sortingOrder());
  }
  engine::GameObject* layer = engine::Instantiate(canvas);
  if (!layer) {
    engine::Log::Error("RateGame: the rate canvas could not be made; no prompt");
    RatePopupWasClosed(RateOptions::NotNow, "");
    return;
  }
  // Keeps the canvas, and the popup under it, through a scene change.
  engine::DontDestroyOnLoad(*layer);
  if (auto* layerCanvas = layer->GetComponent<engine::ui::Canvas>()) {
    layerCanvas->SetSortingOrder(IncreaseSortingOrder(highest.value_or(0)));
  }
  if (auto* scaler = layer->GetComponent<engine::ui::CanvasScaler>()) {
    // Equal width and height count as portrait.
    const bool landscape = engine::Screen::width() > engine::Screen::height();
    scaler->SetReferenceResolution(landscape ? engine::Vector2{1920, 1080}
                                             : engine::Vector2{1080, 1920});
  }
  engine::GameObject* popupObject = engine::Instantiate(popup, &layer->transform());
  PopupRateExample* made = popupObject ? popupObject->GetComponent<PopupRateExample>() : nullptr;
  if (!made) {
    engine::Log::Error("RateGame: the popup template has no PopupRateExample; no prompt");
    // Removes the new canvas before answering, so no empty layer stays above the game.
    engine::Destroy(layer);
    RatePopupWasClosed(RateOptions::NotNow, "");
    return;
  }
  // Hide needs this link to take the canvas away together with the popup.
  made->rateLayer = engine::Ref<engine::GameObject>(layer);
  popup_ = engine::Ref<PopupRateExample>(made);
}

PopupRateExample* RateGameManager::popup() const {
  PopupRateExample* showing = popup_.get();
  // Asks for active parents as well, so a popup under a deactivated canvas is not reported.
  return showing && showing->gameObject().activeInHierarchy() ? showing : nullptr;
}

}  // namespace KobuToolKit
