/*
 * Checks how a label turns its text into placed glyphs: counting, wrapping, colour markup and
 * alignment. Label() loads a scene holding a single text and lays it out; the tests then read the
 * layout directly, or render and look at the quads drawn. Glyph positions are measured from the
 * bottom-left corner of the label's rectangle, in layout units.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace {

using Engine::Text;

class TextTest : public Test::UiFixture {
 protected:
  // The text is set on the component rather than in the JSON, so line breaks and quotes need no
  // escaping. ui.Layout() comes first to give the rectangle its size, on which wrapping and
  // alignment depend.
  Text& Label(const std::string& text, float width = 900) {
    LoadScene(R"({"scene": "Text", "objects": [{"name": "Canvas", "components": [{"type": "Engine.Canvas"}], "children": [
      {"name": "Label", "rect": {"sizeDelta": [)" + std::to_string(width) + R"(, 400]},
       "components": [{"type": "Engine.Text", "fontSize": 48}]}]}]})");
    ui.Layout();
    Text& label = *FindComponent<Text>("/Canvas/Label");
    label.text = text;
    label.ForceMeshUpdate();
    return label;
  }
  // Glyph quads the label draws this frame.
  size_t DrawnGlyphs() {
    // The label is the only thing in the scene that draws, so the quads are all its own.
    ui.Render();
    return ui.DrawList().Quads().size();
  }
};

struct CountCase {
  const char* text;
  int characters;  // laid out, markup excluded; blanks and line breaks included
  size_t glyphs;   // with ink
  int lines;
};

class CharacterCountTest : public TextTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CharacterCountTest, CountsLaidOutCharacters) {
  const CountCase& c = GetParam();
  Text& label = Label(c.text);
  EXPECT_EQ(label.CharacterCount(), c.characters);
  EXPECT_EQ(label.Layout().LineCount(), c.lines);
  EXPECT_EQ(DrawnGlyphs(), c.glyphs);
}

// The colour tags are left out of the count, while the b tags stay as plain text: 3 + 4 + 4 = 11.
// The two bytes of the accented letter make one character, and empty text still has one line.
INSTANTIATE_TEST_SUITE_P(Texts, CharacterCountTest,
                         ::testing::Values(CountCase{"Hello", 5, 5, 1}, CountCase{"Hi there", 8, 7, 1},
                                           CountCase{"Hi\nthere", 8, 7, 2}, CountCase{"a\n\nb", 4, 2, 3},
                                           CountCase{"<color=#FF0000>red</color> car", 7, 6, 1},
                                           CountCase{"<b>bold</b>", 11, 11, 1}, CountCase{"caf\xC3\xA9", 4, 4, 1},
                                           CountCase{"", 0, 0, 1}));

TEST_F(TextTest, TheVisibleCharacterLimitCountsLineBreaksButDrawsNoneOfThem) {
  Text& label = Label("Hi\nyou");
  struct Case {
    int limit;
    size_t glyphs;
  };
  // The break is the third character: a limit of 3 shows H and i, 4 adds the y. A limit of -1
  // shows everything.
  for (Case c : {Case{-1, 5}, Case{0, 0}, Case{2, 2}, Case{3, 2}, Case{4, 3}, Case{6, 5}}) {
    label.maxVisibleCharacters = c.limit;
    EXPECT_EQ(DrawnGlyphs(), c.glyphs) << "limit " << c.limit;
  }
}

TEST_F(TextTest, LongTextWrapsAtBlanksWithinTheRectangle) {
  Text& label = Label("one two three four five six seven", 300);
  EXPECT_GT(label.Layout().LineCount(), 1);
  // 27 letters and 6 blanks, so a blank at which a line wraps still counts.
  EXPECT_EQ(label.CharacterCount(), 33);
  for (const Engine::LaidOutGlyph& glyph : label.Layout().Glyphs()) EXPECT_LE(glyph.max.x, 300.0f + 1e-3f);
}

TEST_F(TextTest, MarkupColoursItsCharactersAndPlainOnesKeepTheLabelColour) {
  Text& label = Label("<color=#00FF00>g</color>w");
  label.color = Engine::Color(1, 1, 1, 0.5f);
  ui.Render();
  const auto& quads = ui.DrawList().Quads();
  ASSERT_EQ(quads.size(), 2u);
  // Markup replaces the colour but keeps the label's alpha of 0.5.
  EXPECT_EQ(quads[0].corners[0].color, Engine::Color(0, 1, 0, 0.5f));
  EXPECT_EQ(quads[1].corners[0].color, Engine::Color(1, 1, 1, 0.5f));
}

struct AlignCase {
  Engine::TextAlignment alignment;
  int column;  // 0 left, 1 centre, 2 right
  int row;     // 0 top, 1 middle, 2 bottom
};

class AlignmentTest : public TextTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(AlignmentTest, PlacesTheTextInItsRectangle) {
  Text& label = Label("Mm");
  label.alignment = GetParam().alignment;
  label.ForceMeshUpdate();
  const auto& glyphs = label.Layout().Glyphs();
  ASSERT_EQ(glyphs.size(), 2u);
  float left = glyphs.front().min.x, right = 900 - glyphs.back().max.x;
  // M is taller than m, so the outermost edge of either glyph counts.
  float bottom = std::min(glyphs[0].min.y, glyphs[1].min.y), top = 400 - std::max(glyphs[0].max.y, glyphs[1].max.y);
  constexpr float Margin = 12;  // side bearings and line spacing around the ink
  switch (GetParam().column) {
    case 0: EXPECT_LT(left, Margin); break;
    case 1: EXPECT_NEAR(left, right, Margin); break;
    default: EXPECT_LT(right, Margin); break;
  }
  switch (GetParam().row) {
    case 0: EXPECT_LT(top, Margin); break;
    case 1: EXPECT_NEAR(top, bottom, 2 * Margin); break;
    default: EXPECT_LT(bottom, Margin); break;
  }
}

// Top names no side, so it is centred across: column 1, row 0.
INSTANTIATE_TEST_SUITE_P(Alignments, AlignmentTest,
                         ::testing::Values(AlignCase{Engine::TextAlignment::TopLeft, 0, 0},
                                           AlignCase{Engine::TextAlignment::Center, 1, 1},
                                           AlignCase{Engine::TextAlignment::BottomRight, 2, 2},
                                           AlignCase{Engine::TextAlignment::Top, 1, 0}));

}  // namespace
