#pragma once
// Text drawn in the 3D scene (labels on objects). The renderer lays it out from these settings.

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// Which point of the text block sits at the object's position.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
/// How lines line up with each other.
enum class TextAlignment { Left, Center, Right };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class TextMesh final : public Component {
 public:
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  /// Point size of the font; 0 takes the font's default size.
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size < 0 ? 0 : size; }
  /// World size of one character unit (scales the whole text).
  float characterSize() const { return characterSize_; }
  void SetCharacterSize(float size) { characterSize_ = size; }
  TextAnchor anchor() const { return anchor_; }
  void SetAnchor(TextAnchor a) { anchor_ = a; }
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a) { alignment_ = a; }
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle s) { fontStyle_ = s; }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { lineSpacing_ = s; }
  bool richText() const { return richText_; }
  void SetRichText(bool on) { richText_ = on; }
  /// Font file; empty for the game's font.
  const std::string& font() const { return font_; }
  void SetFont(std::string path) { font_ = std::move(path); }

 private:
  std::string text_;
  Color color_ = Color::white;
  int fontSize_ = 0;
  float characterSize_ = 1.0f;
  TextAnchor anchor_ = TextAnchor::UpperLeft;
  TextAlignment alignment_ = TextAlignment::Left;
  FontStyle fontStyle_ = FontStyle::Normal;
  float lineSpacing_ = 1.0f;
  bool richText_ = true;
  std::string font_;
};

}  // namespace engine
