// Makes the bow components known to scene files and Instantiate.
#pragma once

namespace game {
void RegisterBowComponents();
}
