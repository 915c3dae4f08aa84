/*
 * Guards the drawn pixels of named and sized sprites by comparing digests of their textures, so a
 * change to the drawing code that alters the bytes shows up. The last test covers sharing instead:
 * equal sizes and radii return one sprite, and its pixels are painted on first read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/ui/SpriteRegistry.h"
#include "support/PixelDigest.h"

using namespace engine;

namespace {

// The bytes each shape had when it was drawn pixel by pixel through std::hypot and lround.
struct NamedCase {
  const char* name;
  uint64_t digest;
};
struct RectCase {
  int width, height;
  float radius;
  uint64_t digest;
};
struct CircleCase {
  int diameter;
  // At diameter 128 a ring of 0 must give the bytes of the named circle, and 12 those of the named
  // ring.
  float ring;
  uint64_t digest;
};

TEST(SpriteRegistryTest, BuiltInShapesKeepTheirBytes) {
  for (const NamedCase& c : std::vector<NamedCase>{
           {"white", 0xd48155ae42976845ull},
           {"rounded-rect", 0x966c9443efa2e365ull},
           {"circle", 0x7b6238e57a4e2c25ull},
           {"ring", 0xbca0efbdf6c07745ull},
           {"check", 0xa73e391ab5ac9708ull},
           {"cross", 0x6f9cfdb55deced85ull},
           {"plus", 0x78143ac9ce3ed5f5ull},
           {"arrow-right", 0x0f6fd13c8bd375a5ull},
       }) {
    auto sprite = SpriteRegistry::Get(c.name);
    // Has to stop the test on null, because the next line dereferences the sprite.
    ASSERT_NE(sprite, nullptr) << c.name;
    EXPECT_EQ(testsupport::PixelDigest(*sprite->texture()), c.digest) << c.name;
  }
}

// The 64 by 64 row with radius 16 carries the digest of rounded-rect, so both routes must paint
// alike. The 10 by 7 and 1 by 1 rows ask for a radius larger than half the side.
TEST(SpriteRegistryTest, RoundedRectanglesAndCirclesKeepTheirBytes) {
  for (const RectCase& c : std::vector<RectCase>{
           {900, 900, 48.0f, 0x8c9529bd7c378d95ull},
           {520, 140, 42.0f, 0x869cfcf458de487bull},
           {300, 120, 36.0f, 0xbe5f6f332a1c6286ull},
           {64, 64, 16.0f, 0x966c9443efa2e365ull},
           {10, 7, 9.0f, 0x26c3c445a4a46f70ull},
           {33, 17, 0.0f, 0x9534f7ddbd99bd91ull},
           {1, 1, 3.0f, 0x06ae331f7a94eb61ull},
           {940, 1000, 48.0f, 0xbf54e54585592cb1ull},
           {760, 130, 39.0f, 0x59ee97a87d02ba25ull},
           {260, 110, 33.0f, 0x46ff62eb83e2bcd8ull},
           {65, 31, 10.5f, 0x58690fe30d4a28ffull},
       })
    EXPECT_EQ(testsupport::PixelDigest(*SpriteRegistry::RoundedRect(c.width, c.height, c.radius)->texture()), c.digest)
        << c.width << " x " << c.height << " r " << c.radius;
  for (const CircleCase& c : std::vector<CircleCase>{
           {128, 0.0f, 0x7b6238e57a4e2c25ull},
           {128, 12.0f, 0xbca0efbdf6c07745ull},
           {37, 5.5f, 0x73d30817c1b2dbacull},
           {8, 0.0f, 0xfb421e1e814e3105ull},
       })
    EXPECT_EQ(testsupport::PixelDigest(*SpriteRegistry::Circle(c.diameter, c.ring)->texture()), c.digest)
        << c.diameter << " ring " << c.ring;
}

TEST(SpriteRegistryTest, APanelSpriteIsSharedBySizeAndPaintedWhenFirstRead) {
  // No other case here uses this size, so nothing in these tests has painted it yet. The hasPixels
  // check must stay ahead of the first GetPixel.
  auto panel = SpriteRegistry::RoundedRect(412, 96, 20.0f);
  EXPECT_FALSE(panel->texture()->hasPixels()) << "a prompt that never shows draws nothing";
  EXPECT_EQ(panel->rect().width, 412.0f);
  EXPECT_EQ(panel->border(), Vector4(20.0f, 20.0f, 20.0f, 20.0f));
  EXPECT_EQ(SpriteRegistry::RoundedRect(412, 96, 20.0f), panel);
  EXPECT_NE(SpriteRegistry::RoundedRect(412, 96, 21.0f), panel);
  // NaN is unequal even to itself, so a lookup that compares radii can't find an earlier entry.
  EXPECT_NE(SpriteRegistry::RoundedRect(412, 96, std::nanf("")), panel) << "NaN matches no radius";
  EXPECT_EQ(panel->texture()->GetPixel(200, 48).a, 1.0f);
  // This pixel is about 28 away from the corner arc's centre at 20, 20, beyond the radius of 20.
  EXPECT_EQ(panel->texture()->GetPixel(0, 0).a, 0.0f) << "outside the rounded corner";
}

}  // namespace
