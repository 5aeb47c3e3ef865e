// Makes the level components known to scene files and Instantiate.
#pragma once

namespace game {
void RegisterLevelComponents();
}
