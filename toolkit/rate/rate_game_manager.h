// RateGameManager: decides whether the rate prompt may appear (sessions, levels, already
// rated), puts the local popup on a canvas of its own above every other, hands the outcome
// to the caller's callback and, for a high rating, opens the app's store page. Its
// conditions come from the "RateGameData" asset, then from the remote "rate_order" when
// that was present at the first settings access; a bad remote document is logged and the
// asset's conditions stay.
//
// A component on the persistent object "RateGame", made on first use; that first use counts
// one session. Main thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "toolkit/common/persistent_lazy_singleton.h"
#include "toolkit/rate/display_conditions.h"
#include "toolkit/rate/rate_game_data.h"

namespace KobuToolKit {

class PopupRateExample;

class RateGameManager : public PersistentLazySingleton<RateGameManager> {
 public:
  static constexpr const char* kObjectName = "RateGame";
  static constexpr int kMaxSortingOrder = 32767;

  using ClosedCallback = std::function<void()>;
  using OutcomeCallback = std::function<void(RateOptions, std::string)>;

  // Instance(): made on first use (adding 1 to the stored session count). This is its making.
  static RateGameManager* CreateSingleton();

  // The conditions in force (fixed at the first settings access).
  KobuToolKit::DisplayConditions DisplayConditions;
  // The pending callbacks, one of each kind; a new request replaces its kind's.
  ClosedCallback PopupClosed;
  OutcomeCallback PopupClosedWithParams;

  // The asset, loaded and applied on the first call; null (warned once) when it is missing.
  const RateGameData* RateGameSettings();
  // The asset's conditions, then the remote "rate_order" when the store has a usable one.
  void LoadRemoteConfigRateOrder();
  void UpdateSettings(const KobuToolKit::DisplayConditions& conditions);

  // Shows the prompt when CanShowRate(level) holds (storing level as the last shown one).
  void ShowRatePopup(ClosedCallback callback, int level);
  void ShowRatePopupWithCallback(OutcomeCallback callback, int level);
  // Shows it whatever the conditions say; no level is stored.
  void ForceShowRatePopup(ClosedCallback callback);
  void ForceShowRatePopupWithCallback(OutcomeCallback callback);
  // The platform's review flow, which this system does not have: reads the state only.
  void ShowRateNative(int level);
  void ShowNativeRatePopup();

  // Opens the store page of RateGameData::applicationIdentifier (see the rate types).
  void OpenUrl();
  void NeverShowPopup();
  // Hands `result` to the pending callbacks and clears them.
  void RatePopupWasClosed(RateOptions result, std::string message);
  // The local popup, or for RateNative a NotNow answer at once.
  void DisplayPopup();

  // Not yet rated, and the session and level conditions hold. Stores nothing.
  bool CanShowRate(int level);
  bool IsLevelCountReached(const KobuToolKit::DisplayConditions& conditions, int level) const;
  bool IsSessionCountReached(const KobuToolKit::DisplayConditions& conditions) const;

  // A canvas from `canvas` above every canvas there is, with the popup under it.
  void LoadPopup(const engine::Prefab& canvas, const engine::Prefab& popup);
  // oldOrder + 1, at most kMaxSortingOrder.
  static int IncreaseSortingOrder(int oldOrder);

  // The popup on screen, or null.
  PopupRateExample* popup() const;
  // The store page a high rating opens ("market://details?id=..."); empty when the package id
  // is missing or malformed.
  std::string StorePageUrl();

 private:
  bool settingsLoaded_ = false;
  const RateGameData* settings_ = nullptr;
  engine::Ref<PopupRateExample> popup_;
};

}  // namespace KobuToolKit
