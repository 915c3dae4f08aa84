/*
 * Parses tagged text, loads faces through FreeType and lays text out as quads that sample the
 * font's glyph atlas. ParseRichText turns UTF-8 into code points with one style each; Layout
 * measures them, breaks them into lines, aligns the block, asks Raster for the glyphs and uploads
 * the atlas once if it changed. Raster fills the atlas on demand and caches by character, pixel
 * size and face, while Advance caches widths in font units. Without a usable face, metrics fall
 * back to fixed fractions of the size and the quads stay empty.
 */
#include "engine/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/AlphaTexture.h"

namespace engine {

namespace {
constexpr int kAtlasSize = 1024;

// Started once, on first use, and kept for the rest of the process, so a font in static storage
// can still close its faces at exit. A failed start is remembered as null and not retried.
FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) {
      Log::Error("Font: FreeType could not start; text uses the fixed-advance fallback");
      l = nullptr;
    }
    return l;
  }();
  return lib;
}

FT_Face Face(void* p) { return static_cast<FT_Face>(p); }

// Decodes UTF-8, turning malformed bytes into U+FFFD.
char32_t NextCodepoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // The shift leaves the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
  // further bytes. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
  char32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed, so the next call decodes it as a
    // character of its own.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

// Takes RRGGBB or RRGGBBAA without the '#'; alpha defaults to 255. FF8000 becomes 255, 128, 0,
// that is (1, 0.502, 0, 1).
bool ParseHexColor(std::string_view v, Color& out) {
  if (v.size() != 6 && v.size() != 8) return false;
  uint32_t bytes[4] = {0, 0, 0, 255};
  for (size_t k = 0; k < v.size() / 2; ++k) {
    char buf[3] = {v[2 * k], v[2 * k + 1], 0};
    char* end = nullptr;
    unsigned long b = std::strtoul(buf, &end, 16);
    // strtoul stops at the first character it can't use, so a pair like 1G ends early and the
    // colour is refused.
    if (end != buf + 2) return false;
    bytes[k] = static_cast<uint32_t>(b);
  }
  out = Color(bytes[0] / 255.0f, bytes[1] / 255.0f, bytes[2] / 255.0f, bytes[3] / 255.0f);
  return true;
}

bool NamedColor(std::string_view name, Color& out) {
  struct Named {
    const char* name;
    Color color;
  };
  static const Named table[] = {
      {"white", Color(1, 1, 1)},         {"black", Color(0, 0, 0)},     {"red", Color(1, 0, 0)},
      {"green", Color(0, 1, 0)},         {"blue", Color(0, 0, 1)},      {"yellow", Color(1, 0.92f, 0.016f)},
      {"cyan", Color(0, 1, 1)},          {"magenta", Color(1, 0, 1)},   {"grey", Color(0.5f, 0.5f, 0.5f)},
      {"gray", Color(0.5f, 0.5f, 0.5f)}, {"orange", Color(1, 0.5f, 0)}, {"purple", Color(0.63f, 0.13f, 0.94f)},
  };
  for (const Named& n : table)
    if (name == n.name) return (out = n.color), true;
  return false;
}

// Strips one pair of matching quotes; a lone or mismatched quote stays part of the value.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// Applies one tag; false leaves it as literal text.
bool ApplyTag(std::string_view tag, std::vector<Color>& colors, std::vector<float>& sizes, int& bold, int& link,
              std::vector<std::string>& links) {
  if (tag == "b") return ++bold, true;
  if (tag == "/b") return bold = std::max(0, bold - 1), true;
  if (tag == "/color") {
    // The bottom entry is the base style and must stay, because ParseRichText reads back() for
    // each character; surplus closing tags are swallowed.
    if (colors.size() > 1) colors.pop_back();
    return true;
  }
  if (tag == "/size") {
    if (sizes.size() > 1) sizes.pop_back();
    return true;
  }
  // Links don't nest: closing one leaves no link active, even if another was open around it.
  if (tag == "/link") return link = -1, true;
  size_t eq = tag.find('=');
  if (eq == std::string_view::npos) return false;
  std::string_view key = tag.substr(0, eq), value = Unquote(tag.substr(eq + 1));
  if (key == "color") {
    Color c;
    bool ok = !value.empty() && value[0] == '#' ? ParseHexColor(value.substr(1), c) : NamedColor(value, c);
    // Refusals come before any push, so a tag shown as literal text leaves the styles untouched.
    if (!ok) return false;
    colors.push_back(c);
    return true;
  }
  if (key == "size") {
    std::string num(value);
    if (num.size() > 2 && num.ends_with("px")) num.resize(num.size() - 2);
    char* end = nullptr;
    float s = std::strtof(num.c_str(), &end);
    // Requires the whole value to be a number, with an optional px suffix: 24px gives 24, while
    // 24pt is refused. Written as !(s > 0) so that NaN fails too.
    if (num.empty() || end != num.c_str() + num.size() || !(s > 0.0f)) return false;
    sizes.push_back(s);
    return true;
  }
  if (key == "link") {
    links.emplace_back(value);
    link = static_cast<int>(links.size()) - 1;
    return true;
  }
  return false;
}

std::string FirstExisting(std::initializer_list<const char*> paths) {
  for (const char* p : paths)
    if (std::filesystem::exists(p)) return p;
  return {};
}
}  // namespace

ParsedText ParseRichText(std::string_view s, const TextStyle& base, bool richText) {
  ParsedText out;
  // Each code point takes at least one byte, so the byte count is an upper bound.
  out.chars.reserve(s.size());
  std::vector<Color> colors{base.color};
  std::vector<float> sizes{base.size};
  int bold = base.bold ? 1 : 0, link = -1;
  size_t i = 0;
  while (i < s.size()) {
    if (richText && s[i] == '<') {
      size_t close = s.find('>', i + 1);
      if (close != std::string_view::npos &&
          ApplyTag(s.substr(i + 1, close - i - 1), colors, sizes, bold, link, out.links)) {
        i = close + 1;
        continue;
      }
    }
    char32_t c = NextCodepoint(s, i);
    // Dropping '\r' makes a Windows line ending count as a single '\n'.
    if (c == '\r') continue;
    out.chars.push_back(c);
    // Pushed together with the character: chars and styles stay the same length, and Layout
    // indexes both with one index.
    out.styles.push_back(TextStyle{colors.back(), sizes.back(), bold > 0, link});
  }
  return out;
}

std::shared_ptr<Font> Font::Default() {
  static std::shared_ptr<Font> font = [] {
    std::string regular = FirstExisting({"/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf"});
    std::string bold = FirstExisting({"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"});
    if (regular.empty()) {
      Log::Warning("Font: Comfortaa not found (install fonts-comfortaa); trying DejaVu Sans");
      regular = FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
      bold = FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
    }
    return Load(regular, bold);
  }();
  return font;
}

std::shared_ptr<Font> Font::Load(const std::string& regularPath, const std::string& boldPath) {
  std::shared_ptr<Font> f(new Font());
  f->atlas_ = std::make_shared<AlphaTexture2D>(kAtlasSize, kAtlasSize);
  f->atlas_->SetName("FontAtlas");
  f->atlas_->SetWrapMode(TextureWrapMode::Clamp);
  f->ClearAtlas();
  if (!f->OpenFace(0, regularPath)) {
    const std::string fallback = FirstExisting({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
    if (fallback.empty() || fallback == regularPath || !f->OpenFace(0, fallback))
      Log::Error("Font: no usable font file; text uses a fixed advance and draws nothing");
  }
  // A bold face that can't be opened is not an error; slot 1 stays null and bold text uses the
  // regular face.
  if (f->faces_[0] && !boldPath.empty()) f->OpenFace(1, boldPath);
  return f;
}

std::shared_ptr<Texture2D> Font::atlas() const { return atlas_; }

Font::~Font() {
  for (void*& face : faces_)
    if (face) FT_Done_Face(Face(face)), face = nullptr;
}

bool Font::OpenFace(int slot, const std::string& path) {
  if (path.empty()) return false;
  FT_Library lib = Library();
  FT_Face face = nullptr;
  if (!lib || FT_New_Face(lib, path.c_str(), 0, &face) != 0 || !face) {
    Log::Warning("Font: cannot open '" + path + "'");
    return false;
  }
  faces_[slot] = face;
  // Faces without scalable outlines report 0 here, and the metrics divide by this value.
  unitsPerEm_[slot] = face->units_per_EM > 0 ? static_cast<float>(face->units_per_EM) : 1000.0f;
  if (slot == 0) path_ = path;
  return true;
}

unsigned Font::GlyphIndex(int slot, char32_t c) const {
  return FT_Get_Char_Index(Face(faces_[slot]), static_cast<FT_ULong>(c));
}

float Font::Advance(char32_t c, float size, bool bold) const {
  if (!faces_[0]) return c == '\n' ? 0.0f : 0.5f * size;
  int slot = bold && faces_[1] ? 1 : 0;
  // The slot sits above the 32 bits of the code point, so regular and bold widths can't collide.
  uint64_t key = static_cast<uint64_t>(c) | (static_cast<uint64_t>(slot) << 40);
  auto it = advances_.find(key);
  if (it == advances_.end()) {
    float units = 0.0f;
    FT_Face face = Face(faces_[slot]);
    // FT_LOAD_NO_SCALE yields font units, independent of the pixel size Raster last set, so one
    // cached entry serves all sizes: 600 units at 1000 per em and size 20 give 12. A failed load
    // is cached as 0.
    if (FT_Load_Glyph(face, GlyphIndex(slot, c), FT_LOAD_NO_SCALE) == 0)
      units = static_cast<float>(face->glyph->advance.x);
    it = advances_.emplace(key, units).first;
  }
  return it->second * size / unitsPerEm_[slot];
}

float Font::Kerning(char32_t left, char32_t right, float size, bool bold) const {
  if (!faces_[0]) return 0.0f;
  int slot = bold && faces_[1] ? 1 : 0;
  FT_Face face = Face(faces_[slot]);
  if (!FT_HAS_KERNING(face)) return 0.0f;
  FT_Vector k{};
  if (FT_Get_Kerning(face, GlyphIndex(slot, left), GlyphIndex(slot, right), FT_KERNING_UNSCALED, &k) != 0) return 0.0f;
  return static_cast<float>(k.x) * size / unitsPerEm_[slot];
}

float Font::Ascender(float size) const {
  return faces_[0] ? Face(faces_[0])->ascender * size / unitsPerEm_[0] : 0.8f * size;
}
// Negative, as it lies below the baseline. Like the ascender and line height it comes from the
// regular face, so bold text doesn't change the line metrics.
float Font::Descender(float size) const {
  return faces_[0] ? Face(faces_[0])->descender * size / unitsPerEm_[0] : -0.2f * size;
}
float Font::LineHeight(float size) const {
  return faces_[0] ? Face(faces_[0])->height * size / unitsPerEm_[0] : 1.2f * size;
}

void Font::ClearAtlas() {
  atlas_->ClearCoverage();
  glyphs_.clear();
  // Glyphs start one texel in and keep a one-texel gap, so that filtering doesn't pick up a
  // neighbour.
  penX_ = penY_ = 1;
  rowHeight_ = 0;
  atlasDirty_ = true;
}

const Font::Glyph& Font::Raster(char32_t c, int pixels, bool bold) {
  static const Glyph kNone;
  if (!faces_[0]) return kNone;
  int slot = bold && faces_[1] ? 1 : 0;
  // The code point fills the low 32 bits, the pixel size the 16 above, then the slot. Layout
  // clamps sizes to 512, which fits.
  uint64_t key = static_cast<uint64_t>(c) | (static_cast<uint64_t>(pixels) << 32) | (static_cast<uint64_t>(slot) << 48);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Glyph g;
  FT_Face face = Face(faces_[slot]);
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) == 0 &&
      FT_Load_Glyph(face, GlyphIndex(slot, c), FT_LOAD_RENDER) == 0) {
    const FT_Bitmap& bm = face->glyph->bitmap;
    int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
    // Also ensures the retry after clearing ends: a glyph of at most 1021 texels placed at 1 fits
    // within 1024, so the atlas can't be found full again.
    if (w > 0 && h > 0 && w < kAtlasSize - 2 && h < kAtlasSize - 2) {
      // Glyphs are packed in rows; a full row is closed and the next begins above its tallest
      // glyph plus the gap.
      if (penX_ + w + 1 > kAtlasSize) penX_ = 1, penY_ += rowHeight_ + 1, rowHeight_ = 0;
      if (penY_ + h + 1 > kAtlasSize) {
        // Full: start over; glyphs are rasterised again as labels ask for them.
        Log::Warning("Font: glyph atlas full, clearing it");
        ClearAtlas();
        return Raster(c, pixels, bold);
      }
      // Rows are copied one by one since the bitmap's pitch may exceed its width, and flipped so
      // that the block starts with the bottom row.
      std::vector<uint8_t> block(static_cast<size_t>(w) * h);
      for (int row = 0; row < h; ++row)  // FreeType's rows run top down
        std::copy_n(bm.buffer + row * bm.pitch, w, block.begin() + static_cast<ptrdiff_t>(h - 1 - row) * w);
      atlas_->SetCoverage(penX_, penY_, w, h, block);
      // Offset from the pen on the baseline to the bottom-left corner: a bitmap_top of 12 with 15
      // rows gives -3, so the glyph reaches 3 pixels below the baseline.
      g.offset = Vector2(static_cast<float>(face->glyph->bitmap_left), static_cast<float>(face->glyph->bitmap_top - h));
      g.size = Vector2(static_cast<float>(w), static_cast<float>(h));
      g.uvMin = Vector2(static_cast<float>(penX_) / kAtlasSize, static_cast<float>(penY_) / kAtlasSize);
      g.uvMax = Vector2(static_cast<float>(penX_ + w) / kAtlasSize, static_cast<float>(penY_ + h) / kAtlasSize);
      g.valid = true;
      penX_ += w + 1;
      rowHeight_ = std::max(rowHeight_, h);
      atlasDirty_ = true;
    }
  }
  // Blank and failed glyphs are stored too, with valid left false, so they aren't loaded again on
  // each layout.
  return glyphs_.emplace(key, g).first->second;
}

// Runs a full layout, which also rasterises the glyphs, and returns the width of the widest line
// as broken by '\n' alone.
float Font::MeasureWidth(std::string_view utf8, float size, bool bold) {
  TextLayoutSettings s;
  s.fontSize = size;
  s.bold = bold;
  s.richText = false;
  s.wordWrap = false;
  return Layout(utf8, s).preferredWidth;
}

TextLayout Font::Layout(std::string_view utf8, const TextLayoutSettings& s) {
  return Layout(ParseRichText(utf8, TextStyle{s.color, s.fontSize, s.bold, -1}, s.richText), s);
}

TextLayout Font::Layout(const ParsedText& text, const TextLayoutSettings& s) {
  TextLayout out;
  out.links = text.links;
  const std::u32string& cs = text.chars;
  const size_t n = cs.size();
  auto adv = [&](size_t i) {
    float a = Advance(cs[i], text.styles[i].size, text.styles[i].bold);
    if (i > 0 && cs[i - 1] != '\n') a += Kerning(cs[i - 1], cs[i], text.styles[i].size, text.styles[i].bold);
    return a;
  };
  std::vector<float> advance(n);
  for (size_t i = 0; i < n; ++i) advance[i] = cs[i] == '\n' ? 0.0f : adv(i);

  // Break into lines: at '\n', and at the last space when wrapping.
  struct Span {
    size_t begin, end;
  };
  std::vector<Span> spans;
  // A width of zero or less turns wrapping off, otherwise each character would end up on its own
  // line.
  const bool wrap = s.wordWrap && s.width > 0.0f;
  size_t begin = 0, lastSpace = std::string::npos;
  float w = 0.0f, unwrapped = 0.0f;
  for (size_t i = 0; i < n; ++i) {
    if (cs[i] == '\n') {
      spans.push_back({begin, i});
      begin = i + 1, w = 0.0f, lastSpace = std::string::npos;
      continue;
    }
    // Spaces may hang over the edge instead of starting a line, and i > begin keeps at least one
    // character per line even when it is wider than the limit.
    if (wrap && cs[i] != ' ' && i > begin && w + advance[i] > s.width) {
      // With advances of 10 and a width of 55, "aaa bbb" overflows at the second b: the first line
      // is [0, 3), the space belongs to neither line, and the next begins at 4. A word without a
      // space before it is cut at the overflowing character.
      if (lastSpace != std::string::npos) {
        spans.push_back({begin, lastSpace});
        begin = lastSpace + 1;
      } else {
        spans.push_back({begin, i});
        begin = i;
      }
      lastSpace = std::string::npos;
      w = 0.0f;
      // The part of the word carried to the new line already takes up room there.
      for (size_t k = begin; k < i; ++k) w += advance[k];
    }
    if (cs[i] == ' ') lastSpace = i;
    w += advance[i];
  }
  // Runs even for empty text or after a final '\n', so there is always at least one line to give
  // the block a height.
  spans.push_back({begin, n});
  {
    // Computed from '\n' breaks alone, so the preferred width doesn't depend on the wrapping
    // width; trailing spaces count here.
    float lw = 0.0f;
    for (size_t i = 0; i < n; ++i) {
      if (cs[i] == '\n') unwrapped = std::max(unwrapped, lw), lw = 0.0f;
      else lw += advance[i];
    }
    out.preferredWidth = std::max(unwrapped, lw);
  }

  // Line metrics; trailing spaces do not count towards a line's width.
  float blockHeight = 0.0f;
  std::vector<float> lineHeights;
  for (const Span& sp : spans) {
    TextLine line;
    float maxSize = 0.0f;
    for (size_t i = sp.begin; i < sp.end; ++i) maxSize = std::max(maxSize, text.styles[i].size);
    // An empty line takes its height from the '\n' that ends it, or from the default font size
    // when it lies past the end of the text.
    if (maxSize <= 0.0f) maxSize = sp.begin < n ? text.styles[std::min(sp.begin, n - 1)].size : s.fontSize;
    line.ascent = Ascender(maxSize);
    line.descent = Descender(maxSize);
    size_t end = sp.end;
    while (end > sp.begin && cs[end - 1] == ' ') --end;
    for (size_t i = sp.begin; i < end; ++i) line.width += advance[i];
    float lh = LineHeight(maxSize) * s.lineSpacing;
    lineHeights.push_back(lh);
    blockHeight += lh;
    out.lines.push_back(line);
  }
  out.preferredHeight = blockHeight;

  int a = static_cast<int>(s.alignment);
  float fx = (a % 3) * 0.5f;
  int row = a / 3;  // 0 upper, 1 middle, 2 lower
  // y runs up from the rectangle's bottom. For a height of 100 and a block of 40, the block's top
  // is at 100, 70 or 40.
  float top = row == 0 ? s.height : row == 1 ? (s.height + blockHeight) * 0.5f : blockHeight;
  float maxW = 0.0f;
  for (size_t li = 0; li < out.lines.size(); ++li) {
    TextLine& line = out.lines[li];
    line.baseline = top - line.ascent;
    // A line wider than the rectangle gets a negative x when right-aligned and spills evenly on
    // both sides when centred.
    line.x = (s.width - line.width) * fx;
    top -= lineHeights[li];
    maxW = std::max(maxW, line.width);
  }
  float minX = 0.0f;
  for (size_t li = 0; li < out.lines.size(); ++li) minX = li == 0 ? out.lines[li].x : std::min(minX, out.lines[li].x);
  float blockTop = out.lines.empty() ? 0.0f : out.lines[0].baseline + out.lines[0].ascent;
  out.bounds = Rect(minX, blockTop - blockHeight, maxW, blockHeight);

  // Glyph quads.
  out.glyphs.reserve(n);
  // glyphs and cells run in parallel, with one entry per character kept in a span. Newlines and
  // spaces consumed by a wrap have none, so these indices can differ from those in text.chars.
  out.cells.reserve(n);
  for (size_t li = 0; li < spans.size(); ++li) {
    const TextLine& line = out.lines[li];
    float pen = line.x;
    for (size_t i = spans[li].begin; i < spans[li].end; ++i) {
      const TextStyle& st = text.styles[i];
      Rect cell(pen, line.baseline + line.descent, advance[i], line.ascent - line.descent);
      // Rasterises at screen resolution while positions stay in layout units: size 20 at a pixel
      // scale of 2.5 gives 50 pixels, and k = 0.4 converts back.
      int px = std::clamp(static_cast<int>(std::lround(st.size * s.pixelScale)), 1, 512);
      const Glyph& g = cs[i] == ' ' ? Glyph{} : Raster(cs[i], px, st.bold);
      float k = st.size / static_cast<float>(px);  // pixels to layout units
      GlyphQuad q;
      q.line = static_cast<int>(li);
      q.link = st.link;
      q.color = st.color;
      if (g.valid) {
        q.min = Vector2(pen + g.offset.x * k, line.baseline + g.offset.y * k);
        q.max = q.min + g.size * k;
        q.uvMin = g.uvMin;
        q.uvMax = g.uvMax;
      } else {
        // Spaces and undrawable characters get an empty quad, which keeps the two arrays aligned.
        q.min = q.max = Vector2(pen, line.baseline);
      }
      out.glyphs.push_back(q);
      out.cells.push_back(cell);
      pen += advance[i];
    }
  }
  // Uploading here, after the loop, costs one transfer however many new glyphs were added.
  if (atlasDirty_) {
    atlas_->Apply(false);
    atlasDirty_ = false;
  }
  return out;
}

}  // namespace engine
