/*
 * Binds the settings asset's keys to the members of RateGameData; displayConditions is a nested
 * record with its own Fields table.
 */
#include "toolkit/rate/rate_game_data.h"

namespace KobuToolKit {

void RateGameData::Fields(engine::FieldSet<RateGameData>& f) {
  // clang-format off
  f("ratePopupCanvas", &RateGameData::ratePopupCanvas)
   ("popupGameObject", &RateGameData::popupGameObject)
   ("displayConditions", &RateGameData::displayConditions)
   ("applicationIdentifier", &RateGameData::applicationIdentifier);
  // clang-format on
}

}  // namespace KobuToolKit
