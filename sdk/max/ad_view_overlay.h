// What a visible sandbox banner or MREC view puts on the screen: a strip or box of plain
// engine UI objects, so the window renderer draws it and headless runs find it by path. The
// objects persist across scene loads until their view goes. Main thread only; each needs a
// current world. (Full-screen ads use sdk/common/sandbox_ad_overlay.h.)
#pragma once

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace sdk::max {

// A view of `size` pixels at the top, bottom or centre of the screen, labelled `label`:
// ObjectName/View with the text Label. Its canvas draws above the game's, below full-screen
// ads.
enum class AdViewPlace { Top, Bottom, Center };
engine::Ref<engine::GameObject> CreateAdViewOverlay(std::string_view objectName,
                                                    std::string_view label, AdViewPlace place,
                                                    engine::Vector2 size, engine::Color background);

// Destroys the object when it still lives and empties the handle.
void DestroyOverlay(engine::Ref<engine::GameObject>& overlay);

}  // namespace sdk::max
