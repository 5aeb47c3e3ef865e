#include "engine/platform/android_bridge.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using testing::TempDir;

// Accepts exactly 16 lowercase hex digits; capitals fail.
bool LooksLikeAndroidId(const std::string& id) {
  if (id.size() != 16) return false;
  for (const char c : id) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Binary mode keeps each byte as stored, so a stray line ending or zero byte would show up in the
// comparison.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AndroidIdTest, KeptPerDataDirectoryAcrossRestarts) {
  const TempDir first;
  const TempDir second;
  std::string id;
  {
    // The scope ends this bridge before the next one opens the same folder, as a restart would.
    AndroidBridge bridge(first.path());
    id = bridge.SecureAndroidId();
    EXPECT_TRUE(LooksLikeAndroidId(id)) << id;
    EXPECT_EQ(bridge.SecureAndroidId(), id);
  }
  // The file holds the bare id, without a line break or other text.
  EXPECT_EQ(ReadFile(first.path() / AndroidBridge::kAndroidIdFileName), id);

  AndroidBridge restarted(first.path());
  EXPECT_EQ(restarted.SecureAndroidId(), id);

  AndroidBridge otherInstall(second.path());
  EXPECT_TRUE(LooksLikeAndroidId(otherInstall.SecureAndroidId()));
  EXPECT_NE(otherInstall.SecureAndroidId(), id);
}

TEST(AndroidIdTest, DamagedFileIsReplacedByAFreshIdThatThenSticks) {
  // The entries break the format by length, by capitals or by foreign characters. The last one
  // passes its length explicitly to keep the zero byte: 15 digits and a zero make 16 bytes.
  const std::vector<std::string> damaged = {
      "",
      "0123456789abcde",
      "0123456789ABCDEF",
      "0123456789abcdef0",
      "../../etc/passwd!",
      std::string("0123456789abcde\0", 16),
  };
  for (const std::string& content : damaged) {
    SCOPED_TRACE(content);
    const TempDir dir;
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the bridge reads it.
    std::ofstream(dir.path() / AndroidBridge::kAndroidIdFileName, std::ios::binary) << content;
    const std::string id = AndroidBridge(dir.path()).SecureAndroidId();
    EXPECT_TRUE(LooksLikeAndroidId(id)) << id;
    // A second bridge can only know the new id from the file, so this proves the damaged content
    // was overwritten.
    EXPECT_EQ(AndroidBridge(dir.path()).SecureAndroidId(), id);
  }
}

TEST(AndroidIdTest, UnwritableFolderStillGivesAnIdForThisRun) {
  const TempDir dir;
  Log::ClearRecent();
  // The parent folders do not exist, so the id cannot be stored and has to be remembered by the
  // bridge itself.
  AndroidBridge bridge(dir.path() / "missing" / "folder");
  const std::string id = bridge.SecureAndroidId();
  EXPECT_TRUE(LooksLikeAndroidId(id)) << id;
  EXPECT_EQ(bridge.SecureAndroidId(), id);
  EXPECT_TRUE(Log::Contains("this run only"));
}

// Which callback ran, with which permission name.
struct Answers {
  std::vector<std::string> calls;
  // The callbacks hold a pointer to this object, so it must outlive any request that may still be
  // answered.
  PermissionCallbacks Callbacks() {
    return {
        [this](const std::string& p) { calls.push_back("granted " + p); },
        [this](const std::string& p) { calls.push_back("denied " + p); },
        [this](const std::string& p) { calls.push_back("never " + p); },
    };
  }
};

class PermissionTest : public ::testing::Test {
 protected:
  testing::TestWorld world_;
  // Built after the world, whose data folder it uses, and destroyed before it; optional so that a
  // test can end the bridge early.
  std::optional<AndroidBridge> bridge_{std::in_place, world_.dataDir()};
};

TEST_F(PermissionTest, TheAnswerArrivesOnTheNextFrameThroughItsCallback) {
  const std::string name(kPostNotificationsPermission);
  struct Case {
    PermissionAnswer answer;
    std::string call;
    bool authorized;
  };
  // Denied has to come first: both cases share one bridge, and a granted permission stays granted.
  const std::vector<Case> cases = {
      {PermissionAnswer::Denied, "denied " + name, false},
      {PermissionAnswer::Granted, "granted " + name, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    Answers answers;
    bridge_->SetPermissionAnswer(c.answer);
    bridge_->RequestUserPermission(name, answers.Callbacks());
    EXPECT_TRUE(answers.calls.empty());
    world_.Frames(1);
    EXPECT_EQ(answers.calls, std::vector<std::string>{c.call});
    EXPECT_EQ(bridge_->HasUserAuthorizedPermission(name), c.authorized);
    // Further frames must not deliver the same answer again.
    world_.Frames(3);
    EXPECT_EQ(answers.calls.size(), 1u);
  }
}

TEST_F(PermissionTest, GrantedStaysGrantedWithoutAskingAgain) {
  const std::string name(kPostNotificationsPermission);
  Answers answers;
  // No answer was set before this request, so it also shows that a new bridge grants by default.
  bridge_->RequestUserPermission(name, answers.Callbacks());
  world_.Frames(1);
  bridge_->SetPermissionAnswer(PermissionAnswer::Denied);
  bridge_->RequestUserPermission(name, answers.Callbacks());
  world_.Frames(1);
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(answers.calls, (std::vector<std::string>{"granted " + name, "granted " + name}));
  EXPECT_TRUE(bridge_->HasUserAuthorizedPermission(name));
  EXPECT_FALSE(bridge_->HasUserAuthorizedPermission("android.permission.CAMERA"));
}

TEST_F(PermissionTest, DontAskAgainSticksWhateverTheUserWouldSayLater) {
  const std::string name(kPostNotificationsPermission);
  Answers answers;
  bridge_->SetPermissionAnswer(PermissionAnswer::DeniedAndDontAskAgain);
  bridge_->RequestUserPermission(name, answers.Callbacks());
  world_.Frames(1);
  bridge_->SetPermissionAnswer(PermissionAnswer::Granted);
  bridge_->RequestUserPermission(name, answers.Callbacks());
  world_.Frames(1);
  // The second request still gets its callback, but with the remembered refusal instead of the new
  // answer.
  EXPECT_EQ(answers.calls, (std::vector<std::string>{"never " + name, "never " + name}));
  EXPECT_FALSE(bridge_->HasUserAuthorizedPermission(name));
}

TEST_F(PermissionTest, NoAnswerReachesCallersOnceTheBridgeIsGone) {
  Answers answers;
  bridge_->RequestUserPermission(kPostNotificationsPermission, answers.Callbacks());
  // Ends the bridge while the request is pending; the frames after it would otherwise deliver the
  // answer.
  bridge_.reset();
  world_.Frames(2);
  EXPECT_TRUE(answers.calls.empty());
}

}  // namespace
}  // namespace engine
