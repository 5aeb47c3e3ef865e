// Finding what a tester or the built-in player names on screen: a UI object by its path
// ("GameCanvas/PopupMenu/BtnPlay") or by the text it shows ("Play", "Claim"). Main thread
// only; the object is valid until the frame ends.
#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/core/game_object.h"

namespace game {

// The active object at `pathOrText` as a path (engine::ui::FindByPath), else the button
// labelled with that visible text (surrounding spaces ignored; an interactable button wins
// over a switched-off one), else the active text itself. Null when nothing on screen
// matches.
engine::GameObject* FindTappable(std::string_view pathOrText);

// The first of `candidates` (paths or visible texts) that is on screen as an interactable
// button; null when none is.
engine::GameObject* FindButton(std::initializer_list<std::string_view> candidates);

// The button that takes the player on from the win screen to the next level, or null while
// none is on screen (a new-skin offer's "No thanks" comes first: it stands between the win
// and the claim).
engine::GameObject* FindGoOnButton();

// The native interstitial page (shown over the game after an interstitial, the game paused
// under it) and its close button, which comes up when the page's countdown ends.
inline constexpr std::string_view kNativePagePath = "CustomNativeInter/Page";
inline constexpr std::string_view kNativePageClosePath =
    "CustomNativeInter/Page/CloseGroup/BtnClose";
// Whether the page is on screen.
bool NativePageUp();
// The page's close button while it can be tapped, else null.
engine::GameObject* FindNativePageClose();

}  // namespace game
