#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/services/ServicesFixture.h"
#include "support/HostileFiles.h"

namespace {

using engine::InputScript;
using Action = InputScript::Action;

// The name becomes part of the test's name, so it must be unique and made of letters and digits;
// line counts from 1.
struct BadScript {
  const char* name;
  const char* text;
  int line;
};

class InputScriptErrorTest : public ::testing::TestWithParam<BadScript> {};

TEST_P(InputScriptErrorTest, NamesTheBadLine) {
  const BadScript& c = GetParam();
  InputScript::Error error;
  EXPECT_FALSE(InputScript::Parse(c.text, &error));
  EXPECT_EQ(error.line, c.line) << error.message();
  EXPECT_FALSE(error.reason.empty());
  // The line's own text, as written, is part of the message.
  std::string_view text = c.text;
  for (int i = 1; i < c.line; ++i) text.remove_prefix(text.find('\n') + 1);
  // On a last line without a line break find gives npos, and substr then takes all that is left.
  const std::string line(text.substr(0, text.find('\n')));
  EXPECT_EQ(error.text, line);
  EXPECT_NE(error.message().find("line " + std::to_string(c.line) + ": \"" + line + "\""), std::string::npos)
      << error.message();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptErrorTest,
    ::testing::Values(BadScript{"UnknownAction", "0 dwn 0.5 0.5", 1}, BadScript{"MissingAction", "0.5", 1},
                      BadScript{"MissingY", "0 down 0.5", 1}, BadScript{"ExtraField", "0 down 0.5 0.5 0.5", 1},
                      BadScript{"UpWithPosition", "0 down 0.5 0.5\n1 up 0.5 0.5", 2},
                      BadScript{"TimeNotANumber", "soon down 0.5 0.5", 1},
                      BadScript{"TrailingGarbage", "0 down 0.5x 0.5", 1}, BadScript{"NotANumber", "0 down nan 0.5", 1},
                      BadScript{"Infinite", "inf down 0.5 0.5", 1}, BadScript{"AboveOne", "0 down 1.01 0.5", 1},
                      BadScript{"BelowZero", "0 down 0.5 -0.1", 1}, BadScript{"NegativeTime", "-1 down 0.5 0.5", 1},
                      BadScript{"Backwards", "1 down 0.5 0.5\n0.5 up", 2}, BadScript{"MoveFirst", "0 move 0.5 0.5", 1},
                      BadScript{"UpFirst", "0 up", 1},
                      BadScript{"MoveAfterUp", "0 down 0.5 0.5\n1 up\n2 move 0.5 0.5", 3},
                      BadScript{"DownWhileDown", "0 down 0.5 0.5\n1 down 0.5 0.5", 2},
                      BadScript{"CountsSkippedLines", "# taps\n\n0 down 0.5 0.5\n\n1 upp", 5},
                      BadScript{"CaseMatters", "0 DOWN 0.5 0.5", 1}, BadScript{"FocusWithoutState", "0 focus", 1},
                      BadScript{"FocusNotZeroOrOne", "0 focus 2", 1},
                      BadScript{"FocusWithPosition", "0 focus 0.5 0.5", 1}),
    [](const auto& info) { return info.param.name; });

TEST(InputScriptTest, ReadsCommentsBlankLinesAndEveryAction) {
  // Mixes both kinds of line ending, tabs, extra spaces, a number without its leading zero and a
  // last line without a break; three lines are skipped and four events remain.
  const auto script = InputScript::Parse(
      "# a swipe\r\n"
      "\r\n"
      "   # indented comment\n"
      "0.5\tdown 0 1\n"
      "  0.5 move   .25 0.75  \n"
      "1 up\n"
      "2 down 1 0");
  ASSERT_TRUE(script);
  const auto& e = script->events();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].action, Action::Down);
  EXPECT_EQ(e[0].time, 0.5);
  // Both ends of the range, 0 and 1, are allowed.
  EXPECT_EQ(e[0].position, engine::Vector2(0.0f, 1.0f));
  EXPECT_EQ(e[1].action, Action::Move);
  EXPECT_EQ(e[1].position, engine::Vector2(0.25f, 0.75f));
  EXPECT_EQ(e[2].action, Action::Up);
  EXPECT_EQ(e[2].time, 1.0);
  // A script may end with the finger still down.
  EXPECT_EQ(e[3].action, Action::Down);
}

TEST(InputScriptTest, FocusChangesNeedNoFingerAndKeepTheirPlaceInTime) {
  // The focus loss and the up share the time 1, so they must keep the order they were written in;
  // the gain at 4 comes with no finger down.
  const auto script = InputScript::Parse("0 down 0.5 0.5\n1 focus 0\n1 up\n4 focus 1\n");
  ASSERT_TRUE(script);
  const auto& e = script->events();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[1].action, Action::Focus);
  EXPECT_FALSE(e[1].focused);
  EXPECT_EQ(e[2].action, Action::Up);
  EXPECT_EQ(e[3].action, Action::Focus);
  EXPECT_EQ(e[3].time, 4.0);
  EXPECT_TRUE(e[3].focused);
}

TEST(InputScriptTest, EmptyScriptIsValid) {
  // Success with no events, which is not the same as the empty result of a failed parse.
  ASSERT_TRUE(InputScript::Parse(""));
  EXPECT_TRUE(InputScript::Parse("# nothing\n\n")->events().empty());
}

TEST(InputScriptTest, LoadReadsAFileAndReportsAMissingOne) {
  // The process id keeps test runs going on at the same time from using each other's file.
  const auto path = std::filesystem::temp_directory_path() / ("glacette-script-" + std::to_string(getpid()));
  // The temporary stream closes at the end of this statement, so the text is on disk before Load
  // opens it.
  std::ofstream(path) << "0 down 0.5 0.5\n0.1 up\n";
  InputScript::Error error;
  const auto script = InputScript::Load(path.string(), &error);
  // Removed before the assertion, so a failure leaves no file behind; the same path then serves as
  // the missing file.
  std::filesystem::remove(path);
  ASSERT_TRUE(script) << error.message();
  EXPECT_EQ(script->events().size(), 2u);

  EXPECT_FALSE(InputScript::Load(path.string(), &error));
  EXPECT_EQ(error.line, 0);
  EXPECT_NE(error.message().find(path.string()), std::string::npos);
  EXPECT_FALSE(InputScript::Load(path.parent_path().string(), &error)) << "a directory is no script";
}

using InputScriptFileTest = servicestest::DataDirTest;

// The --input file comes from whoever starts the program: anything that is not a plain script file of
// a sane size is refused with the path and the reason, never read until the memory runs out.
TEST_F(InputScriptFileTest, LoadRefusesWhatIsNoScriptFile) {
  const std::string valid = "0 down 0.5 0.5\n0.1 up\n";
  const std::filesystem::path path = file("script.txt");
  Write(path, valid);
  InputScript::Error error;
  // Shows first that a good file at this path loads, so the refusals below come from what is
  // planted there.
  EXPECT_TRUE(InputScript::Load(path.string(), &error)) << error.message();
  for (const auto& hostile : testsupport::HostileFiles(valid, InputScript::MaxFileBytes)) {
    // Clears whatever the last turn left at the path, even a directory with contents.
    std::filesystem::remove_all(path);
    hostile.plant(path);
    // Reset so that a message from the turn before cannot satisfy the checks.
    error = {};
    EXPECT_FALSE(InputScript::Load(path.string(), &error)) << hostile.name;
    EXPECT_EQ(error.line, 0) << hostile.name;
    EXPECT_NE(error.message().find(path.string()), std::string::npos) << hostile.name << ": " << error.message();
    EXPECT_NE(error.message().find(hostile.reason), std::string::npos) << hostile.name << ": " << error.message();
  }
}

}  // namespace
