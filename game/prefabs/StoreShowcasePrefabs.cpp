/*
 * Builds the store's two showcase tabs as object trees, with the components wired to each other as
 * they are made. For each tab it stretches a root over the store's content, puts a content object
 * under it, then adds the item preview, the paged grid of cells and the row of page dots, and
 * finally hides the content. The number of pages follows from the item count its data distributor
 * reports. Background sprites and materials are created once and shared by the cells of both tabs,
 * so a change to one of them shows in every cell that uses it.
 */
#include "game/prefabs/StoreShowcasePrefabs.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteRegistry.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/prefabs/ItemPreviewPrefabs.h"
#include "game/prefabs/OfferArt.h"
#include "game/prefabs/ScreenArt.h"
#include "game/screens/ItemPreview.h"
#include "game/screens/StoreGlacettes.h"
#include "game/screens/StoreHands.h"
#include "game/screens/StoreShowcaseElement.h"
#include "game/screens/StoreShowcaseElementsGroupScroller.h"
#include "game/services/PromptUI.h"

namespace Main::Prefabs {

using engine::Color;
using engine::Vector2;
using Services::PromptUI::Placed;
using Services::PromptUI::Stretched;
using UIModule::StoreShowcaseElement;

namespace {

// CellsPerPage multiplies by a literal 3 for the rows. CreateCell and the grid height in
// CreateGrid also assume three rows, so changing the row count means changing all three places.
constexpr int Columns = 3;
constexpr int CellsPerPage = Columns * 3;
constexpr float CellSize = 260.0f;
constexpr float CellGap = 20.0f;
// The scroll view and each page share this width, so exactly one page fills the view. Three cells
// with two gaps take 820 of it, which leaves 130 free on either side.
constexpr float PageWidth = 1080.0f;
const Vector2 PreviewParentPosition(0.0f, -450.0f);
const Vector2 PreviewSize(560.0f, 560.0f);
const Vector2 GridCentre(0.0f, -200.0f);
const Vector2 DotsCentre(0.0f, -640.0f);
constexpr float DotSize = 28.0f;
constexpr float DotGap = 22.0f;

// A rounded tile in a soft vertical gradient with a lighter rim, painted when first drawn.
std::shared_ptr<engine::Sprite> Tile(const std::string& name, const Color& top, const Color& bottom, const Color& rim) {
  // PaintedIcon gets two functions over u and v from 0 to 1: the first says whether a point lies
  // inside the shape, the second gives its colour.
  return ScreenArt::PaintedIcon(
      name, 128,
      [](float u, float v) {
        // qx and qy measure how far a point lies outside an inner square of half-width 0.34, and
        // are zero within it. Allowing 0.14 beyond that rounds the corners and makes the tile
        // reach 0.48 from the centre, leaving a clear margin of 0.02. For example, u = 0.95, v =
        // 0.5 gives qx = 0.11 and is inside, while u = v = 0.95 gives a distance of about 0.156
        // and is cut off.
        const float qx = std::max(std::fabs(u - 0.5f) - 0.34f, 0.0f), qy = std::max(std::fabs(v - 0.5f) - 0.34f, 0.0f);
        return qx * qx + qy * qy <= 0.14f * 0.14f;
      },
      [=](float u, float v) {
        // The distance is taken from the image border, not from the tile's own edge. As the tile
        // begins 0.02 in, a limit of 0.06 leaves a visible rim of about 0.04, or 5 of the 128
        // pixels. Elsewhere v = 0 takes the bottom colour and v = 1 the top one.
        const float edge = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
        return edge < 0.06f ? rim : Color::Lerp(bottom, top, v);
      });
}

// One set of art for all cells. The cells take shared pointers to it, so nothing here is copied
// per cell.
struct CellArt {
  std::shared_ptr<engine::Sprite> selected, unlocked, locked, lockedBehindRV;
  std::shared_ptr<engine::Material> enabled, disabled;
};

// The local static is filled on the first call and kept until the program ends, so later cells
// reuse the same four sprites and two materials.
const CellArt& Art() {
  static const CellArt art = [] {
    CellArt a;
    a.selected = Tile("store-cell-selected", Color(0.62f, 0.93f, 0.74f, 1), Color(0.4f, 0.8f, 0.6f, 1), Color::white);
    a.unlocked = Tile("store-cell-unlocked", Color(0.75f, 0.88f, 1.0f, 1), Color(0.56f, 0.73f, 0.96f, 1),
                      Color(0.9f, 0.95f, 1.0f, 1));
    a.locked = Tile("store-cell-locked", Color(0.8f, 0.77f, 0.87f, 1), Color(0.64f, 0.6f, 0.74f, 1),
                    Color(0.86f, 0.84f, 0.92f, 1));
    a.lockedBehindRV = Tile("store-cell-video", Color(1.0f, 0.84f, 0.72f, 1), Color(0.98f, 0.62f, 0.62f, 1),
                            Color(1.0f, 0.93f, 0.86f, 1));
    a.enabled = std::make_shared<engine::Material>("UI/Default");
    // White leaves the picture's own colours as they are, since the tint multiplies them.
    a.enabled->SetColor("_Color", Color::white);
    // A treat not yet won shows as a dim silhouette of itself.
    a.disabled = std::make_shared<engine::Material>("UI/Default");
    a.disabled->SetColor("_Color", Color(0.3f, 0.28f, 0.36f, 1.0f));
    return a;
  }();
  return art;
}

// Builds one cell of a page and fills in the fields StoreShowcaseElement works with. The index
// counts from 0 on its own page, left to right and then down, not across the whole tab.
StoreShowcaseElement* CreateCell(engine::GameObject& page, int indexOnPage) {
  const float step = CellSize + CellGap;
  // Subtracting 1 from column and row centres the 3 by 3 block on the page, and the minus sign
  // makes later rows go down. With a step of 280, index 0 lands at (-280, 280), index 4 at (0, 0)
  // and index 8 at (280, -280).
  const Vector2 pos(step * static_cast<float>(indexOnPage % Columns - 1),
                    -step * static_cast<float>(indexOnPage / Columns - 1));
  engine::RectTransform* rect = Placed(page, "Cell", pos, Vector2(CellSize, CellSize));
  engine::GameObject& go = rect->gameObject();
  const CellArt& art = Art();
  auto* cell = go.AddComponent<StoreShowcaseElement>();
  cell->showcaseEnabledMaterial = art.enabled;
  cell->showcaseDisabledMaterial = art.disabled;
  cell->backgroundSelectedSprite = art.selected;
  cell->backgroundUnlockedSprite = art.unlocked;
  cell->backgroundLockedSprite = art.locked;
  cell->backgroundLockedBehindRVSprite = art.lockedBehindRV;
  cell->backgroundImage = go.AddComponent<engine::Image>();
  // The cell starts out looking locked, with no picture.
  cell->backgroundImage->SetSprite(art.locked);
  cell->showcasedElementImage =
      ScreenArt::Picture(go, "Picture", nullptr, Vector2(0, 0), Vector2(CellSize - 50.0f, CellSize - 50.0f));
  // The badge centre is 86 right of and above the cell's centre. Half its size is 36, so it ends
  // at 122 and stays 8 inside the cell's edge at 130.
  const Vector2 badgePos(CellSize * 0.5f - 44.0f, CellSize * 0.5f - 44.0f), badgeSize(72.0f, 72.0f);
  cell->rvOverlayAdReadyObject =
      &ScreenArt::Picture(go, "VideoReady", OfferArt::VideoBadge(), badgePos, badgeSize)->gameObject();
  // Both badges use the same sprite at the same place and differ only in the grey tint, so they
  // are meant to be shown one at a time. Both start hidden.
  cell->rvOverlayAdNotReadyObject = &ScreenArt::Picture(go, "VideoNotReady", OfferArt::VideoBadge(), badgePos,
                                                        badgeSize, Color(0.62f, 0.6f, 0.66f, 1))
                                         ->gameObject();
  cell->rvOverlayAdReadyObject->SetActive(false);
  cell->rvOverlayAdNotReadyObject->SetActive(false);
  auto* button = go.AddComponent<engine::Button>();
  // A click goes straight to the cell's own SelectElement, so the grid needs no click handling of
  // its own.
  button->onClick.Add(cell, &StoreShowcaseElement::SelectElement);
  return cell;
}

// The paged grid of count cells with its page dots, under the tab's content.
UIModule::StoreShowcaseElementsGroupScroller* CreateGrid(engine::GameObject& content, int32_t count,
                                                         std::vector<StoreShowcaseElement*>& cells) {
  // Rounds up to whole pages: 9 items give 1 page and 10 give 2. The lower bound keeps one empty
  // page, and one dot, when there are no items.
  const int pages = std::max(1, (count + CellsPerPage - 1) / CellsPerPage);
  const float gridHeight = 3.0f * CellSize + 2.0f * CellGap + CellGap;
  engine::RectTransform* view = Placed(content, "ScrollView", GridCentre, Vector2(PageWidth, gridHeight));
  engine::GameObject& viewObject = view->gameObject();
  // The viewport needs something to hit, or drags that start between cells would go nowhere.
  viewObject.AddComponent<engine::Image>()->SetColor(Color(1, 1, 1, 0));

  engine::GameObject* pagesObject = engine::GameObject::Create("Pages", &viewObject.transform());
  auto* pagesRect = pagesObject->AddComponent<engine::RectTransform>();
  // Anchored to the view's left edge and stretched to its height, with the pivot on the left too.
  // Position 0 therefore shows the first page, and moving the strip by -1080 shows the second.
  pagesRect->SetAnchors(Vector2(0.0f, 0.0f), Vector2(0.0f, 1.0f));
  pagesRect->SetPivot(Vector2(0.0f, 0.5f));
  pagesRect->SetSizeDelta(Vector2(PageWidth * static_cast<float>(pages), 0.0f));
  pagesRect->SetAnchoredPosition(Vector2(0, 0));
  for (int p = 0; p < pages; ++p) {
    // Pages are placed by their centres from the strip's left edge: page 0 at 540, page 1 at 1620.
    engine::RectTransform* page =
        Placed(*pagesObject, "Page" + std::to_string(p), Vector2(PageWidth * (static_cast<float>(p) + 0.5f), 0.0f),
               Vector2(PageWidth, gridHeight), Vector2(0.0f, 0.5f));
    // The second condition stops the last page at the item count. Cells are appended page by page,
    // so the one at position k of page p has index p * 9 + k in the list.
    for (int k = 0; k < CellsPerPage && p * CellsPerPage + k < count; ++k)
      cells.push_back(CreateCell(page->gameObject(), k));
  }

  auto* scrollRect = viewObject.AddComponent<engine::ScrollRect>();
  scrollRect->SetContent(pagesRect);
  scrollRect->SetHorizontal(true);
  scrollRect->SetVertical(false);
  auto* scroller = viewObject.AddComponent<UIModule::StoreShowcaseElementsGroupScroller>();
  // The scroller gets the same strip that the scroll rect moves, so both act on one position.
  scroller->contentRectTransform = pagesRect;
  scroller->scrollRect = scrollRect;

  engine::RectTransform* dots = Placed(content, "PageDots", DotsCentre, Vector2(0, 0));
  // Centres the row of dots for any page count: with a pitch of 50, three pages give -50, 0 and
  // 50, and a single page gives 0.
  const float first = -(DotSize + DotGap) * static_cast<float>(pages - 1) * 0.5f;
  const auto dot = engine::SpriteRegistry::Circle(64);
  for (int p = 0; p < pages; ++p) {
    const Vector2 pos(first + (DotSize + DotGap) * static_cast<float>(p), 0.0f);
    ScreenArt::Picture(dots->gameObject(), "DotBack", dot, pos, Vector2(DotSize, DotSize), Color(1, 1, 1, 0.35f));
    // The front dot starts fully clear over its faint back dot. Only front dots go to the
    // scroller, in page order, so an indicator's index is its page number.
    scroller->pageIndicators.push_back(
        ScreenArt::Picture(dots->gameObject(), "Dot", dot, pos, Vector2(DotSize, DotSize), Color(1, 1, 1, 0)));
  }
  return scroller;
}

// Tab must offer the members filled in below: content, preview, showcaseContentTransform, scroller
// and showcaseElements.
template <class Tab>
Tab* CreateTab(engine::GameObject& storeContent, const std::string& name, int32_t count) {
  engine::GameObject& root = Stretched(storeContent, name)->gameObject();
  engine::GameObject& content = Stretched(root, "Content")->gameObject();
  // The component sits on the root and not on the content, so hiding the content leaves the tab's
  // own object active.
  auto* tab = root.AddComponent<Tab>();
  tab->content = &content;
  engine::RectTransform* previewParent = Placed(content, "ShowcaseParent", PreviewParentPosition, Vector2(0, 0));
  UIModule::ItemPreview* preview = CreateItemPreview(previewParent->gameObject(), "Showcase",
                                                     UIModule::StoreShowcaseTab::PreviewPosition, PreviewSize);
  tab->preview = preview;
  tab->showcaseContentTransform = preview->GetComponent<engine::RectTransform>();
  // CreateGrid appends to the tab's own list of cells, which is how the tab gets to know them.
  tab->scroller = CreateGrid(content, count, tab->showcaseElements);
  content.SetActive(false);
  return tab;
}

}  // namespace

// Members of a braced list are evaluated in order, so the treats tab is created before the hands
// tab and comes first among the content's children.
StoreTabs CreateStoreTabs(engine::GameObject& storeContent) {
  return {CreateTab<UIModule::StoreGlacettes>(storeContent, "Glacettes",
                                              CoreModule::GlacettesDataDistributor::GlacettesCount()),
          CreateTab<UIModule::StoreHands>(storeContent, "Hands", CoreModule::HandsDataDistributor::HandsCount())};
}

}  // namespace Main::Prefabs
