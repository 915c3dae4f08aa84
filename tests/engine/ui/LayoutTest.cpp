/*
 * Pins the numbers that canvas layout must produce, comparing screen rectangles in pixels with
 * values worked out by hand from a 1080 by 1920 reference. The tests take canvases and elements
 * from the shared UI fixture, change the screen, the anchors or the children, lay the canvas out
 * and then read ScreenRect. Screen size is global state, so a test that changes it does so before
 * the layout pass that should see it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UITestSupport.h"
#include "engine/ui/LayoutGroup.h"

using namespace engine;

namespace {

class LayoutTest : public uitest::UITest {};

// The factor is the expected canvas scale. A match of 0 takes the width ratio, 1 the height ratio.
struct ScalerCase {
  int width, height;
  float match;
  float factor;
};

TEST_F(LayoutTest, ScalerBlendsWidthAndHeightOnALogScale) {
  // At 1242 by 2688 the ratios are 1.15 for width and 1.4 for height. Halfway on a log scale is
  // their geometric mean, sqrt(1.15 * 1.4), about 1.269, where a linear blend would give 1.275. At
  // 540 by 960 both ratios are 0.5, so the match value makes no difference.
  const ScalerCase cases[] = {
      {1080, 1920, 0.0f, 1.0f},
      {1080, 1920, 1.0f, 1.0f},
      {1242, 2688, 0.0f, 1242.0f / 1080.0f},
      {1242, 2688, 1.0f, 2688.0f / 1920.0f},
      {1242, 2688, 0.5f, std::sqrt(1242.0f / 1080.0f * 2688.0f / 1920.0f)},
      {540, 960, 0.35f, 0.5f},
  };
  Canvas* canvas = MakeCanvas();
  for (const ScalerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
    Screen::SetSize(c.width, c.height);
    canvas->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f);
    canvas->UpdateLayout();
    // Whatever the factor, the root rectangle still has to cover the whole screen in pixels.
    Rect r = canvas->rectTransform().ScreenRect();
    EXPECT_NEAR(r.width, c.width, 1e-2f);
    EXPECT_NEAR(r.height, c.height, 1e-2f);
  }
}

struct AnchorCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, pos, size;
  int screenW, screenH;
  Rect expected;  // pixels
};

TEST_F(LayoutTest, AnchorsPlaceElementsOnDifferentScreens) {
  // The canvas is matched on width, so a unit is 1.15 pixels on the tall phone.
  const float s = 1242.0f / 1080.0f;
  // In the top-right case the pivot lands at 1080 - 20 and 1920 - 30, and the size extends left
  // and down from it to 860, 1790. In the stretched case a size delta of -100 means 100 units less
  // than the parent, 50 on each side, or 57.5 pixels.
  const AnchorCase cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, 1080, 1920, Rect(440, 910, 200, 100)},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}, 1080, 1920, Rect(860, 1790, 200, 100)},
      {"top-right on a tall phone",
       {1, 1},
       {1, 1},
       {1, 1},
       {-20, -30},
       {200, 100},
       1242,
       2688,
       Rect(1242 - 220 * s, 2688 - 130 * s, 200 * s, 100 * s)},
      {"stretched with margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-100, -100},
       1242,
       2688,
       Rect(50 * s, 50 * s, 1242 - 100 * s, 2688 - 100 * s)},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 150}, 1242, 2688, Rect(0, 40 * s, 1242, 150 * s)},
  };
  Canvas* canvas = MakeCanvas();
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::SetSize(c.screenW, c.screenH);
    RectTransform* rt = MakeRect(canvas, c.name, Vector2(), Vector2());
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.size);
    rt->SetAnchoredPosition(c.pos);
    canvas->UpdateLayout();
    Rect r = rt->ScreenRect();
    EXPECT_NEAR(r.x, c.expected.x, 0.05f);
    EXPECT_NEAR(r.y, c.expected.y, 0.05f);
    EXPECT_NEAR(r.width, c.expected.width, 0.05f);
    EXPECT_NEAR(r.height, c.expected.height, 0.05f);
  }
}

TEST_F(LayoutTest, AnchoredPositionSurvivesParentResizeAndFollowsTransformMoves) {
  Canvas* canvas = MakeCanvas();
  canvas->UpdateLayout();
  RectTransform* panel = MakeRect(canvas, "panel", Vector2(), Vector2(400, 400));
  RectTransform* child = MakeRect(panel, "child", Vector2(), Vector2(50, 50));
  child->SetAnchors(Vector2(1, 1), Vector2(1, 1));
  // The child hangs from the panel's top-right corner: the edge is at 540 + 200 = 740, so its
  // centre is at 730.
  child->SetAnchoredPosition(Vector2(-10, -10));
  EXPECT_NEAR(child->ScreenRect().center().x, 540 + 200 - 10, 1e-3f);

  // The offset from the anchor stays, so the child rides the edge to 840 with no UpdateLayout call
  // in between.
  panel->SetSizeDelta(Vector2(600, 400));
  EXPECT_EQ(child->anchoredPosition(), Vector2(-10, -10));
  EXPECT_NEAR(child->ScreenRect().center().x, 540 + 300 - 10, 1e-3f);

  // Game code that moves the Transform moves the anchored position with it.
  child->transform().SetPosition(Vector3(100, 200, 0));
  canvas->UpdateLayout();
  EXPECT_NEAR(child->ScreenRect().center().x, 100, 1e-3f);
  // The anchor is still at 840, so a world x of 100 reads back as an offset of -740.
  EXPECT_NEAR(child->anchoredPosition().x, 100 - (540 + 300), 1e-3f);
}

TEST_F(LayoutTest, ScreenPointsRoundTripThroughRotatedScaledElements) {
  Canvas* canvas = MakeCanvas();
  Screen::SetSize(1242, 2688);
  canvas->UpdateLayout();
  RectTransform* rt = MakeRect(canvas, "tilted", Vector2(100, -200), Vector2(300, 100));
  rt->transform().SetLocalRotation(Quaternion::Euler(0, 0, 30));
  rt->transform().SetLocalScale(Vector3(2, 0.5f, 1));
  Vector3 corners[4];
  rt->GetWorldCorners(corners);
  Vector2 local;
  // The third corner is half of 300 by 100 away from the centre. Rotation and scale both have to
  // be undone to get back to 150, 50.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, Vector2(corners[2].x, corners[2].y),
                                                                       nullptr, local));
  EXPECT_NEAR(local.x, 150, 1e-2f);
  EXPECT_NEAR(local.y, 50, 1e-2f);
  Vector3 mid = (corners[0] + corners[2]) * 0.5f;
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, Vector2(mid.x, mid.y)));
  // The bounding box's corner lies outside the rotated rectangle.
  Rect box = rt->ScreenRect();
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, Vector2(box.xMin() + 1, box.yMin() + 1)));
}

TEST_F(LayoutTest, HorizontalGroupLaysOutActiveChildrenInSiblingOrder) {
  Canvas* canvas = MakeCanvas();
  RectTransform* row = MakeRect(canvas, "row", Vector2(), Vector2(500, 100));
  auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
  group->SetSpacing(10);
  group->SetPadding({20, 0, 0, 0});
  group->SetChildAlignment(TextAnchor::MiddleLeft);
  RectTransform* a = MakeRect(row, "a", Vector2(), Vector2(100, 50));
  RectTransform* hidden = MakeRect(row, "hidden", Vector2(), Vector2(100, 50));
  RectTransform* b = MakeRect(row, "b", Vector2(), Vector2(60, 80));
  hidden->gameObject().SetActive(false);
  canvas->UpdateLayout();
  // The row's left edge is at 290. Padding puts a at 310 and b follows at 310 + 100 + 10 = 420, so
  // the hidden child takes neither width nor spacing.
  float left = 540 - 250;
  EXPECT_NEAR(a->ScreenRect().x, left + 20, 1e-3f);
  EXPECT_NEAR(b->ScreenRect().x, left + 20 + 100 + 10, 1e-3f);
  EXPECT_NEAR(a->ScreenRect().center().y, 960, 1e-3f);
  EXPECT_NEAR(b->ScreenRect().center().y, 960, 1e-3f);
}

}  // namespace
