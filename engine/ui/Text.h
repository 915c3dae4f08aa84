#pragma once
// A label: FreeType text laid out in its rectangle, with rich-text tags, links and an optional
// outline. Measurements are up to date whenever they are read, with or without a renderer.

#include <memory>
#include <string>

#include "engine/render/TextMesh.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Text final : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  /// The game's font unless set; a null font is refused (logged).
  const std::shared_ptr<Font>& font() const;
  void SetFont(std::shared_ptr<Font> f);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float s) { fontSize_ = s > 0.0f ? s : 1.0f; }
  FontStyle fontStyle() const { return style_; }
  void SetFontStyle(FontStyle s) { style_ = s; }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { lineSpacing_ = s; }
  bool wordWrap() const { return wordWrap_; }
  void SetWordWrap(bool w) { wordWrap_ = w; }
  bool richText() const { return richText_; }
  void SetRichText(bool r) { richText_ = r; }
  /// Drawn behind the label in 8 directions; width 0 means none.
  Color outlineColor() const { return outlineColor_; }
  float outlineWidth() const { return outlineWidth_; }
  void SetOutline(const Color& c, float width) { outlineColor_ = c, outlineWidth_ = width < 0.0f ? 0.0f : width; }
  /// The label's own material ("_UnderlayColor" and the like).
  Material& fontMaterial() { return material(); }

  /// Width of the widest line without wrapping, in canvas units.
  float preferredWidth();
  float preferredHeight();
  /// Size of the text as laid out in the rectangle now.
  Vector2 GetRenderedValues();
  /// Local box of the laid-out text.
  Rect textBounds();
  /// Lays the text out at once (it also happens lazily on any read).
  const TextLayout& ForceMeshUpdate();

  /// Index of the link under a screen point, -1 when none.
  int FindIntersectingLink(const Vector2& screenPoint, const Camera* cam = nullptr);
  /// Link ids in order of appearance.
  const std::vector<std::string>& links();

  void PopulateMesh(UIMesh& mesh) override;
  std::shared_ptr<Texture2D> mainTexture() const override;

 protected:
  const char* defaultShader() const override { return "UI/Text"; }

 private:
  struct Key {
    std::string text;
    float size = 0, width = 0, height = 0, spacing = 0, scale = 0;
    Color color;
    int alignment = 0, style = 0;
    bool wrap = false, rich = false;
    const Font* font = nullptr;
    bool operator==(const Key&) const = default;
  };

  std::string text_;
  mutable std::shared_ptr<Font> font_;
  float fontSize_ = 36.0f;
  FontStyle style_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float lineSpacing_ = 1.0f;
  bool wordWrap_ = true;
  bool richText_ = true;
  Color outlineColor_ = Color::black;
  float outlineWidth_ = 0.0f;
  Key key_;
  bool laidOut_ = false;
  TextLayout layout_;
};

}  // namespace engine
