// The store's tabs: the treat preview's colour map, the cells' pictures and backgrounds from the save,
// the preview's two placements, the hand on the preview's layer, the turn, and the paged grid's rule
// for where a drag settles.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/content/save/PlayerInfo.h"
#include "game/prefabs/GlacettePrefab.h"
#include "game/prefabs/HandPrefabs.h"
#include "game/prefabs/StoreShowcasePrefabs.h"
#include "game/screens/ItemPreview.h"
#include "game/screens/Store.h"
#include "game/screens/StoreGlacettes.h"
#include "game/screens/StoreHands.h"
#include "game/screens/StoreShowcaseElement.h"
#include "game/screens/StoreShowcaseElementsGroupScroller.h"
#include "game/services/PromptUI.h"
#include "services/ServicesTestFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Main::CoreModule::ItemInfo;
using Main::CoreModule::ItemType;
using Main::CoreModule::PlayerInfo;
using Main::UIModule::ShowcaseBackground;
using Main::UIModule::StoreShowcaseElement;
using Main::UIModule::StoreShowcaseElementsGroupScroller;

// The pages sit at equal steps of the view's 0 to 1 position, so position times (pages - 1) gives
// a page number with a fraction. A negative velocity swipes on and takes the next whole page up, a
// positive one takes the next whole page down, and a slow drag takes the nearest. The result is
// kept between 0 and the last page.
TEST(StoreShowcaseScroller, ADragSettlesOnTheNearestPageOrTurnsOneForAFastSwipePastIt) {
  struct Case {
    const char* name;
    float position, velocity;
    int pages, page;
  };
  // With three pages the pages lie at 0, 0.5 and 1. Position 0.55 is page 1.1: a fast swipe on
  // gives 2, though the nearest page is 1. Speed 800 counts as fast and 799 does not. Halves round
  // to the even page, so 0.25 (page 0.5) gives 0 and 0.75 (page 1.5) gives 2. The overscrolled 1.3
  // is page 2.6, which rounds to 3 and is cut back to 2.
  const std::vector<Case> cases = {
      {"fast swipe on, short of page 1's own position", 0.40f, -1200.0f, 3, 1},
      {"fast swipe on, past page 1's own position", 0.55f, -1200.0f, 3, 2},
      {"fast swipe on at exactly 800, past page 1", 0.55f, -800.0f, 3, 2},
      {"fast swipe on from the last page stays there", 0.98f, -1500.0f, 3, 2},
      {"fast swipe back, short of page 1's own position", 0.60f, 1200.0f, 3, 1},
      {"fast swipe back, before page 1's own position", 0.45f, 1200.0f, 3, 0},
      {"fast swipe back from the first page stays there", 0.02f, 1500.0f, 3, 0},
      {"slow drag snaps to the nearest page", 0.70f, -799.0f, 3, 1},
      {"slow drag snaps to the nearest page, back", 0.80f, 300.0f, 3, 2},
      {"halfway between pages 0 and 1 rounds to 0", 0.25f, 0.0f, 3, 0},
      {"halfway between pages 1 and 2 rounds to 2", 0.75f, 0.0f, 3, 2},
      {"halfway on two pages rounds to 0", 0.5f, 0.0f, 2, 0},
      {"an overscrolled view stays on the last page", 1.3f, 0.0f, 3, 2},
      {"a single page never turns", 0.9f, -3000.0f, 1, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(StoreShowcaseElementsGroupScroller::PageAfterDrag(k.position, k.velocity, k.pages), k.page);
  }
}

// Builds both tabs on a bare canvas without a Store, so each test decides through PlayerInfo what
// the player has and shows the tab itself. Save values that a tab reads must be set before
// ResetAndShow.
class StoreShowcaseTest : public servicestest::ServicesTest {
 protected:
  // The base fixture comes first, then the screen size and the prefab registrations, and only then
  // the canvas and the tabs built under it. The frame at the end lets the engine step the new
  // objects once before a test body looks at them.
  void SetUp() override {
    ServicesTest::SetUp();
    engine::Screen::SetSize(1080, 1920);
    Main::Prefabs::RegisterGlacettePrefab();
    Main::Prefabs::RegisterHandPrefabs();
    screen = GameObject::Create("Screen");
    canvas = Main::Services::PromptUI::MakeCanvas(*screen, 10);
    storeContent = &Main::Services::PromptUI::Stretched(*screen, "StoreContent")->gameObject();
    tabs = Main::Prefabs::CreateStoreTabs(*storeContent);
    engine::Engine::RunFrame();
  }

  // Treats and hands number their ids separately, so an id means nothing without its type.
  static ItemInfo Treat(int32_t id) { return {ItemType::Glacette, id}; }

  // These are plain pointers into the scene, filled by SetUp; the fixture does not delete them.
  GameObject* screen = nullptr;
  engine::Canvas* canvas = nullptr;
  GameObject* storeContent = nullptr;
  Main::Prefabs::StoreTabs tabs{};
};

// A row's height is row / 63, and the row takes the first colour whose level is not below that
// height. The comparison includes the level itself, so row 21 at exactly a third still belongs to
// the first of three colours.
TEST_F(StoreShowcaseTest, TheJuiceMapIsOneColumnOfEqualBandsFromTheBottomUp) {
  const std::shared_ptr<engine::Texture2D>& map = tabs.glacettes->JuiceMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->width(), 1);
  EXPECT_EQ(map->height(), 64);
  EXPECT_EQ(map->mipmapCount(), 1);
  // Clamping keeps a lookup at the very top or bottom within its own band; a repeating texture
  // could bring in the colour from the opposite end.
  EXPECT_EQ(map->wrapMode(), engine::TextureWrapMode::Clamp);

  const Color a(1, 0, 0, 1), b(0, 1, 0, 1), c(0, 0, 1, 1);
  struct Case {
    const char* name;
    std::vector<Color> colors;
    std::vector<float> levels;
    // The last row of each band, inclusive. For a level of 0.25 the limit is 0.25 * 63 = 15.75, so
    // row 15 is the last one below it. The final entry has to be 63, or the loop over the rows
    // would step past the last colour.
    std::vector<int> lastRowOfBand;
  };
  const std::vector<Case> cases = {
      {"three colours: 21/63 is exactly a third and stays below", {a, b, c}, {1 / 3.0f, 2 / 3.0f, 1.0f}, {21, 42, 63}},
      {"one colour fills the map", {b}, {1.0f}, {63}},
      {"uneven levels", {a, b}, {0.25f, 1.0f}, {15, 63}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The cases share one map, so the version is compared with its value just before the update
    // and not with a fixed number.
    const uint64_t before = map->version();
    tabs.glacettes->UpdateJuiceMap(k.colors, k.levels);
    EXPECT_GT(map->version(), before) << "uploaded";
    size_t band = 0;
    for (int row = 0; row < 64; ++row) {
      // The band moves on by at most one per row, which is enough because no band here is empty.
      // In the uneven case row 16 is the first one past 15 and starts the second colour.
      if (row > k.lastRowOfBand[band]) ++band;
      EXPECT_EQ(map->GetPixel(0, row), k.colors[band]) << "row " << row;
    }
  }
}

// The catalogue's counts drive everything here, so adding a treat or a hand needs no change to the
// expected numbers.
TEST_F(StoreShowcaseTest, EveryCatalogueItemHasACellAndThePagesFollowTheCounts) {
  const int32_t treats = Main::CoreModule::GlacettesDataDistributor::GlacettesCount();
  const int32_t hands = Main::CoreModule::HandsDataDistributor::HandsCount();
  ASSERT_EQ(tabs.glacettes->showcaseElements.size(), static_cast<size_t>(treats));
  ASSERT_EQ(tabs.hands->showcaseElements.size(), static_cast<size_t>(hands));
  EXPECT_FALSE(tabs.glacettes->content->activeSelf()) << "built hidden";
  EXPECT_FALSE(tabs.hands->content->activeSelf());

  tabs.glacettes->ResetAndShow();
  tabs.hands->ResetAndShow();
  // The sizes are read only after a frame has run with the tabs shown.
  engine::Engine::RunFrame();
  const struct {
    Main::UIModule::StoreShowcaseTab* tab;
    int32_t count;
  } shown[] = {{tabs.glacettes, treats}, {tabs.hands, hands}};
  for (const auto& s : shown) {
    StoreShowcaseElementsGroupScroller* scroller = s.tab->scroller;
    // A page holds nine cells, and adding 8 before the division rounds up: 9 items need one page,
    // 10 need two.
    EXPECT_EQ(scroller->PagesCount(), (s.count + 8) / 9);
    EXPECT_EQ(scroller->pageIndicators.size(), static_cast<size_t>(scroller->PagesCount()));
    // Each page is as wide as the canvas, so the width is taken from the canvas and not from the
    // 1080 set for the screen.
    const float width = canvas->rectTransform().rect().width;
    EXPECT_FLOAT_EQ(scroller->contentRectTransform->rect().width, width * static_cast<float>(scroller->PagesCount()));
    // Cells stand in id order. Other tests rely on this when they use an item's id as the index of
    // its cell.
    for (int32_t i = 0; i < s.count; ++i) EXPECT_EQ(s.tab->showcaseElements[static_cast<size_t>(i)]->Id(), i);
  }
}

TEST_F(StoreShowcaseTest, CellsShowTheItemPictureGreyedUntilOwnedOrWaiting) {
  PlayerInfo::SetUnlockedGlacettes({0, 2});
  // Treat 4 waits without being owned, and hand 5 shares its number with the locked treat 5, which
  // shows whether the type is compared as well as the id.
  PlayerInfo::SetItemsReadyToUnlock({Treat(4), {ItemType::Hand, 5}});
  tabs.glacettes->ResetAndShow();
  const auto* data = Main::CoreModule::GlacettesDataDistributor::GetGlacetteData(5);
  StoreShowcaseElement* locked = tabs.glacettes->showcaseElements[5];
  EXPECT_EQ(locked->showcasedElementImage->sprite(), data->UISprite());
  const Color enabled = locked->showcaseEnabledMaterial->GetColor("_Color");
  const Color disabled = locked->showcaseDisabledMaterial->GetColor("_Color");
  // If both materials had the same colour, the tint checks below would pass whatever the cell did.
  ASSERT_NE(enabled, disabled);
  const struct {
    int32_t id;
    bool shown;
  } cases[] = {{0, true}, {2, true}, {4, true}, {5, false}};  // hand 5 waiting does not light treat 5
  for (const auto& k : cases) {
    SCOPED_TRACE(k.id);
    const Color tint =
        tabs.glacettes->showcaseElements[static_cast<size_t>(k.id)]->showcasedElementImage->material().GetColor(
            "_Color");
    EXPECT_EQ(tint, k.shown ? enabled : disabled);
  }
}

// The states are tried in a fixed order: equipped, then owned, then waiting, and locked when none
// of them holds. Items 2 and 7 fit several states at once, to show which one wins.
TEST_F(StoreShowcaseTest, BackgroundsTellEquippedOwnedWaitingAndLocked) {
  PlayerInfo::SetGlacetteID(2);
  PlayerInfo::SetItemsReadyToUnlock({Treat(2), Treat(4), Treat(7)});
  PlayerInfo::SetUnlockedGlacettes({0, 2, 7});
  struct Case {
    int32_t id;
    // The expected background with a video on offer and without one. The two differ only for an
    // item that waits and is not owned, here treat 4.
    ShowcaseBackground readyStore, notReadyStore;
  };
  const std::vector<Case> cases = {
      {2, ShowcaseBackground::Selected, ShowcaseBackground::Selected},  // also waiting: the equipped one wins
      {0, ShowcaseBackground::Unlocked, ShowcaseBackground::Unlocked},
      {7, ShowcaseBackground::Unlocked, ShowcaseBackground::Unlocked},  // owned and still listed as waiting
      {4, ShowcaseBackground::LockedBehindRVAdReady, ShowcaseBackground::LockedBehindRVAdNotReady},
      {5, ShowcaseBackground::Locked, ShowcaseBackground::Locked},
  };
  const auto check = [&](bool ready) {
    for (const Case& k : cases) {
      SCOPED_TRACE(k.id);
      StoreShowcaseElement* cell = tabs.glacettes->showcaseElements[static_cast<size_t>(k.id)];
      const ShowcaseBackground expected = ready ? k.readyStore : k.notReadyStore;
      EXPECT_EQ(cell->Background(), expected);
      const auto& sprite = cell->backgroundImage->sprite();
      switch (expected) {
        case ShowcaseBackground::Selected: EXPECT_EQ(sprite, cell->backgroundSelectedSprite); break;
        case ShowcaseBackground::Unlocked: EXPECT_EQ(sprite, cell->backgroundUnlockedSprite); break;
        case ShowcaseBackground::LockedBehindRVAdReady: EXPECT_EQ(sprite, cell->backgroundLockedBehindRVSprite); break;
        // Locked and LockedBehindRVAdNotReady share the plain locked sprite; the overlay checked
        // below is what tells them apart.
        default: EXPECT_EQ(sprite, cell->backgroundLockedSprite); break;
      }
      // At most one of the overlays is on, and both are off for equipped, owned and plainly locked
      // cells. Both are checked for every cell, so an overlay left on from an earlier state would
      // show up.
      EXPECT_EQ(cell->rvOverlayAdReadyObject->activeSelf(), expected == ShowcaseBackground::LockedBehindRVAdReady);
      EXPECT_EQ(cell->rvOverlayAdNotReadyObject->activeSelf(),
                expected == ShowcaseBackground::LockedBehindRVAdNotReady);
    }
  };
  {
    SCOPED_TRACE("no store: a video is offered");
    tabs.glacettes->ResetAndShow();
    check(true);
  }
  {
    // A store that has not yet found a video ready knows it as not ready.
    SCOPED_TRACE("the store knows no video is ready");
    GameObject::Create("Store")->AddComponent<Main::UIModule::Store>();
    ASSERT_EQ(Main::UIModule::Store::Instance->StoreConfiguration(),
              Main::UIModule::StoreConfiguration::RewardedAdNotReady);
    // Only the backgrounds are worked out again, without showing the tab anew, so the cells must
    // pick up the store's changed state from this call alone.
    tabs.glacettes->ResetShowcaseElementsBackgrounds();
    check(false);
  }
}

TEST_F(StoreShowcaseTest, ThePreviewRestsAboveTheGridAndComesForwardForAnItemJustWon) {
  PlayerInfo::SetGlacetteID(1);
  tabs.glacettes->ResetAndShow();
  engine::RectTransform* rect = tabs.glacettes->showcaseContentTransform;
  EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 850));
  EXPECT_EQ(rect->transform().localScale(), engine::Vector3(1, 1, 1));
  Main::UIModule::ItemPreview* preview = tabs.glacettes->preview;
  ASSERT_NE(preview->ShowcaseObject(), nullptr);

  // Treat 1 is equipped, yet the preview must show the treat passed in. Moving the preview forward
  // and changing its item happen in the same call.
  tabs.glacettes->CenterShowcase(3);
  EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 150));
  EXPECT_EQ(rect->transform().localScale(), engine::Vector3(1.3f, 1.3f, 1.3f));
  const auto* data = Main::CoreModule::GlacettesDataDistributor::GetGlacetteData(3);
  engine::MeshRenderer* body = tabs.glacettes->MainShowcaseMeshRenderer();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(tabs.glacettes->MainShowcaseMeshFilter()->sharedMesh(), data->GlacetteMesh());
  const std::shared_ptr<engine::Material> material = body->material();
  // The material has to point at the tab's own map and carry the height limits of the mesh now
  // shown. Limits left from another treat would not match this mesh.
  EXPECT_EQ(material->GetTexture("_JuiceMap"), tabs.glacettes->JuiceMap());
  EXPECT_FLOAT_EQ(material->GetFloat("_YMax"), data->GlacetteMesh()->bounds().max().y);
  EXPECT_FLOAT_EQ(material->GetFloat("_YMin"), data->GlacetteMesh()->bounds().min().y);
  const std::vector<Color>& colors = data->DisplayColors();
  // The bottom row holds the first display colour and the top row the last, which ties the treat's
  // data to the bottom-up order of the map.
  EXPECT_EQ(tabs.glacettes->JuiceMap()->GetPixel(0, 0), colors.front());
  EXPECT_EQ(tabs.glacettes->JuiceMap()->GetPixel(0, 63), colors.back());

  // Position and scale must both return; undoing only one would leave the preview enlarged or out
  // of place.
  tabs.glacettes->ResetMainShowcase();
  EXPECT_EQ(rect->anchoredPosition(), Vector2(0, 850));
  EXPECT_EQ(rect->transform().localScale(), engine::Vector3(1, 1, 1));
}

TEST_F(StoreShowcaseTest, TheHandIsAnInstanceOnThePreviewLayerAndTurnsClockwise) {
  PlayerInfo::SetHandID(2);
  tabs.hands->ResetAndShow();
  // Kept so that the swap can be proved. The old hand is read again after CenterShowcase, so it
  // must still exist at that point and only be switched off.
  GameObject* first = tabs.hands->MainShowcaseObject();
  ASSERT_NE(first, nullptr);
  tabs.hands->CenterShowcase(4);
  GameObject* hand = tabs.hands->MainShowcaseObject();
  ASSERT_NE(hand, nullptr);
  EXPECT_NE(hand, first) << "replaced, not added";
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(hand->transform().parent(), tabs.hands->MainShowcaseRotator());
  // Inactive children are included, and the layer is checked on each object, so setting it on the
  // hand's root alone would not be enough.
  for (engine::Transform* t : hand->GetComponentsInChildren<engine::Transform>(true))
    EXPECT_EQ(t->gameObject().layer(), Main::UIModule::ItemPreview::PreviewLayer) << t->gameObject().name();

  engine::Engine::RunFrames(30);
  // The expected angle follows from the frame time, at 126 degrees a second; the minus sign makes
  // the turn clockwise. Frames of 1/30 s would give 30 of them one second, so -126 degrees.
  const float seconds = 30.0f * engine::Time::deltaTime();
  // Turned directions are compared instead of quaternions, because a quaternion and its negative
  // stand for the same rotation. The turn is about the up axis, so x and z say it all.
  const engine::Vector3 turned = tabs.hands->MainShowcaseRotator()->localRotation() * engine::Vector3::forward;
  const engine::Vector3 expected =
      engine::Quaternion::AngleAxis(-126.0f * seconds, engine::Vector3::up) * engine::Vector3::forward;
  EXPECT_NEAR(turned.x, expected.x, 1e-3f);
  EXPECT_NEAR(turned.z, expected.z, 1e-3f);
}

TEST_F(StoreShowcaseTest, ShowingATabStartsOnTheFirstPageAndTheViewSettlesOnTheCurrentPage) {
  tabs.glacettes->ResetAndShow();
  engine::Engine::RunFrame();
  StoreShowcaseElementsGroupScroller* scroller = tabs.glacettes->scroller;
  ASSERT_GE(scroller->PagesCount(), 2);
  engine::ScrollRect* view = scroller->scrollRect;
  // With two pages, 0.6 is nearer to page 1 at 1.0 than to page 0, and a drag without speed
  // settles by distance alone.
  view->SetHorizontalNormalizedPosition(0.6f);
  engine::PointerEventData drag;
  scroller->OnBeginDrag(drag);
  scroller->OnDrag(drag);
  EXPECT_TRUE(scroller->IsDragged());
  scroller->OnEndDrag(drag);
  // The page is chosen in OnEndDrag itself, before any frame runs; the frames after it only move
  // the view there.
  ASSERT_EQ(scroller->CurrentPage(), 1);
  engine::Engine::RunFrame();
  // The view moves at a constant speed and does not jump. The remaining 0.4 takes 0.4 / 3.5, about
  // 0.11 s, so the 60 frames below leave ample time to arrive.
  const float step = 3.5f * engine::Time::deltaTime();
  EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.6f + step, 1e-3f) << "at 3.5 a second toward the page";
  engine::Engine::RunFrames(60);
  EXPECT_NEAR(view->horizontalNormalizedPosition(), 1.0f, 1e-4f);
  EXPECT_FLOAT_EQ(scroller->pageIndicators[1]->color().a, 1.0f);
  EXPECT_FLOAT_EQ(scroller->pageIndicators[0]->color().a, 0.0f);

  tabs.glacettes->Hide();
  EXPECT_FALSE(tabs.glacettes->content->activeSelf());
  // No frame runs between this call and the checks, so page, view position and dots must all be
  // reset inside ResetAndShow and not glide back from page 1.
  tabs.glacettes->ResetAndShow();
  EXPECT_EQ(scroller->CurrentPage(), 0);
  EXPECT_NEAR(view->horizontalNormalizedPosition(), 0.0f, 1e-4f);
  EXPECT_FLOAT_EQ(scroller->pageIndicators[0]->color().a, 1.0f) << "the dots snap at once";
}

}  // namespace
