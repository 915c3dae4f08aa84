/*
 * Builds the progression reward panel and the reward window that belongs to it, in two stages.
 * CreateProgressionReward makes two bare components, links them and stores a build function in
 * each; running that function creates the content and fills the component's fields. Both contents
 * start switched off, and their buttons call back into the component that owns them. The small
 * helpers give the two screens the same fills, pass button and video button.
 */
#include "game/prefabs/ProgressionPrefabs.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "game/prefabs/ItemPreviewPrefabs.h"
#include "game/prefabs/ScreenArt.h"
#include "game/screens/ProgressionReward.h"
#include "game/screens/RVDrivenCanvasGroup.h"
#include "game/screens/RewardObtained.h"
#include "game/services/PromptUI.h"

namespace Main::Prefabs {

using engine::Color;
using engine::Vector2;
namespace UI = Services::PromptUI;

namespace {

// White with low alpha keeps the picture's own colours and only makes them faint, so the unfilled
// part of the bar still shows what is being earned.
const Color FadedPicture(1.0f, 1.0f, 1.0f, 0.28f);
const Color BoosterFill(1.0f, 0.86f, 0.5f, 0.9f);
const Color GiftPink(0.97f, 0.45f, 0.6f, 1.0f);

// A picture filled from the bottom up, as the bar's fills are.
engine::Image* VerticalFill(engine::GameObject& parent, const char* name, Vector2 size, const Color& color) {
  // The picture is left null here and has to be set later, as are those of the background and
  // outline.
  engine::Image* image = ScreenArt::Picture(parent, name, nullptr, Vector2(0, 0), size, color);
  image->SetType(engine::Image::Type::Filled);
  image->SetFillMethod(engine::Image::FillMethod::Vertical);
  image->SetFillOrigin(engine::Image::Bottom);
  image->SetFillAmount(0.0f);
  return image;
}

// One of the booster window's marks across the bar, placed by its height above the bar's bottom.
engine::RectTransform* Line(engine::GameObject& bar, const char* name, float width) {
  engine::RectTransform* line = UI::Placed(bar, name, Vector2(0, 0), Vector2(width, 10), Vector2(0.5f, 0.0f));
  // The plate is decoration and ignores taps, and its line stays hidden until the booster window
  // needs it.
  auto* image = line->gameObject().AddComponent<engine::Image>();
  image->SetSprite(engine::SpriteRegistry::RoundedRect(64, 16, 6.0f));
  image->SetRaycastTarget(false);
  line->gameObject().SetActive(false);
  return line;
}

// A dimmed give-up or pass button, hidden until its panel shows it.
engine::Button* PassButton(engine::GameObject& parent, Vector2 pos) {
  engine::Button* pass =
      UI::LabelledButton(parent, "PassButton", "NO THANKS", pos, Vector2(440, 120), ScreenArt::PassPlate);
  UI::Caption(*pass)->SetOutline(ScreenArt::TitleOutline, 2.0f);
  pass->gameObject().SetActive(false);
  return pass;
}

// The green video button with its dimming group; the caption leaves room for the video mark on its left.
engine::Button* VideoButton(engine::GameObject& parent, const char* name, const char* caption, Vector2 pos,
                            Vector2 size, UIModule::RVDrivenCanvasGroup*& dimmer) {
  // Returns the button and writes the dimming component through the reference, straight into the
  // caller's field. The component gets its canvas group by hand here, since it has to act on this
  // button.
  engine::Button* button = UI::LabelledButton(parent, name, caption, pos, size, ScreenArt::VideoButtonGreen);
  engine::Text* text = UI::Caption(*button);
  text->SetFontSize(68);
  text->SetOutline(ScreenArt::TitleOutline, 3.0f);
  dimmer = button->gameObject().AddComponent<UIModule::RVDrivenCanvasGroup>();
  dimmer->canvasGroup = button->gameObject().AddComponent<engine::CanvasGroup>();
  return button;
}

engine::GameObject* VideoMark(engine::GameObject& button, float x) {
  return &ScreenArt::Picture(button, "Video", ScreenArt::VideoSprite(), Vector2(x, 0), Vector2(110, 110))->gameObject();
}

}  // namespace

// Only the shells exist after this call. Fields such as content and claimButton are not filled
// until buildContent has run, so nothing may use them before that.
UIModule::ProgressionReward* CreateProgressionReward(engine::GameObject& root) {
  auto* panel = UI::Stretched(root, "ProgressionReward")->gameObject().AddComponent<UIModule::ProgressionReward>();
  panel->buildContent = BuildProgressionRewardContent;
  // After the panel, so the window draws over it.
  auto* window = UI::Stretched(root, "RewardObtained")->gameObject().AddComponent<UIModule::RewardObtained>();
  window->buildContent = BuildRewardObtainedContent;
  panel->rewardObtained = window;
  return panel;
}

void BuildProgressionRewardContent(UIModule::ProgressionReward& panel) {
  engine::GameObject& content = UI::Stretched(panel.gameObject(), "Content")->gameObject();
  // Switched off before anything is added, so no half-built screen can show.
  content.SetActive(false);
  panel.content = &content;

  const Vector2 barSize(620, 620);
  engine::GameObject& bar = UI::Placed(content, "Bar", Vector2(0, 280), barSize)->gameObject();
  // The layers are stacked from back to front: faint picture, booster fill, progress, outline.
  // With progress at 0.4 and the booster fill at 0.6, progress covers the lower part and the
  // booster colour shows just between heights 248 and 372 of the 620.
  panel.backgroundImage = ScreenArt::Picture(bar, "Background", nullptr, Vector2(0, 0), barSize, FadedPicture);
  panel.extraProgressImage = VerticalFill(bar, "ExtraProgress", barSize, BoosterFill);
  panel.extraProgressImage->SetEnabled(false);
  panel.progressImage = VerticalFill(bar, "Progress", barSize, Color::white);
  panel.outlineImage = ScreenArt::Picture(bar, "Outline", nullptr, Vector2(0, 0), barSize);
  // The marks are children of the progress image, which has the bar's full size, so their heights
  // run from 0 to 620 on the same scale as the fills. At 680 wide they stick out 30 on each side.
  engine::GameObject& fill = panel.progressImage->gameObject();
  panel.bottomLineRectTransform = Line(fill, "BottomLine", barSize.x + 60.0f);
  panel.topLineRectTransform = Line(fill, "TopLine", barSize.x + 60.0f);

  panel.progressTextMesh = ScreenArt::OutlinedLabel(content, "ProgressText", "0%", 110, Vector2(0, -110),
                                                    Vector2(600, 150), ScreenArt::TitleOutline, 4.0f);
  panel.perfectTextMesh = ScreenArt::OutlinedLabel(content, "PerfectText", "PERFECT!", 120, Vector2(0, 660),
                                                   Vector2(900, 170), ScreenArt::TitleOutline, 4.0f);
  // Only the text component is off here; the object stays active, so enabling the text is enough
  // to show it.
  panel.perfectTextMesh->SetEnabled(false);

  engine::Button* claim =
      VideoButton(content, "ClaimButton", "0%", Vector2(0, -400), Vector2(620, 190), panel.rvDrivenCanvasGroup);
  panel.claimButtonProgressTextMesh = UI::Caption(*claim);
  // Makes room for the video mark, which covers x from -235 to -125 on a button reaching from -310
  // to 310.
  panel.claimButtonProgressTextMesh->rectTransform().SetAnchoredPosition(Vector2(60, 0));
  panel.rvIcon = VideoMark(claim->gameObject(), -180);
  // The lambda keeps a plain pointer to the panel. The button lives below that panel in the tree
  // and is bound to it as the listener.
  claim->onClick.Add(&panel, [p = &panel] { p->Select(); });
  panel.claimButton = &claim->gameObject();
  panel.claimButton->SetActive(false);

  engine::Button* pass = PassButton(content, Vector2(0, -620));
  pass->onClick.Add(&panel, [p = &panel] { p->Pass(); });
  panel.passButton = &pass->gameObject();
}

// Fills the reward window. The backdrop comes first so that it lies behind, and the title stays
// empty because its words depend on the item.
void BuildRewardObtainedContent(UIModule::RewardObtained& window) {
  engine::GameObject& content = UI::Stretched(window.gameObject(), "Content")->gameObject();
  content.SetActive(false);
  window.content = &content;
  UI::Backdrop(content, "Background", ScreenArt::PanelBackdrop);

  // Inside the height of 1320 the parts follow from the top without overlap: title from 620 to
  // 360, showcase from 350 to -270, claim from -305 to -475, pass from -500 to -620. Resizing one
  // means checking its neighbours.
  engine::GameObject& body = UI::Window(content, "Window", Vector2(920, 1320))->gameObject();
  // The window's transform is handed over apart from the backdrop, so it can be moved or scaled
  // while the backdrop keeps covering the screen.
  window.windowTransform = &body.transform();
  // The title's shadow copy sits under it, so the words stand out on the light window.
  window.rewardTextMeshOutline = UI::Label(body, "TitleOutline", "", 92, Vector2(0, 482), Vector2(880, 260));
  // The copy sits 8 lower than the title, at 482 against 490, and needs the same words whenever
  // the title changes.
  window.rewardTextMeshOutline->SetColor(ScreenArt::TitleOutline);
  window.rewardTextMesh = ScreenArt::OutlinedLabel(body, "Title", "", 92, Vector2(0, 490), Vector2(880, 260),
                                                   ScreenArt::TitleOutline, 4.0f);
  window.showcase = CreateItemPreview(body, "Showcase", Vector2(0, 40), Vector2(620, 620));

  engine::Button* claim =
      VideoButton(body, "ClaimButton", "CLAIM", Vector2(0, -390), Vector2(600, 170), window.rvDrivenCanvasGroup);
  UI::Caption(*claim)->rectTransform().SetAnchoredPosition(Vector2(50, 0));
  // The video mark and the ribbon below are the two faces of one button. It starts with the video
  // face, and a switch has to turn one on and the other off.
  window.rvContentObject = VideoMark(claim->gameObject(), -170);
  // The gift face: no video mark, a ribbon that says the item costs nothing.
  engine::Text* gift =
      ScreenArt::OutlinedLabel(claim->gameObject(), "Free", "FREE", 48, Vector2(-230, 80), Vector2(200, 70), GiftPink);
  window.noRvContentObject = &gift->gameObject();
  window.noRvContentObject->SetActive(false);
  claim->onClick.Add(&window, [w = &window] { w->Claim(); });

  engine::Button* pass = PassButton(body, Vector2(0, -560));
  pass->onClick.Add(&window, [w = &window] { w->LoseIt(); });
  window.passButton = &pass->gameObject();
  // Lets the window fade the whole pass button, plate and caption together.
  window.passButtonCanvasGroup = pass->gameObject().AddComponent<engine::CanvasGroup>();
}

}  // namespace Main::Prefabs
