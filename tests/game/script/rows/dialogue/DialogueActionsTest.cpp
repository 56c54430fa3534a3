// The dialogue commands on the real story scene: talk lines, narration, the time-passing caption and
// game messages, in normal play and skipping.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gfx/Image.h"
#include "engine/text/Label.h"
#include "game/stage/GameBubbleCtrl.h"
#include "game/stage/support/GameSceneWorld.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using vorlane::test::GameSceneWorld;

// Plays short pages of JSON rows in a GameSceneWorld and checks what each dialogue template leaves
// on screen and what it waits for. Line builds a row, Play starts the page, Run lets time pass and
// Tap stands for the reader. The outcome is read from the driver's hold and touch flags, the
// number of the playing row and the bubble texts. The skipping tests end their page with a Stop
// row, so the row they halt on is known.
Json Line(long long no, const char* template_, std::string text, std::string speaker = "Ari", Json extra = {}) {
  Json row = GameSceneWorld::Row(no, template_, std::move(text), extra);
  row["speaker"] = speaker;
  return row;
}

// A line of a scene never seen: skipping stops there.
Json Stop(long long no) { return Line(no, "talk", "Stop", "Bren", {{"scene_id", 987654}}); }

// The ring bubbles on screen, by their text.
std::vector<std::string> Shown(GameSceneWorld& world) {
  // A hidden bubble keeps its last text, so only bubbles active in the hierarchy count. Comparing
  // the whole list also catches a bubble left over from an earlier row.
  std::vector<std::string> texts;
  for (auto& bubble : world.view().ListBubbles)
    if (bubble->node().activeInHierarchy()) texts.push_back(bubble->textContents->text());
  return texts;
}

TEST(DialogueActions, EachTalkTemplateShowsItsLineAndWaitsForATap) {
  for (const char* template_ : {"talk", "whisper", "yell", "feeling", "speech", "monologue"}) {
    GameSceneWorld world;
    vorlane::test::LogCapture log;  // the fixture's bubble set has groups for talk and feeling only
    ASSERT_TRUE(world.Play(Json::array({Line(1, template_, "First line"), Line(2, "talk", "Second line", "Bren")})));
    world.Run(0.3);
    EXPECT_EQ(Shown(world), std::vector<std::string>{"First line"}) << template_;
    // A finished line has released the action hold and waits on the touch flag instead; the row
    // number stays at 1 until the tap.
    EXPECT_FALSE(world.driver().isActionHold) << template_;
    EXPECT_TRUE(world.driver().isWaitingScreenTouch) << template_;
    EXPECT_EQ(world.PlayingScriptNo(), 1) << template_;
    world.Tap();
    world.Run(0.3);
    // The row's end takes its bubble away; the next line has the next bubble of the ring.
    EXPECT_EQ(Shown(world), std::vector<std::string>{"Second line"}) << template_;
    EXPECT_EQ(world.PlayingScriptNo(), 2) << template_;
  }
}

TEST(DialogueActions, SkippingPastAPaintedOverStretchShowsNoLine) {
  GameSceneWorld world;
  ASSERT_TRUE(world.Play(
      Json::array({Line(1, "narration", "Start"), Line(2, "talk", "Unseen"), Line(3, "narration", "Unseen either"),
                   Line(4, "clear_screen", ""), Line(5, "talk", "Seen", "Bren"), Stop(6)})));
  // Skipping starts only after Play has put row 1 up, so the tap is what releases the narration
  // and lets the skip run from row 2 to row 6.
  world.driver().isSkipping = true;
  world.Tap();
  world.Run(0.5);
  EXPECT_EQ(world.PlayingScriptNo(), 6);
  // The lines before the repaint never reached a bubble; the one after it was staged.
  std::vector<std::string> laidOut;
  // This reads hidden bubbles too, which Shown would leave out. A count of 0 for "Unseen"
  // therefore means the text was never laid out, not merely that its bubble was hidden again.
  for (auto& bubble : world.view().ListBubbles) laidOut.push_back(bubble->textContents->text());
  EXPECT_EQ(std::count(laidOut.begin(), laidOut.end(), "Unseen"), 0);
  EXPECT_EQ(std::count(laidOut.begin(), laidOut.end(), "Seen"), 1);
}

TEST(DialogueActions, ATalkRowWithoutSpeakerIsReportedAndGoesOn) {
  GameSceneWorld world;
  vorlane::test::LogCapture log;
  ASSERT_TRUE(world.Play(Json::array({Line(1, "talk", "Who says this?", ""), Line(2, "talk", "Next", "Bren")})));
  world.Run(0.2);
  EXPECT_TRUE(log.Contains("[Who says this?], 화자 입력되지 않았음"));
  // The empty list covers both rows: "Next" is not on screen yet either. That the row let go is
  // read from the cleared hold below.
  EXPECT_TRUE(Shown(world).empty());
  EXPECT_FALSE(world.driver().isActionHold);
}

TEST(DialogueActions, NarrationShowsItsBoxAndWaitsForATap) {
  GameSceneWorld world;
  ASSERT_TRUE(world.Play(Json::array({Line(1, "narration", "The tide came in."), Line(2, "talk", "Then")})));
  world.Run(0.5);
  EXPECT_FALSE(world.driver().isActionHold);
  EXPECT_TRUE(world.driver().isWaitingScreenTouch);
  EXPECT_EQ(world.PlayingScriptNo(), 1);
  world.Tap();
  world.Run(0.3);
  EXPECT_EQ(world.PlayingScriptNo(), 2);
}

TEST(DialogueActions, FlowTimeHoldsUntilItsCaptionEndsWithoutATap) {
  GameSceneWorld world;
  ASSERT_TRUE(world.Play(Json::array({Line(1, "flow_time", "Later"), Line(2, "talk", "Morning came.")})));
  world.Run(0.5);
  EXPECT_TRUE(world.driver().isActionHold);
  EXPECT_FALSE(world.driver().isWaitingScreenTouch);
  world.Tap();  // logged and ignored
  EXPECT_EQ(world.PlayingScriptNo(), 1);
  // This is long enough for the caption to end, after which row 2 starts with no touch at all.
  world.Run(8);
  EXPECT_EQ(world.PlayingScriptNo(), 2);
  EXPECT_EQ(Shown(world), std::vector<std::string>{"Morning came."});
}

TEST(DialogueActions, GameMessageGoesOnAtOnceAndBreaksItsLines) {
  GameSceneWorld world;
  ASSERT_TRUE(world.Play(Json::array({Line(1, "game_message", "You found\\a key"), Line(2, "talk", "Next")})));
  world.Run(0.3);
  // The literal holds a backslash and an "a", two characters, and playing the row rewrites its own
  // script_data with a line break in their place.
  EXPECT_EQ(world.page().ListRows[0]->script_data, "You found\na key");
  EXPECT_EQ(world.PlayingScriptNo(), 2);
}

TEST(DialogueActions, SkippedGameMessageAndFlowTimeShowNothing) {
  GameSceneWorld world;
  ASSERT_TRUE(world.Play(Json::array({Line(1, "narration", "Start"), Line(2, "game_message", "You found\\a key"),
                                      Line(3, "flow_time", "Later"), Stop(4)})));
  world.driver().isSkipping = true;
  world.Tap();
  world.Run(0.2);
  EXPECT_EQ(world.PlayingScriptNo(), 4);
  // The break mark is still there, which shows that the skipped row never got as far as preparing
  // its text.
  EXPECT_EQ(world.page().ListRows[1]->script_data, "You found\\a key");
  EXPECT_FALSE(world.view().fadeImage->node().activeInHierarchy());
}

}  // namespace
