// Rectangles remember their object's interface components and children between walks; each case
// changes the scene after a first layout, hit test and draw, and checks the next ones see the change.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"

using namespace engine;

namespace {

// Canvas "low" (order 0): panel 400 x 400 at the centre holding icon (top right), holder (a rectangle
// without a graphic, bottom left) and outside (right of the panel's edge). Canvas "top" (order 5) is empty.
struct Scene {
  Canvas* low = nullptr;
  Canvas* top = nullptr;
  Image* panel = nullptr;
  Image* icon = nullptr;
  RectTransform* holder = nullptr;
  Image* outside = nullptr;
};

// The fixture's builders, for the cases below.
struct Make : uitest::UITest {
  using UITest::MakeImage;
  using UITest::MakeRect;
};

struct ChangeCase {
  const char* name;
  std::function<void(Scene&)> change;
  Vector2 probe;
  std::vector<std::string> hits;  // topmost first
  size_t quads;                   // drawn over both canvases
};

constexpr Vector2 kIcon{690, 1110}, kHolder{390, 810}, kOutside{840, 960};

const ChangeCase kCases[] = {
    {"Unchanged", [](Scene&) {}, kIcon, {"icon", "panel"}, 3},
    {"ImageAdded", [](Scene& s) { s.holder->gameObject().AddComponent<Image>(); }, kHolder, {"holder", "panel"}, 4},
    {"GroupAddedThatLetsHitsThrough",
     [](Scene& s) { s.panel->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
     kIcon,
     {},
     3},
    {"GroupAddedThatFadesOut",
     [](Scene& s) { s.panel->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.0f); },
     kIcon,
     {"icon", "panel"},
     0},
    {"MaskAdded", [](Scene& s) { s.panel->gameObject().AddComponent<RectMask2D>(); }, kOutside, {}, 3},
    {"ImageDestroyed",
     [](Scene& s) {
       Object::Destroy(s.icon);
       Engine::RunFrame();
     },
     kIcon,
     {"panel"},
     2},
    {"ImageDisabled", [](Scene& s) { s.icon->SetEnabled(false); }, kIcon, {"panel"}, 2},
    {"ChildReplacedInItsSlot",
     [](Scene& s) {
       Object::DestroyImmediate(&s.icon->gameObject());
       Make::MakeImage(s.panel, "fresh", Vector2(150, 150), Vector2(50, 50))->transform().SetAsFirstSibling();
     },
     kIcon,
     {"fresh", "panel"},
     3},
    {"ReparentedToAHigherCanvas",
     [](Scene& s) { s.icon->transform().SetParent(&s.top->transform(), false); },
     kIcon,
     {"icon", "panel"},
     3},
    {"ReparentedUnderAGroupThatLetsHitsThrough",
     [](Scene& s) {
       RectTransform* pass = Make::MakeRect(s.low, "pass", Vector2(), Vector2(10, 10));
       pass->gameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
       s.icon->transform().SetParent(&pass->transform(), true);
     },
     kIcon,
     {"panel"},
     3},
    {"ParentDeactivated", [](Scene& s) { s.panel->gameObject().SetActive(false); }, kIcon, {}, 0},
    {"ChildDeactivatedAndBack",
     [](Scene& s) {
       s.icon->gameObject().SetActive(false);
       EventSystem::RaycastAll(kIcon);
       s.icon->gameObject().SetActive(true);
     },
     kIcon,
     {"icon", "panel"},
     3},
    {"PanelMoved",
     [](Scene& s) { s.panel->rectTransform().SetAnchoredPosition(Vector2(0, 300)); },
     Vector2(690, 1410),
     {"icon", "panel"},
     3},
    // Twice the reference width: every element doubles in size and distance from the centre.
    {"ScreenResized", [](Scene&) { Screen::SetSize(2160, 3840); }, Vector2(1380, 2220), {"icon", "panel"}, 3},
    {"ScreenResizedOldPointMisses", [](Scene&) { Screen::SetSize(2160, 3840); }, kIcon, {}, 3},
};

class UICacheTest : public uitest::UITest, public ::testing::WithParamInterface<ChangeCase> {
 protected:
  Scene Build() {
    Scene s;
    s.low = MakeCanvas(0);
    s.top = MakeCanvas(5);
    s.panel = MakeImage(s.low, "panel", Vector2(), Vector2(400, 400));
    s.icon = MakeImage(s.panel, "icon", Vector2(150, 150), Vector2(50, 50));
    s.holder = MakeRect(s.panel, "holder", Vector2(-150, -150), Vector2(50, 50));
    s.outside = MakeImage(s.panel, "outside", Vector2(300, 0), Vector2(50, 50));
    return s;
  }
  static std::vector<std::string> Hits(Vector2 p) {
    std::vector<std::string> names;
    for (const RaycastResult& r : EventSystem::RaycastAll(p)) names.push_back(r.gameObject->name());
    return names;
  }
  size_t Quads() {
    ui::CollectDrawLists(draws);
    size_t vertices = 0;
    for (const UICanvasDraw& d : draws)
      for (const UIDrawCommand& c : d.commands) vertices += c.vertices.size();
    return vertices / 4;
  }
  // Fills every cache: layout, hit tests at each probe and a draw.
  void Warm() {
    Canvas::ForceUpdateCanvases();
    for (Vector2 p : {kIcon, kHolder, kOutside}) Hits(p);
    Quads();
  }
  std::vector<UICanvasDraw> draws;
};

TEST_P(UICacheTest, NextWalkSeesTheChange) {
  const ChangeCase& c = GetParam();
  Scene s = Build();
  Warm();
  c.change(s);
  EXPECT_EQ(Hits(c.probe), c.hits);
  EXPECT_EQ(Quads(), c.quads);
  // Reused draw buffers give the same answer a second time.
  EXPECT_EQ(Quads(), c.quads);
}

INSTANTIATE_TEST_SUITE_P(Changes, UICacheTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

class UICacheLayoutTest : public uitest::UITest {};

TEST_F(UICacheLayoutTest, GroupsAddedAndChildrenChangedAfterALayoutAreApplied) {
  Canvas* canvas = MakeCanvas();
  RectTransform* row = MakeRect(canvas, "row", Vector2(), Vector2(500, 100));
  RectTransform* a = MakeRect(row, "a", Vector2(), Vector2(100, 50));
  RectTransform* b = MakeRect(row, "b", Vector2(), Vector2(60, 80));
  canvas->UpdateLayout();
  const float left = 540 - 250;
  EXPECT_NEAR(a->ScreenRect().x, 540 - 50, 1e-3f);  // no group yet: both stay centred

  auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
  group->SetSpacing(10);
  group->SetChildAlignment(TextAnchor::MiddleLeft);
  canvas->UpdateLayout();
  EXPECT_NEAR(a->ScreenRect().x, left, 1e-3f);
  EXPECT_NEAR(b->ScreenRect().x, left + 110, 1e-3f);

  a->gameObject().SetActive(false);
  canvas->UpdateLayout();
  EXPECT_NEAR(b->ScreenRect().x, left, 1e-3f);

  RectTransform* c = MakeRect(row, "c", Vector2(), Vector2(40, 40));
  c->transform().SetAsFirstSibling();
  canvas->UpdateLayout();
  EXPECT_NEAR(c->ScreenRect().x, left, 1e-3f);
  EXPECT_NEAR(b->ScreenRect().x, left + 50, 1e-3f);

  // A group under an inactive object does nothing; activated, it lays out again.
  row->gameObject().SetActive(false);
  b->SetAnchoredPosition(Vector2());
  canvas->UpdateLayout();
  row->gameObject().SetActive(true);
  EXPECT_NEAR(b->ScreenRect().x, left - 30, 1e-3f);  // the group anchored it top left
  canvas->UpdateLayout();
  EXPECT_NEAR(b->ScreenRect().x, left + 50, 1e-3f);
}

TEST_F(UICacheLayoutTest, StretchedSizesFollowTheirParents) {
  Canvas* canvas = MakeCanvas();
  canvas->UpdateLayout();
  RectTransform* a = MakeRect(canvas, "a", Vector2(), Vector2(400, 200));
  RectTransform* b = MakeRect(canvas, "b", Vector2(), Vector2(100, 100));
  RectTransform* s = MakeRect(a, "s", Vector2(), Vector2(-20, -20));
  s->SetAnchors(Vector2(0, 0), Vector2(1, 1));
  auto size = [](const RectTransform* r) { return Vector2(r->rect().width, r->rect().height); };
  EXPECT_EQ(size(s), Vector2(380, 180));

  a->SetSizeDelta(Vector2(600, 300));
  EXPECT_EQ(size(s), Vector2(580, 280));
  s->transform().SetParent(&b->transform(), false);
  EXPECT_EQ(size(s), Vector2(80, 80));
  b->SetAnchors(Vector2(0, 0), Vector2(1, 0));  // as wide as the canvas
  EXPECT_EQ(size(s), Vector2(1080 + 100 - 20, 80));

  // A taller screen makes a taller canvas (matched on width) once the canvas updates.
  b->SetAnchors(Vector2(0, 0), Vector2(1, 1));
  b->SetSizeDelta(Vector2());
  EXPECT_EQ(size(s), Vector2(1060, 1900));
  Screen::SetSize(1080, 2400);
  canvas->UpdateLayout();
  EXPECT_EQ(size(s), Vector2(1060, 2380));

  // Under an object without a rectangle the parent's size counts as zero, until it gets one.
  GameObject* plain = GameObject::Create("plain", &canvas->transform());
  s->transform().SetParent(&plain->transform(), false);
  EXPECT_EQ(size(s), Vector2(-20, -20));
  plain->AddComponent<RectTransform>()->SetSizeDelta(Vector2(50, 60));
  EXPECT_EQ(size(s), Vector2(30, 40));
}

TEST_F(UICacheLayoutTest, GraphicsFindTheirRootCanvasAfterTheHierarchyChanges) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeRect(canvas, "panel", Vector2(), Vector2(400, 400));
  Text* label = panel->gameObject().AddComponent<Text>();
  EXPECT_EQ(label->canvas(), canvas);

  // A canvas added above the old root takes over; disabled, it gives way again.
  GameObject* outer = GameObject::Create("outer");
  auto* outerCanvas = outer->AddComponent<Canvas>();
  canvas->transform().SetParent(&outer->transform(), false);
  EXPECT_EQ(label->canvas(), outerCanvas);
  EXPECT_EQ(Canvas::Of(panel->gameObject()), outerCanvas);
  outerCanvas->SetEnabled(false);
  EXPECT_EQ(label->canvas(), canvas);

  // Moved out of every canvas, then a canvas added on its own object.
  panel->transform().SetParent(nullptr, true);
  EXPECT_EQ(label->canvas(), nullptr);
  auto* own = panel->gameObject().AddComponent<Canvas>();
  EXPECT_EQ(label->canvas(), own);
}

}  // namespace
