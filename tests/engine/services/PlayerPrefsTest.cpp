/*
 * Exercises the static preference store against a real directory, checking both what its getters
 * return and what ends up on disk. Setters change memory, Save writes prefs.json, and Reload drops
 * the memory so that the next access has to read the file again. Loading happens on access, so
 * tests that plant a file do it before the first access of a run or after a Reload. The fixture
 * supplies a new directory per test and the captured log lines, which tell a reported refusal from
 * a silent one.
 */
#include "engine/core/PlayerPrefs.h"

#include <climits>
#include <cmath>

#include "ServicesFixture.h"
#include "support/HostileFiles.h"

namespace {

using engine::PlayerPrefs;
using engine::Log::Level;
namespace fs = std::filesystem;

class PlayerPrefsTest : public servicestest::DataDirTest {
 protected:
  // What a later run sees: nothing but the file.
  static void Reload() { engine::detail::PlayerPrefsForget(); }
};

TEST_F(PlayerPrefsTest, ValuesSurviveARunThroughTheFile) {
  PlayerPrefs::SetInt("coins", -42);
  PlayerPrefs::SetInt("min", INT_MIN);
  PlayerPrefs::SetInt("max", INT_MAX);
  // 0.1f has no exact binary form, so the exact comparison after the reload holds only if the file
  // carries enough digits to give back the same float.
  PlayerPrefs::SetFloat("volume", 0.1f);
  PlayerPrefs::SetFloat("whole", 3.0f);
  PlayerPrefs::SetString("name", "Crème \"glacée\"\n🍦");
  PlayerPrefs::SetString("empty", "");
  ASSERT_TRUE(PlayerPrefs::Save());
  Reload();

  EXPECT_EQ(PlayerPrefs::GetInt("coins"), -42);
  EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
  EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.1f);
  // A whole float stays a float, not an int.
  EXPECT_EQ(PlayerPrefs::GetFloat("whole"), 3.0f);
  // The default comes back because the key was stored as a float; a file that wrote 3.0 as a plain
  // 3 without its type would return 3 here.
  EXPECT_EQ(PlayerPrefs::GetInt("whole", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("name"), "Crème \"glacée\"\n🍦");
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  // A stored empty string counts as present, so the default must not replace it.
  EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
  EXPECT_FALSE(Logged(Level::Warning));
  EXPECT_FALSE(Logged(Level::Error));
}

TEST_F(PlayerPrefsTest, OnlySaveWrites) {
  PlayerPrefs::SetInt("saved", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::SetInt("unsaved", 2);
  // Changes a key that is already in the file, so the reload must bring back 1 and not 3.
  PlayerPrefs::SetInt("saved", 3);
  Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
  EXPECT_EQ(PlayerPrefs::GetInt("saved"), 1);
}

TEST_F(PlayerPrefsTest, AKeyHasOneTypeAndOtherTypesReadAsTheDefault) {
  PlayerPrefs::SetInt("k", 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("k", 1.5f), 1.5f);
  EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");

  // Setting a key with another type replaces both value and type: after this the int 5 is gone,
  // and reading an int gives the default.
  PlayerPrefs::SetString("k", "five");
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("k"), "five");

  PlayerPrefs::SetFloat("k", 5.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetFloat("k"), 5.5f);

  EXPECT_FALSE(PlayerPrefs::HasKey("missing"));
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
}

TEST_F(PlayerPrefsTest, NonFiniteFloatsAreRefused) {
  PlayerPrefs::SetFloat("f", 2.0f);
  // A refused value must leave the earlier 2.0 in place, and for "g", which had none, must not
  // create the key. JSON has no number for NaN or infinity.
  PlayerPrefs::SetFloat("f", std::nanf(""));
  PlayerPrefs::SetFloat("g", INFINITY);
  EXPECT_TRUE(Logged(Level::Warning));
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 2.0f);
  EXPECT_FALSE(PlayerPrefs::HasKey("g"));
}

TEST_F(PlayerPrefsTest, DeletedKeysStayDeletedInTheFile) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  ASSERT_TRUE(PlayerPrefs::Save());

  PlayerPrefs::DeleteKey("b");
  // Deleting a key that does not exist is harmless: the save after it still succeeds.
  PlayerPrefs::DeleteKey("never there");
  ASSERT_TRUE(PlayerPrefs::Save());
  Reload();
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));

  // DeleteAll empties memory at once, but the file changes only with the Save that follows, hence
  // one check before the reload and two after it.
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  ASSERT_TRUE(PlayerPrefs::Save());
  Reload();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTest, SaveLeavesOnlyTheFile) {
  PlayerPrefs::SetInt("a", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  // The second save has to replace an existing file, and the listing then shows that no temporary
  // file stays beside it.
  PlayerPrefs::SetInt("a", 2);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(Entries(), std::vector<std::string>{"prefs.json"});
  EXPECT_EQ(fs::path(PlayerPrefs::FilePath()), file("prefs.json"));
}

TEST_F(PlayerPrefsTest, AFailedSaveKeepsTheOldFileAndTheValues) {
  PlayerPrefs::SetInt("a", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  const std::string before = Read(file("prefs.json"));

  // A directory where the temporary file goes makes the write fail, whoever runs the test.
  fs::create_directory(file("prefs.json.tmp"));
  PlayerPrefs::SetInt("a", 2);
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(Logged(Level::Error));
  // Compares the whole contents, so a save that truncated or half wrote the old file before
  // failing would show up.
  EXPECT_EQ(Read(file("prefs.json")), before);
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);

  // With the obstacle gone, Save is called without setting the value again: the failed attempt
  // must have kept 2 as still to be written.
  fs::remove(file("prefs.json.tmp"));
  ASSERT_TRUE(PlayerPrefs::Save());
  Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

// The contents are a std::string rather than a C string because one case starts with a zero byte.
// The name becomes the suffix of the test's name, so it may hold only letters, digits and
// underscores.
struct CorruptCase {
  const char* name;
  std::string contents;
};

class PlayerPrefsCorruptTest : public PlayerPrefsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(PlayerPrefsCorruptTest, ABadFileIsSetAsideAndReadAsEmpty) {
  const std::string contents = GetParam().contents;
  Write(file("prefs.json"), contents);

  // This first access loads the file, and with it come the log line and the move to
  // prefs.json.corrupt that the next lines look for.
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(Logged(Level::Error));
  EXPECT_FALSE(fs::exists(file("prefs.json")));
  ASSERT_TRUE(fs::exists(file("prefs.json.corrupt")));
  EXPECT_EQ(Read(file("prefs.json.corrupt")), contents);

  // Setting the bad file aside must leave the store usable, so a new value has to survive a save
  // and a reload.
  PlayerPrefs::SetInt("a", 1);
  ASSERT_TRUE(PlayerPrefs::Save());
  Reload();
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

// The binary case passes its length, 3 escaped bytes plus 8 for " garbage", because the leading
// zero byte would otherwise end the string at once.
INSTANTIATE_TEST_SUITE_P(Contents, PlayerPrefsCorruptTest,
                         ::testing::Values(CorruptCase{"Truncated", R"({"a": {"type": "int", "value": 1)"},
                                           CorruptCase{"Empty", ""}, CorruptCase{"Array", "[1, 2]"},
                                           CorruptCase{"Scalar", "\"prefs\""},
                                           CorruptCase{"Binary", std::string("\0\xff\xfe garbage", 11)}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PlayerPrefsTest, AnUnreadableFileIsSetAsideToo) {
  // A directory under the file's name can be neither read nor overwritten as a file, but it can be
  // renamed, which frees the name for the save at the end.
  fs::create_directory(file("prefs.json"));
  EXPECT_EQ(PlayerPrefs::GetInt("a", 9), 9);
  EXPECT_TRUE(Logged(Level::Error));
  EXPECT_TRUE(fs::is_directory(file("prefs.json.corrupt")));
  PlayerPrefs::SetInt("a", 1);
  EXPECT_TRUE(PlayerPrefs::Save());
}

// Nothing under the prefs file's name may block, exhaust or overflow the start; each is refused with
// its reason and set aside like a corrupt file.
TEST_F(PlayerPrefsTest, HostileFilesAreRefusedSetAsideAndReadAsEmpty) {
  const std::string valid = R"({"a": {"type": "int", "value": 1}})";
  Write(file("prefs.json"), valid);
  EXPECT_EQ(PlayerPrefs::GetInt("a"), 1) << "the file as the game writes it";
  for (const auto& hostile : testsupport::HostileJsonFiles(valid, PlayerPrefs::MaxFileBytes)) {
    // Empties the directory between cases. A prefs.json.corrupt left by the previous case would
    // push the next one to a numbered name, and the check for the plain name would no longer speak
    // for this case.
    for (const auto& entry : fs::directory_iterator(dir())) fs::remove_all(entry.path());
    // Drops earlier lines so that the reason found below was logged for this case.
    log_.clear();
    Reload();
    hostile.plant(file("prefs.json"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", 9), 9) << hostile.name;
    EXPECT_TRUE(Logged(Level::Error, {PlayerPrefs::FilePath(), hostile.reason})) << hostile.name;
    // symlink_status looks at the entry itself, so a link whose target is missing still counts as
    // present; plain exists would follow it and report nothing there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(file("prefs.json")))) << hostile.name;
    EXPECT_TRUE(fs::exists(fs::symlink_status(file("prefs.json.corrupt")))) << hostile.name;
    PlayerPrefs::SetInt("a", 2);
    EXPECT_TRUE(PlayerPrefs::Save()) << hostile.name;
  }
}

// "second" is not valid JSON, so it is set aside too; as the plain name is taken, it goes to
// prefs.json.corrupt.2.
TEST_F(PlayerPrefsTest, AnEarlierSetAsideFileIsNotOverwritten) {
  Write(file("prefs.json.corrupt"), "first");
  Write(file("prefs.json"), "second");
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_EQ(Read(file("prefs.json.corrupt")), "first");
  EXPECT_EQ(Read(file("prefs.json.corrupt.2")), "second");
}

// The file parses as a whole, so only single entries are dropped: a string given as an int,
// 10000000000 beyond INT_MAX, an unknown type, and a value without its type. "wide" is kept
// because a whole JSON number is a valid float.
TEST_F(PlayerPrefsTest, MalformedEntriesAreSkippedAndTheRestKept) {
  Write(file("prefs.json"), R"({
    "good": {"type": "int", "value": 5},
    "text": {"type": "int", "value": "5"},
    "huge": {"type": "int", "value": 10000000000},
    "kind": {"type": "bool", "value": true},
    "bare": 5,
    "wide": {"type": "float", "value": 2}
  })");
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 5);
  EXPECT_EQ(PlayerPrefs::GetFloat("wide"), 2.0f);
  for (const char* key : {"text", "huge", "kind", "bare"}) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
  EXPECT_TRUE(Logged(Level::Warning));
  // The file stays where it is, since setting aside is for files that cannot be read as a whole.
  EXPECT_TRUE(fs::exists(file("prefs.json")));
  EXPECT_FALSE(fs::exists(file("prefs.json.corrupt")));
}

TEST_F(PlayerPrefsTest, ChangingTheDataDirectoryReadsThatDirectorysFile) {
  PlayerPrefs::SetInt("where", 1);
  ASSERT_TRUE(PlayerPrefs::Save());

  // Lies inside the test's own directory, so TearDown removes it as well. The test never creates
  // it, yet the save must put a file there.
  const fs::path other = dir() / "other";
  engine::Application::SetDataDirectory(other.string());
  EXPECT_FALSE(PlayerPrefs::HasKey("where"));
  PlayerPrefs::SetInt("where", 2);
  ASSERT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(fs::exists(other / "prefs.json"));

  engine::Application::SetDataDirectory(dir().string());
  // Reads 1 and not 2: values held for one directory must not carry over to the next.
  EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
}

}  // namespace
