#include "engine/core/SafeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/services/ServicesFixture.h"

namespace {

namespace fs = std::filesystem;

// What a run killed mid-write, or something else, left where the temporary file goes.
enum class Leftover { Nothing, HalfWritten, Fifo, LinkOutside, Folder };

struct LeftoverCase {
  const char* name;
  Leftover kind;
};

class SafeFileTest : public servicestest::DataDirTest {
 protected:
  std::string Path(const char* name) const { return file(name).string(); }

  // Puts the leftover at "save.tmp"; a link points at "outside".
  void Plant(Leftover kind) const {
    const fs::path tmp = file("save.tmp");
    switch (kind) {
      case Leftover::Nothing: break;
      case Leftover::HalfWritten: Write(tmp, "half a sa"); break;
      case Leftover::Fifo: ASSERT_EQ(::mkfifo(tmp.c_str(), 0600), 0); break;
      case Leftover::LinkOutside: fs::create_symlink(file("outside"), tmp); break;
      case Leftover::Folder: fs::create_directory(tmp); break;
    }
  }
};

const LeftoverCase kLeftovers[] = {{"nothing", Leftover::Nothing},
                                   {"half written", Leftover::HalfWritten},
                                   {"fifo", Leftover::Fifo},
                                   {"link outside", Leftover::LinkOutside},
                                   {"folder", Leftover::Folder}};

// A leftover neither blocks the write nor takes its data elsewhere; only a folder, which no write
// makes, still stops it.
TEST_F(SafeFileTest, AWriteReplacesWhateverALeftoverTemporaryIs) {
  for (const LeftoverCase& c : kLeftovers) {
    Write(file("save"), "old");
    Write(file("outside"), "not the game's");
    Plant(c.kind);
    std::string error;
    const bool folder = c.kind == Leftover::Folder;
    EXPECT_EQ(engine::SafeFile::WriteAtomically(Path("save"), "new", error), !folder) << c.name << ": " << error;
    EXPECT_EQ(Read(file("save")), folder ? "old" : "new") << c.name;
    EXPECT_EQ(Read(file("outside")), "not the game's") << c.name;
    EXPECT_EQ(fs::exists(fs::symlink_status(file("save.tmp"))), folder) << c.name;
    fs::remove_all(file("save.tmp"));
  }
}

// At start a leftover temporary is removed, logged, and the file it stood beside kept; a folder,
// which is none of ours, is left where it is.
TEST_F(SafeFileTest, ALeftoverTemporaryIsRemovedAtStart) {
  for (const LeftoverCase& c : kLeftovers) {
    Write(file("save"), "saved");
    Write(file("outside"), "not the game's");
    Plant(c.kind);
    log_.clear();
    engine::SafeFile::RemoveLeftoverTemporary(Path("save"));
    const bool removed = c.kind != Leftover::Nothing && c.kind != Leftover::Folder;
    EXPECT_EQ(fs::exists(fs::symlink_status(file("save.tmp"))), c.kind == Leftover::Folder) << c.name;
    EXPECT_EQ(Read(file("save")), "saved") << c.name;
    EXPECT_EQ(Read(file("outside")), "not the game's") << c.name;
    ASSERT_EQ(log_.size(), removed ? 1u : 0u) << c.name;
    if (removed) {
      EXPECT_NE(log_[0].text.find(Path("save.tmp")), std::string::npos) << log_[0].text;
    }
    fs::remove_all(file("save.tmp"));
  }
}

}  // namespace
