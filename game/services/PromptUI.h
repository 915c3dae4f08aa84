#pragma once
// Small builders for the service prompts' interface (consent view, terms window): stretched and
// centred rectangles, panels, labels and labelled buttons, all on the engine's UI components.
// Also the game's privacy and terms addresses and the desktop stand-in for the URL opener.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace Main::Services::PromptUI {

inline constexpr const char* PrivacyPolicyUrl = "https://glacette.example/privacy";
inline constexpr const char* TermsOfServiceUrl = "https://glacette.example/terms";
/// The colour tag that marks a tappable link in a label.
inline constexpr const char* LinkColor = "#4DA6FF";

/// Opens nothing on desktop: logs "Open link: <url>" so the tap is visible without launching anything.
void OpenURL(const std::string& url);

/// A screen-space root at that sort order, scaled from the portrait reference resolution.
engine::Canvas* MakeCanvas(engine::GameObject& go, int sortingOrder);
/// Makes sure taps reach the prompts: creates a kept event system when there is none.
void EnsureEventSystem();

/// A child covering its parent.
engine::RectTransform* Stretched(engine::GameObject& parent, const std::string& name);
/// A child of that size at pos from its parent's centre (or from anchor when given).
engine::RectTransform* Placed(engine::GameObject& parent, const std::string& name, engine::Vector2 pos,
                              engine::Vector2 size, engine::Vector2 anchor = engine::Vector2(0.5f, 0.5f));

/// A flat-colour image covering its parent (a dimmed backdrop).
engine::Image* Backdrop(engine::GameObject& parent, const std::string& name, const engine::Color& color);
/// A rounded window of that size in the middle of its parent.
engine::Image* Window(engine::GameObject& parent, const std::string& name, engine::Vector2 size);
/// A centred, wrapped label that takes no taps.
engine::Text* Label(engine::GameObject& parent, const std::string& name, const std::string& text, float fontSize,
                    engine::Vector2 pos, engine::Vector2 size);
/// A rounded button with a centred caption (the caption is the button object's only Text child).
engine::Button* LabelledButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                               engine::Vector2 pos, engine::Vector2 size, const engine::Color& color);
engine::Text* Caption(engine::Button& button);

}  // namespace Main::Services::PromptUI
