#include "engine/core/Application.h"

#include <optional>

#include "ServicesFixture.h"
#include "support/EngineFixture.h"

namespace {

using engine::Application;
namespace fs = std::filesystem;

// Sets or unsets an environment variable for the test's lifetime.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Named as the game names itself, so the default folders read as they do for players.
class DataPathTest : public servicestest::DataDirTest {
 protected:
  void SetUp() override {
    Application::SetProductName("glacette");
    DataDirTest::SetUp();
  }
  void TearDown() override {
    DataDirTest::TearDown();
    Application::SetProductName("app");
  }
};

struct PathCase {
  const char* name;
  bool useOverride;
  std::optional<std::string> xdg;  // relative to the test directory unless it starts with '!'
  std::string expected;            // relative to the test directory
};

class DataPathPrecedenceTest : public DataPathTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(DataPathPrecedenceTest, PicksTheFirstOfOverrideXdgAndHome) {
  const PathCase& c = GetParam();
  std::optional<std::string> xdg = c.xdg;
  if (xdg && !xdg->empty() && (*xdg)[0] == '!') xdg = xdg->substr(1);
  else if (xdg && !xdg->empty()) xdg = (dir() / *xdg).string();
  ScopedEnv home("HOME", (dir() / "home").string());
  ScopedEnv xdgEnv("XDG_DATA_HOME", xdg);

  Application::SetDataDirectory(c.useOverride ? (dir() / "override" / "nested").string() : "");
  const fs::path expected = dir() / c.expected;
  EXPECT_EQ(fs::path(Application::persistentDataPath()), expected);
  EXPECT_TRUE(fs::is_directory(expected));
}

INSTANTIATE_TEST_SUITE_P(Env, DataPathPrecedenceTest,
                         ::testing::Values(PathCase{"OverrideWins", true, "xdg", "override/nested"},
                                           PathCase{"Xdg", false, "xdg", "xdg/glacette"},
                                           PathCase{"XdgUnset", false, std::nullopt, "home/.local/share/glacette"},
                                           PathCase{"XdgEmpty", false, "", "home/.local/share/glacette"},
                                           PathCase{"XdgRelativeIsIgnored", false, "!relative/dir",
                                                    "home/.local/share/glacette"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DataPathTest, ADirectoryThatCannotBeMadeFallsBackToTheTemporaryDirectory) {
  fs::create_directory(dir() / "tmp");
  ScopedEnv tmp("TMPDIR", (dir() / "tmp").string());
  Write(file("blocker"), "a file, not a directory");
  Application::SetDataDirectory((dir() / "blocker" / "data").string());
  EXPECT_EQ(fs::path(Application::persistentDataPath()), dir() / "tmp" / "glacette");
  EXPECT_TRUE(fs::is_directory(dir() / "tmp" / "glacette"));
  EXPECT_TRUE(Logged(engine::Log::Level::Error));
}

class ApplicationTest : public testsupport::EngineTest {};

TEST_F(ApplicationTest, QuitAsksTheFrameLoopToStop) {
  EXPECT_FALSE(engine::Engine::quitRequested());
  Application::Quit();
  EXPECT_TRUE(engine::Engine::quitRequested());
}

}  // namespace
