/*
 * Tests the CPU side of textures, cubemaps and sprites: pixel layout, addressing outside the
 * edges, filtering, version changes, refused input and live counting. Pixels are stored row by row
 * from the bottom, so texel (x, y) sits at index y × width + x, and many expectations index the
 * raw data that way. Painted textures get a callback that fills their pixels on the first read;
 * their tests count the calls to show when painting happens and when pixels may be dropped.
 * LogCapture counts the lines that bad input produces.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

using testsupport::LogCapture;

Color32 C(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) { return Color32(r, g, b, a); }

TEST(TextureTest, NewTextureHasDefaultsAndWhitePixels) {
  Texture2D t(256, 1, TextureFormat::RGBA32, false);
  EXPECT_EQ(t.width(), 256);
  EXPECT_EQ(t.height(), 1);
  EXPECT_EQ(t.mipmapCount(), 1);
  EXPECT_EQ(t.filterMode(), FilterMode::Bilinear);
  EXPECT_EQ(t.wrapMode(), TextureWrapMode::Repeat);
  EXPECT_EQ(t.GetPixel(17, 0), Color::white);
  // 256 is 2 to the power 8, so eight halvings plus the base level make nine.
  EXPECT_EQ(Texture2D(256, 256).mipmapCount(), 9) << "full chain down to 1 x 1";
}

TEST(TextureTest, PixelsStoreEightBitChannelsRowByRowFromTheBottom) {
  Texture2D map(1, 10, TextureFormat::RGBA32, false);
  map.SetWrapMode(TextureWrapMode::Clamp);
  map.SetFilterMode(FilterMode::Point);
  // Row 2 gets red 2 / 4 = 0.5, and 0.5 × 255 = 127.5 rounds up to 128.
  for (int k = 0; k < 3; ++k) map.SetPixel(0, k, Color(k / 4.0f, 0.5f, 1.0f, 1.0f));
  map.Apply();

  EXPECT_EQ(map.filterMode(), FilterMode::Point);
  EXPECT_EQ(map.wrapMode(), TextureWrapMode::Clamp);
  EXPECT_EQ(map.pixelData()[2], C(128, 128, 255)) << "row 2, rounded to 8 bits";
  std::vector<Color> row = map.GetPixels(0, 1, 1, 1);
  ASSERT_EQ(row.size(), 1u);
  // 0.25 is stored as 64, which reads back as about 0.251, so the tolerance is one 8-bit step.
  EXPECT_NEAR(row[0].r, 0.25f, 1.0f / 255.0f);
  EXPECT_EQ(map.GetPixel(0, 9), Color::white) << "untouched rows stay white";

  // Out-of-range channels are clamped on the way in.
  map.SetPixel(0, 5, Color(2.0f, -1.0f, 0.5f, 1.0f));
  EXPECT_EQ(map.GetPixels32()[5], C(255, 0, 128));
}

// A coordinate that may lie outside the texture, and the texel inside it that reads and writes
// must reach.
struct WrapCase {
  TextureWrapMode mode;
  int x, y;
  int expectX, expectY;
};

class TextureWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextureWrapTest, CoordinatesOutsideFollowTheWrapMode) {
  const WrapCase& c = GetParam();
  Texture2D t(4, 2);
  // Red is x × 10 + y, so each texel has its own value and a wrong axis or index shows up: (3, 1)
  // holds 31.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) t.SetPixel(x, y, Color32(static_cast<uint8_t>(x * 10 + y), 0, 0, 255));
  t.SetWrapMode(c.mode);
  EXPECT_EQ(Color32(t.GetPixel(c.x, c.y)), Color32(static_cast<uint8_t>(c.expectX * 10 + c.expectY), 0, 0, 255));

  // Writes wrap the same way.
  t.SetPixel(c.x, c.y, Color::green);
  EXPECT_EQ(t.GetPixel(c.expectX, c.expectY), Color::green);
}

// On the 4 × 2 texture Repeat takes 5 to 1, -1 to 3 and row 3 to row 1, so negative coordinates
// need a modulo that is not negative. Clamp takes the same inputs to 3, 0 and 1.
INSTANTIATE_TEST_SUITE_P(Modes, TextureWrapTest,
                         ::testing::Values(WrapCase{TextureWrapMode::Repeat, 5, 0, 1, 0},
                                           WrapCase{TextureWrapMode::Repeat, -1, 3, 3, 1},
                                           WrapCase{TextureWrapMode::Clamp, 5, 0, 3, 0},
                                           WrapCase{TextureWrapMode::Clamp, -1, 3, 0, 1}));

TEST(TextureTest, BilinearReadBlendsNeighboursAndWrapsAtTheEdge) {
  Texture2D t(2, 1);
  t.SetPixel(0, 0, Color::black);
  t.SetPixel(1, 0, Color::white);
  t.SetWrapMode(TextureWrapMode::Clamp);
  // Texel centres lie at half steps: u = 0.5 on a width of 2 gives 0.5 × 2 - 0.5 = 0.5, an equal
  // mix of texels 0 and 1.
  EXPECT_NEAR(t.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-5f) << "half way between the two texel centres";
  // u = 0 gives -0.5, half way between texels -1 and 0. Clamp reads both as black texel 0; under
  // Repeat below, texel -1 is the white one.
  EXPECT_NEAR(t.GetPixelBilinear(0.0f, 0.5f).r, 0.0f, 1e-5f) << "clamped edge holds the first texel";
  t.SetWrapMode(TextureWrapMode::Repeat);
  EXPECT_NEAR(t.GetPixelBilinear(0.0f, 0.5f).r, 0.5f, 1e-5f) << "the left edge blends with the right texel";
}

TEST(TextureTest, ApplyAndSamplerChangesRaiseTheVersionButPixelWritesDoNot) {
  Texture2D t(2, 2);
  uint64_t v = t.version();
  t.SetPixel(0, 0, Color::red);
  t.SetPixels(std::vector<Color>(4, Color::blue));
  // Pixel writes stay unannounced until Apply, while a sampler change raises the version by
  // itself.
  EXPECT_EQ(t.version(), v);
  t.Apply();
  EXPECT_GT(t.version(), v);
  v = t.version();
  t.SetWrapMode(TextureWrapMode::Clamp);
  EXPECT_GT(t.version(), v);
}

TEST(TextureTest, BadSizesAndCountsAreLoggedAndHarmless) {
  LogCapture log;
  // Both dimensions are bad but produce a single line, and each becomes 1.
  Texture2D t(0, -3);
  EXPECT_EQ(t.width(), 1);
  EXPECT_EQ(t.height(), 1);
  EXPECT_EQ(log.lines.size(), 1u);

  Texture2D u(2, 2);
  u.SetPixels(std::vector<Color>(3, Color::red));
  // The colour count is right for a 2 × 2 block, but starting at (1, 1) it runs off the texture.
  // The whole block is refused, not clipped, so even (1, 1) stays white.
  u.SetPixels(1, 1, 2, 2, std::vector<Color>(4, Color::red));
  u.SetPixels32(std::vector<Color32>(5));
  EXPECT_TRUE(u.GetPixels(1, 1, 2, 1).empty());
  // One line from the bad size plus one for each of the four refused calls.
  EXPECT_EQ(log.lines.size(), 5u);
  for (const Color& c : u.GetPixels()) EXPECT_EQ(c, Color::white) << "refused writes leave the pixels";

  // A block is filled from its bottom row up, so red lands at y = 0 and green at y = 1.
  u.SetPixels(1, 0, 1, 2, {Color::red, Color::green});
  EXPECT_EQ(u.GetPixel(1, 0), Color::red);
  EXPECT_EQ(u.GetPixel(1, 1), Color::green);
  EXPECT_EQ(u.GetPixel(0, 1), Color::white);
}

TEST(TextureTest, ReinitializeResizesAndWhitens) {
  Texture2D t(2, 2);
  t.SetPixel(0, 0, Color::red);
  t.Reinitialize(3, 1);
  EXPECT_EQ(t.GetPixels32().size(), 3u);
  EXPECT_EQ(t.GetPixel(0, 0), Color::white);
}

TEST(TextureTest, CubemapFacesAreSeparate) {
  Cubemap cube(4);
  cube.SetPixel(CubemapFace::PositiveY, 1, 2, Color::red);
  EXPECT_EQ(cube.GetPixel(CubemapFace::PositiveY, 1, 2), Color::red);
  EXPECT_EQ(cube.GetPixel(CubemapFace::NegativeY, 1, 2), Color::white);
  EXPECT_EQ(cube.GetPixels(CubemapFace::PositiveY).size(), 16u);
}

// A painted texture counting its paintings: pixel (x, y) gets red x, green y.
struct PaintedTexture {
  // The painter captures this to count its calls, so the object must stay in place and outlive any
  // read that may still paint.
  int paintings = 0;
  std::shared_ptr<Texture2D> texture =
      std::make_shared<Texture2D>(4, 3, [this](std::vector<Color32>& px, int w, int h) {
        ++paintings;
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x)
            px[static_cast<size_t>(y * w + x)] = C(static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0);
      });
};

TEST(TextureTest, APaintedTextureIsPaintedWhenFirstReadAndAgainAfterRelease) {
  PaintedTexture p;
  Texture2D& t = *p.texture;
  EXPECT_EQ(t.width(), 4);
  EXPECT_EQ(t.height(), 3);
  EXPECT_EQ(t.mipmapCount(), 1);
  // Apply on a texture that has not been painted must not trigger the painting.
  t.Apply();
  EXPECT_EQ(Sprite::Create(p.texture, Rect(0, 0, 4, 3))->rect().width, 4.0f);
  EXPECT_EQ(p.paintings, 0) << "size, sampler state and sprites need no pixels";
  EXPECT_FALSE(t.hasPixels());

  // Index 6 is 1 × 4 + 2, so the texel is (2, 1).
  EXPECT_EQ(t.pixelData()[6], C(2, 1, 0));
  EXPECT_EQ(Color32(t.GetPixel(3, 2)), C(3, 2, 0));
  EXPECT_EQ(p.paintings, 1) << "painted once, then held";

  t.ReleasePixels();
  EXPECT_FALSE(t.hasPixels());
  EXPECT_EQ(t.GetPixels32()[11], C(3, 2, 0)) << "the same picture again";
  EXPECT_EQ(p.paintings, 2);
}

// The write is a plain function pointer, so the lambdas passed in must not capture anything.
struct WriteCase {
  const char* what;
  void (*write)(Texture2D&);
  Color32 at10;  // pixel (1, 0) afterwards
};

class PaintedTextureWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(PaintedTextureWriteTest, AWrittenTextureKeepsItsPixelsFromThenOn) {
  const WriteCase& c = GetParam();
  PaintedTexture p;
  c.write(*p.texture);
  EXPECT_EQ(p.texture->pixelData()[1], c.at10);
  p.texture->ReleasePixels();
  EXPECT_TRUE(p.texture->hasPixels()) << c.what << ": the game's own pixels cannot be repainted";
  EXPECT_EQ(p.texture->pixelData()[1], c.at10);
  // A partial write needs the picture beneath it and paints once; the bound also allows zero for a
  // write that replaces everything.
  EXPECT_LE(p.paintings, 1);
}

// The single-pixel case writes (0, 0) and still expects the painted red 1 at (1, 0), which proves
// the picture was there before the write. The new-size case passes the old 4 × 3 again, and that
// too must turn the pixels white.
INSTANTIATE_TEST_SUITE_P(
    Writes, PaintedTextureWriteTest,
    ::testing::Values(WriteCase{"one pixel", [](Texture2D& t) { t.SetPixel(0, 0, Color::blue); }, C(1, 0, 0)},
                      WriteCase{"a block", [](Texture2D& t) { t.SetPixels(1, 0, 1, 1, {Color::blue}); }, C(0, 0, 255)},
                      WriteCase{"every pixel",
                                [](Texture2D& t) { t.SetPixels32(std::vector<Color32>(12, C(9, 9, 9))); }, C(9, 9, 9)},
                      WriteCase{"a new size", [](Texture2D& t) { t.Reinitialize(4, 3); }, C(255, 255, 255)}));

TEST(TextureTest, AnUnpaintedTextureKeepsItsPixelsOnRelease) {
  Texture2D t(2, 1, TextureFormat::RGBA32, false);
  t.SetPixel(1, 0, Color::red);
  // There is no painter to bring the pixels back, so the release must leave them alone.
  t.ReleasePixels();
  EXPECT_TRUE(t.hasPixels());
  EXPECT_EQ(t.GetPixel(1, 0), Color::red);
}

TEST(TextureTest, LiveCountFollowsEveryKindAndCopyUntilFreed) {
  // Other textures may be alive in the process, so the counts are taken relative to this one.
  const int64_t before = Texture::LiveCount();
  {
    auto flat = std::make_shared<Texture2D>(2, 2);
    Cubemap cube(2);
    Texture2D copy = *flat;
    EXPECT_EQ(Texture::LiveCount(), before + 3);
    // The temporary is counted while it lives and gone by the end of the statement, so three
    // remain.
    copy = Texture2D(1, 1);
    EXPECT_EQ(Texture::LiveCount(), before + 3) << "assignment keeps the count";
    flat.reset();
    EXPECT_EQ(Texture::LiveCount(), before + 2);
  }
  EXPECT_EQ(Texture::LiveCount(), before);
}

TEST(SpriteTest, PivotIsInPixelsAndTheRectStaysOnTheTexture) {
  auto tex = std::make_shared<Texture2D>(64, 32);
  tex->SetName("coin");
  auto s = Sprite::Create(tex, Rect(0, 0, 32, 32), Vector2(0.5f, 0.25f), 32.0f);
  ASSERT_NE(s, nullptr);
  // The pivot is a fraction of the rect: 0.5 × 32 = 16 and 0.25 × 32 = 8. Size is pixels over
  // pixels per unit, 32 / 32 = 1.
  EXPECT_EQ(s->pivot(), Vector2(16.0f, 8.0f));
  EXPECT_EQ(s->size(), Vector2(1.0f, 1.0f));
  EXPECT_EQ(s->name(), "coin");

  LogCapture log;
  // The rect would reach x = 80 and y = 40 on a 64 × 32 texture, so it is cut to 16 × 32 and
  // logged once; the null texture below adds the second line.
  auto clipped = Sprite::Create(tex, Rect(48, 0, 32, 40));
  EXPECT_FLOAT_EQ(clipped->rect().width, 16.0f);
  EXPECT_FLOAT_EQ(clipped->rect().height, 32.0f);
  EXPECT_EQ(Sprite::Create(nullptr, Rect(0, 0, 1, 1)), nullptr);
  EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
