// Picking bows for the win screen and the shop: a random bow still locked, and the bow in
// use read safely (a stored id outside the catalogue means bow 1). Ids are 1-based, as in
// BowData. Main thread only (engine::Random).
#pragma once

namespace game {

// The locked bow the win screen offers or the shop unlocks.
struct BowPick {
  bool found = false;
  int id = 0;
};

// The numbers 0..N (N bows in BowData) in a uniformly random order; the first that is not
// 0 and names a locked bow. Nothing found (found false, id 0) when every bow is owned.
BowPick IsBowLockedRandomAvailable();

// UserData's SelectedBow when it names a bow of the catalogue, otherwise 1.
int SelectedBowOrFirst();

}  // namespace game
