#pragma once
// FreeType faces with a shared glyph atlas, and the text layout that both interface labels and
// 3D text use. Measuring never needs a renderer; with no font file at all, text lays out with a fixed
// advance and draws nothing.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/TextMesh.h"

namespace engine {

class AlphaTexture2D;
class Texture2D;

/// One styled run of characters as the rich-text parser sees it.
struct TextStyle {
  Color color = Color::white;
  float size = 36.0f;
  bool bold = false;
  int link = -1;  // index into the parsed links, -1 outside any link
};

struct ParsedText {
  std::u32string chars;
  std::vector<TextStyle> styles;   // one per character
  std::vector<std::string> links;  // link ids in order of appearance
};

/// Parses <color=#RRGGBB[AA]>/<color=name>, <b>, <size=N>, <link=id> and their closing tags; anything
/// else that looks like a tag stays literal text. Without richText the string is taken as it is.
ParsedText ParseRichText(std::string_view utf8, const TextStyle& base, bool richText = true);

struct TextLayoutSettings {
  float fontSize = 36.0f;
  Color color = Color::white;
  bool bold = false;
  bool richText = true;
  /// Wrap at spaces when a line grows wider than width; lines break at '\n' either way.
  bool wordWrap = true;
  float width = 0.0f;  // the box the text is aligned in (0 with no wrap: no box)
  float height = 0.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1.0f;
  /// Glyph bitmaps are rendered at fontSize × pixelScale pixels for sharpness.
  float pixelScale = 1.0f;
};

/// One glyph's quad in layout units (origin at the box's bottom-left, y up).
struct GlyphQuad {
  Vector2 min, max;
  Vector2 uvMin, uvMax;
  Color color;
  int link = -1;
  int line = 0;
};

struct TextLine {
  float width = 0.0f;
  float ascent = 0.0f, descent = 0.0f;  // descent negative
  float baseline = 0.0f;                // y in layout units
  float x = 0.0f;                       // left edge after alignment
};

struct TextLayout {
  std::vector<GlyphQuad> glyphs;
  std::vector<TextLine> lines;
  std::vector<std::string> links;
  /// Per glyph (same order as glyphs): the cell from line top to bottom across its advance, for hit tests.
  std::vector<Rect> cells;
  /// Tight box of the laid-out lines (advances and line heights).
  Rect bounds;
  /// Widest line before wrapping, in layout units.
  float preferredWidth = 0.0f;
  float preferredHeight = 0.0f;
};

class Font {
 public:
  /// The game's font (Comfortaa, else DejaVu Sans, else the fixed-advance fallback); missing files are logged once.
  static std::shared_ptr<Font> Default();
  /// A font from a regular and an optional bold file; a missing file is logged and the fallbacks are tried.
  static std::shared_ptr<Font> Load(const std::string& regularPath, const std::string& boldPath = "");
  ~Font();

  /// False when no face could be loaded (fixed-advance fallback).
  bool hasFace() const { return faces_[0] != nullptr; }
  const std::string& path() const { return path_; }
  /// The atlas all glyph quads sample: white RGB, coverage in alpha.
  std::shared_ptr<Texture2D> atlas() const;

  float Advance(char32_t c, float size, bool bold) const;
  float Kerning(char32_t left, char32_t right, float size, bool bold) const;
  float Ascender(float size) const;
  float Descender(float size) const;
  float LineHeight(float size) const;

  TextLayout Layout(std::string_view utf8, const TextLayoutSettings& settings);
  TextLayout Layout(const ParsedText& text, const TextLayoutSettings& settings);
  /// Width of one unwrapped line of plain text.
  float MeasureWidth(std::string_view utf8, float size, bool bold = false);

 private:
  struct Glyph {
    Vector2 offset, size;  // pixels: bitmap left/bottom from the pen, and extent
    Vector2 uvMin, uvMax;
    bool valid = false;
  };
  Font() = default;
  bool OpenFace(int slot, const std::string& path);
  unsigned GlyphIndex(int slot, char32_t c) const;
  const Glyph& Raster(char32_t c, int pixels, bool bold);
  void ClearAtlas();

  void* faces_[2] = {nullptr, nullptr};  // FT_Face, regular and bold
  std::string path_;
  float unitsPerEm_[2] = {1000.0f, 1000.0f};
  std::shared_ptr<AlphaTexture2D> atlas_;
  std::map<uint64_t, Glyph> glyphs_;
  mutable std::map<uint64_t, float> advances_;  // font units
  int penX_ = 1, penY_ = 1, rowHeight_ = 0;
  bool atlasDirty_ = false;
};

}  // namespace engine
