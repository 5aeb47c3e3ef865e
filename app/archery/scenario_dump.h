// The state dump of a scenario run ({"dump": "F.json"}): one JSON object with
//   "time"    game seconds since the start,
//   "prefs"   every stored key with its value,
//   "active"  the paths of the active screens, popups and overlays (every active child of an
//             active canvas, "GameCanvas/PopupMenu"), sorted,
//   "ads"     per network ("Admob", "AppLovin") and format: whether an ad is available and
//             the format's retry counter; "sdk_ready"; and "show_stamps", the manager's game
//             time of the last interstitial, app-open and rewarded show (0 = never),
//   "remote"  the remote config values the store reads (key -> text).
// Main thread only.
#pragma once

#include <nlohmann/json.hpp>

namespace archery {

nlohmann::json ScenarioDump();

}  // namespace archery
