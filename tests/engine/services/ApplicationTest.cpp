/*
 * Checks how the folder for persistent data is chosen, created and replaced when it can't be made,
 * and that quitting raises a request the engine can read. The path tests set environment variables
 * through a scoped helper, then set the data directory and read the resulting path back.
 * Everything they expect lies under the fixture's own directory, so the user's real folders stay
 * out of it.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <optional>

#include "ServicesFixture.h"
#include "support/EngineFixture.h"

namespace {

using engine::Application;
namespace fs = std::filesystem;

// Sets or unsets an environment variable for the test's lifetime.
class ScopedEnv {
 public:
  // An empty optional unsets the variable, which is a different case from setting it to an empty
  // string. The old value is copied into a string because setenv may invalidate the pointer that
  // getenv returned.
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    // A variable that did not exist before is removed again, not left behind empty.
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the callers pass string
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

// Named as the game names itself, so the default folders read as they do for players.
class DataPathTest : public servicestest::DataDirTest {
 protected:
  void SetUp() override {
    // Set before the base fixture starts and reset after it has ended, so the name is the same for
    // the whole of its life.
    Application::SetProductName("glacette");
    DataDirTest::SetUp();
  }
  void TearDown() override {
    DataDirTest::TearDown();
    Application::SetProductName("app");
  }
};

// One row of the precedence table. For example, xdg "xdg" with no override sets the variable to
// that folder in the test directory and expects xdg/glacette there.
struct PathCase {
  const char* name;
  bool useOverride;
  std::optional<std::string> xdg;  // relative to the test directory unless it starts with '!'
  std::string expected;            // relative to the test directory
};

// The fixture already derives from the test base class, so just the parameter interface is added;
// TestWithParam would bring in a second copy of that base.
class DataPathPrecedenceTest : public DataPathTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(DataPathPrecedenceTest, PicksTheFirstOfOverrideXdgAndHome) {
  const PathCase& c = GetParam();
  std::optional<std::string> xdg = c.xdg;
  // The marker is cut off and the rest stays relative. Joining it to the test directory would make
  // it absolute and lose the case being tested.
  if (xdg && !xdg->empty() && (*xdg)[0] == '!') xdg = xdg->substr(1);
  else if (xdg && !xdg->empty()) xdg = (dir() / *xdg).string();
  ScopedEnv home("HOME", (dir() / "home").string());
  ScopedEnv xdgEnv("XDG_DATA_HOME", xdg);

  // Comes after both variables are in place, so the choice is made from this case's values.
  Application::SetDataDirectory(c.useOverride ? (dir() / "override" / "nested").string() : "");
  const fs::path expected = dir() / c.expected;
  EXPECT_EQ(fs::path(Application::persistentDataPath()), expected);
  // The folder must exist and not merely be named: neither override nor nested was there before.
  EXPECT_TRUE(fs::is_directory(expected));
}

// The last argument turns the name field into the test's name, so the names must be unique and
// made of letters and digits.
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
  // A regular file in the middle of a path makes creating the directory fail for any user, whereas
  // permission bits would not stop root.
  Write(file("blocker"), "a file, not a directory");
  Application::SetDataDirectory((dir() / "blocker" / "data").string());
  EXPECT_EQ(fs::path(Application::persistentDataPath()), dir() / "tmp" / "glacette");
  EXPECT_TRUE(fs::is_directory(dir() / "tmp" / "glacette"));
  EXPECT_TRUE(Logged(engine::Log::Level::Error));
}

TEST_F(DataPathTest, TheDefaultDirectoryFallsBackToTheTemporaryOneAndSaysWhichInOneLine) {
  fs::create_directory(dir() / "tmp");
  ScopedEnv tmp("TMPDIR", (dir() / "tmp").string());
  // With HOME naming a file and XDG_DATA_HOME unset, the default folder can't be created.
  Write(file("home"), "a file, not a folder");
  ScopedEnv home("HOME", file("home").string());
  ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  Application::SetDataDirectory("");
  const fs::path fallback = dir() / "tmp" / "glacette";
  EXPECT_EQ(fs::path(Application::persistentDataPath()), fallback);
  const std::string wanted = (file("home") / ".local" / "share" / "glacette").string();
  // Both paths must be found in the same line; two separate messages would not pass.
  EXPECT_TRUE(std::any_of(log_.begin(), log_.end(), [&](const servicestest::LogLine& line) {
    return line.text.find(wanted) != std::string::npos &&
           line.text.find(fallback.string() + " instead") != std::string::npos;
  }));
}

TEST_F(DataPathTest, ADirectoryThatMustBeUsedIsRefusedWhenItCannotBeMade) {
  Write(file("blocker"), "a file, not a directory");
  std::string error;
  EXPECT_FALSE(Application::TrySetDataDirectory((dir() / "blocker" / "data").string(), error));
  EXPECT_FALSE(error.empty());
  // Unlike the setter that falls back, a refusal leaves the directory already in force unchanged.
  EXPECT_EQ(fs::path(Application::persistentDataPath()), dir());

  EXPECT_TRUE(Application::TrySetDataDirectory((dir() / "made" / "data").string(), error));
  EXPECT_EQ(fs::path(Application::persistentDataPath()), dir() / "made" / "data");
  EXPECT_TRUE(fs::is_directory(dir() / "made" / "data"));
}

class ApplicationTest : public testsupport::EngineTest {};

TEST_F(ApplicationTest, QuitAsksTheFrameLoopToStop) {
  EXPECT_FALSE(engine::Engine::quitRequested());
  // The request is checked on both sides of the call, so one left over from an earlier test can't
  // make this pass.
  Application::Quit();
  EXPECT_TRUE(engine::Engine::quitRequested());
}

}  // namespace
