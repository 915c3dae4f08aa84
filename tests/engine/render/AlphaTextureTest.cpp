/*
 * Checks a coverage-only texture through the two views the tests use: the raw coverage, and
 * Color32 pixels that are white with coverage as alpha. Coverage written through SetCoverage shows
 * in later pixel reads, while a colour written with SetPixel turns the pixels into the picture and
 * leaves no single channel to hand out. Blocks that do not fit are dropped with one log line.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/AlphaTexture.h"

using namespace engine;

namespace {

using testsupport::LogCapture;

TEST(AlphaTextureTest, ReadsSeeWhiteWithTheCoverageAndFollowItsWrites) {
  AlphaTexture2D atlas(4, 2);
  EXPECT_EQ(atlas.GetPixels32()[5], Color32(255, 255, 255, 0)) << "starts transparent";

  // The block covers columns 1 and 2 of both rows, so with four pixels a row 20 lands at index 2
  // and 30 at index 4 + 1 = 5.
  atlas.SetCoverage(1, 0, 2, 2, {10, 20, 30, 40});
  EXPECT_EQ(atlas.GetPixels32()[2], Color32(255, 255, 255, 20)) << "rows from the bottom";
  EXPECT_EQ(atlas.GetPixels32()[5], Color32(255, 255, 255, 30));
  ASSERT_NE(atlas.SingleChannel(), nullptr);
  EXPECT_FALSE(atlas.hasPixels()) << "asking for the channel drops the copy painted for the read";

  // This read comes before the write so that a stale painted copy would show up in the next check.
  atlas.GetPixel(0, 0);
  atlas.SetCoverage(1, 1, 1, 1, {99});
  EXPECT_EQ(atlas.GetPixels32()[5], Color32(255, 255, 255, 99)) << "a read after a write sees the write";
  atlas.ClearCoverage();
  EXPECT_EQ(atlas.GetPixels32()[5], Color32(255, 255, 255, 0));
}

TEST(AlphaTextureTest, ColoursWrittenByTheGameStayThePictureAndTakeLaterCoverage) {
  AlphaTexture2D atlas(2, 1);
  atlas.SetPixel(0, 0, Color(1, 0, 0, 1));
  EXPECT_EQ(atlas.SingleChannel(), nullptr) << "the colours are the picture now";
  atlas.SetCoverage(1, 0, 1, 1, {77});
  EXPECT_EQ(atlas.GetPixels32()[0], Color32(255, 0, 0, 255));
  EXPECT_EQ(atlas.GetPixels32()[1], Color32(255, 255, 255, 77));
  atlas.ClearCoverage();
  EXPECT_EQ(atlas.GetPixels32()[0], Color32(255, 255, 255, 0));
}

TEST(AlphaTextureTest, ABlockOutsideOrOfTheWrongCountIsRefused) {
  AlphaTexture2D atlas(2, 2);
  struct Case {
    int x, y, w, h;
    std::vector<uint8_t> values;
  } cases[] = {{1, 1, 2, 1, {1, 2}}, {-1, 0, 1, 1, {1}}, {0, 0, 2, 1, {1}}};
  for (const Case& c : cases) {
    // A fresh capture for each case keeps the count to that case's own line.
    LogCapture log;
    atlas.SetCoverage(c.x, c.y, c.w, c.h, c.values);
    EXPECT_EQ(log.lines.size(), 1u) << c.x << "," << c.y << " " << c.w << "x" << c.h;
  }
  EXPECT_EQ(atlas.coverage(), std::vector<uint8_t>(4, 0));
}

}  // namespace
