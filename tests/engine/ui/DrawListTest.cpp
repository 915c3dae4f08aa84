/*
 * Builds small canvases and inspects the draw commands collected from them, with no rendering
 * involved. Each test sets up images, calls CollectDrawLists and then reads the result as one
 * entry per canvas with its batched commands. Geometry is judged by bounds and area rather than by
 * exact vertices, so the way a shape is cut into triangles may change freely. Most tests change
 * the scene and collect again into the same vector, which relies on each call replacing the old
 * contents.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UITestSupport.h"
#include "engine/render/Material.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/UIDrawList.h"

using namespace engine;

namespace {

class DrawListTest : public uitest::UITest {
 protected:
  // Adds half the absolute cross product of each triangle, so winding does not matter, while
  // overlapping triangles count twice and push the sum too high.
  static float Area(const UIDrawCommand& cmd) {
    float a = 0;
    for (size_t i = 0; i + 2 < cmd.indices.size(); i += 3) {
      Vector2 p = cmd.vertices[cmd.indices[i]].position, q = cmd.vertices[cmd.indices[i + 1]].position,
              r = cmd.vertices[cmd.indices[i + 2]].position;
      a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
  }
  static Rect Bounds(const UIDrawCommand& cmd) {
    // Needs at least one vertex, so callers first make sure that a command was emitted.
    Vector2 mn = cmd.vertices[0].position, mx = mn;
    for (const UIVertex& v : cmd.vertices)
      mn = glm::min(glm::vec2(mn), glm::vec2(v.position)), mx = glm::max(glm::vec2(mx), glm::vec2(v.position));
    return Rect(mn.x, mn.y, mx.x - mn.x, mx.y - mn.y);
  }
};

// Bounds alone would miss a hole or an overlap inside the outline, and area alone would miss a
// shape in the wrong place, so each case gives both.
struct FillCase {
  const char* name;
  Image::FillMethod method;
  int origin;
  float amount;
  Rect bounds;  // pixels; the image is 200 x 100 centred at (540, 960)
  float area;
};

TEST_F(DrawListTest, FillAmountsCutTheEmittedGeometry) {
  // The image covers x 440 to 640 and y 910 to 1010, with y growing upwards. A quarter from the
  // right is 200 * 0.25 = 50 wide and starts at 640 - 50 = 590; a tenth from the top is 10 high
  // and starts at 1000. Radial fills run clockwise, so a quarter from the top is the upper right
  // 100 x 50, and half from the bottom is the left side.
  const FillCase cases[] = {
      {"horizontal from left", Image::FillMethod::Horizontal, Image::Left, 0.25f, Rect(440, 910, 50, 100), 5000},
      {"horizontal from right", Image::FillMethod::Horizontal, Image::Right, 0.25f, Rect(590, 910, 50, 100), 5000},
      {"vertical from bottom", Image::FillMethod::Vertical, Image::Bottom, 0.5f, Rect(440, 910, 200, 50), 10000},
      {"vertical from top", Image::FillMethod::Vertical, Image::Top, 0.1f, Rect(440, 1000, 200, 10), 2000},
      {"radial quarter from top", Image::FillMethod::Radial360, Image::Origin360Top, 0.25f, Rect(540, 960, 100, 50),
       5000},
      {"radial half from bottom", Image::FillMethod::Radial360, Image::Origin360Bottom, 0.5f, Rect(440, 910, 100, 100),
       10000},
      {"radial full", Image::FillMethod::Radial360, Image::Origin360Right, 1.0f, Rect(440, 910, 200, 100), 20000},
  };
  Canvas* canvas = MakeCanvas();
  Image* img = MakeImage(canvas, "bar", Vector2(), Vector2(200, 100));
  img->SetType(Image::Type::Filled);
  std::vector<UICanvasDraw> draws;
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    img->SetFillAmount(c.amount);
    ui::CollectDrawLists(draws);
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].commands.size(), 1u);
    const UIDrawCommand& cmd = draws[0].commands[0];
    Rect b = Bounds(cmd);
    EXPECT_NEAR(b.x, c.bounds.x, 0.01f);
    EXPECT_NEAR(b.y, c.bounds.y, 0.01f);
    EXPECT_NEAR(b.width, c.bounds.width, 0.01f);
    EXPECT_NEAR(b.height, c.bounds.height, 0.01f);
    EXPECT_NEAR(Area(cmd), c.area, 0.5f);
  }
  // An empty fill emits no command at all, but its canvas keeps its entry in the list.
  img->SetFillAmount(0.0f);
  ui::CollectDrawLists(draws);
  EXPECT_TRUE(draws[0].commands.empty());
}

TEST_F(DrawListTest, CanvasesDrawInSortOrderAndGroupsMultiplyAlpha) {
  // Created before the lower canvas, so the order checked below comes from the sort order and not
  // from creation.
  Canvas* top = MakeCanvas(5);
  Canvas* bottom = MakeCanvas(-1);
  bottom->SetOverlayCamera(nullptr);
  auto* outer = top->gameObject().AddComponent<CanvasGroup>();
  outer->SetAlpha(0.5f);
  RectTransform* panel = MakeRect(top, "panel", Vector2(), Vector2(100, 100));
  panel->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Image* img = MakeImage(panel, "img", Vector2(), Vector2(10, 10));
  img->SetColor(Color(1, 0, 0, 0.8f));
  MakeImage(bottom, "under", Vector2(), Vector2(10, 10));

  std::vector<UICanvasDraw> draws;
  ui::CollectDrawLists(draws);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].sortOrder, -1);
  EXPECT_EQ(draws[1].sortOrder, 5);
  ASSERT_EQ(draws[1].commands.size(), 1u);
  // The groups on the canvas and on the panel both apply: 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_NEAR(draws[1].commands[0].vertices[0].color.a, 0.8f * 0.25f, 1e-5f);

  outer->SetAlpha(0.0f);
  ui::CollectDrawLists(draws);
  EXPECT_TRUE(draws[1].commands.empty());
  // A canvas faded to zero stays listed without commands, whereas an inactive one drops out of the
  // list.
  top->gameObject().SetActive(false);
  ui::CollectDrawLists(draws);
  EXPECT_EQ(draws.size(), 1u);
}

TEST_F(DrawListTest, BatchesBreakOnTextureAndOwnMaterial) {
  Canvas* canvas = MakeCanvas();
  auto circle = SpriteRegistry::Get("circle");
  ASSERT_TRUE(circle);
  Image* a = MakeImage(canvas, "a", Vector2(-100, 0), Vector2(50, 50));
  Image* b = MakeImage(canvas, "b", Vector2(0, 0), Vector2(50, 50));
  Image* c = MakeImage(canvas, "c", Vector2(100, 0), Vector2(50, 50));
  a->SetSprite(circle);
  b->SetSprite(circle);
  c->SetSprite(SpriteRegistry::Get("ring"));
  std::vector<UICanvasDraw> draws;
  ui::CollectDrawLists(draws);
  // The two circles share a texture and follow each other, so they merge into one command of 2 * 4
  // = 8 vertices; the ring needs its own.
  ASSERT_EQ(draws[0].commands.size(), 2u);
  EXPECT_EQ(draws[0].commands[0].vertices.size(), 8u);
  EXPECT_EQ(draws[0].commands[0].texture, circle->texture());

  // Asking for the material gives this image one of its own, which splits it from its neighbour
  // despite the shared texture: a, b and c now take one command each.
  b->material().SetFloat("_ShineProgress", 0.5f);
  ui::CollectDrawLists(draws);
  ASSERT_EQ(draws[0].commands.size(), 3u);
  ASSERT_TRUE(draws[0].commands[1].material);
  EXPECT_FLOAT_EQ(draws[0].commands[1].material->GetFloat("_ShineProgress"), 0.5f);
  // The neighbour still has no material, so the change stayed with b.
  EXPECT_FALSE(a->materialForRendering());
}

TEST_F(DrawListTest, UnknownSpriteNamesGiveNull) {
  EXPECT_EQ(SpriteRegistry::Get("no-such-sprite"), nullptr);
  SpriteRegistry::Register("coin", SpriteRegistry::Circle(32));
  EXPECT_TRUE(SpriteRegistry::Get("coin"));
  // A name registered with null reads the same as an unknown one, so callers need only one null
  // check.
  SpriteRegistry::Register("coin2", nullptr);
  EXPECT_EQ(SpriteRegistry::Get("coin2"), nullptr);
}

}  // namespace
