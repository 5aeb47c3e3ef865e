// Firebase Cloud Messaging: the registration token and incoming messages, as hooks. In the
// stand-in both are raised by the current Sandbox (RaiseTokenReceived, RaiseMessageReceived)
// and reach the handlers on the main thread at the start of a later frame.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/signal.h"

namespace sdk::firebase {

struct FirebaseNotification {
  std::string title;
  std::string body;
};

struct FirebaseMessage {
  std::string from;  // the sender
  std::string messageId;
  std::vector<std::pair<std::string, std::string>> data;
  std::optional<FirebaseNotification> notification;
};

// The token identifies this install to the messaging service; handlers must not log it.
struct TokenReceivedEventArgs {
  std::string token;
};

struct MessageReceivedEventArgs {
  FirebaseMessage message;
};

class Messaging {
 public:
  // The current Sandbox's hooks; handlers stay with that sandbox.
  static engine::Signal<const TokenReceivedEventArgs&>& TokenReceived();
  static engine::Signal<const MessageReceivedEventArgs&>& MessageReceived();
};

}  // namespace sdk::firebase
