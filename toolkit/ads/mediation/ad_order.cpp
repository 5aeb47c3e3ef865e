/*
 * Turns the ad-order JSON into typed network lists and writes them into the networks' settings.
 * Parse and ApplyTo both walk the table from Members(), so one row describes a format to both.
 * Parse fills a local order and returns it only once the whole document has passed; ApplyTo then
 * changes the settings through the pointers it is given.
 */
#include "toolkit/ads/mediation/ad_order.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace KobuToolKit {
namespace {

// Lets Parse report and give up in one return statement; the reason is dropped when the caller
// passed no string.
std::optional<AdOrder> Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return std::nullopt;
}

}  // namespace

const std::array<AdOrder::Member, 6>& AdOrder::Members() {
  static const std::array<Member, 6> kMembers{{
      {"OrderBanner", SupportedAdTypes::Banner, &AdOrder::OrderBanner},
      {"OrderInterstitial", SupportedAdTypes::Interstitial, &AdOrder::OrderInterstitial},
      {"OrderReward", SupportedAdTypes::Rewarded, &AdOrder::OrderReward},
      {"OrderAppOpen", SupportedAdTypes::AppOpen, &AdOrder::OrderAppOpen},
      {"OrderNative", SupportedAdTypes::Native, &AdOrder::OrderNative},
      {"OrderMrec", SupportedAdTypes::MREC, &AdOrder::OrderMrec},
  }};
  return kMembers;
}

std::optional<AdOrder> AdOrder::Parse(std::string_view json, std::string* why) {
  // With exceptions turned off, a syntax error yields a discarded value instead of a throw, so
  // that is tested before anything is looked up.
  const nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
  if (document.is_discarded()) return Refuse(why, "not valid JSON");
  if (!document.is_object()) return Refuse(why, "not a JSON object");
  AdOrder order;
  for (const Member& member : Members()) {
    const auto it = document.find(member.name);
    // An explicit null counts as absent and leaves the list empty, which ApplyTo treats as the
    // format switched off.
    if (it == document.end() || it->is_null()) continue;
    if (!it->is_array()) return Refuse(why, fmt::format("'{}' is not an array", member.name));
    std::vector<SupportedAdvertisers>& list = order.*member.list;
    for (const nlohmann::json& element : *it) {
      if (!element.is_string()) {
        return Refuse(why, fmt::format("'{}' holds a value that is not a text", member.name));
      }
      const std::string name = element.get<std::string>();
      const auto advertiser = ParseMember<SupportedAdvertisers>(name);
      if (!advertiser) {
        // A name that is not a member cannot be anything but a typo or a foreign network; a
        // short quote is enough to find it.
        return Refuse(why,
                      fmt::format("'{}' names an unknown network '{:.32}'", member.name, name));
      }
      list.push_back(*advertiser);
    }
  }
  return order;
}

void AdOrder::ApplyTo(const std::vector<MediationSettings*>& networks) const {
  for (const Member& member : Members()) {
    const std::vector<SupportedAdvertisers>& list = this->*member.list;
    if (list.empty()) {
      for (MediationSettings* network : networks) {
        AdTypeSettings* settings = network->EnsureType(member.type);
        settings->adType = member.type;
        settings->order = 0;
      }
      continue;
    }
    for (SupportedAdvertisers named : list) {
      for (MediationSettings* network : networks) {
        if (network->advertiser != named) continue;
        AdTypeSettings* settings = network->EnsureType(member.type);
        settings->adType = member.type;
        // The number comes from the enumeration, not from the place in the list: naming the same
        // networks in another sequence, or one of them twice, gives the same orders.
        settings->order = static_cast<std::int32_t>(named) + 1;
      }
    }
  }
}

}  // namespace KobuToolKit
