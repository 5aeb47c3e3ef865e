// The short message the screens show ("Not enough money!", "Bow is locked!"): the toolkit's
// toast on its common UI layer, started over when one is already playing. Main thread only.
#pragma once

#include <string_view>

namespace game {

// Shows `text` on the toolkit's toast and logs it; without a toast only the log line.
void ShowScreenToast(std::string_view text);

}  // namespace game
