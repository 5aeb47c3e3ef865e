// Haptics: the game's haptic pulses, gated by the player's vibration setting. The pulse goes
// to the platform's haptic-feedback service (engine::HapticsService::Current(), the plug-in
// stand-in once the composition root installs it). Main thread only.
#pragma once

namespace game {

class Haptics {
 public:
  Haptics() = delete;

  // One medium impact when UserData::vibrateOn() holds; nothing otherwise. Returns whether
  // it pulsed. The arrow's hit on a character uses it.
  static bool Medium();
};

}  // namespace game
