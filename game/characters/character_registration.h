// Makes the character components (and the level's plane) known to scene files and
// Instantiate.
#pragma once

namespace game {
void RegisterCharacterComponents();
}
