// The Android platform as the game and sdk/ see it, stood in for on the desktop: the API
// level, the secure Android ID and runtime permissions (the notification permission), with
// the user's answer chosen by settings or a test. Code that has no bridge of its own reaches
// the one in use through engine::Service<AndroidBridge>. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::string_view kPostNotificationsPermission =
    "android.permission.POST_NOTIFICATIONS";

// What the user taps on the permission dialog.
enum class PermissionAnswer { Granted, Denied, DeniedAndDontAskAgain };

// Each receives the permission's name; an empty one is skipped.
struct PermissionCallbacks {
  std::function<void(const std::string& permission)> PermissionGranted;
  std::function<void(const std::string& permission)> PermissionDenied;
  std::function<void(const std::string& permission)> PermissionDeniedAndDontAskAgain;
};

struct AndroidBridgeSettings {
  int apiLevel = 34;
  PermissionAnswer permissionAnswer = PermissionAnswer::Granted;
};

class AndroidBridge {
 public:
  static constexpr std::string_view kAndroidIdFileName = "android_id";

  // `dataDir` keeps the Android ID; it is read when the ID is first asked for.
  explicit AndroidBridge(std::filesystem::path dataDir, AndroidBridgeSettings settings = {});
  // Answers still on their way are dropped: no callback runs after this. Close its scopes
  // first; one left open is dropped (a misuse).
  ~AndroidBridge();
  AndroidBridge(const AndroidBridge&) = delete;
  AndroidBridge& operator=(const AndroidBridge&) = delete;

  int apiLevel() const { return apiLevel_; }
  void SetApiLevel(int level) { apiLevel_ = level; }

  // 16 lower-case hex digits from the kernel's random source, made the first time a data
  // directory is used and kept in its android_id file, so the same folder gives the same ID
  // after a restart. A damaged file is replaced (logged); when the file cannot be written
  // the ID lasts for this run only (logged).
  const std::string& SecureAndroidId();

  // True once a request for `permission` was answered Granted.
  bool HasUserAuthorizedPermission(std::string_view permission) const;
  // Shows the dialog; its answer reaches one of `callbacks` during a later frame and is
  // remembered: a granted permission is granted again without asking, and after
  // DeniedAndDontAskAgain every request is answered that way, whatever the user would say.
  void RequestUserPermission(std::string_view permission, PermissionCallbacks callbacks);
  // The answer later dialogs get.
  void SetPermissionAnswer(PermissionAnswer answer);

 private:
  struct PermissionState;

  std::filesystem::path dataDir_;
  int apiLevel_;
  std::string androidId_;
  std::shared_ptr<PermissionState> permissions_;
};

}  // namespace engine
