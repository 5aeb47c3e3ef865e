// Makes the data components known to scene files and Instantiate.
#pragma once

namespace game {
void RegisterDataComponents();
}
