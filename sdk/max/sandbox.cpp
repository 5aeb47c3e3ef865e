// Sections: [start-up and privacy] [full-screen loads] [full-screen shows] [banner and MREC
// views] [helpers].
#include "sdk/max/sandbox.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/core/service_scope.h"
#include "engine/core/time.h"
#include "engine/platform/network.h"
#include "engine/platform/screen.h"
#include "sdk/common/delivery.h"
#include "sdk/common/event_log.h"
#include "sdk/common/sandbox_ad_overlay.h"
#include "sdk/max/ad_view_overlay.h"

namespace sdk::max {
namespace {

constexpr std::string_view kNetworkTitle = "AppLovin";

// Translates the full-screen enum into the one the profile keys its outcomes by. The switch has no
// default, so a compiler that warns about unhandled enumerators can point here when a format is
// added; the last return only serves a value outside the enum.
AdFormat ProfileFormat(FullscreenFormat format) {
  switch (format) {
    case FullscreenFormat::Interstitial:
      return AdFormat::Interstitial;
    case FullscreenFormat::Rewarded:
      return AdFormat::Rewarded;
    case FullscreenFormat::AppOpen:
      return AdFormat::AppOpen;
  }
  return AdFormat::Interstitial;
}

// Each channel is clamped to 0..1, scaled to 255 and rounded by adding 0.5 before the cast
// truncates. The order is red, green, blue, alpha: (1, 0.25, 0, 1) gives 255, 64, 0, 255 and so
// "#FF4000FF".
std::string ColorText(engine::Color c) {
  auto byte = [](float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

std::int64_t Flag(bool value) {
  return value ? 1 : 0;
}

EventParams ErrorParams(const std::string& adUnitId, const ErrorInfo& error) {
  return {{"ad_unit", adUnitId},
          {"code", std::int64_t{error.code}},
          {"code_name", error.CodeName()},
          {"message", error.message}};
}

EventParams InfoParams(const AdInfo& info) {
  return {{"ad_unit", info.adUnitIdentifier},
          {"network", info.networkName},
          {"placement", info.placement}};
}

// Builds on InfoParams so that a revenue line starts with the same three params as the other ad
// events. Call it only once revenue and precision are filled in; a fresh AdInfo carries -1 and an
// empty precision.
EventParams RevenueParams(const AdInfo& info) {
  EventParams params = InfoParams(info);
  params.push_back({"revenue", info.revenue});
  params.push_back({"precision", info.revenuePrecision});
  return params;
}

}  // namespace

Sandbox::Sandbox(SandboxSettings settings) : settings_(std::move(settings)) {}

// Leaves the service registry first, then removes what is still drawn. Steps queued through After
// need no cancelling: lifetime_ dies with the object, and their weak pointers then expire.
Sandbox::~Sandbox() {
  ARCHERY_CHECK(!engine::Service<MaxSdk>::IsScoped(this),
                "close the ServiceScope over this sandbox before destroying it")
  engine::Service<MaxSdk>::Withdraw(*this);
  SandboxAdOverlay::Close(overlay_);
  // The maps also hold entries of views destroyed earlier, so this loop hands DestroyOverlay empty
  // references too.
  for (auto* views : {&banners_, &mrecs_}) {
    for (auto& [id, view] : *views) DestroyOverlay(view.overlay);
  }
}

// ---- [start-up and privacy] ----

void Sandbox::SetVerboseLogging(bool enabled) {
  Record("set_verbose_logging", {{"enabled", Flag(enabled)}});
  verboseLogging_ = enabled;
}

void Sandbox::SetTestDeviceAdvertisingIds(std::vector<std::string> ids) {
  // A device id identifies a person's phone; the log gets the count only.
  Record("set_test_device_ids", {{"count", static_cast<std::int64_t>(ids.size())}});
  testDeviceIds_ = std::move(ids);
}

void Sandbox::Initialize() {
  // Recorded and counted before the guard below, so a repeated call shows in the log and in
  // initializeCalls() although it starts nothing.
  Record("initialize");
  ++initializeCalls_;
  // Two flags cover the two phases, waiting for the answer and started. Either one stops a second
  // timer, so `initialized` is raised once however often this is called.
  if (initializing_ || sdkInitialized_) {
    engine::Log::Debug("applovin sandbox: initialize called again; the SDK is already {}",
                       sdkInitialized_ ? "started" : "starting");
    return;
  }
  initializing_ = true;
  // Both flags change before the event goes out, so a handler of `initialized` can load at once. A
  // load started any earlier is refused with kSdkNotInitialized.
  After(settings_.profile.readyAfter, [this] {
    initializing_ = false;
    sdkInitialized_ = true;
    const SdkConfiguration configuration{settings_.countryCode};
    Raise("on_sdk_initialized", {{"country_code", configuration.countryCode}}, initialized,
          configuration);
  });
}

void Sandbox::SetCreativeDebuggerEnabled(bool enabled) {
  Record("set_creative_debugger_enabled", {{"enabled", Flag(enabled)}});
  creativeDebugger_ = enabled;
}

void Sandbox::ShowMediationDebugger() {
  Record("show_mediation_debugger");
  ++mediationDebuggerShows_;
}

// The optional stays empty until the first call, which lets a test tell "never answered" from an
// explicit false. SetDoNotSell works the same way.
void Sandbox::SetHasUserConsent(bool consent) {
  Record("set_has_user_consent", {{"value", Flag(consent)}});
  hasUserConsent_ = consent;
}

void Sandbox::SetDoNotSell(bool doNotSell) {
  Record("set_do_not_sell", {{"value", Flag(doNotSell)}});
  doNotSell_ = doNotSell;
}

// An explicit setting wins; otherwise pixels are turned into dp by dividing by dpi / 160. A 1200 x
// 1920 screen at 320 dpi has a shorter side of 1200 / 2 = 600 dp and counts as a tablet; 1080
// pixels at 480 dpi make 360 dp and do not.
bool Sandbox::IsTablet() const {
  if (settings_.tablet) return *settings_.tablet;
  const float shorter =
      static_cast<float>(std::min(engine::Screen::width(), engine::Screen::height()));
  return shorter / (engine::Screen::dpi() / 160.f) >= 600.f;
}

// ---- [full-screen loads] ----

Sandbox::FullscreenUnit& Sandbox::Unit(FullscreenFormat format, std::string_view adUnitId) {
  // Creates an Idle entry on first use. Entries are not erased while the sandbox lives, and a
  // std::map keeps its elements in place, so a returned reference stays valid when other units are
  // added.
  return units_[UnitKey{format, std::string(adUnitId)}];
}

const Sandbox::FullscreenUnit* Sandbox::FindUnit(FullscreenFormat format,
                                                 std::string_view adUnitId) const {
  // Uses find, not operator[], so that asking about a unit never loaded or shown leaves no entry
  // behind.
  const auto it = units_.find(UnitKey{format, std::string(adUnitId)});
  return it == units_.end() ? nullptr : &it->second;
}

std::size_t Sandbox::loadRequests(FullscreenFormat format, std::string_view adUnitId) const {
  const FullscreenUnit* unit = FindUnit(format, adUnitId);
  return unit ? unit->requests : 0;
}

bool Sandbox::IsReady(FullscreenFormat format, std::string_view adUnitId) const {
  const FullscreenUnit* unit = FindUnit(format, adUnitId);
  return unit && unit->state == AdState::Ready;
}

// Entry point for the caller's own loads. Only an Idle unit starts one; in any other state a
// second load would replace the generation and orphan the step already pending, and would take
// another outcome from the profile.
void Sandbox::Load(FullscreenFormat format, std::string_view adUnitId) {
  const std::string id(adUnitId);
  Record(fmt::format("load_{}", ToString(format)), {{"ad_unit", id}});
  const FullscreenUnit& unit = Unit(format, id);
  if (unit.state != AdState::Idle) {
    engine::Log::Debug(
        "applovin sandbox: {} {} is already loading, ready or on screen; the "
        "load changes nothing",
        ToString(format), id);
    return;
  }
  StartLoad(format, id);
}

// Starts a load without looking at the current state, because it serves both Load (from Idle) and
// Expire (from Ready). The result comes later through FinishLoad or FailLoad, never from inside
// this call.
void Sandbox::StartLoad(FullscreenFormat format, const std::string& adUnitId) {
  FullscreenUnit& unit = Unit(format, adUnitId);
  unit.state = AdState::Loading;
  // The same fresh stamp goes into the unit and into the step queued below. When the step runs, a
  // difference between the two means the unit has moved on and the step must do nothing.
  const std::uint64_t generation = unit.generation = ++stamp_;
  std::optional<ErrorInfo> refused;
  if (!sdkInitialized_) {
    refused = ErrorInfo{error_code::kSdkNotInitialized, "The SDK is not initialized."};
  } else if (Offline()) {
    refused = NoNetwork();
  }
  if (refused) {
    // Even an immediate refusal goes through After, so the caller is not called back before its
    // Load has returned. The unit stays Loading until then, and further loads in between are
    // ignored.
    After(0, [this, format, adUnitId, generation, error = *refused] {
      const FullscreenUnit& pending = Unit(format, adUnitId);
      if (pending.generation == generation) FailLoad(format, adUnitId, error);
    });
    return;
  }
  // The post-increment hands the profile the number of earlier requests: the first load asks for
  // index 0 and leaves requests at 1. The outcome is fixed here, so a profile set while the load
  // is pending applies from the next load on.
  unit.outcome = settings_.profile.Outcome(ProfileFormat(format), adUnitId, unit.requests++);
  After(unit.outcome.after,
        [this, format, adUnitId, generation] { FinishLoad(format, adUnitId, generation); });
}

void Sandbox::FinishLoad(FullscreenFormat format, const std::string& adUnitId,
                         std::uint64_t generation) {
  FullscreenUnit& unit = Unit(format, adUnitId);
  if (unit.generation != generation || unit.state != AdState::Loading) return;
  // The network is checked again when the load falls due. The outcome was already taken at the
  // start, so this failure uses it up, unlike a refusal in StartLoad.
  if (Offline()) return FailLoad(format, adUnitId, NoNetwork());
  if (!unit.outcome.fill) return FailLoad(format, adUnitId, NoFill(unit.outcome));
  unit.state = AdState::Ready;
  // Becoming ready gets its own stamp, which the expiry timer below carries. Showing the ad
  // changes the stamp again, so the timer of an ad already used finds no match.
  const std::uint64_t ready = unit.generation = ++stamp_;
  // Starts a new record for this fill: no placement until Show gives one, and a revenue of -1
  // until Display fills in what was paid.
  unit.info = AdInfo{adUnitId, Source(unit.outcome), "", -1, ""};
  if (unit.outcome.expireAt) {
    After(*unit.outcome.expireAt,
          [this, format, adUnitId, ready] { Expire(format, adUnitId, ready); });
  }
  // Handlers get a copy, because one of them may call Show at once, and that writes the placement
  // into unit.info.
  const AdInfo info = unit.info;
  Raise(fmt::format("on_{}_loaded", ToString(format)),
        {{"ad_unit", adUnitId}, {"network", info.networkName}}, events(format).loaded, adUnitId,
        info);
}

// The unit is Idle again before the event is raised, so a handler may retry by calling Load
// directly. Raising first would make that retry look like a load on a busy unit and drop it.
void Sandbox::FailLoad(FullscreenFormat format, const std::string& adUnitId,
                       const ErrorInfo& error) {
  FullscreenUnit& unit = Unit(format, adUnitId);
  unit.state = AdState::Idle;
  unit.generation = ++stamp_;
  Raise(fmt::format("on_{}_load_failed", ToString(format)), ErrorParams(adUnitId, error),
        events(format).loadFailed, adUnitId, error);
}

void Sandbox::Expire(FullscreenFormat format, const std::string& adUnitId,
                     std::uint64_t generation) {
  const FullscreenUnit& unit = Unit(format, adUnitId);
  if (unit.generation != generation || unit.state != AdState::Ready) return;
  // The SDK drops a stale ad and fetches a fresh one without being asked, as the real one
  // does, so a caller that only reloads after a show or a failure is never left without.
  Record(fmt::format("{}_expired", ToString(format)), {{"ad_unit", adUnitId}});
  // Goes straight to StartLoad: the unit is still Ready here, and Load would turn it away. This
  // also keeps a "load_" line, which stands for a caller's request, out of the log.
  StartLoad(format, adUnitId);
}

// ---- [full-screen shows] ----

std::optional<FullscreenFormat> Sandbox::showingFormat() const {
  if (!showing_) return std::nullopt;
  return showing_->first;
}

// The checks run in a fixed order: another ad on screen, then readiness, then whether the outcome
// lets the ad render. Each failure is reported at a later frame through FailDisplay, and only the
// render failure uses the ad up.
void Sandbox::Show(FullscreenFormat format, std::string_view adUnitId, std::string_view placement,
                   std::string_view customData) {
  const std::string id(adUnitId);
  Record(fmt::format("show_{}", ToString(format)), {{"ad_unit", id},
                                                    {"placement", std::string(placement)},
                                                    {"custom_data", std::string(customData)}});
  FullscreenUnit& unit = Unit(format, id);
  // Works on a copy so that a refused show does not alter the unit. A unit that never filled has a
  // default AdInfo, hence the id is set by hand for the failure event.
  AdInfo info = unit.info;
  info.adUnitIdentifier = id;
  info.placement = std::string(placement);
  // Comes before the readiness check, so showing a unit that is itself on screen reports "already
  // showing" rather than "not ready". A different unit that is Ready stays so and can be shown
  // later.
  if (showing_) {
    return FailDisplay(format, id,
                       {error_code::kFullscreenAdAlreadyShowing, "Another ad is already showing."},
                       info);
  }
  if (unit.state != AdState::Ready) {
    return FailDisplay(format, id, {error_code::kAdNotReady, "The ad is not ready."}, info);
  }
  // From here on the ad is used, so the placement is stored with the unit, where Display, the
  // click and reward steps and Hide read it.
  unit.info.placement = info.placement;
  if (!unit.outcome.showOk) {
    // A creative that fails to render is used up, as on a device.
    unit.state = AdState::Idle;
    unit.generation = ++stamp_;
    const AdNetworkDefaults& defaults = settings_.profile.defaults;
    return FailDisplay(
        format, id,
        {defaults.showErrorCode,
         unit.outcome.showError.empty() ? defaults.showErrorMessage : unit.outcome.showError},
        info);
  }
  unit.state = AdState::Showing;
  const std::uint64_t generation = unit.generation = ++stamp_;
  // Claimed now, not in Display a frame later; otherwise two shows in the same frame would both be
  // accepted.
  showing_ = UnitKey{format, id};
  After(0, [this, format, id, generation] { Display(format, id, generation); });
}

// Only reports; any change of state is up to the caller. Error and info are taken by value and
// moved into the step, which runs after the caller's locals are gone.
void Sandbox::FailDisplay(FullscreenFormat format, const std::string& adUnitId, ErrorInfo error,
                          AdInfo info) {
  After(0, [this, format, adUnitId, error = std::move(error), info = std::move(info)] {
    Raise(fmt::format("on_{}_display_failed", ToString(format)), ErrorParams(adUnitId, error),
          events(format).displayFailed, adUnitId, error, info);
  });
}

// Draws the overlay, queues the whole life of the ad as timed steps, then raises displayed and
// revenue paid. The steps are queued before any handler runs, so a handler that closes the ad
// cancels them through the generation.
void Sandbox::Display(FullscreenFormat format, const std::string& adUnitId,
                      std::uint64_t generation) {
  FullscreenUnit& unit = Unit(format, adUnitId);
  if (unit.generation != generation || unit.state != AdState::Showing) return;
  const AdOutcome outcome = unit.outcome;
  const double now = engine::Time::realtimeSinceStartup();

  SandboxAdOverlay::Content content;
  content.objectName = "AppLovinAdOverlay";
  content.network = std::string(kNetworkTitle);
  content.title = std::string(ToString(format));
  content.placement = unit.info.placement;
  content.countdownEnd = now + outcome.onScreen;
  // The overlay holds this callback itself, outside After, so it needs its own lifetime check
  // before it touches the sandbox.
  content.buttons.push_back({"BtnClose", "Close", [this, weak = std::weak_ptr<int>(lifetime_)] {
                               if (!weak.expired()) CloseAd();
                             }});
  SandboxAdOverlay::Close(overlay_);
  overlay_ = SandboxAdOverlay::Open(std::move(content));

  // The ad's own steps, handed to the delivery in time order so that steps falling due in
  // the same frame run in that order too (a click or reward at the closing time comes first).
  struct Step {
    double at;
    std::function<void()> run;
  };
  std::vector<Step> steps;
  // True while this very showing is still on. CloseAd changes the generation but leaves the state
  // at Showing until Hide, so the state alone would not reveal a close.
  auto same = [this, format, adUnitId, generation] {
    const FullscreenUnit& now = Unit(format, adUnitId);
    return now.generation == generation && now.state == AdState::Showing;
  };
  // A click due after the ad has gone is not queued at all. With onScreen at 5, a clickAt of 5
  // still counts and one of 6 is dropped.
  if (outcome.clickAt && *outcome.clickAt <= outcome.onScreen) {
    steps.push_back({*outcome.clickAt, [this, format, adUnitId, same] {
                       if (!same()) return;
                       const AdInfo info = Unit(format, adUnitId).info;
                       Raise(fmt::format("on_{}_clicked", ToString(format)), InfoParams(info),
                             events(format).clicked, adUnitId, info);
                     }});
  }
  if (format == FullscreenFormat::Rewarded && outcome.rewardAt &&
      *outcome.rewardAt <= outcome.onScreen) {
    steps.push_back({*outcome.rewardAt, [this, adUnitId, same] {
                       if (!same()) return;
                       const AdInfo info = Unit(FullscreenFormat::Rewarded, adUnitId).info;
                       const Reward reward{"reward", 1};
                       Raise("on_rewarded_reward_received",
                             {{"ad_unit", adUnitId},
                              {"label", reward.label},
                              {"amount", std::int64_t{reward.amount}}},
                             rewarded.rewardReceived, adUnitId, reward, info);
                     }});
  }
  // Pushed last on purpose: the stable sort below keeps this order for equal times. A click at 3,
  // a reward at 5 and a hide at 5 run as click, reward, hide; the other way round the hide would
  // change the generation and the reward would be lost.
  steps.push_back({outcome.onScreen,
                   [this, format, adUnitId, generation] { Hide(format, adUnitId, generation); }});
  std::stable_sort(steps.begin(), steps.end(),
                   [](const Step& a, const Step& b) { return a.at < b.at; });
  for (Step& step : steps) After(step.at, std::move(step.run));

  AdInfo info = unit.info;
  Raise(fmt::format("on_{}_displayed", ToString(format)), InfoParams(info),
        events(format).displayed, adUnitId, info);
  // Checked again because a handler of displayed may have called CloseAd, and an ad closed that
  // early pays nothing.
  if (outcome.paid && same()) {
    info.revenue = outcome.paid->Value();
    info.revenuePrecision = outcome.paid->precision;
    // Stored back so that the click, reward and hidden events that follow carry the revenue in
    // their AdInfo.
    Unit(format, adUnitId).info = info;
    Raise(fmt::format("on_{}_revenue_paid", ToString(format)), RevenueParams(info),
          events(format).revenuePaid, adUnitId, info);
  }
}

// Ends a showing, reached from the timed step or from CloseAd, whichever still holds the current
// generation. State, showing_ and overlay are all cleared before the event, so a handler of hidden
// can load this unit again or show another one straight away.
void Sandbox::Hide(FullscreenFormat format, const std::string& adUnitId, std::uint64_t generation) {
  FullscreenUnit& unit = Unit(format, adUnitId);
  if (unit.generation != generation || unit.state != AdState::Showing) return;
  unit.state = AdState::Idle;
  unit.generation = ++stamp_;
  showing_.reset();
  SandboxAdOverlay::Close(overlay_);
  const AdInfo info = unit.info;
  Raise(fmt::format("on_{}_hidden", ToString(format)), InfoParams(info), events(format).hidden,
        adUnitId, info);
}

// Hides through After rather than directly, so hidden is not raised inside the caller's click
// handling. The unit stays Showing until then. A second call in the same frame also returns true,
// but its new generation replaces the first pending Hide, so hidden is raised once.
bool Sandbox::CloseAd() {
  if (!showing_) return false;
  const auto [format, id] = *showing_;
  FullscreenUnit& unit = Unit(format, id);
  if (unit.state != AdState::Showing) return false;
  Record("ad_closed_by_user", {{"ad_unit", id}, {"format", std::string(ToString(format))}});
  // A new generation drops the ad's pending steps: a reward not yet earned is lost.
  const std::uint64_t generation = unit.generation = ++stamp_;
  After(0, [this, format, id, generation] { Hide(format, id, generation); });
  return true;
}

// ---- [banner and MREC views] ----

std::string_view Sandbox::Name(ViewKind kind) {
  // These words end up in the event names ("create_banner", "on_mrec_loaded"), so changing one
  // renames the recorded events.
  return kind == ViewKind::Banner ? "banner" : "mrec";
}

// The maps compare with std::less<>, so a string_view can be looked up without building a
// std::string first.
std::map<std::string, Sandbox::ViewUnit, std::less<>>& Sandbox::Views(ViewKind kind) {
  return kind == ViewKind::Banner ? banners_ : mrecs_;
}

const std::map<std::string, Sandbox::ViewUnit, std::less<>>& Sandbox::Views(ViewKind kind) const {
  return kind == ViewKind::Banner ? banners_ : mrecs_;
}

// Treats an entry left behind by DestroyView as absent. Code that must reach such an entry, as
// CreateView does, goes through Views instead.
Sandbox::ViewUnit* Sandbox::FindView(ViewKind kind, std::string_view adUnitId) {
  auto& views = Views(kind);
  const auto it = views.find(adUnitId);
  return it == views.end() || !it->second.exists ? nullptr : &it->second;
}

AdViewEvents& Sandbox::ViewEvents(ViewKind kind) {
  return kind == ViewKind::Banner ? banner : mrec;
}

const Sandbox::AdViewState* Sandbox::bannerView(std::string_view adUnitId) const {
  const auto it = banners_.find(adUnitId);
  return it == banners_.end() || !it->second.exists ? nullptr : &it->second.state;
}

const Sandbox::AdViewState* Sandbox::mrecView(std::string_view adUnitId) const {
  const auto it = mrecs_.find(adUnitId);
  return it == mrecs_.end() || !it->second.exists ? nullptr : &it->second.state;
}

// Banner and MREC calls share one implementation; the kind picks the map, the signals, the event
// names and the profile format.
void Sandbox::CreateBanner(std::string_view adUnitId, AdViewPosition position) {
  CreateView(ViewKind::Banner, adUnitId, position);
}
void Sandbox::ShowBanner(std::string_view adUnitId) {
  ShowView(ViewKind::Banner, adUnitId);
}
void Sandbox::HideBanner(std::string_view adUnitId) {
  HideView(ViewKind::Banner, adUnitId);
}
void Sandbox::DestroyBanner(std::string_view adUnitId) {
  DestroyView(ViewKind::Banner, adUnitId);
}
void Sandbox::CreateMRec(std::string_view adUnitId, AdViewPosition position) {
  CreateView(ViewKind::Mrec, adUnitId, position);
}
void Sandbox::ShowMRec(std::string_view adUnitId) {
  ShowView(ViewKind::Mrec, adUnitId);
}
void Sandbox::HideMRec(std::string_view adUnitId) {
  HideView(ViewKind::Mrec, adUnitId);
}
void Sandbox::DestroyMRec(std::string_view adUnitId) {
  DestroyView(ViewKind::Mrec, adUnitId);
}

void Sandbox::SetBannerExtraParameter(std::string_view adUnitId, std::string_view key,
                                      std::string_view value) {
  Record("set_banner_extra_parameter", {{"ad_unit", std::string(adUnitId)},
                                        {"key", std::string(key)},
                                        {"value", std::string(value)}});
  ViewUnit* view = FindView(ViewKind::Banner, adUnitId);
  if (!view)
    return engine::Log::Warning("applovin sandbox: no banner of {} to set {} on", adUnitId, key);
  // A linear search over a vector, which keeps the order of first setting: a=1, b=2, a=3 leaves
  // a=3, b=2. CreateView clears the list, so parameters must be set again after a re-creation.
  auto& extras = view->state.extraParameters;
  const auto it = std::find_if(extras.begin(), extras.end(),
                               [&](const auto& entry) { return entry.first == key; });
  if (it != extras.end()) {
    it->second = std::string(value);
  } else {
    extras.emplace_back(std::string(key), std::string(value));
  }
}

void Sandbox::SetBannerWidth(std::string_view adUnitId, float width) {
  Record("set_banner_width", {{"ad_unit", std::string(adUnitId)}, {"width", double{width}}});
  ViewUnit* view = FindView(ViewKind::Banner, adUnitId);
  if (!view)
    return engine::Log::Warning("applovin sandbox: no banner of {} to set the width of", adUnitId);
  view->state.width = width;
  // Needs the rebuild flag, because an overlay gets its size when it is created and an ordinary
  // update leaves an existing one alone. While the view is hidden or not loaded, the width is just
  // kept for the next drawing.
  UpdateViewOverlay(ViewKind::Banner, *view, true);
}

void Sandbox::SetBannerPlacement(std::string_view adUnitId, std::string_view placement) {
  Record("set_banner_placement",
         {{"ad_unit", std::string(adUnitId)}, {"placement", std::string(placement)}});
  ViewUnit* view = FindView(ViewKind::Banner, adUnitId);
  if (!view) return engine::Log::Warning("applovin sandbox: no banner of {} to place", adUnitId);
  view->state.placement = std::string(placement);
  // Written in two places: state.placement is copied into the info of every later fill, while this
  // line updates the creative already loaded.
  view->info.placement = view->state.placement;
}

void Sandbox::SetBannerBackgroundColor(std::string_view adUnitId, engine::Color color) {
  Record("set_banner_background_color",
         {{"ad_unit", std::string(adUnitId)}, {"color", ColorText(color)}});
  ViewUnit* view = FindView(ViewKind::Banner, adUnitId);
  if (!view) return engine::Log::Warning("applovin sandbox: no banner of {} to colour", adUnitId);
  view->state.backgroundColor = color;
  UpdateViewOverlay(ViewKind::Banner, *view, true);
}

// The result is in pixels, converted from dp: a phone banner of 50 dp at 320 dpi is 50 * 320 / 160
// = 100. The view need not be loaded or visible, but without a banner the answer is 0.
float Sandbox::BannerHeight(std::string_view adUnitId) const {
  const auto it = banners_.find(adUnitId);
  if (it == banners_.end() || !it->second.exists) return 0;
  return ViewSize(ViewKind::Banner, it->second).y * engine::Screen::dpi() / 160.f;
}

// A width set by the caller replaces only the banner's width; the height still follows the device
// type. A width of 400 gives 400 x 50 on a phone and 400 x 90 on a tablet.
engine::Vector2 Sandbox::ViewSize(ViewKind kind, const ViewUnit& view) const {
  if (kind == ViewKind::Mrec) return {300, 250};
  const bool tablet = IsTablet();
  return {view.state.width.value_or(tablet ? 728.f : 320.f), tablet ? 90.f : 50.f};
}

void Sandbox::CreateView(ViewKind kind, std::string_view adUnitId, AdViewPosition position) {
  const std::string id(adUnitId);
  Record(fmt::format("create_{}", Name(kind)),
         {{"ad_unit", id}, {"position", std::string(ToString(position))}});
  ViewUnit& view = Views(kind)[id];
  if (view.exists) {
    engine::Log::Debug("applovin sandbox: {} {} created again; the old view goes", Name(kind), id);
  }
  // Must come before the reset below, which clears view.overlay and with it the handle needed to
  // remove the old drawing.
  DestroyOverlay(view.overlay);
  // The two counters are carried over the reset. If the first view took three outcomes, the
  // re-created one asks the profile for index 3, not 0. Width, colour, placement and extra
  // parameters do start afresh, and the view starts hidden.
  const int creations = view.state.creations + 1;
  const std::size_t requests = view.state.requests;
  view = ViewUnit{};
  view.exists = true;
  view.generation = ++stamp_;
  view.state.position = position;
  view.state.creations = creations;
  view.state.requests = requests;
  StartViewLoad(kind, id);
}

// Draws at once if a creative is loaded; if not, FinishViewLoad draws it when the fill arrives.
void Sandbox::ShowView(ViewKind kind, std::string_view adUnitId) {
  const std::string id(adUnitId);
  Record(fmt::format("show_{}", Name(kind)), {{"ad_unit", id}});
  ViewUnit* view = FindView(kind, id);
  if (!view) return engine::Log::Warning("applovin sandbox: no {} of {} to show", Name(kind), id);
  view->state.visible = true;
  UpdateViewOverlay(kind, *view);
  // Makes up for the refresh that ScheduleRefresh put off while the view was hidden. The old
  // creative stays on screen until the new load fills.
  if (view->refreshDue && !view->loading) StartViewLoad(kind, id);
  // The impression's events come at the next frame, like every answer of the SDK.
  After(0, [this, kind, id] { ViewImpression(kind, id); });
}

void Sandbox::HideView(ViewKind kind, std::string_view adUnitId) {
  const std::string id(adUnitId);
  Record(fmt::format("hide_{}", Name(kind)), {{"ad_unit", id}});
  ViewUnit* view = FindView(kind, id);
  // Hiding what is not there is a common, harmless call (a banner never shown yet).
  if (!view) return engine::Log::Debug("applovin sandbox: no {} of {} to hide", Name(kind), id);
  // A load in flight goes on. If it fills while the view is hidden, its impression waits for the
  // next show.
  view->state.visible = false;
  UpdateViewOverlay(kind, *view);
}

// Keeps the map entry and marks it as gone. Destroying a view that does not exist is logged and
// otherwise ignored.
void Sandbox::DestroyView(ViewKind kind, std::string_view adUnitId) {
  const std::string id(adUnitId);
  Record(fmt::format("destroy_{}", Name(kind)), {{"ad_unit", id}});
  ViewUnit* view = FindView(kind, id);
  if (!view) return;
  DestroyOverlay(view->overlay);
  view->exists = false;
  view->loading = false;
  view->state.visible = false;
  view->state.loaded = false;
  // The new generation stops the refresh timer and any collapse still to come, even if the view is
  // created again before they fall due. Stamps start at 1, so a loadStamp of 0 matches no load.
  view->generation = ++stamp_;
  view->loadStamp = 0;
}

// Unlike the full-screen path, a refusal also ends in FinishViewLoad, because that is where
// loading is cleared and the next refresh is scheduled.
void Sandbox::StartViewLoad(ViewKind kind, const std::string& adUnitId) {
  ViewUnit* view = FindView(kind, adUnitId);
  if (!view) return;
  view->loading = true;
  view->refreshDue = false;
  const std::uint64_t load = view->loadStamp = ++stamp_;
  std::optional<ErrorInfo> refused;
  if (!sdkInitialized_) {
    refused = ErrorInfo{error_code::kSdkNotInitialized, "The SDK is not initialized."};
  } else if (Offline()) {
    refused = NoNetwork();
  }
  double after = 0;
  if (!refused) {
    const AdFormat format = kind == ViewKind::Banner ? AdFormat::Banner : AdFormat::Mrec;
    // Kept apart from view->outcome, which still describes the creative on screen while a refresh
    // is in flight.
    view->pending = settings_.profile.Outcome(format, adUnitId, view->state.requests++);
    after = view->pending.after;
  }
  After(after,
        [this, kind, adUnitId, load, refused] { FinishViewLoad(kind, adUnitId, load, refused); });
}

void Sandbox::FinishViewLoad(ViewKind kind, const std::string& adUnitId, std::uint64_t load,
                             std::optional<ErrorInfo> refused) {
  ViewUnit* view = FindView(kind, adUnitId);
  if (!view || view->loadStamp != load) return;
  view->loading = false;
  // Scheduled before the result is known, so a failed load is tried again after the same interval.
  // The interval runs from the end of a load: with 30 seconds, a load that finishes at 2 is
  // followed by one at 32.
  ScheduleRefresh(kind, adUnitId);
  if (!refused && Offline()) refused = NoNetwork();
  if (!refused && !view->pending.fill) refused = NoFill(view->pending);
  if (refused) {
    // The creative on screen, if any, stays until a later refresh fills.
    Raise(fmt::format("on_{}_load_failed", Name(kind)), ErrorParams(adUnitId, *refused),
          ViewEvents(kind).loadFailed, adUnitId, *refused);
    return;
  }
  view->outcome = view->pending;
  // Identifies this fill, so a click still pending for the creative it replaces is dropped.
  view->creative = ++stamp_;
  view->impressionCounted = false;
  view->state.loaded = true;
  view->info = AdInfo{adUnitId, Source(view->outcome), view->state.placement, -1, ""};
  UpdateViewOverlay(kind, *view);
  const AdInfo info = view->info;
  Raise(fmt::format("on_{}_loaded", Name(kind)), InfoParams(info), ViewEvents(kind).loaded,
        adUnitId, info);
  // Looks the view up by id again, since a handler of loaded may have hidden or destroyed it. For
  // a hidden view this does nothing, and ShowView asks again later.
  ViewImpression(kind, adUnitId);
}

// Queues a single refresh; the load it starts queues the next one when it finishes. A changed
// interval therefore takes effect only at the end of a load.
void Sandbox::ScheduleRefresh(ViewKind kind, const std::string& adUnitId) {
  const ViewUnit* view = FindView(kind, adUnitId);
  if (!view || settings_.bannerRefreshSeconds <= 0) return;
  const std::uint64_t generation = view->generation;
  After(settings_.bannerRefreshSeconds, [this, kind, adUnitId, generation] {
    ViewUnit* due = FindView(kind, adUnitId);
    // A load already running will schedule its own refresh, so this timer can lapse.
    if (!due || due->generation != generation || due->loading) return;
    if (due->state.visible) {
      StartViewLoad(kind, adUnitId);
    } else {
      // Only a mark is left here, so a hidden view stops loading until ShowView finds it.
      due->refreshDue = true;
    }
  });
}

// Called both when a load fills and after a show, since either may come last. The first call that
// finds the view loaded and visible counts the impression.
void Sandbox::ViewImpression(ViewKind kind, const std::string& adUnitId) {
  ViewUnit* view = FindView(kind, adUnitId);
  if (!view || !view->state.loaded || !view->state.visible || view->impressionCounted) return;
  // Set before any event is raised, so a handler that leads back here cannot count the same
  // creative twice.
  view->impressionCounted = true;
  const std::uint64_t creative = view->creative;
  const std::uint64_t generation = view->generation;
  const AdOutcome outcome = view->outcome;
  if (outcome.clickAt) {
    After(*outcome.clickAt, [this, kind, adUnitId, creative, generation] {
      const ViewUnit* shown = FindView(kind, adUnitId);
      // The click is lost if the view is hidden or refreshed by the time it falls due. Showing the
      // same creative again does not bring it back, as its impression is already counted.
      if (!shown || shown->creative != creative || !shown->state.visible) return;
      const AdInfo info = shown->info;
      Raise(fmt::format("on_{}_clicked", Name(kind)), InfoParams(info), ViewEvents(kind).clicked,
            adUnitId, info);
      Raise(fmt::format("on_{}_expanded", Name(kind)), InfoParams(info), ViewEvents(kind).expanded,
            adUnitId, info);
      // Checks the generation, not the creative: a view that was expanded must still report its
      // collapse after a refresh or a hide. The captured info keeps describing the ad that was
      // clicked.
      After(settings_.expandedSeconds, [this, kind, adUnitId, generation, info] {
        const ViewUnit* open = FindView(kind, adUnitId);
        if (!open || open->generation != generation) return;
        Raise(fmt::format("on_{}_collapsed", Name(kind)), InfoParams(info),
              ViewEvents(kind).collapsed, adUnitId, info);
      });
    });
  }
  if (outcome.paid) {
    // Written to the view as well as to the event, so the click, which runs at a later frame,
    // reports the revenue too.
    view->info.revenue = outcome.paid->Value();
    view->info.revenuePrecision = outcome.paid->precision;
    const AdInfo info = view->info;
    Raise(fmt::format("on_{}_revenue_paid", Name(kind)), RevenueParams(info),
          ViewEvents(kind).revenuePaid, adUnitId, info);
  }
}

// Brings the drawing in line with the state, and can be called at any time. An unwanted overlay is
// removed, a missing one is created, and an existing one is left as it is unless rebuild is set.
void Sandbox::UpdateViewOverlay(ViewKind kind, ViewUnit& view, bool rebuild) {
  const bool wanted = view.exists && view.state.visible && view.state.loaded;
  if (rebuild || !wanted) DestroyOverlay(view.overlay);
  // Redrawing relies on view.overlay testing false once DestroyOverlay has run.
  if (!wanted || view.overlay) return;
  // Only the two centred edge positions have a place of their own; every other position is drawn
  // in the middle.
  const AdViewPlace place = view.state.position == AdViewPosition::TopCenter ? AdViewPlace::Top
                            : view.state.position == AdViewPosition::BottomCenter
                                ? AdViewPlace::Bottom
                                : AdViewPlace::Center;
  const float pixelsPerDp = engine::Screen::dpi() / 160.f;
  view.overlay = CreateAdViewOverlay(
      kind == ViewKind::Banner ? "AppLovinBanner" : "AppLovinMrec",
      kind == ViewKind::Banner ? "AppLovin banner" : "AppLovin MREC", place,
      ViewSize(kind, view) * pixelsPerDp,
      view.state.backgroundColor.value_or(engine::Color{0.25f, 0.25f, 0.3f, 1}));
}

// ---- [helpers] ----

void Sandbox::After(double seconds, std::function<void()> step) {
  // Steps capture a bare `this`, which is sound only because of this check. lifetime_ is never
  // read for its value; it exists to expire together with the sandbox.
  Delivery::After(seconds, [weak = std::weak_ptr<int>(lifetime_), step = std::move(step)] {
    if (!weak.expired()) step();
  });
}

void Sandbox::Record(std::string_view name, EventParams params) const {
  EventLog::Current().Record(kService, kKindSdk, name, std::move(params));
}

// The event is recorded before the handlers run, so log lines from calls they make come after it.
// Since no exception gets out, the code behind a Raise still runs: Display, for example, goes on
// to the revenue after a throwing handler of displayed.
template <class... Args, class... Values>
void Sandbox::Raise(std::string_view name, EventParams params,
                    const engine::Signal<Args...>& signal, Values&&... values) {
  Record(name, std::move(params));
  try {
    signal.Raise(std::forward<Values>(values)...);
  } catch (const std::exception& e) {
    engine::Log::Error("applovin sandbox: a handler of {} threw: {}", name, e.what());
  } catch (...) {
    engine::Log::Error("applovin sandbox: a handler of {} threw", name);
  }
}

bool Sandbox::Offline() const {
  return engine::Network::Reachability() == engine::NetworkReachability::NotReachable;
}

// Code and message fall back separately, and a code of 0 counts as not set. An outcome with code 7
// and no error text gives 7 with the default message.
ErrorInfo Sandbox::NoFill(const AdOutcome& outcome) const {
  const AdNetworkDefaults& defaults = settings_.profile.defaults;
  const int code = outcome.code.value_or(0);
  return {code != 0 ? code : defaults.noFillCode,
          outcome.error.empty() ? defaults.noFillMessage : outcome.error};
}

std::string Sandbox::Source(const AdOutcome& outcome) const {
  return outcome.source.empty() ? settings_.profile.defaults.source : outcome.source;
}

ErrorInfo Sandbox::NoNetwork() const {
  const AdNetworkDefaults& defaults = settings_.profile.defaults;
  return {defaults.offlineCode, defaults.offlineMessage};
}

}  // namespace sdk::max
