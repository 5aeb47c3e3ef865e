// The player's data's test world: a fresh assets folder, no level wrap until a test lends one
// (the game's config does in the game), and a preference store of its own in the data
// directory that a test can reopen as a restarted game would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/paths.h"
#include "engine/platform/player_prefs.h"
#include "shell/data/user_data.h"
#include "tests/support/test_world.h"

namespace game::testing {

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() {
    engine::SetAssetsDir(assets_.path());
    engine::Resources::ClearCache();
    store_.Open(tw_.dataDir());
    storeScope_.Open(store_);
  }
  ~ShellTest() override {
    UserData::UseLevelWrap(nullptr);
    storeScope_.Close();
    engine::Resources::ClearCache();
    engine::SetAssetsDir({});
  }

  void Write(const std::string& relative, const std::string& text) {
    const auto path = assets_.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  // The stored level wraps as a game config with these numbers says.
  static void UseLevelWrap(int totalLevel, int repeatStart) {
    UserData::UseLevelWrap([=] { return UserData::LevelWrap{totalLevel, repeatStart}; });
  }
  // The same install after a restart: a new connection to the same file.
  void Restart() {
    store_.Close();
    ASSERT_TRUE(store_.Open(tw_.dataDir()));
    storeScope_.Open(store_);
  }

  engine::testing::TempDir assets_;
  engine::testing::TestWorld tw_;
  engine::PreferenceStore store_;
  engine::ServiceScope<engine::PreferenceStore> storeScope_;
};

}  // namespace game::testing
