// The call table of scenario runs. Sections:
//  [invocation]  arguments, the runner's callbacks and result lines
//  [helpers]     parameter kinds and answer texts
//  [table]       every operation a scenario may call, by target
//  [lookup]      finding an operation and checking a step's arguments
#include "app/archery/scenario_calls.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <map>
#include <utility>

#include "engine/core/log.h"
#include "game/ads/nolu_mobile_ad_implement.h"
#include "screens/popup_check_internet.h"
#include "sdk/common/event_log.h"
#include "toolkit/ads/mediation/ad_order.h"
#include "toolkit/ads/mediation/advertisements.h"
#include "toolkit/ads/native/custom_native_inter.h"
#include "toolkit/ads/native/native_collap_ad_controller.h"
#include "toolkit/ads/native/native_inter_ad_controller.h"
#include "toolkit/rate/api_rate_game.h"

namespace archery {

// ---------------------------------------------------------------------------------------
// [invocation]

CallInvocation::CallInvocation(const nlohmann::json& args, std::string id,
                               KobuToolKit::Advertisements* ads,
                               game::NoluMobileAdImplement* facade)
    : args_(args), id_(std::move(id)), ads_(ads), facade_(facade) {}

// Writes one line for this call to the current event log, filed under "scenario" with the call's
// id, so lines of two calls to the same operation can be told apart when their steps give
// different ids.
void CallInvocation::Write(std::string_view kind, sdk::EventParams params) const {
  sdk::EventLog::Current().Record("scenario", kind, id_, std::move(params));
}

namespace {
// An empty name adds no "callback" entry. Operations with a single callback need none, while those
// with two use it to tell which one ran, such as success or fail.
sdk::EventParams Which(std::string_view which) {
  sdk::EventParams params;
  if (!which.empty()) params.push_back({"callback", std::string(which)});
  return params;
}
}  // namespace

// The function holds copies of the id and the name and no pointer to the invocation, so it still
// works when the ad closes long after the call has returned. For the same reason it goes to the
// event log directly and not through Write.
std::function<void()> CallInvocation::Callback(std::string_view which) const {
  return [id = id_, which = std::string(which)] {
    sdk::EventLog::Current().Record("scenario", "callback", id, Which(which));
  };
}

// Copies its texts as Callback does, since both string views may point at memory that is gone by
// the time the answer comes. BoolCallback("rewarded") answered with true records rewarded = 1.
std::function<void(bool)> CallInvocation::BoolCallback(std::string_view param,
                                                       std::string_view which) const {
  return [id = id_, param = std::string(param), which = std::string(which)](bool value) {
    sdk::EventParams params = Which(which);
    // Booleans travel as the integers 1 and 0, as the services take them.
    params.push_back({param, std::int64_t{value ? 1 : 0}});
    sdk::EventLog::Current().Record("scenario", "callback", id, std::move(params));
  };
}

// The answer goes in after the optional callback name, and it is moved in, as the function
// receives a copy of its own.
std::function<void(std::string)> CallInvocation::TextCallback(std::string_view param,
                                                              std::string_view which) const {
  return [id = id_, param = std::string(param), which = std::string(which)](std::string value) {
    sdk::EventParams params = Which(which);
    params.push_back({param, std::move(value)});
    sdk::EventLog::Current().Record("scenario", "callback", id, std::move(params));
  };
}

// For answers known when the operation returns; answers that come later arrive through the
// callbacks above, as "callback" lines instead of "result" lines.
void CallInvocation::Result(sdk::EventValue value) const {
  Write("result", {{"value", std::move(value)}});
}

// ---------------------------------------------------------------------------------------
// [helpers]

namespace {

using KobuToolKit::Advertisements;
using Kind = CallParam::Kind;

// Lists an enumeration's names from its EnumMembers, so the names a step may use follow the
// enumeration itself. The list serves twice: Fits tests against it and Expected prints it.
template <class E>
std::vector<std::string> MembersOf() {
  std::vector<std::string> names;
  for (E member : KobuToolKit::EnumMembers<E>::values) {
    names.emplace_back(KobuToolKit::MemberName(member));
  }
  return names;
}

template <class E>
CallParam MemberParam(std::string name) {
  return {std::move(name), Kind::Member, MembersOf<E>()};
}

// ParseMember's result is dereferenced without a test. That holds only as long as the entry
// declares parameter i through MemberParam with the same enumeration, because CheckCallArgs has
// then refused other texts.
template <class E>
E Member(const CallInvocation& call, std::size_t i) {
  // Checked against the members before the run, so it always reads.
  return *KobuToolKit::ParseMember<E>(call.Text(i));
}

// Gives the 1 or 0 form that BoolCallback uses too, so a yes or no looks the same in result and
// callback lines.
sdk::EventValue Flag(bool value) {
  return std::int64_t{value ? 1 : 0};
}

// Joins the networks in list order with a bare comma, so Admob followed by AppLovin gives
// "Admob,AppLovin"; an empty list gives an empty text.
std::string Names(const std::vector<KobuToolKit::Advertiser>& list) {
  std::string names;
  for (const KobuToolKit::Advertiser& network : list) {
    if (!names.empty()) names += ",";
    names += KobuToolKit::MemberName(network.advertiser);
  }
  return names;
}

// A document argument: an object, or its text.
std::string DocumentText(const nlohmann::json& value) {
  // A string goes through as it stands, even when it is not valid JSON, which lets a scenario hand
  // over a broken document. Other values are written out as JSON text.
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// The manager's per-type lists by their field names.
const std::vector<KobuToolKit::Advertiser>* ListNamed(const Advertisements& ads,
                                                      std::string_view name) {
  // The pointers lead into the manager's own fields, so nothing is copied and the result is good
  // only while the manager lives. These names must match the ones UseOrder accepts in its
  // parameter: it dereferences the answer without a test, and a name listed there but missing here
  // would give null.
  const std::pair<std::string_view, const std::vector<KobuToolKit::Advertiser>*> lists[] = {
      {"allAdvertisers", &ads.allAdvertisers},
      {"bannerAdvertisers", &ads.bannerAdvertisers},
      {"interstitialAdvertisers", &ads.interstitialAdvertisers},
      {"rewardedAdvertisers", &ads.rewardedAdvertisers},
      {"appOpenAdvertisers", &ads.appOpenAdvertisers},
      {"nativeAdvertisers", &ads.nativeAdvertisers},
      {"mrecAdvertisers", &ads.mrecAdvertisers}};
  for (const auto& [listName, list] : lists) {
    if (listName == name) return list;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------------------
// [table]

using Table = std::map<std::string, ScenarioCall, std::less<>>;

// Each entry is a name, the parameters a step must supply and a function that makes the call. The
// functions read arguments by position, so c.Bool(0) is tied to the first parameter listed;
// changing a parameter list means changing the indexes with it.
void AddManagerCalls(Table& t) {
  const auto add = [&t](std::string name, std::vector<CallParam> params,
                        std::function<void(const CallInvocation&)> run) {
    // emplace keeps the first entry of a name and ignores a later one without a sign, so each name
    // must be new within its prefix.
    t.emplace(
        "Advertisements." + std::move(name),
        ScenarioCall{ScenarioCall::Target::Advertisements, std::move(params), std::move(run)});
  };
  using Param = CallParam;

  // Start-up and the game's switches.
  add("Initialize", {}, [](const CallInvocation& c) { c.ads().Initialize(); });
  // Names are matched with case: this entry writes the field, while AllowShowAds further down
  // calls the method and reports its answer.
  add("allowShowAds", {{"value", Kind::Bool}},
      [](const CallInvocation& c) { c.ads().allowShowAds = c.Bool(0); });
  add("allowShowBanner", {{"value", Kind::Bool}},
      [](const CallInvocation& c) { c.ads().allowShowBanner = c.Bool(0); });
  add("allowShowAppOpenWhenAppPause", {{"value", Kind::Bool}},
      [](const CallInvocation& c) { c.ads().allowShowAppOpenWhenAppPause = c.Bool(0); });
  // Goes through the manager's method, where the entry before it sets the field of the same
  // spelling but for its first letter.
  add("AllowShowAppOpenWhenAppPause", {{"value", Kind::Bool}},
      [](const CallInvocation& c) { c.ads().AllowShowAppOpenWhenAppPause(c.Bool(0)); });
  add("AllowShowAds", {}, [](const CallInvocation& c) { c.Result(Flag(c.ads().AllowShowAds())); });

  // Consent.
  add("SetUserConsent", {{"accept", Kind::Bool}},
      [](const CallInvocation& c) { c.ads().SetUserConsent(c.Bool(0)); });
  add("SetCCPAConsent", {{"accept", Kind::Bool}},
      [](const CallInvocation& c) { c.ads().SetCCPAConsent(c.Bool(0)); });
  add("UpdateUserConsent", {}, [](const CallInvocation& c) { c.ads().UpdateUserConsent(); });
  // Static on the manager, so this and the other consent queries do not touch the invocation's
  // manager. The answer is the enumeration member's name as a text.
  add("GetConsent", {{"fileName", Kind::Text}}, [](const CallInvocation& c) {
    c.Result(std::string(KobuToolKit::MemberName(Advertisements::GetConsent(c.Text(0)))));
  });
  add("ConsentWasSet", {{"fileName", Kind::Text}},
      [](const CallInvocation& c) { c.Result(Flag(Advertisements::ConsentWasSet(c.Text(0)))); });
  add("GetUserConsent", {}, [](const CallInvocation& c) {
    c.Result(std::string(KobuToolKit::MemberName(Advertisements::GetUserConsent())));
  });
  add("GetCCPAConsent", {}, [](const CallInvocation& c) {
    c.Result(std::string(KobuToolKit::MemberName(Advertisements::GetCCPAConsent())));
  });
  add("UserConsentWasSet", {},
      [](const CallInvocation& c) { c.Result(Flag(Advertisements::UserConsentWasSet())); });
  add("CCPAConsentWasSet", {},
      [](const CallInvocation& c) { c.Result(Flag(Advertisements::CCPAConsentWasSet())); });

  // Orders and selection.
  add("SetAdOrder", {{"adOrder", Kind::Json}},
      [](const CallInvocation& c) { c.ads().SetAdOrder(DocumentText(c.Json(0))); });
  add("LoadRemoteConfigAdOrder", {},
      [](const CallInvocation& c) { c.ads().LoadRemoteConfigAdOrder(); });
  // Unlike SetAdOrder, which takes the raw text, this needs a parsed order, so the text is parsed
  // here first. A refused document never reaches the manager: the log says why and the result is
  // 0.
  add("UpdateSettings", {{"adOrder", Kind::Json}}, [](const CallInvocation& c) {
    std::string why;
    const auto order = KobuToolKit::AdOrder::Parse(DocumentText(c.Json(0)), &why);
    if (order) {
      c.ads().UpdateSettings(*order);
    } else {
      engine::Log::Warning("scenario: UpdateSettings: the document is refused ({})", why);
    }
    c.Result(Flag(order.has_value()));
  });
  add("ApplySettings", {}, [](const CallInvocation& c) { c.ads().ApplySettings(); });
  add("LoadFile", {}, [](const CallInvocation& c) { c.ads().LoadFile(); });
  // A step names the list as a text; the member list below limits it to the seven names ListNamed
  // knows, so the lookup in the call always finds one.
  add("UseOrder",
      {Param{"list",
             Kind::Member,
             {"allAdvertisers", "bannerAdvertisers", "interstitialAdvertisers",
              "rewardedAdvertisers", "appOpenAdvertisers", "nativeAdvertisers", "mrecAdvertisers"}},
       MemberParam<KobuToolKit::SupportedAdTypes>("adType")},
      [](const CallInvocation& c) {
        const auto* list = ListNamed(c.ads(), c.Text(0));
        KobuToolKit::ICustomAds* adapter =
            c.ads().UseOrder(*list, Member<KobuToolKit::SupportedAdTypes>(c, 1));
        // An empty text means that no adapter was chosen for the type.
        c.Result(adapter ? std::string(KobuToolKit::MemberName(adapter->SupportedAdvertiser()))
                         : std::string());
      });
  add("GetAllAdvertisers", {},
      [](const CallInvocation& c) { c.Result(Names(c.ads().GetAllAdvertisers())); });
  add("GetBannerAdvertisers", {},
      [](const CallInvocation& c) { c.Result(Names(c.ads().GetBannerAdvertisers())); });
  add("GetMrecAdvertisers", {},
      [](const CallInvocation& c) { c.Result(Names(c.ads().GetMrecAdvertisers())); });
  add("GetInterstitialAdvertisers", {},
      [](const CallInvocation& c) { c.Result(Names(c.ads().GetInterstitialAdvertisers())); });
  add("GetRewardedAdvertisers", {},
      [](const CallInvocation& c) { c.Result(Names(c.ads().GetRewardedAdvertisers())); });
  add("GetPlatformSettings", {MemberParam<KobuToolKit::SupportedAdvertisers>("advertiser")},
      [](const CallInvocation& c) {
        const auto settings =
            c.ads().GetPlatformSettings(Member<KobuToolKit::SupportedAdvertisers>(c, 0));
        c.Result(settings ? std::string(KobuToolKit::MemberName(settings->platform))
                          : std::string());
      });

  // Loading and connectivity.
  add("LoadAdsManual", {}, [](const CallInvocation& c) { c.ads().LoadAdsManual(); });
  // Two callbacks go out under one id, told apart by the "callback" entry: success or fail.
  add("CheckInternetAvailability", {}, [](const CallInvocation& c) {
    c.ads().CheckInternetAvailability(c.Callback("success"), c.Callback("fail"));
  });

  // Small helpers.
  add("ConvertErrorMessage", {{"errorMessage", Kind::Text}},
      [](const CallInvocation& c) { c.Result(Advertisements::ConvertErrorMessage(c.Text(0))); });
  add("LogDebugGameProces", {{"name", Kind::Text}, {"message", Kind::Text}},
      [](const CallInvocation& c) { c.ads().LogDebugGameProces(c.Text(0), c.Text(1)); });
}

// The manager's show operations and their queries. An overload takes a name of its own
// (the suffix says which arguments it adds): the table has one entry per name.
void AddShowingCalls(Table& t) {
  // The prefix is the one AddManagerCalls uses, and both fill the same map, so a name taken there
  // cannot be used again here.
  const auto add = [&t](std::string name, std::vector<CallParam> params,
                        std::function<void(const CallInvocation&)> run) {
    t.emplace(
        "Advertisements." + std::move(name),
        ScenarioCall{ScenarioCall::Target::Advertisements, std::move(params), std::move(run)});
  };
  using KobuToolKit::SupportedAdTypes;
  using KobuToolKit::SupportedAdvertisers;
  const CallParam position{"position", Kind::Text};
  const CallParam placement{"adsPlacement", Kind::Text};
  const CallParam showLoading{"showLoading", Kind::Bool};
  const CallParam advertiser = MemberParam<SupportedAdvertisers>("advertiser");
  // A shorthand for reading the network argument. The entries capture it by value because they
  // outlive this function.
  const auto network = [](const CallInvocation& c, std::size_t i) {
    return Member<SupportedAdvertisers>(c, i);
  };

  // Pacing and its queries.
  add("CanShowInterstitial", {},
      [](const CallInvocation& c) { c.Result(Flag(c.ads().CanShowInterstitial())); });
  add("CanShowOpenAd", {},
      [](const CallInvocation& c) { c.Result(Flag(c.ads().CanShowOpenAd())); });
  add("AdConditionShowReult", {MemberParam<SupportedAdTypes>("adType"), {"isAdLoaded", Kind::Bool}},
      [](const CallInvocation& c) {
        c.Result(c.ads().AdConditionShowReult(Member<SupportedAdTypes>(c, 0), c.Bool(1)));
      });
  add("IsInterstitialAvailable", {},
      [](const CallInvocation& c) { c.Result(Flag(c.ads().IsInterstitialAvailable())); });
  add("IsAppOpenAvailable", {},
      [](const CallInvocation& c) { c.Result(Flag(c.ads().IsAppOpenAvailable())); });
  add("IsRewardVideoAvailable", {},
      [](const CallInvocation& c) { c.Result(Flag(c.ads().IsRewardVideoAvailable())); });
  add("IsShowAppOpenWhenLoadingDone", {},
      [](const CallInvocation& c) { c.Result(Flag(c.ads().IsShowAppOpenWhenLoadingDone())); });
  add("SkipTimeAppOpen", {}, [](const CallInvocation& c) { c.ads().SkipTimeAppOpen(); });

  // Interstitials.
  add("ShowInterstitial", {position, showLoading}, [](const CallInvocation& c) {
    // The step lists its arguments without the callback, so argument 1 lands in the method's third
    // place. A step with ["shop", true] calls ShowInterstitial("shop", callback, true).
    c.ads().ShowInterstitial(c.Text(0), c.Callback(), c.Bool(1));
  });
  add("ShowInterstitialWithAdvertiserCallback", {position, showLoading},
      [](const CallInvocation& c) {
        // A callback that takes a text picks the other overload; what it receives is recorded as
        // "advertiser".
        c.ads().ShowInterstitial(c.Text(0), c.TextCallback("advertiser"), c.Bool(1));
      });
  add("ShowInterstitialWithPlacement", {placement, showLoading}, [](const CallInvocation& c) {
    c.ads().ShowInterstitialWithPlacement(c.Text(0), c.Callback(), c.Bool(1));
  });
  add("ShowInterstitialWithPlacementOfAdvertiser", {advertiser, placement, showLoading},
      [network](const CallInvocation& c) {
        // With the network in front, the other arguments move up by one: text 1, flag 2.
        c.ads().ShowInterstitialWithPlacement(network(c, 0), c.Text(1), c.Callback(), c.Bool(2));
      });
  add("ShowInterstitialWithPlacement2", {advertiser, placement, showLoading},
      [network](const CallInvocation& c) {
        c.ads().ShowInterstitialWithPlacement2(
            network(c, 0), c.Text(1), c.Callback("InterstitialAvailableClosed"),
            c.Callback("InterstitialUnAvailableClosed"), c.Bool(2));
      });
  add("ShowInterstitialNoIntervalAndWithPlacement", {advertiser, position, showLoading},
      [network](const CallInvocation& c) {
        c.ads().ShowInterstitialNoIntervalAndWithPlacement(
            network(c, 0), c.Text(1), c.Callback("InterstitialAvailableClosed"),
            c.Callback("InterstitialUnAvailableClosed"), c.Bool(2));
      });
  add("ShowInterstitialWhenLoading", {position, showLoading}, [](const CallInvocation& c) {
    c.ads().ShowInterstitialWhenLoading(c.Text(0), c.Callback(), c.Bool(1));
  });
  add("ShowInterstitialWhenLoadingWithPlacement", {advertiser, placement, showLoading},
      [network](const CallInvocation& c) {
        const SupportedAdvertisers wanted = network(c, 0);
        // This method wants the manager's Advertiser entry, not just its name, so the first listed
        // entry of that network is looked up. Networks that are not listed end in the warning
        // below, with no show and no callback line.
        for (const KobuToolKit::Advertiser& listed : c.ads().GetAllAdvertisers()) {
          if (listed.advertiser != wanted) continue;
          // A copy: the manager's lists may be rebuilt while the ad is up.
          const KobuToolKit::Advertiser chosen = listed;
          c.ads().ShowInterstitialWhenLoadingWithPlacement(chosen, c.Text(1), c.Callback(),
                                                           c.Bool(2));
          // Leaving here keeps a second entry of the same network from showing too, and skips the
          // warning.
          return;
        }
        engine::Log::Warning("scenario: {} is not switched on; nothing to show from",
                             KobuToolKit::MemberName(wanted));
      });
  // The loading screen's waits.
  add("ShowInterstitialWhenLoadingWait", {},
      [](const CallInvocation& c) { c.ads().ShowInterstitialWhenLoading(c.Callback()); });
  add("ShowInterstitialWhenLoadingWithPlacementAndSupportedAdvertisers", {advertiser},
      [network](const CallInvocation& c) {
        c.ads().ShowInterstitialWhenLoadingWithPlacementAndSupportedAdvertisers(
            network(c, 0), c.Callback("completed"), c.Callback("fail"));
      });

  // App-open ads.
  add("ShowAppOpenAd", {position},
      [](const CallInvocation& c) { c.ads().ShowAppOpenAd(c.Text(0)); });
  add("ShowAppOpenAdWithConditions", {position}, [](const CallInvocation& c) {
    c.ads().ShowAppOpenAdWithConditions(c.Text(0), c.Callback());
  });
  add("ShowAppOpenAdWithNoConditions", {position}, [](const CallInvocation& c) {
    c.ads().ShowAppOpenAdWithNoConditions(c.Text(0), c.Callback());
  });
  add("ShowAppOpenWhenLoading", {position},
      [](const CallInvocation& c) { c.ads().ShowAppOpenWhenLoading(c.Text(0), c.Callback()); });
  // Same method as the entry before, but the overload with two callbacks and no position.
  add("ShowAppOpenWhenLoadingWait", {}, [](const CallInvocation& c) {
    c.ads().ShowAppOpenWhenLoading(c.Callback("completed"), c.Callback("fail"));
  });

  // Rewarded videos; the callback's "rewarded" is 1 when the player is to be rewarded.
  add("ShowRewardedVideo", {position}, [](const CallInvocation& c) {
    c.ads().ShowRewardedVideo(c.Text(0), c.BoolCallback("rewarded"));
  });
  add("ShowRewardedVideoWithPlacement", {placement}, [](const CallInvocation& c) {
    // This method takes the callback before the placement, the reverse of ShowRewardedVideo.
    c.ads().ShowRewardedVideoWithPlacement(c.BoolCallback("rewarded"), c.Text(0));
  });
  add("ShowRewardedVideoFromAdvertiser", {advertiser, position},
      [network](const CallInvocation& c) {
        c.ads().ShowRewardedVideo(network(c, 0), c.Text(1), c.BoolCallback("rewarded"));
      });

  // Banners.
  add("ShowBanner", {}, [](const CallInvocation& c) { c.ads().ShowBanner(); });
  add("ShowBannerOfType",
      {MemberParam<KobuToolKit::BannerType>("type"),
       MemberParam<KobuToolKit::BannerPosition>("position")},
      [](const CallInvocation& c) {
        c.ads().ShowBanner(Member<KobuToolKit::BannerType>(c, 0),
                           Member<KobuToolKit::BannerPosition>(c, 1));
      });
  add("ShowBannerFromAdvertiser", {advertiser},
      [network](const CallInvocation& c) { c.ads().ShowBanner(network(c, 0)); });
  add("HideBanner", {}, [](const CallInvocation& c) { c.ads().HideBanner(); });
  add("DestroyBanner", {}, [](const CallInvocation& c) { c.ads().DestroyBanner(); });
  add("ForceReloadBanner", {}, [](const CallInvocation& c) { c.ads().ForceReloadBanner(); });
  add("ForceShowBanner", {}, [](const CallInvocation& c) { c.ads().ForceShowBanner(); });
  add("ShowBannerCollap", {}, [](const CallInvocation& c) { c.ads().ShowBannerCollap(); });
  add("CanShowCollapsibleBanner", {},
      [](const CallInvocation& c) { c.Result(Flag(c.ads().CanShowCollapsibleBanner())); });
  add("IsBannerAvailable", {},
      [](const CallInvocation& c) { c.Result(Flag(c.ads().IsBannerAvailable())); });
  add("IsBannerOnScreen", {},
      [](const CallInvocation& c) { c.Result(Flag(c.ads().IsBannerOnScreen())); });
  // A measure, not a flag, so it is recorded as a double; the braces would refuse a conversion
  // that loses precision.
  add("GetBannerHeight", {},
      [](const CallInvocation& c) { c.Result(double{c.ads().GetBannerHeight()}); });

  // MREC and native.
  add("ShowMRec", {MemberParam<KobuToolKit::MrecPosition>("position")},
      [](const CallInvocation& c) { c.ads().ShowMRec(Member<KobuToolKit::MrecPosition>(c, 0)); });
  // The overload with a callback instead of a position: its answer comes as a callback line with
  // available = 1 or 0, not as a result.
  add("ShowMRecIfAvailable", {},
      [](const CallInvocation& c) { c.ads().ShowMRec(c.BoolCallback("available")); });
  add("HideMrec", {}, [](const CallInvocation& c) { c.ads().HideMrec(); });
  add("DestroyMrec", {}, [](const CallInvocation& c) { c.ads().DestroyMrec(); });
  add("HideMrecForAppOpen", {}, [](const CallInvocation& c) { c.ads().HideMrecForAppOpen(); });
  add("IsMrecReady", {}, [](const CallInvocation& c) { c.Result(Flag(c.ads().IsMrecReady())); });
  add("IsMrecShowing", {},
      [](const CallInvocation& c) { c.Result(Flag(c.ads().IsMrecShowing())); });
  add("LoadNativeAd", {}, [](const CallInvocation& c) { c.ads().LoadNativeAd(); });
  add("IsNativeAdReady", {},
      [](const CallInvocation& c) { c.Result(Flag(c.ads().IsNativeAdReady())); });
  // Reports only whether there was data for the position; the data itself is dropped.
  add("GetNativeData", {position}, [](const CallInvocation& c) {
    c.Result(Flag(c.ads().GetNativeData(c.Text(0)).has_value()));
  });
}

// The facade's game-facing operations: its requests to show ads and its switches.
void AddFacadeCalls(Table& t) {
  // Entries are marked with the Facade target because their functions work through facade(), apart
  // from the static LoadingDone, where the manager's use ads(). The different prefix lets both
  // classes have a ShowInterstitial in one table.
  const auto add = [&t](std::string name, std::vector<CallParam> params,
                        std::function<void(const CallInvocation&)> run) {
    t.emplace("NoluMobileAdImplement." + std::move(name),
              ScenarioCall{ScenarioCall::Target::Facade, std::move(params), std::move(run)});
  };
  const CallParam position{"position", Kind::Text};
  using game::NoluMobileAdImplement;

  add("ShowInterstitial", {position},
      [](const CallInvocation& c) { c.facade().ShowInterstitial(c.Text(0), c.Callback()); });
  add("ShowRewardedVideo", {position},
      [](const CallInvocation& c) { c.facade().ShowRewardedVideo(c.Text(0), c.Callback()); });
  add("ShowRewardedVideoV2", {position}, [](const CallInvocation& c) {
    c.facade().ShowRewardedVideoV2(c.Text(0), c.Callback("actionCompleted"),
                                   c.Callback("actionFailed"));
  });
  add("ShowAppOpen", {position},
      [](const CallInvocation& c) { c.facade().ShowAppOpen(c.Text(0), c.Callback()); });
  add("ShowMrecAds", {}, [](const CallInvocation& c) { c.facade().ShowMrecAds(); });
  add("HideMrecAds", {}, [](const CallInvocation& c) { c.facade().HideMrecAds(); });
  add("HideMrecAdsWhenFading", {},
      [](const CallInvocation& c) { c.facade().HideMrecAdsWhenFading(); });
  add("isShowingMrec", {},
      [](const CallInvocation& c) { c.Result(Flag(c.facade().isShowingMrec)); });
  add("HideBanner", {}, [](const CallInvocation& c) { c.facade().HideBanner(); });
  add("ShowBannerCollap", {}, [](const CallInvocation& c) { c.facade().ShowBannerCollap(); });
  add("IsNativeAdReady", {},
      [](const CallInvocation& c) { c.Result(Flag(c.facade().IsNativeAdReady())); });
  add("ShowNativeInterAds", {{"showloading", Kind::Bool}},
      [](const CallInvocation& c) { c.facade().ShowNativeInterAds(c.Callback(), c.Bool(0)); });
  add("HideNativeInter", {}, [](const CallInvocation& c) { c.facade().HideNativeInter(); });
  add("ActionCloseInter", {},
      [](const CallInvocation& c) { c.facade().ActionCloseInter(c.Callback()); });
  add("LoadingDone", {}, [](const CallInvocation&) { NoluMobileAdImplement::LoadingDone(); });
}

// The rate prompt's entry point. It needs nothing but the run, so its calls go with the
// manager's target (present in every run). The outcome callback writes the outcome's name.
void AddRateCalls(Table& t) {
  const auto add = [&t](std::string name, std::vector<CallParam> params,
                        std::function<void(const CallInvocation&)> run) {
    t.emplace("APIRateGame." + std::move(name), ScenarioCall{ScenarioCall::Target::Advertisements,
                                                             std::move(params), std::move(run)});
  };
  using KobuToolKit::APIRateGame;
  const CallParam level{"level", Kind::Int};
  // Builds the two-argument callback the rate prompt expects on top of TextCallback. The outcome's
  // name is recorded as "result"; the second text is ignored. It owns its copy of the writer, so
  // it may run after the invocation is gone.
  const auto outcome = [](const CallInvocation& c) {
    return [write = c.TextCallback("result")](KobuToolKit::RateOptions result, std::string) {
      write(std::string(KobuToolKit::ToString(result)));
    };
  };

  add("ShowRatePopup", {level},
      [](const CallInvocation& c) { APIRateGame::ShowRatePopup(c.Callback(), c.Int(0)); });
  add("ShowRatePopupWithCallback", {},
      [outcome](const CallInvocation& c) { APIRateGame::ShowRatePopupWithCallback(outcome(c)); });
  add("ForceShowRatePopup", {},
      [](const CallInvocation& c) { APIRateGame::ForceShowRatePopup(c.Callback()); });
  add("ForceShowRatePopupWithCallback", {}, [outcome](const CallInvocation& c) {
    APIRateGame::ForceShowRatePopupWithCallback(outcome(c));
  });
  add("ShowNativeRatedWithCondition", {level},
      [](const CallInvocation& c) { APIRateGame::ShowNativeRatedWithCondition(c.Int(0)); });
  add("CanShowRate", {level},
      [](const CallInvocation& c) { c.Result(Flag(APIRateGame::CanShowRate(c.Int(0)))); });
}

// A native ad controller's load and availability, under `name`; 0 once it is gone.
template <class Controller, class Add>
void AddNativeControllerCalls(const Add& add, const std::string& name) {
  // The controller is looked up on each call and not when the table is built: the table is made
  // once, on first use, when the controller may not exist yet, and the controller may be gone
  // later.
  add(name + ".LoadNativeAd", {}, [](const CallInvocation&) {
    if (Controller* controller = Controller::Instance()) controller->LoadNativeAd();
  });
  add(name + ".IsNativeAdAvailable", {}, [](const CallInvocation& c) {
    Controller* controller = Controller::Instance();
    // The null test comes first, so a missing controller answers 0 without being asked.
    c.Result(Flag(controller && controller->IsNativeAdAvailable()));
  });
}

// The native ads' controllers and the native interstitial's page. They live beside the
// manager (the boot makes them), so their calls go with its target; once the run is ending
// and they are gone, an answer is 0 and a show runs its callback at once, as the page does
// without an ad.
void AddNativeCalls(Table& t) {
  // Adds no prefix of its own, unlike the other add helpers, because these entries belong to
  // several classes; names are given whole.
  const auto add = [&t](std::string name, std::vector<CallParam> params,
                        std::function<void(const CallInvocation&)> run) {
    t.emplace(std::move(name), ScenarioCall{ScenarioCall::Target::Advertisements, std::move(params),
                                            std::move(run)});
  };
  using KobuToolKit::CustomNativeInter;
  using KobuToolKit::NativeCollapAdController;
  using KobuToolKit::NativeInterAdController;

  AddNativeControllerCalls<NativeCollapAdController>(add, "NativeCollapAdController");
  AddNativeControllerCalls<NativeInterAdController>(add, "NativeInterAdController");
  add("CustomNativeInter.ShowNativeInter", {}, [](const CallInvocation& c) {
    // Made before the page is looked up so that both branches have it. It is moved away only in
    // the branch that hands it to the page, so the other still holds it to run.
    std::function<void()> onClose = c.Callback();
    if (CustomNativeInter* page = CustomNativeInter::Instance()) {
      page->ShowNativeInter(std::move(onClose), false);
    } else {
      onClose();
    }
  });
  add("CustomNativeInter.HideNativeInter", {}, [](const CallInvocation&) {
    if (CustomNativeInter* page = CustomNativeInter::Instance()) page->HideNativeInter();
  });
  add("CustomNativeInter.IsShowing", {}, [](const CallInvocation& c) {
    const CustomNativeInter* page = CustomNativeInter::Live();
    c.Result(Flag(page && page->IsShowing()));
  });
}

// The connectivity gate of the game shell. A run without the shell (it could not be built)
// has no gate: a raise does nothing and the answers are 0.
void AddGateCalls(Table& t) {
  // Takes no parameter list: each gate entry gets an empty one, so a step that gives arguments to
  // a gate call is refused when it is read.
  const auto add = [&t](std::string name, std::function<void(const CallInvocation&)> run) {
    t.emplace("PopupCheckInternet." + std::move(name),
              ScenarioCall{ScenarioCall::Target::Advertisements, {}, std::move(run)});
  };
  using game::PopupCheckInternet;
  add("ForceShow", [](const CallInvocation&) {
    if (PopupCheckInternet* gate = PopupCheckInternet::Instance()) gate->ForceShow();
  });
  add("ShowLoading", [](const CallInvocation&) {
    if (PopupCheckInternet* gate = PopupCheckInternet::Instance()) gate->ShowLoading();
  });
  add("isCheckingInternet", [](const CallInvocation& c) {
    const PopupCheckInternet* gate = PopupCheckInternet::Instance();
    c.Result(Flag(gate && gate->isCheckingInternet()));
  });
  add("isChecking", [](const CallInvocation& c) {
    const PopupCheckInternet* gate = PopupCheckInternet::Instance();
    c.Result(Flag(gate && gate->isChecking()));
  });
}

// Built on the first lookup and never changed afterwards. Function-local static initialisation
// runs once even with several threads, and the entries keep their addresses, so the pointers that
// FindScenarioCall gives out stay good until the program ends.
const Table& Calls() {
  static const Table table = [] {
    Table t;
    AddManagerCalls(t);
    AddShowingCalls(t);
    AddFacadeCalls(t);
    AddRateCalls(t);
    AddNativeCalls(t);
    AddGateCalls(t);
    return t;
  }();
  return table;
}

// Decides by the JSON kind without converting: neither "true" nor 1 passes as a Bool. The table's
// functions read their arguments without testing them again, so they lean on this check.
bool Fits(const CallParam& param, const nlohmann::json& value) {
  switch (param.kind) {
    case Kind::Bool:
      return value.is_boolean();
    case Kind::Int:
      // The kind is tested before the value is read as an integer, so 1.0, a float in JSON terms,
      // is refused. So is 2147483648, one above the 32-bit maximum.
      return value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN &&
             value.get<std::int64_t>() <= INT32_MAX;
    case Kind::Number:
      // Integers count as numbers too, so both 2 and 2.5 fit.
      return value.is_number();
    case Kind::Text:
      return value.is_string();
    case Kind::Member:
      if (!value.is_string()) return false;
      // The match is exact, case included, so "admob" does not pass for "Admob".
      for (const std::string& member : param.members) {
        if (member == value.get<std::string>()) return true;
      }
      return false;
    case Kind::Json:
      // Any JSON value passes, null included; what the document must look like is left to the
      // operation.
      return true;
  }
  // Reached by a kind that has no case above; it then fits nothing.
  return false;
}

// Finishes the sentence "args[0] (level) must be ..." in CheckCallArgs. A new kind needs a case
// here and in Fits; without one here the sentence would have no end.
std::string Expected(const CallParam& param) {
  switch (param.kind) {
    case Kind::Bool:
      return "true or false";
    case Kind::Int:
      return "an integer";
    case Kind::Number:
      return "a number";
    case Kind::Text:
      return "a text";
    case Kind::Member:
      return "one of " + fmt::format("{}", fmt::join(param.members, ", "));
    case Kind::Json:
      return "a JSON value";
  }
  return {};
}

}  // namespace

// ---------------------------------------------------------------------------------------
// [lookup]

const ScenarioCall* FindScenarioCall(std::string_view name) {
  const Table& table = Calls();
  // The map's std::less<> allows the search by string view without building a string. Names match
  // whole and with case.
  const auto it = table.find(name);
  return it == table.end() ? nullptr : &it->second;
}

std::vector<std::string> ScenarioCallNames() {
  std::vector<std::string> names;
  // The map is sorted, so the names come out in byte order, grouped by prefix: APIRateGame before
  // Advertisements, as capital letters sort before small ones.
  for (const auto& [name, call] : Calls()) names.push_back(name);
  return names;
}

// Checks shape, then count, then each argument, and reports the first thing wrong. The text leaves
// out the operation's name because ReadCall puts it in front. A null `error` skips the message but
// not the check.
bool CheckCallArgs(const ScenarioCall& call, const nlohmann::json& args, std::string* error) {
  if (!args.is_array()) {
    if (error) *error = "args must be an array";
    return false;
  }
  // Counts must be equal, as there are no optional parameters: Advertisements.ShowInterstitial
  // takes ["shop", true], and ["shop"] alone gives "takes 2 argument(s) (position, showLoading),
  // got 1".
  if (args.size() != call.params.size()) {
    if (error) {
      std::vector<std::string> names;
      for (const CallParam& p : call.params) names.push_back(p.name);
      *error = fmt::format("takes {} argument(s) ({}), got {}", call.params.size(),
                           fmt::join(names, ", "), args.size());
    }
    return false;
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (!Fits(call.params[i], args[i])) {
      if (error) {
        *error = fmt::format("args[{}] ({}) must be {}", i, call.params[i].name,
                             Expected(call.params[i]));
      }
      return false;
    }
  }
  return true;
}

}  // namespace archery
