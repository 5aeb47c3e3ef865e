// A test world whose assets folder is a fresh temporary directory that tests fill with files.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/assets/resources.h"
#include "engine/core/paths.h"
#include "tests/support/test_world.h"

namespace engine::testing {

class AssetsTest : public ::testing::Test {
 protected:
  AssetsTest() {
    SetAssetsDir(assets_.path());
    Resources::ClearCache();
    RegisterEngineComponents();
  }
  ~AssetsTest() override {
    Resources::ClearCache();
    SetAssetsDir({});
  }
  void Write(const std::string& relative, const std::string& text) {
    const auto path = assets_.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  TempDir assets_;
  TestWorld tw;
};

}  // namespace engine::testing
