// APIRateGame: the class-wide entry point of the rate prompt; each operation forwards to the
// manager (RateGameManager::Instance(), made on first use). A closed callback takes nothing;
// an outcome callback hears the RateOptions and a message. Main thread only.
#pragma once

#include "toolkit/rate/rate_game_manager.h"

namespace KobuToolKit {

class APIRateGame {
 public:
  using ClosedCallback = RateGameManager::ClosedCallback;
  using OutcomeCallback = RateGameManager::OutcomeCallback;

  static void ShowRatePopup(ClosedCallback callback);
  static void ShowRatePopup(ClosedCallback callback, int level);
  static void ShowRatePopupWithCallback(OutcomeCallback callback);
  static void ForceShowRatePopup(ClosedCallback callback);
  static void ForceShowRatePopupWithCallback(OutcomeCallback callback);
  static void ShowNativeRatedWithCondition(int level);
  static bool CanShowRate(int level);
};

}  // namespace KobuToolKit
