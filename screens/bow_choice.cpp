/*
 * Chooses bow ids by checking the catalogue's size against the player's stored data; neither
 * function changes that data.
 */
#include "screens/bow_choice.h"

#include <vector>

#include "engine/core/random.h"
#include "shell/data/bow_data.h"
#include "shell/data/user_data.h"

namespace game {

BowPick IsBowLockedRandomAvailable() {
  const int count = static_cast<int>(BowData::Instance().bowInfors.size());
  std::vector<int> remaining;
  remaining.reserve(static_cast<std::size_t>(count) + 1);
  for (int i = 0; i <= count; ++i) remaining.push_back(i);
  // Draw the numbers one by one into a new order, each draw uniform over what is left.
  std::vector<int> order;
  order.reserve(remaining.size());
  while (!remaining.empty()) {
    const int pick = engine::Random::Range(0, static_cast<int>(remaining.size()));
    order.push_back(remaining[static_cast<std::size_t>(pick)]);
    remaining.erase(remaining.begin() + pick);
  }
  // With 3 bows the order might be 2, 0, 3, 1; if bow 2 is owned, 0 is skipped and bow 3 is
  // returned.
  for (int id : order) {
    if (id != 0 && !UserData::IsBowUnlocked(id)) return {true, id};
  }
  return {};
}

int SelectedBowOrFirst() {
  const int count = static_cast<int>(BowData::Instance().bowInfors.size());
  const int selected = UserData::SelectedBow();
  // A stored 7 with 5 bows gives 1. An empty catalogue also gives 1, so the result need not name
  // an existing bow.
  return selected >= 1 && selected <= count ? selected : 1;
}

}  // namespace game
