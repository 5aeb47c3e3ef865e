/*
 * Supplies an Android ID stored in the data directory and answers permission requests from a
 * configured answer. The ID is read or made on first use and then cached in the bridge. Permission
 * results live in memory only: a request picks its answer at once, and a task posted to the main
 * thread later records it and runs the matching callback.
 */
#include "engine/platform/android_bridge.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <optional>
#include <set>
#include <system_error>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/service_scope.h"

namespace engine {

// Held by shared_ptr so that a posted task can tell whether the bridge still exists. The
// transparent std::less<> lets the sets be searched with a string_view without building a string.
struct AndroidBridge::PermissionState {
  PermissionAnswer answer = PermissionAnswer::Granted;
  std::set<std::string, std::less<>> granted;
  std::set<std::string, std::less<>> neverAskAgain;
};

namespace {

constexpr std::size_t kIdBytes = 8;
// Each byte is written as two hex digits, so 8 bytes make 16 characters.
constexpr std::size_t kIdLength = kIdBytes * 2;

std::string ErrnoText(int error) {
  return std::generic_category().message(error);
}

// Upper-case digits are refused, since MakeAndroidId writes only lower case.
bool IsAndroidId(std::string_view text) {
  return text.size() == kIdLength && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// nullopt when there is no file; the text otherwise, trailing whitespace dropped.
std::optional<std::string> ReadStoredId(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // Anything longer than an ID is damage; reading a little past it is enough to tell.
  std::string text(kIdLength + 8, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets the stream's fail bit, yet gcount still gives the bytes
  // read; the resize cuts off the unused zeros.
  text.resize(static_cast<std::size_t>(in.gcount()));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

// Empty (logged) when the kernel gives no random bytes.
std::string MakeAndroidId() {
  std::array<unsigned char, kIdBytes> bytes{};
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::getrandom(bytes.data() + got, bytes.size() - got, 0);
    // getrandom may be interrupted by a signal or return fewer bytes than asked, so the loop
    // retries or goes on from `got`.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Log::Error("android bridge: no random bytes for the Android ID: {}", ErrnoText(errno));
      return {};
    }
    got += static_cast<std::size_t>(n);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id;
  for (const unsigned char b : bytes) {
    // High half first: 0x3f becomes "3f".
    id += kHex[b >> 4];
    id += kHex[b & 0x0f];
  }
  return id;
}

// Written beside the file and renamed over it, so a crash leaves the old ID or the new one,
// never half of one.
bool StoreId(const std::filesystem::path& file, const std::string& id) {
  // In the same directory as the target, so the rename stays within one file system and replaces
  // the old file in a single step.
  const std::filesystem::path temporary = file.string() + ".tmp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::Error("android bridge: cannot write {}: {}", temporary.string(), ErrnoText(errno));
    return false;
  }
  // A short write counts as failure, and fsync comes before the rename so that the final name does
  // not point to data that has yet to reach the disk.
  const bool written =
      ::write(fd, id.data(), id.size()) == static_cast<ssize_t>(id.size()) && ::fsync(fd) == 0;
  // Saved at once because close may overwrite errno; the message below uses it unless it was the
  // rename that failed.
  const int writeError = errno;
  ::close(fd);
  if (!written || ::rename(temporary.c_str(), file.c_str()) != 0) {
    Log::Error("android bridge: cannot write {}: {}", file.string(),
               ErrnoText(written ? errno : writeError));
    std::error_code ignored;
    // The error_code form does not throw, so a failed clean-up cannot replace the error already
    // logged.
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  return true;
}

}  // namespace

AndroidBridge::AndroidBridge(std::filesystem::path dataDir, AndroidBridgeSettings settings)
    : dataDir_(std::move(dataDir)),
      apiLevel_(settings.apiLevel),
      permissions_(std::make_shared<PermissionState>()) {
  permissions_->answer = settings.permissionAnswer;
}

AndroidBridge::~AndroidBridge() {
  ARCHERY_CHECK(!Service<AndroidBridge>::IsScoped(this),
                "close the ServiceScope over this bridge before destroying it")
  Service<AndroidBridge>::Withdraw(*this);
}

const std::string& AndroidBridge::SecureAndroidId() {
  // An empty string means no ID yet, so after a failed attempt the next call tries again.
  if (!androidId_.empty()) return androidId_;
  if (dataDir_.empty()) {
    Log::Error("android bridge: no data directory; the Android ID lasts for this run only");
    androidId_ = MakeAndroidId();
    return androidId_;
  }
  const std::filesystem::path file = dataDir_ / kAndroidIdFileName;
  if (const std::optional<std::string> stored = ReadStoredId(file)) {
    if (IsAndroidId(*stored)) {
      androidId_ = *stored;
      return androidId_;
    }
    Log::Warning("android bridge: {} does not hold an Android ID; making a new one", file.string());
  }
  androidId_ = MakeAndroidId();
  // If storing fails the ID stays cached, and callers get the same one for the rest of the run.
  if (!androidId_.empty() && !StoreId(file, androidId_)) {
    Log::Error("android bridge: the Android ID lasts for this run only");
  }
  return androidId_;
}

bool AndroidBridge::HasUserAuthorizedPermission(std::string_view permission) const {
  return permissions_->granted.contains(permission);
}

void AndroidBridge::RequestUserPermission(std::string_view permission,
                                          PermissionCallbacks callbacks) {
  // The order sets the priority: an earlier grant outlasts a changed setting, and "don't ask
  // again" is checked last so that it beats both.
  PermissionAnswer answer = permissions_->answer;
  if (permissions_->granted.contains(permission)) answer = PermissionAnswer::Granted;
  if (permissions_->neverAskAgain.contains(permission)) {
    answer = PermissionAnswer::DeniedAndDontAskAgain;
  }
  // If the bridge is gone when the task runs, nothing is recorded and no callback is called.
  std::weak_ptr<PermissionState> weak = permissions_;
  MainThread::Post(
      [weak, answer, name = std::string(permission), callbacks = std::move(callbacks)] {
        // Holding the state here keeps it alive even if a callback destroys the bridge.
        const std::shared_ptr<PermissionState> state = weak.lock();
        if (!state) return;
        switch (answer) {
          case PermissionAnswer::Granted:
            // Recorded before the callback, so HasUserAuthorizedPermission already returns true
            // inside it.
            state->granted.insert(name);
            if (callbacks.PermissionGranted) callbacks.PermissionGranted(name);
            break;
          case PermissionAnswer::Denied:
            state->granted.erase(name);
            if (callbacks.PermissionDenied) callbacks.PermissionDenied(name);
            break;
          case PermissionAnswer::DeniedAndDontAskAgain:
            state->granted.erase(name);
            state->neverAskAgain.insert(name);
            if (callbacks.PermissionDeniedAndDontAskAgain) {
              callbacks.PermissionDeniedAndDontAskAgain(name);
            }
            break;
        }
      });
}

// Affects later requests only; those already posted carry their own answer, and recorded grants
// stay.
void AndroidBridge::SetPermissionAnswer(PermissionAnswer answer) {
  permissions_->answer = answer;
}

}  // namespace engine
