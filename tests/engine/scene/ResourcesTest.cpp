/*
 * Puts broken files in place of two kinds of asset, a JSON one parsed into a struct and a plain
 * text one, and checks that loading them reports the path and the reason, in the returned error
 * and in the log. The fixture points the asset root at the test directory. The test body walks a
 * table that pairs a file name with its valid text, its hostile variants and a loader.
 */
#include "engine/scene/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/ServicesFixture.h"
#include "support/HostileFiles.h"

namespace {

namespace fs = std::filesystem;
using engine::Resources;

struct Probe {
  int value = 0;
};
void from_json(const nlohmann::json& json, Probe& probe) { probe.value = json.at("value").get<int>(); }

class ResourcesTest : public servicestest::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    // Read before the root is replaced, so that TearDown can put it back for later tests.
    shippedRoot_ = Resources::assetRoot();
    Resources::SetAssetRoot(dir().string());
  }
  void TearDown() override {
    Resources::SetAssetRoot(shippedRoot_);
    DataDirTest::TearDown();
  }

 private:
  std::string shippedRoot_;
};

// A level maker's asset folder may hold anything under an asset's name: each hostile file is an
// error naming the file and the reason, never a hang, an exhausted memory or an overflowed stack.
TEST_F(ResourcesTest, HostileAssetFilesAreRefusedWithTheFileAndTheReason) {
  struct Reader {
    const char* name;
    std::string valid;
    std::vector<testsupport::HostileFile> hostiles;
    /// The asset's error, empty when it loaded as written.
    std::function<std::string()> load;
  };
  const std::string valid = R"({"value": 7})";
  const Reader readers[] = {
      {"Probe.json", valid, testsupport::HostileJsonFiles(valid, Resources::MaxAssetBytes),
       [] {
         // The cache is emptied first so that the load reads the file now on disk, not a Probe
         // kept from an earlier round.
         Resources::ClearCache();
         const auto probe = Resources::Load<Probe>("Probe");
         return probe && probe->value == 7 ? "" : probe.error;
       }},
      {"Names.txt", "Alba\nBruna\n", testsupport::HostileFiles("Alba\nBruna\n", Resources::MaxAssetBytes),
       [] {
         const auto names = Resources::LoadText("Names");
         return names && names->text == "Alba\nBruna\n" ? "" : names.error;
       }},
  };
  for (const Reader& reader : readers) {
    const fs::path path = file(reader.name);
    Write(path, reader.valid);
    // The valid text has to load first, which shows that later refusals come from the planted file
    // and not from the reader.
    EXPECT_EQ(reader.load(), "") << reader.name << " as shipped";
    for (const auto& hostile : reader.hostiles) {
      // remove_all also clears a directory, should the last round have left one at this path.
      fs::remove_all(path);
      // Old lines are dropped so that the log check below can match only this round's error.
      log_.clear();
      hostile.plant(path);
      const std::string error = reader.load();
      EXPECT_NE(error.find(path.string()), std::string::npos) << reader.name << ": " << hostile.name << ": " << error;
      EXPECT_NE(error.find(hostile.reason), std::string::npos) << reader.name << ": " << hostile.name << ": " << error;
      EXPECT_TRUE(Logged(engine::Log::Level::Error, {error})) << reader.name << ": " << hostile.name;
    }
  }
}

}  // namespace
