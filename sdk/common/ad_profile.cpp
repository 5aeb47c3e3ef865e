/*
 * Turns a JSON profile into an AdNetworkProfile and answers which outcome a given load request
 * gets. Parse walks the root object and hands nested values to Reader, whose methods call down
 * from Outcomes to Outcome and on to Paid, NativeAssets and Picture, passing along a dotted path
 * for error texts. The network's defaults go into the profile first and from there into each
 * outcome, so members that the JSON leaves out keep them. A reader's false travels straight up and
 * Parse turns it into an empty optional, so no half-read profile gets out.
 */
#include "sdk/common/ad_profile.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "sdk/common/json_reader.h"

namespace sdk {
namespace {

using nlohmann::json;

// Both name lookups scan this table, so a new AdFormat needs a row here and a larger array size.
// Without a row it prints as "Unknown", and Parse rejects its key as an unknown field.
constexpr std::array<std::pair<AdFormat, std::string_view>, 6> kFormatNames{{
    {AdFormat::Banner, "Banner"},
    {AdFormat::Interstitial, "Interstitial"},
    {AdFormat::Rewarded, "Rewarded"},
    {AdFormat::AppOpen, "AppOpen"},
    {AdFormat::Mrec, "Mrec"},
    {AdFormat::Native, "Native"},
}};

// Parsing fails by the first error it meets; each reader returns false after setting it.
class Reader : public JsonReader {
 public:
  using JsonReader::JsonReader;

  // Null is a value of its own: it clears `out`, which is how a profile switches off a default
  // such as rewardAt = 1.0. An absent key never gets here, so the default stays.
  bool OptionalSeconds(const json& value, std::string_view where, std::optional<double>& out) {
    if (value.is_null()) {
      out.reset();
      return true;
    }
    double seconds = 0;
    if (!Seconds(value, where, seconds)) return false;
    out = seconds;
    return true;
  }
  // Overlays the given members on the network's paid defaults, so {"precision": "estimated"} keeps
  // the default amount and currency. Null means that the impression earns nothing. `out` is
  // assigned last, once the checks have passed.
  bool Paid(const json& value, std::string_view where, const AdNetworkDefaults& defaults,
            std::optional<AdPaidOutcome>& out) {
    if (value.is_null()) {
      out.reset();
      return true;
    }
    if (!value.is_object()) return WrongKind(where, "an object or null", value);
    AdPaidOutcome paid = defaults.paid;
    const bool hasMicros = value.contains("micros");
    const bool hasUsd = value.contains("usd");
    // Both members write paid.micros, so with both present the one visited later would silently
    // win.
    if (hasMicros && hasUsd) return Fail(where, "give either \"micros\" or \"usd\", not both");
    for (const auto& [key, member] : value.items()) {
      const std::string at = fmt::format("{}.{}", where, key);
      if (key == "micros") {
        if (!member.is_number_integer()) return WrongKind(at, "a whole number", member);
        paid.micros = member.get<std::int64_t>();
        if (paid.micros < 0) return Fail(at, "must be 0 or more");
      } else if (key == "usd") {
        if (!member.is_number()) return WrongKind(at, "a number", member);
        const double usd = member.get<double>();
        if (!std::isfinite(usd) || usd < 0 || usd > 1e9) return Fail(at, "must be 0 or more");
        // Amounts are stored in micros only: a usd of 0.0025 becomes 2500. The 1e9 ceiling keeps
        // the product at or below 1e15, well inside int64, and rounding absorbs products that land
        // just beside a whole number.
        paid.micros = std::llround(usd * 1e6);
        paid.currency = "USD";
      } else if (key == "currency") {
        if (!Text(member, at, paid.currency)) return false;
        if (paid.currency.empty()) return Fail(at, "must not be empty");
      } else if (key == "precision") {
        if (!Text(member, at, paid.precision)) return false;
      } else {
        return Fail(at, "unknown field");
      }
    }
    if (hasUsd && value.contains("currency") && paid.currency != "USD") {
      return Fail(where, "\"usd\" is in US dollars; its currency can only be \"USD\"");
    }
    out = std::move(paid);
    return true;
  }

  // Zero passes, since it stands for a size the network does not report. A refused negative stays
  // in `out`; Picture reads into a local that it drops on failure.
  bool Size(const json& value, std::string_view where, int& out) {
    if (!Int(value, where, out)) return false;
    if (out < 0) return Fail(where, "must be 0 or more");
    return true;
  }

  // Fills a local and moves it out only on success, so a failed read leaves `out` as it was. An
  // empty object is accepted and gives a picture with no texture and size 0 by 0.
  bool Picture(const json& value, std::string_view where, AdNativePicture& out) {
    if (!value.is_object()) return WrongKind(where, "a picture object", value);
    AdNativePicture picture;
    for (const auto& [key, member] : value.items()) {
      const std::string at = fmt::format("{}.{}", where, key);
      bool ok = true;
      if (key == "texture") {
        ok = Text(member, at, picture.texture);
      } else if (key == "width") {
        ok = Size(member, at, picture.width);
      } else if (key == "height") {
        ok = Size(member, at, picture.height);
      } else {
        ok = Fail(at, "unknown field");
      }
      if (!ok) return false;
    }
    out = std::move(picture);
    return true;
  }

  // Starts from the member defaults of AdNativeAssets, so a profile can change one asset and keep
  // the rest: {"price": ""} removes the price but leaves the headline and the others in place.
  bool NativeAssets(const json& value, std::string_view where, AdNativeAssets& out) {
    if (!value.is_object()) return WrongKind(where, "an object of native assets", value);
    AdNativeAssets assets;
    for (const auto& [key, member] : value.items()) {
      const std::string at = fmt::format("{}.{}", where, key);
      bool ok = true;
      if (key == "headline") {
        ok = Text(member, at, assets.headline);
      } else if (key == "body") {
        ok = Text(member, at, assets.body);
      } else if (key == "cta") {
        ok = Text(member, at, assets.callToAction);
      } else if (key == "advertiser") {
        ok = Text(member, at, assets.advertiser);
      } else if (key == "store") {
        ok = Text(member, at, assets.store);
      } else if (key == "price") {
        ok = Text(member, at, assets.price);
      } else if (key == "icon") {
        ok = Text(member, at, assets.icon);
      } else if (key == "ad_choices") {
        ok = Text(member, at, assets.adChoices);
      } else if (key == "rating") {
        // Null has to clear the value explicitly, because an ad starts with a rating of 4.5.
        if (member.is_null()) {
          assets.starRating.reset();
        } else if (!member.is_number()) {
          ok = WrongKind(at, "a number or null", member);
        } else {
          assets.starRating = member.get<double>();
        }
      } else if (key == "images") {
        if (!member.is_array()) {
          ok = WrongKind(at, "a list of pictures", member);
        } else {
          // A given list replaces the default picture instead of adding to it, so an empty list
          // makes an ad without pictures.
          assets.images.clear();
          // `ok` in the condition stops the loop at the first bad picture, so the error keeps that
          // picture's index, as in images[1].width.
          for (std::size_t i = 0; ok && i < member.size(); ++i) {
            AdNativePicture picture;
            ok = Picture(member[i], fmt::format("{}[{}]", at, i), picture);
            if (ok) assets.images.push_back(std::move(picture));
          }
        }
      } else {
        ok = Fail(at, "unknown field");
      }
      if (!ok) return false;
    }
    out = std::move(assets);
    return true;
  }

  // Overlays the given members on the defaults of AdOutcome, so {} is valid: a fill after 0.5 s,
  // on screen for 2 s, with the reward at 1 s. Times are not compared with each other; a reward_at
  // beyond on_screen describes an ad that closes unrewarded.
  bool Outcome(const json& value, std::string_view where, const AdNetworkDefaults& defaults,
               AdOutcome& out) {
    if (!value.is_object()) return WrongKind(where, "an outcome object", value);
    AdOutcome outcome;
    // Set before the members are read, so an absent "paid" keeps the network's default revenue
    // while a null one clears it.
    outcome.paid = defaults.paid;
    outcome.source = defaults.source;
    bool fillGiven = false;
    bool errorGiven = false;
    for (const auto& [key, member] : value.items()) {
      const std::string at = fmt::format("{}.{}", where, key);
      bool ok = true;
      if (key == "fill") {
        ok = Bool(member, at, outcome.fill);
        fillGiven = true;
      } else if (key == "after") {
        ok = Seconds(member, at, outcome.after);
      } else if (key == "error") {
        ok = Text(member, at, outcome.error);
        errorGiven = true;
      } else if (key == "code") {
        // A code without a text counts as an error too: {"code": 3} alone reads as a failed load,
        // while {"fill": true, "code": 3} still fills.
        int code = 0;
        ok = Int(member, at, code);
        outcome.code = code;
        errorGiven = true;
      } else if (key == "show") {
        std::string show;
        ok = Text(member, at, show);
        // Each branch tests `ok` first: when Text has failed, its error must stand and not be
        // replaced by one about the spelling.
        if (ok && show == "ok") {
          outcome.showOk = true;
        } else if (ok && show == "fail") {
          outcome.showOk = false;
        } else if (ok) {
          ok = Fail(at, fmt::format("\"{}\" is neither \"ok\" nor \"fail\"", show));
        }
      } else if (key == "show_error") {
        ok = Text(member, at, outcome.showError);
      } else if (key == "on_screen") {
        ok = Seconds(member, at, outcome.onScreen);
      } else if (key == "reward_at") {
        ok = OptionalSeconds(member, at, outcome.rewardAt);
      } else if (key == "click_at") {
        ok = OptionalSeconds(member, at, outcome.clickAt);
      } else if (key == "expire_at") {
        ok = OptionalSeconds(member, at, outcome.expireAt);
      } else if (key == "paid") {
        ok = Paid(member, at, defaults, outcome.paid);
      } else if (key == "source") {
        ok = Text(member, at, outcome.source);
      } else if (key == "assets") {
        ok = NativeAssets(member, at, outcome.native);
      } else {
        ok = Fail(at, "unknown field");
      }
      if (!ok) return false;
    }
    // {"error": ...} alone reads as a failed load: nobody writes an error for an ad that fills.
    if (!fillGiven && errorGiven) outcome.fill = false;
    out = std::move(outcome);
    return true;
  }

  // A bare object is read as a list of one, and its error path then carries no index. An empty
  // list is refused, so each list that Parse stores has a last entry to repeat.
  bool Outcomes(const json& value, std::string_view where, const AdNetworkDefaults& defaults,
                std::vector<AdOutcome>& out) {
    std::vector<AdOutcome> outcomes;
    if (value.is_object()) {
      AdOutcome one;
      if (!Outcome(value, where, defaults, one)) return false;
      outcomes.push_back(std::move(one));
    } else if (value.is_array()) {
      if (value.empty()) return Fail(where, "a list of outcomes needs at least one");
      for (std::size_t i = 0; i < value.size(); ++i) {
        AdOutcome one;
        if (!Outcome(value[i], fmt::format("{}[{}]", where, i), defaults, one)) return false;
        outcomes.push_back(std::move(one));
      }
    } else {
      return WrongKind(where, "a list of outcomes", value);
    }
    out = std::move(outcomes);
    return true;
  }
};

}  // namespace

std::string_view ToString(AdFormat format) {
  for (const auto& [member, name] : kFormatNames) {
    if (member == format) return name;
  }
  return "Unknown";
}

// The match is exact and case-sensitive, so "banner" finds nothing. Parse relies on the empty
// result to tell an unknown key from a format.
std::optional<AdFormat> AdFormatFromString(std::string_view text) {
  for (const auto& [member, name] : kFormatNames) {
    if (name == text) return member;
  }
  return std::nullopt;
}

AdNetworkDefaults AdNetworkDefaults::Admob() {
  AdNetworkDefaults d;
  d.network = "Admob";
  d.paid = AdPaidOutcome{1000, "USD", "Precise"};
  d.source = "AdMob Network";
  d.noFillCode = 3;
  d.noFillMessage = "No fill.";
  d.offlineCode = 2;
  d.offlineMessage = "Network error.";
  d.showErrorCode = 1;
  d.showErrorMessage = "The ad failed to show.";
  return d;
}

AdNetworkDefaults AdNetworkDefaults::AppLovin() {
  AdNetworkDefaults d;
  d.network = "AppLovin";
  // 1000 micros are 0.001 USD, the same amount as for AdMob; the precision is spelled differently.
  d.paid = AdPaidOutcome{1000, "USD", "exact"};
  d.source = "APPLOVIN";
  d.noFillCode = 204;
  d.noFillMessage = "No Fill";
  d.offlineCode = -1009;
  d.offlineMessage = "No network";
  d.showErrorCode = -23;
  d.showErrorMessage = "Ad failed to display";
  return d;
}

// Keeps no count of its own: the caller supplies `request`, so the same arguments give the same
// outcome for as long as the profile is unchanged.
AdOutcome AdNetworkProfile::Outcome(AdFormat format, std::string_view unit,
                                    std::size_t request) const {
  const std::vector<AdOutcome>* list = nullptr;
  // The transparent comparator of `units` allows the lookup by string_view without building a
  // string.
  if (auto it = units.find(unit); it != units.end()) {
    list = &it->second;
  } else if (auto f = formats.find(format); f != formats.end()) {
    list = &f->second;
  }
  // Reached when neither map has an entry, as in a profile made by Filling. The test for an empty
  // list covers maps filled by hand and keeps size() - 1 below from wrapping around.
  if (list == nullptr || list->empty()) {
    AdOutcome filling;
    filling.paid = defaults.paid;
    filling.source = defaults.source;
    return filling;
  }
  // With two entries, requests 0, 1, 2 and 5 take entries 0, 1, 1 and 1.
  return (*list)[request < list->size() ? request : list->size() - 1];
}

// Leaves both maps empty, which sends each request to the default fill in Outcome. Parse also
// starts from this profile.
AdNetworkProfile AdNetworkProfile::Filling(AdNetworkDefaults defaults) {
  AdNetworkProfile profile;
  profile.defaults = std::move(defaults);
  return profile;
}

std::optional<AdNetworkProfile> AdNetworkProfile::Parse(const nlohmann::json& json,
                                                        AdNetworkDefaults defaults,
                                                        std::string_view where,
                                                        std::string* error) {
  Reader read(error);
  // Must be worked out before `defaults` is moved into the profile below, since the network's name
  // stands in for an empty `where`.
  const std::string root = where.empty() ? defaults.network : std::string(where);
  if (!json.is_object()) {
    read.WrongKind(root, "an object", json);
    return std::nullopt;
  }
  // `defaults` is moved from after this line; the readers below take profile.defaults instead.
  AdNetworkProfile profile = Filling(std::move(defaults));
  for (const auto& [key, member] : json.items()) {
    const std::string at = fmt::format("{}.{}", root, key);
    bool ok = true;
    if (key == "ready_after") {
      ok = read.Seconds(member, at, profile.readyAfter);
    } else if (key == "banner_refresh") {
      ok = read.Seconds(member, at, profile.bannerRefresh);
    } else if (key == "consent") {
      std::string consent;
      ok = read.Text(member, at, consent);
      if (ok && consent == "not_required") {
        profile.consent = ConsentRequirement::NotRequired;
      } else if (ok && consent == "required") {
        profile.consent = ConsentRequirement::Required;
      } else if (ok) {
        ok = read.Fail(at,
                       fmt::format("\"{}\" is neither \"not_required\" nor \"required\"", consent));
      }
    } else if (key == "answer") {
      std::string answer;
      ok = read.Text(member, at, answer);
      if (ok && answer == "accept") {
        profile.answer = ConsentAnswer::Accept;
      } else if (ok && answer == "deny") {
        profile.answer = ConsentAnswer::Deny;
      } else if (ok) {
        ok = read.Fail(at, fmt::format("\"{}\" is neither \"accept\" nor \"deny\"", answer));
      }
    } else if (key == "units") {
      if (!member.is_object()) {
        ok = read.WrongKind(at, "an object of ad unit ids", member);
      } else {
        // Ad unit ids are free text, so no key is unknown here. The break leaves this inner loop
        // only; the test of `ok` after the chain is what ends Parse.
        for (const auto& [unit, list] : member.items()) {
          std::vector<AdOutcome> outcomes;
          ok = read.Outcomes(list, fmt::format("{}.{}", at, unit), profile.defaults, outcomes);
          if (!ok) break;
          profile.units[unit] = std::move(outcomes);
        }
      }
    } else if (const auto format = AdFormatFromString(key)) {
      // Format names are tried after the fixed keys, and the list is stored only once all its
      // outcomes have been read.
      std::vector<AdOutcome> outcomes;
      ok = read.Outcomes(member, at, profile.defaults, outcomes);
      if (ok) profile.formats[*format] = std::move(outcomes);
    } else {
      ok = read.Fail(at, "unknown field");
    }
    if (!ok) return std::nullopt;
  }
  return profile;
}

}  // namespace sdk
