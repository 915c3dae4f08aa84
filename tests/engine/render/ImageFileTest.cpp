/*
 * Writes pictures as PNG files and reads them back with stb_image, so the encoder is checked by a
 * decoder that shares none of its code. Small generated pictures go first through WritePng one at
 * a time, then through PngSeries, which takes queued writes and reports its first failure after
 * Finish. Each test works in a temporary folder that is removed with everything in it. Failures
 * are provoked by bad pixel counts or by a folder standing where the file should go.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/render/backend/ImageFile.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// A folder of its own for the files a test writes.
class ImageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "glacette-png-XXXXXX").string();
    // mkdtemp replaces the trailing X characters in place and creates the folder, so the pattern
    // has to be a writable string and dir_ can only be set after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

// Fills the picture row by row from y = 0, with four bytes a pixel. The lowest byte of the packed
// value comes first, so 0x80FF4020 is stored as 20 40 FF 80: red 0x20, green 0x40, blue 0xFF,
// alpha 0x80.
FrameImage Picture(int width, int height, uint32_t (*pixel)(int x, int y)) {
  FrameImage image{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t p = pixel(x, y);
      for (int c = 0; c < 4; ++c) image.pixels.push_back(static_cast<uint8_t>(p >> (8 * c)));
    }
  }
  return image;
}

// The RGBA pixels of the PNG file at path, as another decoder reads them.
std::vector<uint8_t> Decoded(const std::string& path, int* width, int* height) {
  int channels = 0;
  // Asking for 4 channels makes stb_image expand whatever the file holds to RGBA, so the size
  // worked out below fits for any PNG colour type.
  uint8_t* data = stbi_load(path.c_str(), width, height, &channels, 4);
  if (!data) return {};
  std::vector<uint8_t> pixels(data, data + static_cast<std::size_t>(*width) * *height * 4);
  stbi_image_free(data);
  return pixels;
}

void ExpectDecodesTo(const std::string& path, const FrameImage& image) {
  int width = 0, height = 0;
  const std::vector<uint8_t> pixels = Decoded(path, &width, &height);
  EXPECT_EQ(width, image.width) << path;
  EXPECT_EQ(height, image.height) << path;
  // Compared with == inside EXPECT_TRUE so that a mismatch names the file and does not print the
  // pixel bytes.
  EXPECT_TRUE(pixels == image.pixels) << path << " does not decode to the pixels written";
}

TEST_F(ImageFileTest, APictureDecodesToThePixelsWritten) {
  struct Case {
    const char* name;
    int width, height;
    uint32_t (*pixel)(int x, int y);
  };
  // The formulas keep each channel within its byte: 6 * 37 = 222 in the odd-width rows, and 63 * 4
  // = 252 in the ramps. The noise seeds its generator from the pixel's position, which makes it
  // repeatable, and the + 1 keeps the first seed from being zero.
  const Case cases[] = {
      {"one pixel", 1, 1, [](int, int) -> uint32_t { return 0x80FF4020; }},
      {"every row alike, odd width", 7, 5, [](int x, int) -> uint32_t { return 0xFF000000u | (x * 37u); }},
      {"ramps in every channel", 64, 64,
       [](int x, int y) -> uint32_t { return (x * 4u) | (y * 4u) << 8 | ((x + y) * 2u) << 16 | (255u - x) << 24; }},
      {"noise, deflated over several chunks", 400, 300,
       [](int x, int y) -> uint32_t { return static_cast<uint32_t>(std::minstd_rand(y * 400 + x + 1)()); }},
  };
  for (const Case& c : cases) {
    const FrameImage image = Picture(c.width, c.height, c.pixel);
    const std::string path = Path(std::string(c.name) + ".png");
    std::string error;
    ASSERT_TRUE(WritePng(image, path, &error)) << c.name << ": " << error;
    ExpectDecodesTo(path, image);
  }
}

TEST_F(ImageFileTest, NoPictureOrNoFileIsRefusedWithItsReason) {
  std::string error;
  EXPECT_FALSE(WritePng(FrameImage{}, Path("empty.png"), &error));
  EXPECT_EQ(error, "no picture to write");
  // Two by two pixels need 16 bytes and only 12 are given, so the size and the data disagree.
  FrameImage truncated{2, 2, std::vector<uint8_t>(12)};
  EXPECT_FALSE(WritePng(truncated, Path("truncated.png"), &error));
  EXPECT_EQ(error, "no picture to write");

  // A folder already holding the target name makes opening the file fail without relying on
  // permissions, which would not stop a test run as root.
  const std::string folder = Path("taken.png");
  fs::create_directory(folder);
  EXPECT_FALSE(WritePng(Picture(2, 2, [](int, int) -> uint32_t { return 0; }), folder, &error));
  EXPECT_EQ(error, "cannot write " + folder);
}

// Opaque, with a value that changes along both axes, so shifted or swapped rows would show.
uint32_t FrameColour(int x, int y) { return 0xFF000000u | static_cast<uint32_t>(x + y * 3); }

TEST_F(ImageFileTest, ASeriesWritesEveryPictureQueued) {
  std::vector<FrameImage> frames;
  {
    PngSeries series(2);
    for (int i = 0; i < 8; ++i) {
      // Every picture has its own width, 16 to 23, so one written under another's name fails the
      // size check.
      frames.push_back(Picture(16 + i, 9, FrameColour));
      ASSERT_TRUE(series.Write(frames.back(), Path("frame-" + std::to_string(i) + ".png")));
    }
    // Finish comes before Failure is read and before the files are opened, since queued pictures
    // may still be unwritten until then.
    series.Finish();
    EXPECT_EQ(series.Failure(), "");
  }
  for (int i = 0; i < 8; ++i) ExpectDecodesTo(Path("frame-" + std::to_string(i) + ".png"), frames[i]);
}

TEST_F(ImageFileTest, ASeriesStopsAtItsFirstFailedWrite) {
  const std::string blocked = Path("frame-3.png");
  fs::create_directory(blocked);
  PngSeries series(2);
  // How many writes are accepted before the failure is noticed depends on timing, so the loop may
  // break early or run to the end. The checks below hold either way: frames before the blocked one
  // are on disk, and later ones are not, even if they were queued.
  for (int i = 0; i < 12; ++i)
    if (!series.Write(Picture(32, 32, FrameColour), Path("frame-" + std::to_string(i) + ".png"))) break;
  series.Finish();
  EXPECT_EQ(series.Failure(), "cannot write " + blocked);
  EXPECT_FALSE(series.Write(Picture(1, 1, FrameColour), Path("late.png")));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(fs::is_regular_file(Path("frame-" + std::to_string(i) + ".png"))) << i;
  for (int i = 4; i < 12; ++i)
    EXPECT_FALSE(fs::exists(Path("frame-" + std::to_string(i) + ".png"))) << "frame " << i << " after the failure";
  EXPECT_FALSE(fs::exists(Path("late.png")));
}

}  // namespace
