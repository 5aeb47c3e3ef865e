#include "engine/platform/haptics_service.h"

namespace engine {
namespace {

HapticsService* gCurrent = nullptr;

}  // namespace

HapticsService::~HapticsService() {
  if (gCurrent == this) gCurrent = nullptr;
}

HapticsService& HapticsService::Current() {
  return gCurrent != nullptr ? *gCurrent : RecordingHaptics::Default();
}

void HapticsService::Use(HapticsService* service) {
  gCurrent = service;
}

RecordingHaptics& RecordingHaptics::Default() {
  static RecordingHaptics instance;
  return instance;
}

}  // namespace engine
