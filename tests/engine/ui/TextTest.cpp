/*
 * Checks text from font metrics up to draw commands: measuring, wrapping, alignment, rich-text
 * parsing, link hit tests and the vertices a label hands to its canvas. The label cases build one
 * label through MakeText, change a property and read the result straight away, so a setter's
 * effect has to show in the very next read. Expected widths come from the default font, which is
 * also the one the labels draw with.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "engine/render/Material.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDrawList.h"

using namespace engine;

namespace {

class TextTest : public uitest::UITest {
 protected:
  // The label sits at the centre of a canvas whose scale is 1 on the fixture's screen, so its
  // units equal pixels. The scene owns the object and the returned pointer is borrowed.
  Text* MakeText(const std::string& s, Vector2 size, float fontSize = 40) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = MakeRect(canvas, "label", Vector2(), size);
    auto* t = rt->gameObject().AddComponent<Text>();
    t->SetText(s);
    t->SetFontSize(fontSize);
    return t;
  }
};

TEST_F(TextTest, DefaultFontIsLoaded) {
  auto font = Font::Default();
  ASSERT_TRUE(font->hasFace());
  // The first letter is left out of the search, so a capital or a small one matches.
  EXPECT_NE(font->path().find("omfortaa"), std::string::npos) << font->path();
}

TEST_F(TextTest, WidthIsTheSumOfAdvancesAndScalesWithSize) {
  auto font = Font::Default();
  // Kerning belongs in the sum, since it adjusts the gap between this pair. Advances alone would
  // be off wherever the pair is kerned.
  float expected = font->Advance('A', 40, false) + font->Advance('V', 40, false) + font->Kerning('A', 'V', 40, false);
  EXPECT_NEAR(font->MeasureWidth("AV", 40), expected, 1e-3f);
  EXPECT_GT(expected, 0.0f);
  // A tolerance of 0.01 leaves no room for advances rounded to whole pixels at either size.
  EXPECT_NEAR(font->MeasureWidth("1 250", 80), 2.0f * font->MeasureWidth("1 250", 40), 1e-2f);
  EXPECT_GT(font->MeasureWidth("AV", 40, true), 0.0f);
  EXPECT_EQ(font->MeasureWidth("", 40), 0.0f);
}

TEST_F(TextTest, LabelMeasuresHeadlessAndWraps) {
  Text* t = MakeText("1250", Vector2(600, 100));
  float w = t->preferredWidth();
  EXPECT_NEAR(w, Font::Default()->MeasureWidth("1250", 40), 1e-3f);
  EXPECT_NEAR(t->GetRenderedValues().x, w, 1e-3f);
  t->SetText("12500");
  EXPECT_GT(t->preferredWidth(), w);  // re-measured at once, without a frame

  t->SetText("the quick brown fox jumps over the lazy dog again and again");
  t->rectTransform().SetSizeDelta(Vector2(300, 400));
  const TextLayout& l = t->ForceMeshUpdate();
  EXPECT_GT(l.lines.size(), 2u);
  EXPECT_LE(t->GetRenderedValues().x, 300.0f);
  // The preferred width ignores wrapping, so it stays above the 300 at which the lines were
  // broken.
  EXPECT_GT(t->preferredWidth(), 300.0f);
  // Without wrapping the long sentence stays on one line, while explicit newlines still break: two
  // of them give three lines.
  t->SetWordWrap(false);
  EXPECT_EQ(t->ForceMeshUpdate().lines.size(), 1u);
  t->SetText("one\ntwo\nthree");
  EXPECT_EQ(t->ForceMeshUpdate().lines.size(), 3u);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRectangle) {
  Text* t = MakeText("Hi", Vector2(400, 200));
  t->SetAlignment(TextAnchor::MiddleCenter);
  // Bounds are relative to the rectangle's centre, so a 400 by 200 label spans -200 to 200 across
  // and -100 to 100 upward.
  Rect b = t->textBounds();
  EXPECT_NEAR(b.center().x, 0.0f, 1e-3f);
  EXPECT_NEAR(b.center().y, 0.0f, 1e-3f);
  t->SetAlignment(TextAnchor::LowerRight);
  b = t->textBounds();
  EXPECT_NEAR(b.xMax(), 200.0f, 1e-3f);
  EXPECT_NEAR(b.yMin(), -100.0f, 1e-3f);
}

struct RichCase {
  const char* input;
  const char* plain;
};

TEST_F(TextTest, RichTextTagsAreParsedAndBadOnesStayLiteral) {
  // A rejected tag stays in the output as typed. In the #12345 row just the opener is literal:
  // five digits make no colour, yet the closing tag is still consumed.
  const RichCase cases[] = {
      {"<color=#FF0000>red</color> plain", "red plain"},
      {"<b>bold</b>", "bold"},
      {"<size=60>big</size>", "big"},
      {"<link=\"shop\">go</link>", "go"},
      {"<color=#12345>x</color>", "<color=#12345>x"},
      {"<color=chartreuse>x", "<color=chartreuse>x"},
      {"a < b > c", "a < b > c"},
      {"<size=abc>x", "<size=abc>x"},
      {"unclosed <b", "unclosed <b"},
  };
  for (const RichCase& c : cases) {
    SCOPED_TRACE(c.input);
    ParsedText p = ParseRichText(c.input, TextStyle{});
    std::string plain(p.chars.begin(), p.chars.end());
    EXPECT_EQ(plain, c.plain);
    // There is one style per remaining character, so both vectors can be read with the same index.
    EXPECT_EQ(p.styles.size(), p.chars.size());
  }
  // Closing tags must restore the enclosing style. The g has alpha 0x80, which is 128 / 255, the y
  // sits inside three nested tags, and the n is back to the defaults.
  ParsedText p =
      ParseRichText("<color=#00FF0080>g</color><color=yellow><b><size=20>y</size></b></color>n", TextStyle{});
  ASSERT_EQ(p.chars.size(), 3u);
  EXPECT_NEAR(p.styles[0].color.g, 1.0f, 1e-5f);
  EXPECT_NEAR(p.styles[0].color.a, 128 / 255.0f, 1e-5f);
  EXPECT_TRUE(p.styles[1].bold);
  EXPECT_FLOAT_EQ(p.styles[1].size, 20.0f);
  EXPECT_FALSE(p.styles[2].bold);
  EXPECT_EQ(p.styles[2].color, Color::white);
  // With parsing switched off the tags count as text: 3 + 1 + 4 characters.
  EXPECT_EQ(ParseRichText("<b>x</b>", TextStyle{}, false).chars.size(), 8u);
}

TEST_F(TextTest, LinkHitTestFindsTheLinkUnderThePoint) {
  Text* t = MakeText("Read the <link=terms>terms</link> and <link=privacy>privacy</link>", Vector2(900, 100));
  t->SetAlignment(TextAnchor::MiddleLeft);
  const TextLayout& l = t->ForceMeshUpdate();
  ASSERT_EQ(l.links.size(), 2u);
  EXPECT_EQ(l.links[1], "privacy");
  Rect r = t->rectTransform().ScreenRect();
  // Treats a cell as an offset from the rectangle's lower-left corner. At scale 1 no conversion to
  // pixels is needed.
  auto cellCentre = [&](size_t glyph) {
    const Rect& c = t->ForceMeshUpdate().cells[glyph];
    return Vector2(r.x + c.center().x, r.y + c.center().y);
  };
  EXPECT_EQ(t->FindIntersectingLink(cellCentre(0)), -1);  // "R"
  // Nine characters, spaces included, come before the link, so its first letter is glyph 9.
  EXPECT_EQ(t->FindIntersectingLink(cellCentre(9)), 0);   // "t" of terms
  EXPECT_EQ(t->FindIntersectingLink(cellCentre(l.glyphs.size() - 1)), 1);
  EXPECT_EQ(t->FindIntersectingLink(Vector2(r.x + 5, r.yMax() + 50)), -1);
}

TEST_F(TextTest, LabelDrawsFromTheAtlasWithOutlineBehind) {
  Text* t = MakeText("Go", Vector2(300, 100));
  t->SetColor(Color(1, 1, 0, 1));
  std::vector<UICanvasDraw> draws;
  ui::CollectDrawLists(draws);
  ASSERT_EQ(draws[0].commands.size(), 1u);
  // This reference points into draws, so it must be read before the next CollectDrawLists refills
  // the vector.
  const UIDrawCommand& plain = draws[0].commands[0];
  EXPECT_EQ(plain.texture, Font::Default()->atlas());
  // Two glyphs with four vertices apiece.
  EXPECT_EQ(plain.vertices.size(), 8u);
  t->SetOutline(Color::black, 3.0f);
  t->fontMaterial().SetColor("_UnderlayColor", Color(0, 0, 0, 0.5f));
  ui::CollectDrawLists(draws);
  ASSERT_EQ(draws[0].commands.size(), 1u);
  // Nine layers of 8 vertices share one command. Later vertices paint over earlier ones, so black
  // first and the label's yellow last put the outline behind the fill.
  EXPECT_EQ(draws[0].commands[0].vertices.size(), 8u * 9u);
  EXPECT_EQ(draws[0].commands[0].vertices[0].color, Color::black);
  EXPECT_EQ(draws[0].commands[0].vertices.back().color, Color(1, 1, 0, 1));
  EXPECT_TRUE(draws[0].commands[0].material);
}

TEST_F(TextTest, MissingFontFileFallsBack) {
  auto f = Font::Load("/nonexistent/font.ttf");
  EXPECT_TRUE(f->hasFace());  // DejaVu
  EXPECT_GT(f->MeasureWidth("abc", 30), 0.0f);
}

}  // namespace
