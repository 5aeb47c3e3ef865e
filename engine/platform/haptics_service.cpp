/*
 * Chooses who receives impacts: the scoped service, or one shared recorder when there is none.
 */
#include "engine/platform/haptics_service.h"

#include "engine/core/check.h"

namespace engine {

HapticsService::~HapticsService() {
  ARCHERY_CHECK(!Service<HapticsService>::IsScoped(this),
                "close the ServiceScope over this service before destroying it")
  Service<HapticsService>::Withdraw(*this);
}

HapticsService& HapticsService::Current() {
  HapticsService* scoped = Service<HapticsService>::TryCurrent();
  return scoped != nullptr ? *scoped : RecordingHaptics::Default();
}

// One instance serves the whole process, so its impacts add up until Clear.
RecordingHaptics& RecordingHaptics::Default() {
  static RecordingHaptics instance;
  return instance;
}

}  // namespace engine
