#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/script/ScriptPage.h"
#include "game/script/rows/IRowAction.h"
#include "game/script/rows/RowActionFactory.h"
#include "game/stage/GameModelCtrl.h"
#include "scenes/game/support/BubbleStage.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using Vorlane::GameManager;
using vorlane::test::BubbleStage;
using vorlane::test::LogCapture;

// A choice as far as the loop is concerned: it ends skipping and holds the loop.
class StandInChoice : public Vorlane::IRowAction {
 public:
  // Both flags are set before done is called, so whatever the callback resumes already sees a loop
  // that waits for a choice and no longer skips.
  void DoAction(engine::Callback done, bool) override {
    GameManager::main->isSkipping = false;
    GameManager::main->isSelectionInputWait = true;
    done();
  }
  void EndAction() override {}
};

// The number 0 is a placeholder that Play overwrites. The speaker can be passed as "" to make a
// row that has none.
Json Row(const char* template_, std::string text, std::string speaker = "Ari") {
  return {{"script_no", 0},     {"template", template_}, {"script_data", std::move(text)},
          {"speaker", speaker}, {"bubble_size", 1},      {"bubble_pos", 1}};
}

// The story scene's loop over a page of rows, with the real bubbles.
class Dialogue {
 public:
  Dialogue() {
    Vorlane::RowActionFactory::Register("selection",
                                        [](Vorlane::ScriptRow&) { return std::make_unique<StandInChoice>(); });
    // The id and the episode data have to name the same episode, so both are set from 102.
    stage.world.story->CurrentEpisodeID = 102;
    game().currentEpisodeData = stage.world.story->FindEpisode(102);
  }
  GameManager& game() { return *stage.world.game; }

  void Play(Json rows, bool skipping = false) {
    // Rows are numbered from 1 in page order, so three rows become 1, 2 and 3. This has to happen
    // before the rows are moved into the script below.
    for (size_t i = 0; i < rows.size(); ++i) rows[i]["script_no"] = static_cast<int>(i + 1);
    game().scriptDataJson = {{"script", std::move(rows)}};
    // Set before the page starts, so that skipping already applies to the first row.
    game().isSkipping = skipping;
    game().InitGamePage();
    // The page may take some frames to get going; ten is the limit before the case fails. The one
    // step after that lets the first rows run, so cases can check right after Play.
    for (int i = 0; i < 10 && !game().isPlaying; ++i) Step();
    ASSERT_TRUE(game().isPlaying);
    Step();
  }
  void Step() { stage.world.frames.Step(); }
  // Two frames follow the touch: by then the cases expect the old row's bubble gone and the next
  // row's bubble up.
  void Tap() {
    game().OnTouchScreen();
    Step();
    Step();
  }
  // The ring bubbles on screen, by their text.
  std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (auto& bubble : stage.view->ListBubbles)
      if (bubble->node().activeSelf()) texts.push_back(bubble->textContents->text());
    return texts;
  }
  int PlayRow() const { return game_->currentPage->playRow; }

  BubbleStage stage;
  // Taken from the stage, which therefore has to be declared before it.
  GameManager* game_ = stage.world.game.Get();
};

TEST(DialogueCommands, TalkShowsItsBubbleAndWaitsForATap) {
  // Each template gets a fresh Dialogue, so no bubble or row count carries over from the one
  // before.
  for (const char* template_ : {"talk", "whisper", "yell", "feeling", "speech", "monologue"}) {
    Dialogue d;
    d.Play(Json::array({Row(template_, "First line"), Row("talk", "Second line", "Bren")}));
    EXPECT_EQ(d.Shown(), std::vector<std::string>{"First line"}) << template_;
    EXPECT_FALSE(d.game().isActionHold) << template_;
    EXPECT_TRUE(d.game().isWaitingScreenTouch) << template_;
    // One more frame without a tap must leave the loop on row 1.
    d.Step();
    EXPECT_EQ(d.PlayRow(), 1) << template_;
    d.Tap();
    // The row's end takes its bubble away; the next line has the next bubble of the ring.
    EXPECT_EQ(d.Shown(), std::vector<std::string>{"Second line"}) << template_;
    EXPECT_EQ(d.PlayRow(), 2) << template_;
  }
}

TEST(DialogueCommands, SkippingPastAPaintedOverStretchShowsNoBubble) {
  {
    Dialogue covered;
    // The background row comes after the talk row and before the choice, so the line would be
    // painted over before anyone could read it. Empty text in the whole ring shows that it was not
    // even staged.
    covered.Play(Json::array({Row("talk", "Unseen"), Row("background", "harbour"), Row("selection", "Go")}), true);
    EXPECT_TRUE(covered.game().isSelectionInputWait);
    for (auto& bubble : covered.stage.view->ListBubbles) EXPECT_EQ(bubble->textContents->text(), "");
  }
  // Before a choice with nothing painted over it, the line is staged as in normal play (and cleared
  // at once when its row ends, as skipping goes on).
  Dialogue open;
  open.Play(Json::array({Row("talk", "Seen"), Row("selection", "Go")}), true);
  // The text left in the first bubble proves that the line was staged, although the next check
  // finds no bubble on screen.
  EXPECT_EQ(open.stage.view->ListBubbles[0]->textContents->text(), "Seen");
  EXPECT_TRUE(open.Shown().empty());
}

TEST(DialogueCommands, ATalkRowWithoutSpeakerIsReportedAndGoesOn) {
  Dialogue d;
  LogCapture log;
  d.Play(Json::array({Row("talk", "Who says this?", ""), Row("talk", "Next", "Bren")}));
  EXPECT_TRUE(log.Contains("[Who says this?], 화자 입력되지 않았음"));
  // At this point no bubble is up, the second row's included; the released hold below is what
  // shows that the loop is not stuck on the faulty row.
  EXPECT_TRUE(d.Shown().empty());
  EXPECT_FALSE(d.game().isActionHold);
}

TEST(DialogueCommands, NarrationCompletesAtOnceAndWaits) {
  Dialogue d;
  d.Play(Json::array({Row("narration", "The tide came in."), Row("narration", "Then it went out.")}));
  EXPECT_FALSE(d.game().isActionHold);
  EXPECT_TRUE(d.game().isWaitingScreenTouch);
  EXPECT_EQ(d.PlayRow(), 1);
  d.Tap();
  EXPECT_EQ(d.PlayRow(), 2);
}

TEST(DialogueCommands, FlowTimeNeedsNoTapAndSkipsAtOnce) {
  {
    Dialogue d;
    d.Play(Json::array({Row("flow_time", "Three days later"), Row("talk", "Later")}));
    // The caption holds the row until it ends; no tap is asked for.
    EXPECT_FALSE(d.game().isWaitingScreenTouch);
    EXPECT_TRUE(d.game().isActionHold);
  }

  Dialogue skipped;
  // The choice is reached within Play itself, so the caption took none of its usual time.
  skipped.Play(Json::array({Row("flow_time", "Three days later"), Row("selection", "Go")}), true);
  EXPECT_TRUE(skipped.game().isSelectionInputWait);
  EXPECT_FALSE(skipped.game().isActionHold);
}

TEST(DialogueCommands, GameMessageQueuesItsLinesAndGoesOn) {
  {
    Dialogue d;
    LogCapture log;
    d.Play(Json::array({Row("game_message", "You found\\a key"), Row("talk", "Next")}));
    // The C++ literal holds a single backslash followed by "a key". The backslash alone turns into
    // the line break, which is why the letter a survives in the result.
    EXPECT_EQ(d.game_->currentPage->ListRows[0]->script_data, "You found\na key");
    // The message asks for no tap: the talk row after it is already on screen.
    EXPECT_EQ(d.Shown(), std::vector<std::string>{"Next"});
  }

  Dialogue skipped;
  skipped.Play(Json::array({Row("game_message", "You found\\a key"), Row("selection", "Go")}), true);
  // While skipping, the text keeps its backslash, so the row went by without preparing its
  // message.
  EXPECT_EQ(skipped.game_->currentPage->ListRows[0]->script_data, "You found\\a key");
}

TEST(DialogueCommands, ALineWaitsForMovingCharactersAndLapsesWithItsRow) {
  Dialogue d;
  d.Play(Json::array({Row("talk", "Waiting"), Row("talk", "Lapsed")}));
  auto& game = d.game();
  auto& rows = game.currentPage->ListRows;
  engine::Node& mover = d.stage.world.frames.root().AddChild("Mover");
  auto character = mover.Add<Vorlane::GameModelCtrl>();
  // A character in a model slot that has not finished moving keeps lines from showing, even when
  // they are asked for directly as below.
  character->moveComplete = false;
  game.characterModels[0] = character;
  // Play has already shown the first row. Its bubble is put away so that Shown reports only what
  // the calls below bring up.
  for (auto& bubble : d.stage.view->ListBubbles) bubble->node().SetActive(false);

  int shown = 0;
  d.stage.view->ShowTalkBubble(*rows[0], engine::Callback::Free([&] { ++shown; }), 0);
  auto play = std::make_unique<engine::Object>();
  // This callback belongs to the object play, while the one before it is free of any owner.
  // Destroying play is how the case imitates a row that ends while its line still waits.
  d.stage.view->ShowTalkBubble(*rows[1], engine::Callback(*play, [&] { ++shown; }), 0);
  d.Step();
  EXPECT_TRUE(d.Shown().empty());
  play.reset();  // the second row ended while the characters still moved
  character->moveComplete = true;
  d.Step();
  d.Step();
  // Only the ownerless line ran; the other lost its callback and its bubble together.
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(d.Shown(), std::vector<std::string>{"Waiting"});
}

}  // namespace
