/*
 * Both hooks look up the current Sandbox at each call, so a later call may return another
 * sandbox's signal.
 */
#include "sdk/firebase/messaging.h"

#include "sdk/firebase/sandbox.h"

namespace sdk::firebase {

engine::Signal<const TokenReceivedEventArgs&>& Messaging::TokenReceived() {
  return Sandbox::Current().tokenReceived;
}

engine::Signal<const MessageReceivedEventArgs&>& Messaging::MessageReceived() {
  return Sandbox::Current().messageReceived;
}

}  // namespace sdk::firebase
