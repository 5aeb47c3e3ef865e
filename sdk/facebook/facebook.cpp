/*
 * Answers the Facebook calls locally: the current Sandbox holds the state and the chosen answers,
 * and accepted calls are written to the event log. Init has to finish successfully first; before
 * that, activation and app events are dropped, while shares and Graph requests answer with an
 * error. Only the tracking setting is recorded regardless. Callbacks go through Delivery and never
 * run inside the call that took them. Each delivery holds a weak pointer to the sandbox's
 * lifetime, so it does nothing once that sandbox is gone.
 */
#include "sdk/facebook/facebook.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/platform/url.h"
#include "sdk/common/delivery.h"
#include "sdk/common/event_log.h"
#include "sdk/facebook/sandbox.h"

namespace sdk::facebook {
namespace {

// Makes caller text fit for a log line: at most 64 bytes (not characters), with each control byte
// replaced one for one, so a line break between "a" and "b" gives "a?b".
std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, 64)) {
    // Where char is signed, the bytes of non-ASCII letters are negative and would pass as below
    // 0x20; the cast keeps them from turning into question marks.
    const auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  return out;
}

}  // namespace

void Facebook::Init(InitCallback onInitComplete, HideCallback onHideGame) {
  Sandbox& sandbox = Sandbox::Current();
  ++sandbox.initCalls_;
  // Done before the repeat check, so a later Init can still replace the handler; an Init without
  // one keeps the handler already set.
  if (onHideGame) sandbox.onHide_ = std::move(onHideGame);
  // A repeat call starts no second attempt and adds no second entry. After a failed attempt both
  // flags are false, so the next Init tries again.
  if (sandbox.initialized_ || sandbox.initializing_) {
    engine::Log::Debug("facebook: Init called again; the SDK is already initialised or on its way");
    if (onInitComplete) {
      Delivery::NextFrame(
          [weak = std::weak_ptr<int>(sandbox.lifetime_), done = std::move(onInitComplete)] {
            if (!weak.expired()) done();
          });
    }
    return;
  }
  sandbox.initializing_ = true;
  Delivery::After(sandbox.initSeconds_, [&sandbox, weak = std::weak_ptr<int>(sandbox.lifetime_),
                                         done = std::move(onInitComplete)] {
    // Must stay the first statement: `sandbox` is captured by reference and may be touched only
    // while its lifetime token is alive.
    if (weak.expired()) return;
    sandbox.initializing_ = false;
    if (sandbox.initSucceeds_) {
      sandbox.initialized_ = true;
      engine::Log::Debug("facebook: SDK initialised");
      EventLog::Current().Record(kServiceFacebook, kKindInit, "sdk");
    } else {
      engine::Log::Warning("facebook: SDK initialisation failed");
    }
    // Runs after the flags are settled, so the callback can ask IsInitialized for the outcome.
    if (done) done();
  });
}

bool Facebook::IsInitialized() {
  return Sandbox::Current().initialized_;
}

void Facebook::ActivateApp() {
  if (!IsInitialized()) {
    engine::Log::Warning("facebook: ActivateApp before the SDK was initialised; not sent");
    return;
  }
  EventLog::Current().Record(kServiceFacebook, "activate_app", "fb_mobile_activate_app");
}

void Facebook::SetAdvertiserTrackingEnabled(bool enabled) {
  // The explicit 64-bit type stores the switch as an integer, 1 or 0, in the entry.
  EventLog::Current().Record(kServiceFacebook, "setting", "advertiser_tracking_enabled",
                             {{"value", std::int64_t{enabled ? 1 : 0}}});
}

void Facebook::LogAppEvent(std::string_view name, std::optional<double> valueToSum,
                           const EventParams& params) {
  if (!IsInitialized()) {
    engine::Log::Warning("facebook: app event '{}' before the SDK was initialised; not sent",
                         Printable(name));
    return;
  }
  if (name.empty()) {
    engine::Log::Warning("facebook: app event without a name; not sent");
    return;
  }
  // The caller's list is const, so the sum is added to a copy and comes last. What counts is
  // whether a sum was given, not its size: a sum of 0 is still sent.
  EventParams sent = params;
  if (valueToSum) sent.push_back({"_valueToSum", *valueToSum});
  EventLog::Current().Record(kServiceFacebook, kKindEvent, name, std::move(sent));
}

void Facebook::ShareLink(std::string_view contentUrl, std::string_view contentTitle,
                         std::string_view contentDescription, std::string_view photoUrl,
                         ShareCallback callback) {
  Sandbox& sandbox = Sandbox::Current();
  ShareResult result;
  std::string answer;
  // Nothing is recorded in this case, but the callback below still hears the error.
  if (!sandbox.initialized_) {
    engine::Log::Warning("facebook: share before the SDK was initialised; not shown");
    result.error = "The Facebook SDK is not initialised";
    answer = "error";
  } else {
    switch (sandbox.shareAnswer_) {
      case Sandbox::ShareAnswer::Success:
        result.postId = "sandbox_post_1";
        result.rawResult = R"({"postId": "sandbox_post_1"})";
        answer = "success";
        break;
      case Sandbox::ShareAnswer::Cancelled:
        result.cancelled = true;
        answer = "cancelled";
        break;
      case Sandbox::ShareAnswer::Error:
        // A non-empty error is what marks the failure for the callback, so an unset sandbox text
        // needs a fallback.
        result.error = sandbox.shareError_.empty() ? "Share failed" : sandbox.shareError_;
        answer = "error";
        break;
    }
    // Written during the call, ahead of the callback and even when there is none. Addresses go
    // through LoggableUrl and free text through Printable, so the raw arguments stay out of the
    // entry.
    EventLog::Current().Record(
        kServiceFacebook, "share", "link",
        {{"url", engine::LoggableUrl(contentUrl)},
         {"title", Printable(contentTitle)},
         {"description", Printable(contentDescription)},
         {"photo_url", photoUrl.empty() ? std::string() : engine::LoggableUrl(photoUrl)},
         {"result", answer}});
  }
  if (!callback) return;
  // The result is moved into the delivery because this function's locals are gone by the time it
  // runs.
  Delivery::NextFrame([weak = std::weak_ptr<int>(sandbox.lifetime_), done = std::move(callback),
                       result = std::move(result)] {
    if (!weak.expired()) done(result);
  });
}

void Facebook::PostForm(std::string_view graphPath, const FormFile& file, GraphCallback callback) {
  Sandbox& sandbox = Sandbox::Current();
  // Starts out holding a blank result that the cases fill in; emptying the optional is how "no
  // answer at all" is carried to the callback.
  std::optional<GraphResult> result = GraphResult{};
  if (!sandbox.initialized_) {
    engine::Log::Warning("facebook: Graph request before the SDK was initialised; not sent");
    result->error = "The Facebook SDK is not initialised";
  } else {
    std::string answer;
    switch (sandbox.postAnswer_) {
      case Sandbox::PostAnswer::Success:
        result->rawResult = R"({"id": "sandbox_photo_1"})";
        answer = "success";
        break;
      case Sandbox::PostAnswer::Error:
        result->error = sandbox.postError_.empty() ? "Graph request failed" : sandbox.postError_;
        answer = "error";
        break;
      case Sandbox::PostAnswer::Cancelled:
        result->cancelled = true;
        result->rawResult = R"({"cancelled": true})";
        answer = "cancelled";
        break;
      // Leaves the blank result as it is: not cancelled, no error and no raw text, yet still a
      // non-null pointer for the callback, unlike Null.
      case Sandbox::PostAnswer::Empty:
        answer = "empty";
        break;
      case Sandbox::PostAnswer::Null:
        result.reset();
        answer = "null";
        break;
    }
    // Kept whatever the answer is, Error and Cancelled included, but not for a request refused
    // before initialisation. The log entry gets only the byte count.
    sandbox.lastPosted_ = file.bytes;
    EventLog::Current().Record(kServiceFacebook, "graph", Printable(graphPath),
                               {{"method", "POST"},
                                {"field", Printable(file.field)},
                                {"file_name", Printable(file.fileName)},
                                {"bytes", static_cast<std::int64_t>(file.bytes.size())},
                                {"result", answer}});
  }
  if (!callback) return;
  Delivery::NextFrame([weak = std::weak_ptr<int>(sandbox.lifetime_), done = std::move(callback),
                       result = std::move(result)] {
    // The pointer leads to the result held by this delivery, so a callback that needs it later has
    // to copy it.
    if (!weak.expired()) done(result ? &*result : nullptr);
  });
}

}  // namespace sdk::facebook
