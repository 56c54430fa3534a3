/*
 * Checks how label text with tags becomes plain text, Pango markup and a character count.
 * ParseMarkup yields both the plain and the Pango form, PlainText gives the first directly, and
 * CharCount counts characters rather than bytes. A tag that is unknown, malformed or unpaired has
 * to survive as visible text.
 */
#include <gtest/gtest.h>

#include "engine/text/Markup.h"

namespace {

using engine::text::CharCount;
using engine::text::ParseMarkup;
using engine::text::PlainText;

TEST(Markup, OurTagsTakeEffectAndEverythingElseShowsAsText) {
  struct Case {
    const char* text;
    const char* plain;
  };
  for (auto [text, plain] : {
           Case{"<b>bold</b> and <i>it</i>", "bold and it"},
           {"<color=#FF0000>red</color>", "red"},
           {"<color=#FF000080>half</color>", "half"},
           {"<color=red>named</color>", "named"},
           {"<size=50>big</size>", "big"},
           {"<b><i>both</i></b>", "both"},
           // Not ours, broken, unclosed, crossed or without a value: all plain text.
           {"<u>under</u>", "<u>under</u>"},
           {"<b>never closed", "<b>never closed"},
           {"closed </b> alone", "closed </b> alone"},
           // The inner pair holds; the outer tags, out of turn, stay text.
           {"<b><i>crossed</b></i>", "<b>crossed</b>"},
           {"<color=#12345>bad</color>", "<color=#12345>bad</color>"},
           {"<color=nocolour>x</color>", "<color=nocolour>x</color>"},
           {"<size=big>x</size>", "<size=big>x</size>"},
           {"a < b > c & d", "a < b > c & d"},
           {"<b", "<b"},
           {"<<b>>x</b>", "<>x"},
       })
    EXPECT_EQ(PlainText(text), plain) << text;
}

TEST(Markup, PangoMarkupEscapesTextAndTranslatesTags) {
  // The second argument scales sizes, so size 10 comes out as 20. A colour without alpha digits
  // gets full alpha, 65535.
  auto m = ParseMarkup("<b>\"Tom & Ann\"</b> <u>x</u> <color=#00FF00>g</color> <size=10>s</size>", 2);
  EXPECT_EQ(m.pango,
            "<b>&quot;Tom &amp; Ann&quot;</b> &lt;u&gt;x&lt;/u&gt; "
            "<span foreground=\"#00ff00\" fgalpha=\"65535\">g</span> <span size=\"20\">s</span>");
  // Without rich text every tag is text.
  EXPECT_EQ(ParseMarkup("<b>x</b>", 1, false).plain, "<b>x</b>");
}

TEST(Markup, InvalidUtf8BecomesReplacementCharactersAndLengthsCountCharacters) {
  // The literal is split because a hex escape takes every hex digit after it, and b is one.
  EXPECT_EQ(PlainText("a\xff"
                      "b"),
            "a\xef\xbf\xbd"
            "b");
  // The explicit length carries the text past its zero byte, which is then dropped from the
  // result.
  EXPECT_EQ(PlainText(std::string("nul\0cut", 7)), "nulcut");
  // Three characters in nine bytes of UTF-8.
  EXPECT_EQ(CharCount("한국어"), 3u);
  EXPECT_EQ(CharCount("مرحبا"), 5u);
  EXPECT_EQ(CharCount("a\xc3"), 2u);  // a truncated sequence is one replacement character
}

}  // namespace
