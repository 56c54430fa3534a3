// Labels measured and drawn: a 180 × 320 window shows the 900 × 1600 canvas at 0.2 pixels a unit.
#include <gtest/gtest.h>

#include "../gfx/Paint.h"
#include "engine/gfx/Canvas.h"
#include "engine/text/Label.h"
#include "support/Frames.h"
#include "support/Screen.h"

namespace {

using engine::Node;
using engine::text::HAlign;
using engine::text::Label;
using engine::text::Overflow;
using engine::text::VAlign;

const char* kLong = "The tide came in slowly over the old stones of the harbour while the lamps went out one by one.";

struct LabelScene {
  vorlane::test::Frames frames;
  Node& root = frames.root().AddChild("Canvas");
  LabelScene() {
    root.Add<engine::gfx::Canvas>();
    frames.runtime().Wake();
  }
  Label& Make(float w, float h, std::string text, float size = 40) {
    Node& n = paint::Box(root, "label", 100, 100, w, h);
    auto label = n.Add<Label>();
    label->SetFontSize(size);
    label->SetText(std::move(text));
    return *label;
  }
};

TEST(Label, MeasuresAndWrapsInItsRectangle) {
  LabelScene s;
  Label& label = s.Make(300, 400, kLong);
  float width = label.PreferredWidth();
  EXPECT_GT(width, 1000);  // one line of the whole sentence
  float oneLine = label.PreferredHeight(0);
  float wrapped = label.PreferredHeight(300);
  EXPECT_GT(wrapped, 3 * oneLine);
  EXPECT_EQ(label.PreferredSize(300), glm::vec2(300, wrapped));
  EXPECT_GE(label.LineCount(), 4);
  // Twice the size, about twice the width.
  label.SetFontSize(80);
  EXPECT_NEAR(label.PreferredWidth() / width, 2.0f, 0.05f);
  // Character spacing widens it by about a unit a character.
  label.SetFontSize(40);
  label.SetCharacterSpacing(1);
  EXPECT_NEAR(label.PreferredWidth() - width, float(label.Length()), 6.0f);
}

TEST(Label, WrapsKoreanBetweenWordsAndBreaksOnlyAWordLongerThanALine) {
  LabelScene s;
  float syllable = s.Make(0, 0, "가").PreferredWidth();
  ASSERT_GT(syllable, 0);
  // A line holds five syllables: broken between syllables, three words of three would take two lines.
  float width = syllable * 5.5f;
  EXPECT_EQ(s.Make(width, 800, "가나다 라마바 사아자").LineCount(), 3);
  // A word longer than a line is still broken.
  Label& longWord = s.Make(width, 800, "가나다라마바사아자차카타");
  EXPECT_GE(longWord.LineCount(), 3);
}

TEST(Label, TellsWhenTextDoesNotFit) {
  LabelScene s;
  Label& small = s.Make(300, 60, kLong);
  EXPECT_TRUE(small.IsTruncated());
  Label& roomy = s.Make(800, 600, kLong);
  EXPECT_FALSE(roomy.IsTruncated());
  Label& oneWord = s.Make(300, 60, "Hello");
  EXPECT_FALSE(oneWord.IsTruncated());
  // Without wrapping, the width decides.
  oneWord.SetWrap(false);
  oneWord.SetText("Hello, hello, hello, hello");
  EXPECT_TRUE(oneWord.IsTruncated());
  // Growing the rectangle is seen at the next measure.
  oneWord.node().SetSizeDelta({1200, 60});
  EXPECT_FALSE(oneWord.IsTruncated());
  // Ellipsis cuts and says so.
  small.SetOverflow(Overflow::Ellipsis);
  EXPECT_TRUE(small.IsTruncated());
  EXPECT_LE(small.LineCount(), 2);
}

TEST(Label, ShrinksToFitWithinItsRange) {
  LabelScene s;
  Label& label = s.Make(300, 200, kLong, 40);
  label.SetOverflow(Overflow::Shrink);
  label.SetSizeRange(10, 40);
  EXPECT_FALSE(label.IsTruncated());
  float shown = label.shownFontSize();
  EXPECT_LT(shown, 40);
  EXPECT_GE(shown, 10);
  // The range's floor too large: it stays at the floor, and does not fit.
  label.SetSizeRange(35, 40);
  EXPECT_FLOAT_EQ(label.shownFontSize(), 35);
  EXPECT_TRUE(label.IsTruncated());
}

TEST(Label, BrokenTagsAndBadBytesStillShowText) {
  vorlane::test::Frames frames;
  vorlane::test::Screen screen(frames);
  Node& root = frames.root().AddChild("Canvas");
  root.Add<engine::gfx::Canvas>();
  for (const char* text : {"<b>open <i>and crossed</b></i>", "<color=#zzzzzz>x</color> y", "bad \xff\xfe bytes"}) {
    Node& n = paint::Box(root, "label", 0, 0, 900, 400);
    auto label = n.Add<Label>();
    label->SetColor({1, 1, 1, 1});
    label->SetText(text);
    auto shot = screen.Shot();
    int lit = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 180; ++x) lit += shot.At(x, y).r > 100;
    EXPECT_GT(lit, 20) << text;
    n.Destroy();
  }
  // The bad bytes read as replacement characters, counted as characters.
  Node& n = paint::Box(root, "label", 0, 0, 900, 400);
  auto label = n.Add<Label>();
  label->SetText("ab\xff");
  EXPECT_EQ(label->plainText(), "ab\xef\xbf\xbd");
  EXPECT_EQ(label->Length(), 3u);
}

TEST(Label, DrawsInItsColourAlignedAndClippedToItsRectangle) {
  vorlane::test::Frames frames;
  vorlane::test::Screen screen(frames);
  Node& root = frames.root().AddChild("Canvas");
  root.Add<engine::gfx::Canvas>();
  // 500 × 200 units at 200, 200: pixels 40..140, 40..80.
  Node& n = paint::Box(root, "label", 200, 200, 500, 200);
  auto label = n.Add<Label>();
  label->SetColor({1, 0, 0, 1});
  label->SetFontSize(60);
  label->SetWrap(false);
  label->SetText("<color=#00FF00>WWWW</color>WWWWWWWWWWWWWWWW");
  auto inkIn = [](const engine::gfx::Bitmap& b, int x0, int x1, int y0, int y1, int channel) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += b.At(x, y)[channel] > 100;
    return n;
  };
  auto shot = screen.Shot();
  EXPECT_GT(inkIn(shot, 40, 140, 40, 80, 0), 20);   // red text
  EXPECT_GT(inkIn(shot, 40, 80, 40, 80, 1), 20);    // the green tag at its start
  EXPECT_GT(inkIn(shot, 141, 180, 40, 80, 0), 20);  // overflowing to the right
  label->SetOverflow(Overflow::Clip);
  shot = screen.Shot();
  EXPECT_EQ(inkIn(shot, 142, 180, 0, 320, 0), 0);
  EXPECT_GT(inkIn(shot, 40, 140, 40, 80, 0), 20);
  // Right alignment of a short text puts its ink at the right end.
  label->SetText("Hi");
  label->SetAlignment(HAlign::Right, VAlign::Bottom);
  shot = screen.Shot();
  EXPECT_EQ(inkIn(shot, 40, 110, 40, 80, 0), 0);
  EXPECT_GT(inkIn(shot, 110, 141, 40, 80, 0), 10);
  // Fading is a colour change like any other.
  label->SetColor({1, 0, 0, 0});
  shot = screen.Shot();
  EXPECT_EQ(inkIn(shot, 40, 141, 40, 80, 0), 0);
}

TEST(Label, RightToLeftKeepsTheTextInLogicalOrder) {
  LabelScene s;
  Label& label = s.Make(800, 200, "مرحبا بالعالم");
  label.SetRightToLeft(true);
  EXPECT_EQ(label.text(), "مرحبا بالعالم");
  EXPECT_EQ(label.Length(), 13u);
  EXPECT_FALSE(label.IsTruncated());
}

}  // namespace
