/*
 * Exercises reading and appending by path, and the parsing of JSON text, with input that is too
 * large, missing, of the wrong kind or nested too deep. The file tests put real fifos and folders
 * in the fixture's data directory, so a call that waited on a fifo would hang the run instead of
 * failing an expectation. Success and the error text are checked together: a refused call has to
 * leave a message.
 */
#include "engine/core/OutsideFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/core/Json.h"
#include "engine/services/ServicesFixture.h"

namespace {

class OutsideFileTest : public servicestest::DataDirTest {
 protected:
  std::string Path(const char* name) const { return (dir() / name).string(); }
};

TEST_F(OutsideFileTest, ReadsRegularFilesUpToTheLimitAndRefusesEverythingElse) {
  Write(dir() / "small.txt", "12345");
  std::filesystem::create_directories(dir() / "folder");
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  struct Case {
    std::string path;
    size_t limit;
    bool ok;
    std::string text;
  };
  // The limit is inclusive and nothing is cut short: the five bytes pass with a limit of 5, while
  // a limit of 4 refuses the file and gives no text, not "1234".
  const Case cases[] = {
      {Path("small.txt"), 5, true, "12345"}, {Path("small.txt"), 4, false, ""}, {Path("missing.txt"), 100, false, ""},
      {Path("folder"), 100, false, ""},      {Path("fifo"), 100, false, ""},  // must not wait for a writer
      {"/dev/zero", 100, false, ""},
  };
  for (const Case& c : cases) {
    // The text starts as "stale" because the refused rows expect an empty one, so Read has to
    // clear its output even when it fails.
    std::string out = "stale", error;
    EXPECT_EQ(engine::OutsideFile::Read(c.path, c.limit, out, error), c.ok) << c.path;
    EXPECT_EQ(out, c.text) << c.path;
    EXPECT_EQ(error.empty(), c.ok) << c.path << ": " << error;
  }
  EXPECT_TRUE(engine::OutsideFile::IsRegularFile(Path("small.txt")));
  EXPECT_FALSE(engine::OutsideFile::IsRegularFile(Path("fifo")));
  EXPECT_FALSE(engine::OutsideFile::IsRegularFile(Path("missing.txt")));
}

TEST_F(OutsideFileTest, AppendsToRegularFilesOnlyAndNeverWaitsOnAPipe) {
  ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
  std::filesystem::create_directories(dir() / "folder");
  std::string error;
  EXPECT_TRUE(engine::OutsideFile::Append(Path("log.txt"), "one\n", error)) << error;
  EXPECT_TRUE(engine::OutsideFile::Append(Path("log.txt"), "two\n", error)) << error;
  EXPECT_EQ(Read(dir() / "log.txt"), "one\ntwo\n");
  for (const char* name : {"fifo", "folder"}) {
    // The string is shared by both turns, so without this the fifo's message would satisfy the
    // folder's check.
    error.clear();
    EXPECT_FALSE(engine::OutsideFile::Append(Path(name), "x", error)) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

TEST(OutsideJson, RefusesNestingPastTheLimitBeforeParsing) {
  // nested(2) gives "[[]]", so the argument is the number of arrays open at once.
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  struct Case {
    std::string text;
    bool ok;
  };
  const Case cases[] = {
      {nested(engine::Json::MaxNesting), true},
      {nested(engine::Json::MaxNesting + 1), false},
      {nested(100000), false},
      // The depth falls back as each array closes; an object is a level as an array is.
      {"[" + nested(engine::Json::MaxNesting - 1) + ", " + nested(engine::Json::MaxNesting - 1) + "]", true},
      {"{\"a\": " + nested(engine::Json::MaxNesting) + "}", false},
      {"{\"a\": \"" + std::string(1000, '[') + "\"}", true},  // brackets in a string are text
      {"{\"a\": \"\\\"[[\", \"b\": [1]}", true},              // an escaped quote does not end the string
      {"{\"a\": ", false},
      {"", false},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto json = engine::Json::ParseOutside(c.text, error);
    EXPECT_EQ(json.has_value(), c.ok) << c.text.substr(0, 40);
    EXPECT_EQ(error.empty(), c.ok) << error;
  }
}

}  // namespace
