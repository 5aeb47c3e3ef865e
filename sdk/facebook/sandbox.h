// The Facebook stand-in's state and controls: whether initialisation succeeds and how long
// it takes, whether the SDK is initialised, and a control that covers or uncovers the game
// as the SDK's own screens do. Facebook's class-wide calls reach the Sandbox of the innermost
// open engine::ServiceScope<Sandbox>; with none open, a default one made on first use. Main
// thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/service_scope.h"
#include "sdk/facebook/facebook.h"

namespace sdk::facebook {

class Sandbox {
 public:
  Sandbox();
  // Close its scopes first; one left open is dropped (a misuse).
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  // The sandbox in use (see above); never null.
  static Sandbox& Current();

  void SetInitSucceeds(bool succeeds) { initSucceeds_ = succeeds; }
  // Seconds of engine real time before Init completes (0: the next frame).
  void SetInitDelay(double realSeconds) { initSeconds_ = realSeconds; }
  bool initialized() const { return initialized_; }
  int initCalls() const { return initCalls_; }

  // Tells the hide callback given to Init, on the next frame.
  void SetGameShown(bool shown);

  // How the next share dialogs and Graph posts answer (kept until changed).
  enum class ShareAnswer { Success, Cancelled, Error };
  enum class PostAnswer { Success, Error, Cancelled, Empty, Null };
  void SetShareAnswer(ShareAnswer answer, std::string error = {}) {
    shareAnswer_ = answer;
    shareError_ = std::move(error);
  }
  void SetPostAnswer(PostAnswer answer, std::string error = {}) {
    postAnswer_ = answer;
    postError_ = std::move(error);
  }
  // The bytes of the last Graph post's file (tests read the picture back).
  const std::vector<std::uint8_t>& lastPostedBytes() const { return lastPosted_; }

 private:
  friend class Facebook;
  ShareAnswer shareAnswer_ = ShareAnswer::Success;
  std::string shareError_;
  PostAnswer postAnswer_ = PostAnswer::Success;
  std::string postError_;
  std::vector<std::uint8_t> lastPosted_;
  bool initSucceeds_ = true;
  double initSeconds_ = 0;
  bool initialized_ = false;
  bool initializing_ = false;
  int initCalls_ = 0;
  HideCallback onHide_;
  std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace sdk::facebook
