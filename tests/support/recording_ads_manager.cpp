/*
 * Answers the tests' questions about the steps recorded so far and holds the two overrides that do
 * more than append one step. Paid events go to two lists, and the connectivity probe is counted at
 * once but answered through the SDK's next-frame queue.
 */
#include "tests/support/recording_ads_manager.h"

#include "sdk/common/delivery.h"

namespace KobuToolKit::testing {

std::vector<std::string> RecordingAdsManager::Handlers(std::size_t from,
                                                       std::string_view filter) const {
  std::vector<std::string> out;
  for (std::size_t i = from; i < steps.size(); ++i) {
    if (filter.empty() || steps[i].handler.find(filter) != std::string::npos) {
      out.push_back(steps[i].handler);
    }
  }
  return out;
}

const RecordingAdsManager::Step* RecordingAdsManager::Last(std::string_view handler) const {
  for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
    // The pointer leads into `steps`, so another recorded call may reallocate the vector and leave
    // it dangling.
    if (it->handler == handler) return &*it;
  }
  return nullptr;
}

int RecordingAdsManager::Count(std::string_view handler) const {
  int n = 0;
  for (const Step& s : steps) n += s.handler == handler ? 1 : 0;
  return n;
}

void RecordingAdsManager::HandlePaidEvent(SupportedAdvertisers advertiser, SupportedAdTypes type,
                                          AdPaidData data) {
  // The step only marks the place in the order; its data stays empty.
  steps.push_back({"HandlePaidEvent", {}});
  paid.push_back({advertiser, type, std::move(data)});
}

void RecordingAdsManager::CheckInternetAvailability(std::function<void()> success,
                                                    std::function<void()> fail) {
  ++probes;
  // The flag is copied now, so changing probeReachable before the next frame doesn't alter this
  // answer.
  sdk::Delivery::NextFrame(
      [reachable = probeReachable, success = std::move(success), fail = std::move(fail)] {
        if (reachable) {
          success();
        } else {
          fail();
        }
      });
}

}  // namespace KobuToolKit::testing
