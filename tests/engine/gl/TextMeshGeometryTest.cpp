/*
 * Checks the mesh that BuildTextMeshGeometry makes from a TextMesh label and a Font: where the
 * anchor puts it, how its lines align, how sizes scale it, and its colours, UVs, normals and
 * winding. The fixture makes one 20-point label per test; a test sets properties on it, calls
 * Build for a new mesh and measures ranges of vertices with BoxOf. Those ranges rely on four
 * vertices per inked glyph, in text order, so counts are asserted before fixed indices are used.
 * Most sizes are compared with a tolerance, because glyph shapes depend on the installed font.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/gl/TextMeshGeometry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Font.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

struct Box {
  // Starts inside out, so the first vertex sets all four sides; an empty range leaves it that way,
  // with a negative width.
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  float cx() const { return (minX + maxX) * 0.5f; }
  float width() const { return maxX - minX; }
};

// Box of vertices [begin, end).
Box BoxOf(const Mesh& m, size_t begin = 0, size_t end = ~size_t{0}) {
  Box b;
  const auto& v = m.vertices();
  // The default end is the largest size_t, which min cuts down to the vertex count.
  for (size_t i = begin; i < std::min(end, v.size()); ++i) {
    b.minX = std::min(b.minX, v[i].x), b.maxX = std::max(b.maxX, v[i].x);
    b.minY = std::min(b.minY, v[i].y), b.maxY = std::max(b.maxY, v[i].y);
  }
  return b;
}

class TextMeshGeometryTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    font = Font::Default();
    // A fatal failure in SetUp keeps the test body from running, so no test meets a label that is
    // still null.
    ASSERT_TRUE(font->hasFace()) << "the game's font (or DejaVu Sans) must be installed: scripts/deps";
    label = GameObject::Create("Label")->AddComponent<TextMesh>();
    label->SetFontSize(20);
  }
  Mesh Build() {
    Mesh m;
    gl::BuildTextMeshGeometry(*label, *font, m);
    return m;
  }
  std::shared_ptr<Font> font;
  TextMesh* label = nullptr;
};

// "HH" has no descender and its ink sits inside the advance box, so the anchor's point bounds it.
TEST_F(TextMeshGeometryTest, AnchorPutsThatPointOfTheBlockAtTheOrigin) {
  struct Case {
    TextAnchor anchor;
    int x;  // -1: ink right of the origin, 0: centred on it, 1: left of it
    int y;  // -1: ink below the origin, 0: across it, 1: above it
  } cases[] = {
      {TextAnchor::UpperLeft, -1, -1}, {TextAnchor::UpperCenter, 0, -1}, {TextAnchor::UpperRight, 1, -1},
      {TextAnchor::MiddleLeft, -1, 0}, {TextAnchor::MiddleCenter, 0, 0}, {TextAnchor::MiddleRight, 1, 0},
      {TextAnchor::LowerLeft, -1, 1},  {TextAnchor::LowerCenter, 0, 1},  {TextAnchor::LowerRight, 1, 1},
  };
  label->SetText("HH");
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    label->SetAnchor(c.anchor);
    Mesh m = Build();
    ASSERT_EQ(m.vertexCount(), 8) << "two glyph quads";
    Box b = BoxOf(m);
    // With ink 10 wide, a left anchor must leave minX in [0, 2).
    const float eps = b.width() * 0.2f;  // side bearings
    if (c.x < 0) {
      EXPECT_GE(b.minX, 0.0f);
      EXPECT_LT(b.minX, eps);
    } else if (c.x > 0) {
      EXPECT_LE(b.maxX, 0.0f);
      EXPECT_GT(b.maxX, -eps);
    } else {
      // Looser than exact because the bearings left and right of the ink may differ.
      EXPECT_NEAR(b.cx(), 0.0f, b.width() * 0.05f);
    }
    if (c.y < 0) {
      EXPECT_LT(b.maxY, 0.0f);
    } else if (c.y > 0) {
      EXPECT_GT(b.minY, 0.0f);
    } else {
      EXPECT_LT(b.minY, 0.0f);
      EXPECT_GT(b.maxY, 0.0f);
    }
    for (const Vector3& v : m.vertices()) EXPECT_EQ(v.z, 0.0f);
  }
}

TEST_F(TextMeshGeometryTest, AlignmentLinesUpTheLinesAmongThemselves) {
  // The line break adds no quad: 1 + 3 glyphs make 16 vertices, 0 to 3 for the first line and 4 to
  // 15 for the second.
  label->SetText("H\nHHH");
  label->SetAnchor(TextAnchor::UpperLeft);
  struct Case {
    TextAlignment alignment;
    int side;  // -1 left edges agree, 0 centres, 1 right edges
  } cases[] = {{TextAlignment::Left, -1}, {TextAlignment::Center, 0}, {TextAlignment::Right, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    label->SetAlignment(c.alignment);
    Mesh m = Build();
    ASSERT_EQ(m.vertexCount(), 16);
    Box first = BoxOf(m, 0, 4), second = BoxOf(m, 4, 16);
    EXPECT_GT(first.minY, second.maxY) << "the first line is on top";
    float tol = second.width() * 0.03f;
    float a = c.side < 0 ? first.minX : c.side > 0 ? first.maxX : first.cx();
    float b = c.side < 0 ? second.minX : c.side > 0 ? second.maxX : second.cx();
    EXPECT_NEAR(a, b, tol);
    EXPECT_GE(BoxOf(m).minX, 0.0f) << "the block still starts at an upper-left anchor";
  }
}

TEST_F(TextMeshGeometryTest, CharacterSizeAndFontSizeScaleTheWholeLabel) {
  label->SetText("HH");
  label->SetAnchor(TextAnchor::LowerLeft);
  Box one = BoxOf(Build());
  label->SetCharacterSize(2.0f);
  Box two = BoxOf(Build());
  // The lower-left anchor pins the block's corner to the origin, so distances from the origin must
  // double as well as the ink's own size.
  EXPECT_NEAR(two.maxX, one.maxX * 2.0f, 1e-4f);
  EXPECT_NEAR(two.maxY, one.maxY * 2.0f, 1e-4f);
  // One point of font size is a tenth of a local unit at characterSize 1.
  label->SetCharacterSize(1.0f);
  // At a tenth of a unit per point the 20-point size is 2 units, so the H must be 1.5 high, give
  // or take 0.2.
  EXPECT_NEAR(one.maxY - one.minY, 20 * gl::kTextMeshUnitsPerPoint * 0.75f, 20 * gl::kTextMeshUnitsPerPoint * 0.1f)
      << "cap height of a 20-point H";
  // Size 0 falls back to the default size; characterSize is 1 again, so the height ratio comes
  // from the font size alone.
  label->SetFontSize(0);
  Box fallback = BoxOf(Build());
  EXPECT_NEAR((fallback.maxY - fallback.minY) / (one.maxY - one.minY),
              static_cast<float>(gl::kTextMeshDefaultFontSize) / 20.0f, 0.08f);
}

TEST_F(TextMeshGeometryTest, ColoursUvsAndFacing) {
  label->SetText("H<color=#00FF00>H</color>");
  label->SetColor(Color(1, 0, 0, 0.5f));
  Mesh m = Build();
  ASSERT_EQ(m.vertexCount(), 8);
  EXPECT_EQ(m.colors()[0], Color(1, 0, 0, 0.5f));
  // Vertex 4 is the first of the second glyph, the one inside the tag.
  EXPECT_EQ(m.colors()[4].g, 1.0f) << "rich-text colour";
  for (const Vector2& uv : m.uv()) EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1);
  EXPECT_GT(m.uv()[1].y, m.uv()[0].y) << "the glyph's top samples the bitmap's top";
  for (const Vector3& n : m.normals()) EXPECT_EQ(n, Vector3(0, 0, -1));
  // Clockwise seen from -z, the side the label is read from.
  const auto& v = m.vertices();
  const auto& t = m.triangles();
  ASSERT_EQ(t.size(), 12u);
  // Twice the signed area of the first triangle, negative when clockwise with y up: (0,0), (0,1),
  // (1,1) gives 0 * 1 - 1 * 1 = -1.
  float area = (v[t[1]].x - v[t[0]].x) * (v[t[2]].y - v[t[0]].y) - (v[t[2]].x - v[t[0]].x) * (v[t[1]].y - v[t[0]].y);
  EXPECT_LT(area, 0.0f);

  label->SetRichText(false);
  EXPECT_GT(Build().vertexCount(), 8) << "tags are text without rich text";
  label->SetText("");
  EXPECT_EQ(Build().vertexCount(), 0);
  label->SetText("   ");
  EXPECT_EQ(Build().vertexCount(), 0) << "spaces have no ink";
}

}  // namespace
