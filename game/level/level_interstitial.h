// LevelInterstitial: the level's way to the interstitial that comes before its win screen.
// The game's ad facade sits above gameplay, so while it exists it opens a scope over one of
// these (engine::ServiceScope) whose `show` runs its ShowInterstitial; without one in scope
// (no facade yet, or gone) the level goes on at once. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/core/service_scope.h"

namespace game {

struct LevelInterstitial {
  // Shows an interstitial at `position` when one may be shown and calls `then` once after it
  // closed, or calls `then` at once.
  std::function<void(const std::string& position, std::function<void()> then)> show;

  // Through the one in scope; `then` at once when there is none or it has no `show`.
  static void Show(const std::string& position, std::function<void()> then) {
    LevelInterstitial* current = engine::Service<LevelInterstitial>::TryCurrent();
    if (current && current->show) {
      current->show(position, std::move(then));
    } else if (then) {
      then();
    }
  }
};

}  // namespace game
