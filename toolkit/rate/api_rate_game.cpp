/*
 * Forwards each call to the rate manager, fetching it anew every time instead of keeping a
 * pointer. Once the manager has been destroyed Instance() answers null: the show calls then do
 * nothing, and their callbacks are dropped without being called, so no caller should wait on one
 * during shutdown.
 */
#include "toolkit/rate/api_rate_game.h"

#include <utility>

namespace KobuToolKit {

void APIRateGame::ShowRatePopup(ClosedCallback callback) {
  // A caller that names no level is treated as being at level 0.
  ShowRatePopup(std::move(callback), 0);
}

void APIRateGame::ShowRatePopup(ClosedCallback callback, int level) {
  if (RateGameManager* manager = RateGameManager::Instance()) {
    manager->ShowRatePopup(std::move(callback), level);
  }
}

void APIRateGame::ShowRatePopupWithCallback(OutcomeCallback callback) {
  if (RateGameManager* manager = RateGameManager::Instance()) {
    manager->ShowRatePopupWithCallback(std::move(callback), 0);
  }
}

void APIRateGame::ForceShowRatePopup(ClosedCallback callback) {
  if (RateGameManager* manager = RateGameManager::Instance()) {
    manager->ForceShowRatePopup(std::move(callback));
  }
}

void APIRateGame::ForceShowRatePopupWithCallback(OutcomeCallback callback) {
  if (RateGameManager* manager = RateGameManager::Instance()) {
    manager->ForceShowRatePopupWithCallback(std::move(callback));
  }
}

void APIRateGame::ShowNativeRatedWithCondition(int level) {
  if (RateGameManager* manager = RateGameManager::Instance()) manager->ShowRateNative(level);
}

bool APIRateGame::CanShowRate(int level) {
  RateGameManager* manager = RateGameManager::Instance();
  // With no manager the answer is false, so callers need no null check of their own.
  return manager && manager->CanShowRate(level);
}

}  // namespace KobuToolKit
