// AdOrder: the ad-order document, a JSON object of per-format network lists ("OrderBanner",
// "OrderInterstitial", "OrderReward", "OrderAppOpen", "OrderNative", "OrderMrec"), delivered
// under the remote key "ads_order", handed in by the game or downloaded from a configured
// address. A missing member reads as an empty list (the format switched off for every
// network); other members are ignored.
//
// The document is checked whole before anything changes: it is read only when it is a JSON
// object whose six members, where present, are arrays of SupportedAdvertisers member names
// (case-sensitive). One bad name anywhere refuses the whole document, so an order is never
// half-applied.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/ads/adapters/ad_settings_records.h"
#include "toolkit/ads/adapters/ad_types.h"

namespace KobuToolKit {

struct AdOrder {
  std::vector<SupportedAdvertisers> OrderBanner;
  std::vector<SupportedAdvertisers> OrderInterstitial;
  std::vector<SupportedAdvertisers> OrderReward;
  std::vector<SupportedAdvertisers> OrderAppOpen;
  std::vector<SupportedAdvertisers> OrderNative;
  std::vector<SupportedAdvertisers> OrderMrec;

  // The six members with their ad types, in the order they are applied.
  struct Member {
    std::string_view name;
    SupportedAdTypes type;
    std::vector<SupportedAdvertisers> AdOrder::*list;
  };
  static const std::array<Member, 6>& Members();

  // The document of `json`; none when it is refused, with the reason in `why` (fit for a
  // log line: it names the member and the bad value, never more of the text).
  static std::optional<AdOrder> Parse(std::string_view json, std::string* why = nullptr);

  // Rewrites the orders of `networks` (each network's own MediationSettings): an empty list
  // sets the type's order to 0 for every network; otherwise each named network gets order
  // = its SupportedAdvertisers value + 1, and networks not named keep theirs.
  void ApplyTo(const std::vector<MediationSettings*>& networks) const;
};

}  // namespace KobuToolKit
