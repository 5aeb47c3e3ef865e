#include "engine/platform/data_directory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "tests/engine/platform/logged_errors.h"
#include "tests/support/test_world.h"

namespace engine {
namespace {

using testing::TempDir;
using tests::LoggedErrors;

// In the tables below a value starting with '/' names a place inside the test's folder;
// any other value is used as written. nullopt unsets the variable.
struct Environment {
  std::optional<std::string> xdgDataHome;
  std::optional<std::string> home;
};

class DataDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::ClearRecent(); }
  // The process environment is shared by every test in this executable: put it back.
  void TearDown() override {
    SetVariable("XDG_DATA_HOME", savedXdg_);
    SetVariable("HOME", savedHome_);
  }

  std::string Place(const std::string& value) const {
    return !value.empty() && value[0] == '/' ? (dir_.path() / value.substr(1)).string() : value;
  }

  void Apply(const Environment& env) const {
    SetVariable("XDG_DATA_HOME",
                env.xdgDataHome ? std::optional(Place(*env.xdgDataHome)) : std::nullopt);
    SetVariable("HOME", env.home ? std::optional(Place(*env.home)) : std::nullopt);
  }

  static std::optional<std::string> Read(const char* name) {
    const char* value = getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  }
  static void SetVariable(const char* name, const std::optional<std::string>& value) {
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  TempDir dir_;
  const std::optional<std::string> savedXdg_ = Read("XDG_DATA_HOME");
  const std::optional<std::string> savedHome_ = Read("HOME");
};

struct ResolveCase {
  const char* name;
  std::string cliValue;
  Environment env;
  std::string expected;
};

TEST_F(DataDirectoryTest, ResolvesAndCreatesTheFolderInPriorityOrder) {
  const ResolveCase cases[] = {
      {"the command line wins over the environment", "/cli/data", {"/xdg", "/home"}, "/cli/data"},
      {"XDG data home without a command line value", "", {"/xdg", "/home"}, "/xdg/archery"},
      {"home when XDG data home is unset",
       "",
       {std::nullopt, "/home"},
       "/home/.local/share/archery"},
      {"home when XDG data home is empty", "", {"", "/home"}, "/home/.local/share/archery"},
      {"home when XDG data home is relative",
       "",
       {"relative/xdg", "/home"},
       "/home/.local/share/archery"},
      {"an existing folder is reused", "/", {std::nullopt, std::nullopt}, "/"},
  };
  for (const ResolveCase& c : cases) {
    SCOPED_TRACE(c.name);
    Apply(c.env);
    const std::filesystem::path resolved = ResolveDataDirectory(Place(c.cliValue));
    EXPECT_EQ(resolved, std::filesystem::path(Place(c.expected)));
    EXPECT_TRUE(std::filesystem::is_directory(resolved));
  }
  EXPECT_FALSE(std::filesystem::exists("relative/xdg"));
  EXPECT_EQ(LoggedErrors(), 0);
}

struct FailureCase {
  const char* name;
  std::string cliValue;
  Environment env;
};

TEST_F(DataDirectoryTest, GivesAnEmptyPathAndLogsWhenNoFolderCanBeMade) {
  std::ofstream(dir_.path() / "occupied") << "a file, not a folder";
  const FailureCase cases[] = {
      {"neither XDG data home nor home is set", "", {std::nullopt, std::nullopt}},
      {"home is empty", "", {std::nullopt, ""}},
      {"a file stands where the folder goes", "/occupied", {"/xdg", "/home"}},
      {"a file stands in the parent path", "/occupied/data", {"/xdg", "/home"}},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    Apply(c.env);
    Log::ClearRecent();
    EXPECT_TRUE(ResolveDataDirectory(Place(c.cliValue)).empty());
    EXPECT_EQ(LoggedErrors(), 1);
  }
}

}  // namespace
}  // namespace engine
