/*
 * Drives UI input from fed touches and mouse events to button clicks and scrolling, and checks
 * raycasts directly. InputFeed only supplies the input; Engine::RunFrame is what makes the event
 * system act on it, so each gesture is spread over frames. Positions are in pixels with the canvas
 * centre at (540, 960) and y growing upwards. The scroll tests extend the same fixture with a
 * paged view whose pages are buttons, so they can also tell a drag from a click.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/core/Engine.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIDrawList.h"

using namespace engine;

namespace {

class EventSystemTest : public uitest::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  }
  // Press and release each get a frame of their own, so the press is handled before the finger
  // lifts.
  static void Tap(Vector2 p) {
    InputFeed::TouchDown(0, p);
    Engine::RunFrame();
    InputFeed::TouchUp(0);
    Engine::RunFrame();
  }
  // The callback counts through the pointer, so the counter must live as long as clicks can
  // arrive.
  Button* MakeButton(Canvas* canvas, Vector2 pos, int* clicks) {
    Image* img = MakeImage(canvas, "button", pos, Vector2(200, 100));
    auto* b = img->gameObject().AddComponent<Button>();
    b->onClick.Add(this, [clicks] { ++*clicks; });
    return b;
  }
  EventSystem* events = nullptr;
};

TEST_F(EventSystemTest, RaycastOrdersByCanvasThenSiblingsAndSkipsNonTargets) {
  Canvas* low = MakeCanvas(0);
  Canvas* high = MakeCanvas(10);
  Image* back = MakeImage(low, "back", Vector2(), Vector2(400, 400));
  Image* front = MakeImage(low, "front", Vector2(), Vector2(100, 100));
  Image* overlay = MakeImage(high, "overlay", Vector2(), Vector2(50, 50));
  Image* decoration = MakeImage(high, "decoration", Vector2(), Vector2(500, 500));
  decoration->SetRaycastTarget(false);

  auto hits = EventSystem::RaycastAll(Vector2(540, 960));
  // Three hits and not four: the decoration is the largest image on the top canvas, but it is no
  // raycast target.
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject, &overlay->gameObject());
  EXPECT_EQ(hits[1].gameObject, &front->gameObject());
  EXPECT_EQ(hits[2].gameObject, &back->gameObject());
  EXPECT_EQ(hits[0].sortingOrder, 10);

  // Later siblings lie in front, so moving this one to first place puts it behind "back". The
  // overlay keeps hits[0] because canvas order counts before sibling order.
  front->transform().SetAsFirstSibling();
  hits = EventSystem::RaycastAll(Vector2(540, 960));
  EXPECT_EQ(hits[1].gameObject, &back->gameObject());
  EXPECT_TRUE(EventSystem::RaycastAll(Vector2(10, 10)).empty());
}

TEST_F(EventSystemTest, CanvasGroupsAndBlockersDecideWhatIsHit) {
  int clicks = 0;
  Canvas* canvas = MakeCanvas(0);
  MakeButton(canvas, Vector2(), &clicks);
  Canvas* blockerCanvas = MakeCanvas(100);
  // The zero size is added to anchors that span the whole parent, so the image covers the full
  // canvas.
  Image* blocker = MakeImage(blockerCanvas, "blocker", Vector2(), Vector2());
  blocker->rectTransform().SetAnchors(Vector2(0, 0), Vector2(1, 1));
  blocker->SetColor(Color::clear);

  Tap(Vector2(540, 960));
  EXPECT_EQ(clicks, 0);  // the invisible full-screen blocker swallows the tap
  EXPECT_TRUE(events->IsPointerOverGameObject());

  auto* group = blockerCanvas->gameObject().AddComponent<CanvasGroup>();
  // The group takes the blocker out of raycasts, so the same tap now reaches the button beneath.
  group->SetBlocksRaycasts(false);
  Tap(Vector2(540, 960));
  EXPECT_EQ(clicks, 1);

  auto* own = canvas->gameObject().AddComponent<CanvasGroup>();
  // An object that is not interactable still takes the hit but ignores the click; the next switch
  // removes it from raycasts altogether.
  own->SetInteractable(false);
  Tap(Vector2(540, 960));
  EXPECT_EQ(clicks, 1);  // hit, but not interactable
  own->SetBlocksRaycasts(false);
  EXPECT_TRUE(EventSystem::RaycastAll(Vector2(540, 960)).empty());
}

TEST_F(EventSystemTest, ButtonClicksThroughTheFrameLoop) {
  int clicks = 0;
  Canvas* canvas = MakeCanvas();
  Button* button = MakeButton(canvas, Vector2(0, 300), &clicks);
  Image* img = button->GetComponent<Image>();
  // The button sits 300 above the canvas centre: 960 + 300 = 1260, reaching from 1210 to 1310.
  const Vector2 centre(540, 1260);

  InputFeed::TouchDown(0, centre);
  Engine::RunFrame();
  EXPECT_TRUE(button->pressed());
  EXPECT_EQ(img->tint(), button->colors().pressed);  // press feedback
  EXPECT_TRUE(events->IsPointerOverGameObject(0));
  // No touch with id 3 was ever fed, so that pointer is over nothing.
  EXPECT_FALSE(events->IsPointerOverGameObject(3));
  InputFeed::TouchUp(0);
  Engine::RunFrame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(img->tint(), button->colors().normal);

  // Released outside: no click.
  InputFeed::TouchDown(0, centre);
  Engine::RunFrame();
  InputFeed::TouchMove(0, Vector2(540, 100));
  Engine::RunFrame();
  InputFeed::TouchUp(0);
  Engine::RunFrame();
  EXPECT_EQ(clicks, 1);

  Tap(Vector2(540, 960));  // beside the button
  EXPECT_EQ(clicks, 1);

  button->SetInteractable(false);
  Tap(centre);
  EXPECT_EQ(clicks, 1);
  // Switched back on so that the mouse click below can count.
  button->SetInteractable(true);

  // The mouse works the same when no finger is down.
  InputFeed::MouseMove(centre);
  InputFeed::MouseButton(0, true);
  Engine::RunFrame();
  InputFeed::MouseButton(0, false);
  Engine::RunFrame();
  EXPECT_EQ(clicks, 2);
}

// The viewport is 400 wide, x 340 to 740, over 1200 of content, so there are 3 pages and 1200 -
// 400 = 800 of travel. One page is 400 / 800 = 0.5 of the normalized position.
class ScrollTest : public EventSystemTest {
 protected:
  void SetUp() override {
    EventSystemTest::SetUp();
    canvas = MakeCanvas();
    RectTransform* view = MakeRect(canvas, "view", Vector2(), Vector2(400, 400));
    scroll = view->gameObject().AddComponent<ScrollRect>();
    view->gameObject().AddComponent<Image>()->SetColor(Color(0, 0, 0, 0.2f));
    content = MakeRect(view, "content", Vector2(), Vector2(1200, 400));
    // Anchors and pivot sit on the left edge, so the content starts with its first page in view
    // and scrolls by moving left.
    content->SetAnchors(Vector2(0, 0.5f), Vector2(0, 0.5f));
    content->SetPivot(Vector2(0, 0.5f));
    for (int i = 0; i < 3; ++i) {
      Image* page = MakeImage(content, "page", Vector2(), Vector2(380, 380));
      page->rectTransform().SetAnchors(Vector2(0, 0.5f), Vector2(0, 0.5f));
      // Page centres fall at 200, 600 and 1000 from the content's left edge, which leaves 10 free
      // on each side of a 380 wide page.
      page->rectTransform().SetAnchoredPosition(Vector2(200.0f + 400.0f * i, 0));
      page->gameObject().AddComponent<Button>()->onClick.Add(this, [this] { ++pageClicks; });
    }
    scroll->SetContent(content);
    scroll->SetPaged(true);
  }
  // One step is one frame, so steps sets the speed: 280 pixels in 30 steps is about 9 per frame,
  // 80 pixels in 2 steps is 40 per frame.
  void Drag(Vector2 from, Vector2 to, int steps) {
    InputFeed::TouchDown(0, from);
    Engine::RunFrame();
    for (int i = 1; i <= steps; ++i) {
      InputFeed::TouchMove(0, from + (to - from) * (static_cast<float>(i) / steps));
      Engine::RunFrame();
    }
    InputFeed::TouchUp(0);
    Engine::RunFrame();
  }
  Canvas* canvas = nullptr;
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  int pageClicks = 0;
};

TEST_F(ScrollTest, ContentIsClippedToTheViewport) {
  std::vector<UICanvasDraw> draws;
  ui::CollectDrawLists(draws);
  ASSERT_EQ(draws.size(), 1u);
  ASSERT_EQ(draws[0].commands.size(), 2u);
  EXPECT_FALSE(draws[0].commands[0].clip);  // the viewport's own background
  // The three pages share one command of 3 * 4 = 12 vertices. Their geometry is left whole, and
  // the clip rectangle, starting at 540 - 200 = 340, does the cutting.
  const UIDrawCommand& pages = draws[0].commands[1];
  EXPECT_TRUE(pages.clip);
  EXPECT_NEAR(pages.clipRect.x, 340, 1e-3f);
  EXPECT_NEAR(pages.clipRect.width, 400, 1e-3f);
  EXPECT_EQ(pages.vertices.size(), 12u);
  // A page outside the viewport cannot be hit through the mask.
  auto hits = EventSystem::RaycastAll(Vector2(540 + 400, 960));
  // The second page is centred at 340 + 600 = 940, right under this point, so only the mask keeps
  // it from being hit.
  EXPECT_TRUE(hits.empty());
}

TEST_F(ScrollTest, DragsPageAndSwipesFlipOnePage) {
  EXPECT_EQ(scroll->pageCount(), 3);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-4f);

  // A slow drag over most of a page settles on the next page, without clicking the page under the finger.
  Drag(Vector2(700, 960), Vector2(420, 960), 30);
  // Gives the view time to settle, as it is still moving towards its page when the finger lifts.
  Engine::RunFrames(60);
  EXPECT_EQ(scroll->currentPage(), 1);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-3f);
  // The press began on a page button, so a count here would mean that the drag was also taken for
  // a click.
  EXPECT_EQ(pageClicks, 0);

  // A short fast swipe flips one page.
  Drag(Vector2(600, 960), Vector2(520, 960), 2);
  Engine::RunFrames(60);
  // The swipe covers 80 of 400 pixels, far less than half a page, so its speed must have flipped
  // the page.
  EXPECT_EQ(scroll->currentPage(), 2);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-3f);

  // Past the last page it stays.
  Drag(Vector2(600, 960), Vector2(400, 960), 2);
  Engine::RunFrames(60);
  EXPECT_EQ(scroll->currentPage(), 2);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1.0f, 1e-3f);

  // Shows that clicks still work after the drags; the total of 1 also proves that none of them
  // clicked.
  Tap(Vector2(540, 960));
  EXPECT_EQ(pageClicks, 1);
  // No frame runs before the check, so the jump without animation must take effect at once.
  scroll->GoToPage(0, false);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-3f);
}

TEST_F(ScrollTest, FreeScrollKeepsInertiaAndStaysInBounds) {
  // Paging would pull the view to a page after release and hide the glide this test looks for.
  scroll->SetPaged(false);
  scroll->SetMovementType(ScrollRect::MovementType::Clamped);
  Drag(Vector2(700, 960), Vector2(600, 960), 3);
  float released = scroll->horizontalNormalizedPosition();
  Engine::RunFrame();
  EXPECT_GT(scroll->horizontalNormalizedPosition(), released);  // still gliding
  Engine::RunFrames(200);
  float rest = scroll->horizontalNormalizedPosition();
  EXPECT_LE(rest, 1.0f + 1e-4f);
  Engine::RunFrames(10);
  // Ten more frames without movement show that the glide has ended and does not creep on.
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), rest, 1e-5f);
  // Pulls back by 600 pixels and leaves the viewport at 740 on the way; the drag must stay with
  // the view it began in and stop at the left end.
  Drag(Vector2(400, 960), Vector2(1000, 960), 5);
  Engine::RunFrames(100);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-4f);
}

}  // namespace
