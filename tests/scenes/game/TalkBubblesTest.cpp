/*
 * Checks how a script row becomes a talk bubble: which group, variation and entry it takes, where
 * it stands, how large it is, and how it appears and leaves. A test builds a BubbleStage,
 * sometimes editing the bubble data on the way in, makes a row from a few fields, shows it in a
 * ring bubble and reads the bubble's state afterwards. Showing several rows in the same bubble
 * also proves that nothing of an earlier row is left behind. The screen ratio is shared state
 * outside the stage, so the layout tests set it before they show a row.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/text/Markup.h"
#include "game/core/HexCodeChanger.h"
#include "game/core/SystemManager.h"
#include "game/script/mounts/ScriptImageMount.h"
#include "game/script/mounts/ScriptModelMount.h"
#include "game/script/mounts/ScriptSoundMount.h"
#include "game/stage/GameModelCtrl.h"
#include "scenes/game/support/BubbleStage.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using Vorlane::BubbleManager;
using Vorlane::GameBubbleCtrl;
using Vorlane::HexCodeChanger;
using vorlane::test::BubbleStage;
using vorlane::test::LogCapture;

// This is the offset from the anchor. The stage's entries place position p at (10p, 100p), so
// position 2 gives (20, 200) before any shift for the screen or the speaker's height.
glm::vec2 At(const GameBubbleCtrl& bubble) { return bubble.rtransform->rect().anchoredPosition; }
glm::vec2 SizeOf(const GameBubbleCtrl& bubble) { return bubble.rtransform->rect().sizeDelta; }

TEST(TalkBubbles, EachTemplateTakesItsOwnGroupAndFont) {
  BubbleStage stage;
  struct Case {
    const char* template_;
    const char* group;
    float fontSize, spacing;
  };
  // All the cases go through one bubble, so a leftover would show: after the yell's 40 the
  // monologue has to be back at 30. The two phone templates are expected in the talk group's fill
  // colour.
  for (auto [template_, group, fontSize, spacing] : {Case{"talk", "talk", 30, 0},
                                                     {"whisper", "whisper", 30, 0},
                                                     {"feeling", "feeling", 30, 0},
                                                     {"yell", "yell", 40, -1.6f},
                                                     {"monologue", "monologue", 30, 0},
                                                     {"speech", "speech", 30, 0},
                                                     {"phone_self", "talk", 30, 0},
                                                     {"phone_partner", "talk", 30, 0}}) {
    auto row = stage.Row({{"template", template_}, {"bubble_size", 2}, {"bubble_pos", 3}});
    auto& bubble = stage.Ring(0);
    EXPECT_EQ(stage.Show(bubble, *row), 1) << template_;
    EXPECT_TRUE(bubble.node().activeSelf()) << template_;
    EXPECT_FALSE(bubble.isBuiltInEntry) << template_;
    EXPECT_EQ(bubble.imageBubble->color(), HexCodeChanger::HexToColor(BubbleStage::FillOf(group))) << template_;
    EXPECT_EQ(bubble.textContents->fontSize(), fontSize) << template_;
    // The yell's spacing is -4 hundredths of its font size: tighter, never so tight that words touch.
    EXPECT_FLOAT_EQ(bubble.textContents->characterSpacing(), spacing) << template_;
    EXPECT_EQ(SizeOf(bubble), glm::vec2(460, 170)) << template_;
    EXPECT_EQ(bubble.textContents->text(), "Hello there");
  }
}

TEST(TalkBubbles, LayoutFollowsTheEntry) {
  BubbleStage stage;
  // At this ratio the screen's shape adds no shift, so the entry's own numbers can be compared
  // directly.
  Vorlane::SystemManager::screenRatio = 0.6f;
  // The C++ literal holds a single backslash, and that one character is the script's line break.
  auto row = stage.Row({{"bubble_size", 3}, {"bubble_pos", 2}, {"script_data", "Two\\lines"}});
  auto& bubble = stage.Ring(0);
  stage.Show(bubble, *row);
  EXPECT_EQ(At(bubble), glm::vec2(20, 200));
  EXPECT_EQ(SizeOf(bubble), glm::vec2(620, 230));
  EXPECT_EQ(bubble.textContents->text(), "Two\nlines");
  // The text area is inset from the bubble's edges.
  EXPECT_EQ(bubble.textContents->node().Size(), glm::vec2(620 - 60, 230 - 48));
  // Tail at its place with its sprite's own size; the outline shows; a missing tail outline hides.
  EXPECT_EQ(bubble.imageTail->node().rect().anchoredPosition, glm::vec2(-40, -80));
  EXPECT_EQ(bubble.imageTail->node().Size(), glm::vec2(43, 33));
  EXPECT_TRUE(bubble.imageOutline->node().activeSelf());
  EXPECT_FALSE(bubble.imageTailOutline->node().activeSelf());
  EXPECT_EQ(bubble.imageTailOutline->sprite(), nullptr);
  // The name tag at its local place with its sprite's size, the name in its text area.
  EXPECT_TRUE(bubble.nametag->node().activeSelf());
  EXPECT_EQ(bubble.nametag->node().localPosition(), glm::vec3(-60, 70, 0));
  EXPECT_EQ(bubble.nametag->node().Size(), glm::vec2(45, 35));
  EXPECT_EQ(bubble.textName->text(), "Ari");
  // The name's area is the tag's 45 by 35 less 10 at each side and 4 above and below, which leaves
  // 25 by 27.
  EXPECT_EQ(bubble.textName->node().Size(), glm::vec2(45 - 10 - 10, 35 - 4 - 4));
  EXPECT_EQ(bubble.textName->hAlign(), engine::text::HAlign::Left);
  // The name tag takes the speaker's main colour, the name the sub colour.
  EXPECT_EQ(bubble.nametag->color(), HexCodeChanger::HexToColor("FF8899FF"));
  EXPECT_EQ(bubble.textName->color(), HexCodeChanger::HexToColor("FFFFFFFF"));

  // A reversed bubble takes the reverse tail; a display name replaces the speaker's.
  auto reversed = stage.Row({{"bubble_size", 3}, {"bubble_pos", 2}, {"bubble_reverse", 1}, {"control", "화자=Bren"}});
  // The same bubble is used again, so the second row must replace the tail, its place, its
  // mirroring and the name that the first row set.
  stage.Show(bubble, *reversed);
  EXPECT_EQ(bubble.imageTail->sprite(), stage.manager->GetBubbleSprite("4"));
  EXPECT_EQ(bubble.imageTail->node().rect().anchoredPosition, glm::vec2(40, -80));
  EXPECT_EQ(bubble.imageTail->node().localScale(), glm::vec3(-1, 1, 1));
  // The name comes from the row's control field and wins over the speaker.
  EXPECT_EQ(bubble.textName->text(), "Bren");
}

TEST(TalkBubbles, AShortTalkLineOfTheSmallestSizeIsNarrower) {
  // Both groups get the same width, so a difference between talk and feeling can only come from
  // the template.
  BubbleStage stage([](Json& detail) {
    for (const char* name : {"talk", "feeling"})
      for (auto& e : detail["bubbleSet"][name]["normal"]) e["custom_size_x"] = 300;
  });
  struct Case {
    const char* template_;
    const char* text;
    int reverse;
    float width;
  };
  // Nine characters are still short and give 234, which is 0.78 of 300; ten give the full 300. The
  // Korean line has nine characters but 25 bytes in UTF-8, so the count goes by characters. A
  // reversed bubble and the feeling template keep the full width even for a short line.
  for (auto [template_, text, reverse, width] : {Case{"talk", "123456789", 0, 234},
                                                 {"talk", "1234567890", 0, 300},
                                                 {"talk", "안녕하세요 반가워", 0, 234},
                                                 {"talk", "123456789", 1, 300},
                                                 {"feeling", "123456789", 0, 300}}) {
    auto row = stage.Row({{"template", template_},
                          {"script_data", text},
                          {"bubble_size", 1},
                          {"bubble_pos", 1},
                          {"bubble_reverse", reverse}});
    stage.Show(stage.Ring(0), *row);
    EXPECT_EQ(SizeOf(stage.Ring(0)).x, width) << template_ << " " << text << " " << reverse;
  }
}

TEST(TalkBubbles, MeasuringFindsTheSmallestSizeThatHoldsTheText) {
  BubbleStage stage;
  // Fills the measuring bubbles from a row without a size and asks which size they settle on; no
  // ring bubble is shown.
  auto sizeFor = [&](const std::string& text) {
    auto row = stage.Row({{"script_data", text}, {"bubble_pos", 1}});
    stage.manager->SetFakeBubbles(*row);
    return stage.manager->GetCurrentAdjustmentSize();
  };
  EXPECT_EQ(sizeFor("Hi."), 1);
  // The answer stays at the largest size when nothing fits, so a caller still gets a size that has
  // an entry.
  EXPECT_EQ(sizeFor(std::string(2000, 'w')), 4);  // held by none
  // Each size is the first whose text area holds the text.
  std::string text;
  std::set<int> seen;
  // The text only grows, one word a turn, so the size may stay or rise but never fall. Each turn
  // also checks that the next smaller bubble was too small and that the chosen one is enough.
  for (int words = 0, last = 1; words < 60; ++words) {
    text += "word ";
    int size = sizeFor(text);
    EXPECT_GE(size, last);
    last = size;
    seen.insert(size);
    auto& fakes = stage.manager->FakeBubbles;
    // Sizes count from 1 and the list from 0, so for size 3 this is fakes[1], the bubble of size
    // 2.
    if (size > 1) EXPECT_TRUE(fakes[size - 2]->IsTextTruncated()) << words;
    // Size 4 is also the answer for a text that nothing holds, so a cut text is accepted there and
    // only there.
    if (size < 4 || !fakes[3]->IsTextTruncated()) EXPECT_FALSE(fakes[size - 1]->IsTextTruncated()) << words;
  }
  // Guards the loop itself: if the words never reached some size, the checks above would have
  // passed without testing it.
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
  // The measuring bubbles stay out of sight, shown or not.
  stage.manager->ShowFakeBubbles(true);
  // The nodes are active here, yet their text has an alpha of 0, so being switched on does not
  // make them visible.
  for (auto& fake : stage.manager->FakeBubbles) {
    EXPECT_TRUE(fake->node().activeSelf());
    EXPECT_EQ(fake->textContents->VisibleAlpha(), 0);
  }
  stage.manager->ShowFakeBubbles(false);
  for (auto& fake : stage.manager->FakeBubbles) EXPECT_FALSE(fake->node().activeSelf());
}

TEST(TalkBubbles, TextTooLongForTheLargestBubbleShrinksAndLosesNoLine) {
  BubbleStage stage;
  std::string text;
  for (int i = 0; i < 15; ++i) text += "Every word of this line must stay on screen. ";
  auto row = stage.Row({{"script_data", text}, {"bubble_pos", 1}});
  // The row has no size, and showing it directly in a ring bubble skips the view's own measuring,
  // so the measuring bubbles are filled here first.
  stage.manager->SetFakeBubbles(*row);
  auto& bubble = stage.Ring(0);
  stage.Show(bubble, *row);
  EXPECT_EQ(bubble.bubbleSize, 4);
  // A talk line is normally set at 30, so a smaller value means the text was shrunk to fit.
  EXPECT_LT(bubble.textContents->shownFontSize(), 30);
  EXPECT_FALSE(bubble.textContents->IsTruncated());
}

TEST(TalkBubbles, AMissingGroupOrEntryStillShowsTheLine) {
  // Three different gaps are cut into the data: the whisper group is gone, speech has no emoticon
  // variation, and yell keeps a single entry, size 2 at position 5. Each part below runs into one
  // of them.
  BubbleStage stage([](Json& detail) {
    detail["bubbleSet"].erase("whisper");
    detail["bubbleSet"]["speech"].erase("emoticon");
    detail["bubbleSet"]["yell"]["normal"] = Json::array({BubbleStage::Entry("yell", 2, 5)});
  });
  LogCapture log;
  // No group: the built-in whisper, with its own art and a name tag of its own.
  auto whisper = stage.Row({{"template", "whisper"}, {"bubble_size", 1}, {"bubble_pos", 2}});
  auto& bubble = stage.Ring(0);
  EXPECT_EQ(stage.Show(bubble, *whisper), 1);
  EXPECT_TRUE(log.Contains("Can't take bubble group json"));
  EXPECT_TRUE(bubble.isBuiltInEntry);
  EXPECT_TRUE(bubble.node().activeSelf());
  EXPECT_EQ(bubble.imageBubble->sprite(), stage.manager->builtInSprites.at("builtin/whisper/body"));
  EXPECT_TRUE(bubble.imageTail->node().activeSelf());
  EXPECT_NE(bubble.nametag->sprite(), nullptr);
  EXPECT_EQ(bubble.textContents->text(), "Hello there");

  // A variation the template lacks: its plain bubbles.
  auto speech =
      stage.Row({{"template", "speech"}, {"bubble_size", 2}, {"bubble_pos", 1}, {"emoticon_expression", "joy"}});
  stage.Show(bubble, *speech);
  // The variation still names what the row asked for, although the plain entries were used; the
  // colour below shows that the group is still speech and not a built-in one.
  EXPECT_EQ(bubble.variation, "emoticon");
  EXPECT_FALSE(bubble.isBuiltInEntry);
  EXPECT_EQ(bubble.imageBubble->color(), HexCodeChanger::HexToColor(BubbleStage::FillOf("speech")));

  // No entry of that size and position: the nearest the group has.
  auto yell = stage.Row({{"template", "yell"}, {"bubble_size", 3}, {"bubble_pos", 5}});
  stage.Show(bubble, *yell);
  EXPECT_FALSE(bubble.isBuiltInEntry);
  // Size 3 was asked for, but the only entry is of size 2, so the bubble takes that entry's 460 by
  // 170 and its x of 10 * 5 = 50.
  EXPECT_EQ(SizeOf(bubble), glm::vec2(460, 170));
  EXPECT_EQ(At(bubble).x, 50);
}

TEST(TalkBubbles, SpritesThatTheProjectLacks) {
  BubbleStage stage([](Json& detail) {
    auto& e = detail["bubbleSet"]["talk"]["normal"][0];  // size 1, position 1
    // 77 and 78 are ids without a sprite in the project. The -1 is given once as text and once as
    // a number, since both forms must lead to no sprite.
    e["bubble_sprite_id"] = "77";
    e["outline_sprite_id"] = "78";
    e["tail_sprite_id"] = "-1";
    e["tag_sprite_id"] = -1;
  });
  auto row = stage.Row({{"bubble_size", 1}, {"bubble_pos", 1}});
  auto& bubble = stage.Ring(0);
  stage.Show(bubble, *row);
  // The body takes the built-in art rather than show a bare rectangle; outline and tail hide.
  EXPECT_EQ(bubble.imageBubble->sprite(), stage.manager->builtInSprites.at("builtin/round/body"));
  EXPECT_FALSE(bubble.imageOutline->node().activeSelf());
  EXPECT_FALSE(bubble.imageTail->node().activeSelf());
  // A tag without a sprite takes the default size and the speaker's colour, and holds the name.
  EXPECT_EQ(bubble.nametag->color(), HexCodeChanger::HexToColor("FF8899FF"));
  EXPECT_EQ(bubble.nametag->node().Size(), GameBubbleCtrl::defaultTagSize);
  EXPECT_EQ(bubble.textName->text(), "Ari");
}

TEST(TalkBubbles, VariationByTheRow) {
  BubbleStage stage;
  LogCapture log;
  struct Case {
    const char* speaker;
    const char* emoticon;
    int reverse;
    const char* variation;
  };
  // An emoticon alone gives its own variation, and reverse together with it gives the combined
  // one. The last case has both but no speaker, and the empty speaker brings it back to normal.
  for (auto [speaker, emoticon, reverse, variation] : {Case{"Ari", "", 0, "normal"},
                                                       {"Ari", "joy", 0, "emoticon"},
                                                       {"Ari", "joy", 1, "reverse_emoticon"},
                                                       {"", "joy", 1, "normal"}}) {
    auto row = stage.Row({{"speaker", speaker},
                          {"emoticon_expression", emoticon},
                          {"bubble_reverse", reverse},
                          {"bubble_size", 1},
                          {"bubble_pos", 1}});
    stage.Show(stage.Ring(0), *row);
    EXPECT_EQ(stage.Ring(0).variation, variation) << speaker << emoticon << reverse;
  }
  // This check and the next rest on the case without a speaker, which must stay last in the table:
  // a later row with a speaker would put a name back into the tag.
  EXPECT_TRUE(log.Contains("speaker is empty"));
  // Without a speaker the tag reads the no-name text in the default tag's colours.
  EXPECT_EQ(stage.Ring(0).textName->text(), GameBubbleCtrl::kNoNametag);
}

TEST(TalkBubbles, DefaultPositionsCountThroughTheScene) {
  BubbleStage stage;
  std::vector<int> talk, center;
  for (int i = 0; i < 9; ++i) {
    // The index is read first and then advanced. Nine rounds give 1 to 6 and then 4, 5, 6, so
    // after 6 the count returns to 4 and not to 1.
    talk.push_back(BubbleManager::GetDefaultBubbleTalkPosIndex());
    BubbleManager::IncreaseBubbleTalkPosIndex();
  }
  EXPECT_EQ(talk, (std::vector<int>{1, 2, 3, 4, 5, 6, 4, 5, 6}));
  // Speakers without a character on stage take the centre counter; a row's own position moves none.
  for (int pos : {0, 0, 2, 0, 0}) {
    // Position 0 asks for a default. The centre counter starts at 4; the row at 2 uses its own
    // place and leaves the counter alone, so the zeros receive 4, 5, 6 and then 4 again.
    auto row = stage.Row({{"bubble_size", 1}, {"bubble_pos", pos}, {"speaker", "Bren"}});
    stage.Show(stage.Ring(0), *row);
    center.push_back(stage.Ring(0).bubblePos);
  }
  EXPECT_EQ(center, (std::vector<int>{4, 5, 2, 6, 4}));
}

TEST(TalkBubbles, TheScreensShapeMovesTheBubble) {
  BubbleStage stage;
  struct Case {
    float ratio;
    int pos;
    float dy;
  };
  // The last number is what the ratio adds to the entry's height of 100 * pos: position 8 stands
  // at 800 for 0.6, at 700 for 0.46 and at 900 for 0.75. The shift depends on the place too, as
  // 0.46 moves position 2 by -50 and position 5 not at all.
  for (auto [ratio, pos, dy] : {Case{0.46f, 2, -50},
                                {0.46f, 5, 0},
                                {0.46f, 8, -100},
                                {0.75f, 8, 100},
                                {0.40f, 3, -150},
                                {0.40f, 7, -250},
                                {0.5f, 8, -100},
                                {0.6f, 8, 0}}) {
    Vorlane::SystemManager::screenRatio = ratio;
    auto row = stage.Row({{"bubble_size", 1}, {"bubble_pos", pos}});
    stage.Show(stage.Ring(0), *row);
    // Only the height shifts; x stays at 10 * pos for each ratio.
    EXPECT_EQ(At(stage.Ring(0)), glm::vec2(10 * pos, 100 * pos + dy)) << ratio << " " << pos;
  }
}

TEST(TalkBubbles, ArabicLowersTheFontSizes) {
  // Both sizes drop by four: normal text from 30 to 26, the yell from 40 to 36.
  BubbleStage stage({}, "AR");
  EXPECT_EQ(stage.manager->normalFontSize, 26);
  EXPECT_EQ(stage.manager->BigFontSize, 36);
  auto row = stage.Row({{"template", "yell"}, {"bubble_size", 1}, {"bubble_pos", 1}, {"script_data", "مرحبا"}});
  stage.Show(stage.Ring(0), *row);
  EXPECT_EQ(stage.Ring(0).textContents->fontSize(), 36);
  // The spacing follows the lowered size: 36 gives -1.44 where 40 gives -1.6.
  EXPECT_FLOAT_EQ(stage.Ring(0).textContents->characterSpacing(), -4 * 0.36f);
  EXPECT_TRUE(stage.Ring(0).textContents->rightToLeft());
}

TEST(TalkBubbles, HoldAndOutEffects) {
  BubbleStage stage;
  auto& bubble = stage.Ring(0);
  auto held = stage.Row({{"bubble_size", 1}, {"bubble_pos", 1}, {"bubble_hold", 2}, {"out_effect", "fadeout"}});
  stage.Show(bubble, *held);
  // A hold of 2 uses up two requests to leave, and only the third starts the fade.
  bubble.OffBubble(false);
  bubble.OffBubble(false);
  EXPECT_TRUE(bubble.node().activeSelf());
  bubble.OffBubble(false);
  // The end of the fade is caught between two times: at 0.2 the bubble is still active, by 0.5 it
  // is gone.
  stage.world.frames.Run(0.2);
  EXPECT_TRUE(bubble.node().activeSelf());  // fading out
  stage.world.frames.Run(0.3);
  EXPECT_FALSE(bubble.node().activeSelf());

  // While skipping the first request hides it at once.
  stage.Show(bubble, *held);
  // Neither the hold of 2 nor the fadeout of this same row delays it.
  bubble.OffBubble(true);
  EXPECT_FALSE(bubble.node().activeSelf());

  auto shrink = stage.Row({{"bubble_size", 1}, {"bubble_pos", 1}, {"out_effect", "scaledown"}});
  stage.Show(bubble, *shrink);
  bubble.OffBubble(false);
  stage.world.frames.Run(0.35);
  EXPECT_FALSE(bubble.node().activeSelf());

  // A line shown again while the last one fades keeps its bubble.
  auto fading = stage.Row({{"bubble_size", 1}, {"bubble_pos", 1}, {"out_effect", "fadeout"}});
  stage.Show(bubble, *fading);
  bubble.OffBubble(false);
  stage.world.frames.Run(0.1);
  // The new line arrives 0.1 into the fade. If that fade went on, it would hide the bubble or
  // leave it partly transparent during the 0.6 that follows, so both the node and the alpha are
  // checked.
  stage.Show(bubble, *stage.Row({{"bubble_size", 1}, {"bubble_pos", 1}}));
  stage.world.frames.Run(0.6);
  EXPECT_TRUE(bubble.node().activeSelf());
  EXPECT_EQ(bubble.imageBubble->color().a, 1);
}

TEST(TalkBubbles, InEffects) {
  BubbleStage stage([](Json& detail) {
    // A negative x and values other than 1 let the results tell mirroring from scaling.
    for (auto& e : detail["bubbleSet"]["talk"]["normal"]) {
      e["scale_x"] = -1.2;
      e["scale_y"] = 0.9;
    }
  });
  auto& bubble = stage.Ring(0);
  struct Case {
    const char* effect;
    glm::vec3 start, end;
  };
  // With "none", an empty effect or "pop" the bubble grows from 0 to (-1, 1), keeping only the
  // sign of the entry's scale. "shake" and "fadein" hold the entry's -1.2 and 0.9 from start to
  // end.
  for (auto [effect, start, end] : {Case{"none", {0, 0, 0}, {-1, 1, 1}},
                                    {"", {0, 0, 0}, {-1, 1, 1}},
                                    {"pop", {0, 0, 0}, {-1, 1, 1}},
                                    {"shake", {-1.2f, 0.9f, 1}, {-1.2f, 0.9f, 1}},
                                    {"fadein", {-1.2f, 0.9f, 1}, {-1.2f, 0.9f, 1}}}) {
    auto row = stage.Row({{"bubble_size", 1}, {"bubble_pos", 1}, {"in_effect", effect}});
    stage.Show(bubble, *row);
    // Read before a frame runs, so this is the scale the effect starts from.
    EXPECT_EQ(bubble.node().localScale(), start) << effect;
    stage.world.frames.Run(0.5);
    glm::vec3 scale = bubble.node().localScale();
    EXPECT_NEAR(scale.x, end.x, 1e-4) << effect;
    EXPECT_NEAR(scale.y, end.y, 1e-4) << effect;
    // A mirrored bubble keeps its text readable.
    EXPECT_EQ(bubble.textContents->node().localScale(), glm::vec3(-1, 1, 1)) << effect;
    // This holds for "fadein" as well, because the run of 0.5 is long enough for its text to
    // become opaque.
    EXPECT_EQ(bubble.textContents->color().a, 1) << effect;
  }
  // Fading in: the text starts transparent, the body appears at once.
  auto fade = stage.Row({{"bubble_size", 1}, {"bubble_pos", 1}, {"in_effect", "fadein"}});
  stage.Show(bubble, *fade);
  EXPECT_EQ(bubble.textContents->color().a, 0);
  EXPECT_EQ(bubble.imageBubble->color().a, 1);
}

TEST(TalkBubbles, HalfStyleGrowsFromNearlyFullSize) {
  BubbleStage stage([](Json& detail) { detail["bubbleMaster"]["bubble_type"] = "half"; });
  EXPECT_TRUE(stage.manager->IsHalfBubbleSprite());
  auto row = stage.Row({{"bubble_size", 1}, {"bubble_pos", 1}});
  stage.Show(stage.Ring(0), *row);
  // No frame has run yet, so this is the starting scale: 0.92 here, where the ordinary style
  // starts from 0.
  EXPECT_NEAR(stage.Ring(0).node().localScale().x, 0.92f, 1e-5);
}

TEST(TalkBubbles, EmoticonsNeedRoomInTheEntry) {
  // Index 9 comes from eight positions to a size: one full size is 8 entries, plus 1 for the
  // second position. Only this entry is given room for an emoticon.
  BubbleStage stage([](Json& detail) {
    auto& e = detail["bubbleSet"]["talk"]["emoticon"][9];  // size 2, position 2
    e["emoticon_width"] = 80;
    e["emoticon_height"] = 70;
  });
  LogCapture quiet;  // the mount finds no picture of its own: the test gives it one
  auto mount = std::make_shared<Vorlane::ScriptImageMount>("emoticon", Json{{"image_name", "joy"}, {"speaker", "Ari"}},
                                                           engine::Callback());
  mount->sprite = BubbleStage::Sprite(32, 32);
  // Starting from three makes it visible in the count whether showing a row spent a use.
  mount->SetImageUseCount(3);
  stage.world.game->DictEmoticons["joy"] = mount;
  auto& bubble = stage.Ring(0);

  stage.Show(bubble, *stage.Row({{"bubble_size", 1}, {"bubble_pos", 1}, {"emoticon_expression", "joy"}}));
  // This row takes size 1, position 1, whose entry was given no emoticon size, so the picture
  // stays hidden and no use is spent.
  EXPECT_FALSE(bubble.emoticon->node().activeSelf());
  EXPECT_EQ(mount->useCount, 3);

  stage.Show(bubble, *stage.Row({{"bubble_size", 2}, {"bubble_pos", 2}, {"emoticon_expression", "joy"}}));
  EXPECT_TRUE(bubble.emoticon->node().activeSelf());
  EXPECT_EQ(bubble.emoticon->sprite(), mount->sprite);
  // The entry's 80 by 70 decides the size, not the sprite's own 32 by 32.
  EXPECT_EQ(bubble.emoticon->node().Size(), glm::vec2(80, 70));
  EXPECT_EQ(mount->useCount, 2);
}

TEST(TalkBubbles, AVoiceStartsWithItsBubble) {
  BubbleStage stage;
  auto voice = [] {
    LogCapture quiet;  // made without an address, then given its clip by hand
    return std::make_shared<Vorlane::ScriptSoundMount>("voice", engine::Json::object(), engine::Callback());
  }();
  voice->sound_name = "ari_01";
  voice->audioClip = engine::audio::AudioClip::Silent("ari_01", 2);
  voice->isMounted = true;
  // The voice is put on channel 1 before the row is shown, under the same name that the row's
  // voice field carries.
  stage.world.game->SoundGroup[1]->InitSound(voice, "ari_01");
  auto row = stage.Row({{"bubble_size", 1}, {"bubble_pos", 1}, {"voice", "ari_01"}});
  // Preparing the channel must not start it, or the checks after Show would prove nothing.
  EXPECT_FALSE(stage.voiceSource->isPlaying());
  stage.Show(stage.Ring(0), *row);
  EXPECT_TRUE(stage.world.game->SoundGroup[1]->GetIsPlaying());
  EXPECT_EQ(stage.voiceSource->clip()->name(), "ari_01");
}

TEST(TalkBubbles, AnEmptyLineShowsNothingAndCompletes) {
  BubbleStage stage;
  LogCapture log;
  auto row = stage.Row({{"script_data", ""}});
  // The result is 1, just as for a line that is seen, though the bubble itself stays hidden.
  EXPECT_EQ(stage.Show(stage.Ring(0), *row), 1);
  EXPECT_FALSE(stage.Ring(0).node().activeSelf());
  EXPECT_TRUE(log.Contains(">> Message is empty << "));
}

TEST(TalkBubbles, TheViewUsesTheRingInTurn) {
  BubbleStage stage;
  auto& view = *stage.view;
  int calls = 0;
  auto row = stage.Row({{"bubble_size", 1}, {"bubble_pos", 1}});
  size_t ring = view.ListBubbles.size();
  // This makes one call more than there are bubbles, so the last one wraps round to the first
  // bubble and the index ends at 1.
  for (size_t i = 0; i <= ring; ++i) view.MakeTalkBubble(*row, engine::Callback::Free([&] { ++calls; }), -1);
  EXPECT_EQ(calls, static_cast<int>(ring) + 1);
  EXPECT_EQ(view.bubbleIndex, 1);
  for (auto& bubble : view.ListBubbles) EXPECT_TRUE(bubble->node().activeSelf());
  // A line without a size is measured first.
  auto unsized = stage.Row({{"bubble_pos", 1}, {"script_data", std::string(300, 'x')}});
  view.MakeTalkBubble(*unsized, engine::Callback::Free([] {}), -1);
  // The index stood at 1, so the unsized line lands in that bubble. Its 300 letters are too many
  // for size 1, and a larger size shows that it was measured.
  EXPECT_GT(view.ListBubbles[1]->bubbleSize, 1);
}

}  // namespace

namespace {

// The standing speaker Ari, drawn by the model "ari" of tall grade `grade`, and `standing` characters
// in the slots.
void Stand(BubbleStage& stage, int grade, int standing) {
  auto& game = *stage.world.game;
  auto mount = std::make_shared<Vorlane::ScriptModelMount>("ari", engine::Callback());
  engine::Node& node = stage.world.frames.root().AddChild("ari");
  mount->modelController = node.Add<Vorlane::GameModelCtrl>();
  mount->modelController->tallGrade = grade;
  game.standingSpeaker = mount;
  // Joins the row's speaker name "Ari" to the model name "ari" that the mount carries.
  game.DictModelByDress["Ari"] = "ari";
  // Filled slots share one controller, as the tests depend on how many slots are taken and not on
  // who stands there.
  for (int i = 0; i < standing; ++i) game.characterModels[i] = mount->modelController;
}

TEST(TalkBubbles, AStandingSpeakersBubbleFollowsTheStage) {
  BubbleStage stage;
  Vorlane::SystemManager::screenRatio = 0.6f;
  Stand(stage, 2, 1);
  auto& bubble = stage.Ring(0);
  // The standing speaker takes the talk counter and stands by their height.
  stage.Show(bubble, *stage.Row({{"bubble_size", 1}, {"speaker", "Ari"}}));
  EXPECT_EQ(bubble.variation, "normal");
  EXPECT_EQ(bubble.bubblePos, 1);
  // Position 1 has a height of 100 in the entry, and tall grade 2 lowers it by 180 to -80;
  // position 3 below goes from 300 to 120 in the same way.
  EXPECT_EQ(At(bubble), glm::vec2(10, 100 - 180));
  stage.Show(bubble, *stage.Row({{"bubble_size", 1}, {"bubble_pos", 3}, {"speaker", "Ari"}}));
  EXPECT_EQ(At(bubble), glm::vec2(30, 300 - 180));
  // Past the sixth place the height moves nothing.
  stage.Show(bubble, *stage.Row({{"bubble_size", 1}, {"bubble_pos", 7}, {"speaker", "Ari"}}));
  EXPECT_EQ(At(bubble), glm::vec2(70, 700));
  // Another speaker takes the centre counter; with two characters on stage, the talker's bubble is double.
  stage.Show(bubble, *stage.Row({{"bubble_size", 1}, {"speaker", "Bren"}}));
  // Bren is not on stage, so the centre counter answers with its first value, untouched by Ari's
  // lines.
  EXPECT_EQ(bubble.bubblePos, 4);
  // Repeating the same character in a second slot is enough to count as two on stage.
  stage.world.game->characterModels[1] = stage.world.game->characterModels[0];
  stage.Show(bubble, *stage.Row({{"bubble_size", 1}, {"speaker", "Ari"}}));
  EXPECT_EQ(bubble.variation, "double");
  // Only Ari's first line moved the talk counter; the rows with their own positions and Bren's
  // line left it alone, so the next default is 2.
  EXPECT_EQ(bubble.bubblePos, 2);
}

TEST(TalkBubbles, ASpeakerNotYetMeasuredStillShowsAtOnce) {
  BubbleStage stage;
  // The grade of -1 marks a height that has not been measured yet.
  Stand(stage, -1, 1);
  auto& bubble = stage.Ring(0);
  stage.Show(bubble, *stage.Row({{"bubble_size", 1}, {"bubble_pos", 2}, {"speaker", "Ari"}}));
  EXPECT_FALSE(bubble.needDelayShow);
  EXPECT_TRUE(bubble.node().activeSelf());
  // No shift for height is applied: the bubble stays at the entry's 200, where grade 2 lowers
  // positions 1 and 3 by 180.
  EXPECT_EQ(At(bubble).y, 200);
}

}  // namespace
