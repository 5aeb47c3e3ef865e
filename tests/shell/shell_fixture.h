// The shell's test world: a fresh assets folder holding a game config asset (66 levels,
// repeat from 1 unless a test writes another), and a preference store of its own in the
// data directory that a test can reopen as a restarted game would.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/resources.h"
#include "engine/core/paths.h"
#include "engine/platform/player_prefs.h"
#include "tests/support/test_world.h"

namespace game::testing {

class ShellTest : public ::testing::Test {
 protected:
  ShellTest() {
    engine::SetAssetsDir(assets_.path());
    engine::Resources::ClearCache();
    WriteGameData(66, 1);
    store_.Open(tw_.dataDir());
    engine::PlayerPrefs::Use(&store_);
  }
  ~ShellTest() override {
    engine::PlayerPrefs::Use(nullptr);
    engine::Resources::ClearCache();
    engine::SetAssetsDir({});
  }

  void Write(const std::string& relative, const std::string& text) {
    const auto path = assets_.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
  void WriteGameData(int totalLevel, int repeatStart) {
    Write("resources/GameData.json", "{\"totalLevel\": " + std::to_string(totalLevel) +
                                         ", \"level_repeat_start\": " + std::to_string(repeatStart) + "}");
    engine::Resources::ClearCache();
  }
  // The same install after a restart: a new connection to the same file.
  void Restart() {
    store_.Close();
    ASSERT_TRUE(store_.Open(tw_.dataDir()));
    engine::PlayerPrefs::Use(&store_);
  }

  engine::testing::TempDir assets_;
  engine::testing::TestWorld tw_;
  engine::PreferenceStore store_;
};

}  // namespace game::testing
