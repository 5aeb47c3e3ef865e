#include "toolkit/ads/native/native_ad_settings.h"

#include "engine/core/world.h"

namespace KobuToolKit {
namespace {

// Lives and dies with the world, so every run (and every test) starts from the defaults.
struct NativeAdSettingsSlot final : engine::WorldSystem {
  NativeAdSettings settings;
};

}  // namespace

NativeAdSettings& NativeAdSettings::Current() {
  return engine::World::Current().GetSystem<NativeAdSettingsSlot>().settings;
}

}  // namespace KobuToolKit
