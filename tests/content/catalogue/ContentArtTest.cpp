/*
 * Holds the art made in code to exact pixels: each name in the two tables is asked of ContentArt,
 * and a digest of its pixels is compared with the pinned one. Art is painted when its pixels are
 * first read, so the tests check that it is unpainted before they take the digest. A last test
 * compares the icon table with the shapes and hand styles ContentArt lists, so new ones can't go
 * unpinned.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/content/catalogue/ContentArt.h"
#include "support/PixelDigest.h"

using namespace Main::CoreModule;

namespace {

// Pairs an art name with the digest its pixels must have. A digest only tells that something
// changed, not which pixel, so any deliberate change to the drawing needs a new value here.
struct Pinned {
  const char* name;
  uint64_t digest;
};

// The bytes the icons and patterns had when they were drawn pixel by pixel through std::hypot and
// lroundf; faster drawing must keep every one.
const std::vector<Pinned> kSprites{
    {"glacette-bar-icon", 0xbc911d43747739bdull},     {"glacette-bar-outline", 0xf84bee45bf175905ull},
    {"glacette-block-icon", 0xf4adf1b662f69a05ull},   {"glacette-block-outline", 0x1adb1615559f95cdull},
    {"glacette-chunky-icon", 0x67ba420254b0918dull},  {"glacette-chunky-outline", 0xe2b2739134909b3dull},
    {"glacette-classic-icon", 0x31248fd2bc9a2a0dull}, {"glacette-classic-outline", 0x8609c45518e06cedull},
    {"glacette-drop-icon", 0xa505a8292d87b75dull},    {"glacette-drop-outline", 0xd61399f92f616f45ull},
    {"glacette-paddle-icon", 0x4de6f19c04789425ull},  {"glacette-paddle-outline", 0x57df02a631ffe3e5ull},
    {"glacette-pillow-icon", 0xef1f410af5100eedull},  {"glacette-pillow-outline", 0x063a7f3f45ca38d5ull},
    {"glacette-puck-icon", 0xcaf212274610b5fdull},    {"glacette-puck-outline", 0x93f57c74ba37c3a5ull},
    {"glacette-rocket-icon", 0xa407c6a562557cedull},  {"glacette-rocket-outline", 0xc365f137e70c803dull},
    {"glacette-slim-icon", 0x3960cd1b8d115725ull},    {"glacette-slim-outline", 0x642cba1312e7b8f5ull},
    {"glacette-spire-icon", 0x6504fed8189f94fdull},   {"glacette-spire-outline", 0xee29861817d2bcbdull},
    {"glacette-tall-icon", 0x4de8e22798786b15ull},    {"glacette-tall-outline", 0x348a5c6e1df3e53dull},
    {"glacette-tower-icon", 0xd9d1cb9b0b8f90f5ull},   {"glacette-tower-outline", 0x44d2a5005aeb59fdull},
    {"hand-alien-icon", 0xe4e80774c8c5cc88ull},       {"hand-alien-outline", 0xc5a6973a3a049d7cull},
    {"hand-candy-icon", 0x42379d04a8c605d0ull},       {"hand-candy-outline", 0xc5a6973a3a049d7cull},
    {"hand-classic-icon", 0x2b44cfba62cac214ull},     {"hand-classic-outline", 0xc5a6973a3a049d7cull},
    {"hand-dark-icon", 0xd3b60d05f8894c04ull},        {"hand-dark-outline", 0xc5a6973a3a049d7cull},
    {"hand-glove-icon", 0x5eac1778583f0d48ull},       {"hand-glove-outline", 0xc5a6973a3a049d7cull},
    {"hand-gold-icon", 0xcc07e9f5db1c95fcull},        {"hand-gold-outline", 0xc5a6973a3a049d7cull},
    {"hand-robot-icon", 0x9f94dad5f9e9d19cull},       {"hand-robot-outline", 0xc5a6973a3a049d7cull},
    {"hand-tan-icon", 0xd27e8168cddaa7a8ull},         {"hand-tan-outline", 0xc5a6973a3a049d7cull},
    {"hand-zombie-icon", 0x90c2c9f117c40624ull},      {"hand-zombie-outline", 0xc5a6973a3a049d7cull},
};

// No test here compares this list with the patterns ContentArt can make, as is done for the icons,
// so a new pattern is checked only once it has a row of its own.
const std::vector<Pinned> kTextures{
    {"fruit-strawberry", 0xbd89b42a73a2a5c5ull},
    {"fruit-berries-mix", 0x67661b30c1dc44c5ull},
    {"fruit-pineapple", 0x4118fbfada5ad5d5ull},
    {"fruit-kiwi", 0x3d59a8019f8f792dull},
    {"stamp-smiley", 0x5d390f6c9a194139ull},
    {"stamp-heart", 0x7c08311a15e57df5ull},
    {"stamp-watermelon-seeds", 0x04105c964900c04dull},
    {"stamp-dollar", 0x96cf216d86f3c365ull},
    {"stamp-horizontal-lines", 0xcfef5fd0bb1a0645ull},
    {"stamp-rainbow", 0x3bd85adb1f82e5a5ull},
    {"stamp-pumpkin", 0x33c1a180c78cd125ull},
    {"stamp-ghost", 0x756f125d474c4f1dull},
    {"stamp-spiral-chocolate", 0x3b966010d1f88765ull},
    {"stamp-horizontal-lines-chocolate", 0xa3323d55f6aaa645ull},
    {"stamp-lime", 0xa8f7ce75d9e68205ull},
    {"stamp-orange", 0x5b2107c733f027c5ull},
    {"stamp-lips", 0xc45e9d7860378ffdull},
};

TEST(ContentArtTest, SpritesAreMadeByNameButPaintedOnlyWhenRead) {
  // Keeps each sprite in table order, so that made[i] belongs to kSprites[i] in the second loop.
  std::vector<std::shared_ptr<engine::Sprite>> made;
  // Making and painting are split into two loops, so that all the sprites are seen unpainted
  // before the first digest is taken.
  for (const Pinned& p : kSprites) {
    made.push_back(ContentArt::Sprite(p.name));
    ASSERT_NE(made.back(), nullptr) << p.name;
    EXPECT_EQ(made.back()->rect().width, 128.0f) << p.name << ": size is known before painting";
    // A sprite is made once per process, so this also relies on nothing earlier in the same test
    // program having read its pixels.
    EXPECT_FALSE(made.back()->texture()->hasPixels()) << p.name << ": painted before anything read it";
  }
  for (size_t i = 0; i < kSprites.size(); ++i) {
    // Taking the digest reads the pixels, and that is what makes the sprite paint itself.
    EXPECT_EQ(testsupport::PixelDigest(*made[i]->texture()), kSprites[i].digest) << kSprites[i].name;
    // Asking again by name, now that the sprite is painted, must give the same object and not a
    // fresh one.
    EXPECT_EQ(ContentArt::Sprite(kSprites[i].name), made[i]) << "made once per process";
  }
}

TEST(ContentArtTest, PatternTexturesKeepTheirBytes) {
  for (const Pinned& p : kTextures) {
    auto texture = ContentArt::Texture(p.name);
    ASSERT_NE(texture, nullptr) << p.name;
    // This must stay ahead of the digest, which paints the texture.
    EXPECT_FALSE(texture->hasPixels()) << p.name;
    EXPECT_EQ(testsupport::PixelDigest(*texture), p.digest) << p.name;
  }
}

// Builds the names the table must contain: the shape classic becomes glacette-classic, then
// glacette-classic-icon and glacette-classic-outline. The check runs one way only; a row whose art
// no longer exists is caught by the null check in the sprite test instead.
TEST(ContentArtTest, EveryShapeAndHandHasPinnedIcons) {
  std::vector<std::string> names;
  for (const std::string& shape : ContentArt::GlacetteShapes()) names.push_back("glacette-" + shape);
  for (const auto& style : ContentArt::HandStyles()) names.push_back("hand-" + std::string(style.name));
  for (const std::string& stem : names)
    for (const char* kind : {"-icon", "-outline"}) {
      std::string name = stem + kind;
      // Comparing a std::string with the row's C string goes by content, not by pointer.
      EXPECT_TRUE(std::any_of(kSprites.begin(), kSprites.end(), [&](const Pinned& p) { return name == p.name; }))
          << name;
    }
}

}  // namespace
