// Picks one item at random with probability proportional to integer weights, drawing from
// engine::Random so seeded runs repeat. The draw r is an integer with 1 <= r < total weight
// (the upper bound is exclusive), and the first item, in the order added, whose running weight
// sum reaches r wins. So with weights w and 100 - w the first item wins for r <= w: weight 0
// never wins, and the last item's chance is one draw short of its weight.
//
// A duplicate item is refused: AddPercentageItem logs an error and returns false, and the
// first weight stays. With a total weight of 1 or less the draw is 1; when no item reaches it
// (every weight 0) SelectItem returns T{}.
#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace KobuToolKit {

template <class T>
class ProportionalRandomSelector {
 public:
  using Entries = std::vector<std::pair<T, int>>;

  // Items with their weights, in the order they were added; items are never removed.
  const Entries& percentageItemsDict() const { return percentageItemsDict_; }

  bool AddPercentageItem(T item, int percentage) {
    const bool present = std::any_of(percentageItemsDict_.begin(), percentageItemsDict_.end(),
                                     [&](const auto& entry) { return entry.first == item; });
    ARCHERY_CHECK(!present,
                  "ProportionalRandomSelector: an item with this key was already added; its "
                  "first weight stays (add each item once)")
    return false;
    percentageItemsDict_.emplace_back(std::move(item), percentage);
    return true;
  }

  T SelectItem() const { return SelectItemForDraw(engine::Random::Range(1, TotalWeight())); }

  // The rule SelectItem applies to its draw `r`: the first item whose running sum reaches r.
  T SelectItemForDraw(int r) const {
    std::int64_t sum = 0;
    for (const auto& [item, weight] : percentageItemsDict_) {
      sum += weight;
      if (sum >= r) return item;
    }
    return T{};
  }

  // The sum of the weights, clamped to the range of int for the draw.
  int TotalWeight() const {
    std::int64_t total = 0;
    for (const auto& entry : percentageItemsDict_) total += entry.second;
    return static_cast<int>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
  }

 private:
  Entries percentageItemsDict_;
};

}  // namespace KobuToolKit
