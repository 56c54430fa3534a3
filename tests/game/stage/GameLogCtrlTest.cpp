/*
 * Checks the game log from both ends: through the view's Create calls, which clean script lines
 * into entries, and straight through the log controller, which lays entries out as rows. Entries
 * gather in listActiveLog, and rows appear once ShowGameLog has been called and frames have run,
 * so a test does both before it reads ShownRows. InitGameLog opens each test and, called again,
 * empties the list and its index.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/stage/support/ChoiceWorld.h"
#include "support/LogGuard.h"

namespace {

using Vorlane::GameLogType;
using vorlane::test::ChoiceWorld;

TEST(GameLog, TheViewLogsLinesAsReadAndLeavesOutLinesWithoutText) {
  ChoiceWorld world;
  world.view->InitGameLog();
  world.view->CreateTalkLog("talk", "Noreth", "The tide\\is turning.");
  world.view->CreateNarrationLog("Night fell\\over the pier.");
  world.view->CreateTalkLog("talk", "Noreth", "");
  world.view->CreateSelectionLogForce("Wait\\here", true);
  {
    vorlane::test::LogCapture capture;
    world.view->CreateTalkLog("talk", "", "Who said this?");
    EXPECT_EQ(capture.errors().size(), 1u) << "a talk line without a speaker is a script fault";
  }
  auto& log = world.log->listActiveLog;
  // Five Create calls leave three entries: the talk line with empty text and the one with an empty
  // speaker are both dropped. The size is asserted because the indexing below would run past the
  // end of a shorter list.
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].type, GameLogType::talk);
  EXPECT_EQ(log[0].speaker, "Noreth");
  EXPECT_EQ(log[0].text, "The tide is turning.");
  EXPECT_EQ(log[1].type, GameLogType::narration);
  EXPECT_EQ(log[1].text, "Night fell over the pier.");
  EXPECT_EQ(log[2].text, "Wait here");
  EXPECT_EQ(world.log->logIndex, 3);
  EXPECT_EQ(world.log->talkIndex, 1);

  world.view->InitGameLog();
  EXPECT_TRUE(world.log->listActiveLog.empty());
  EXPECT_EQ(world.log->logIndex, 0);
}

TEST(GameLog, ThousandsOfEntriesLayOutOnlyTheRowsInViewNewestAtTheBottom) {
  ChoiceWorld world;
  world.view->InitGameLog();
  constexpr int kLines = 3000;
  for (int i = 0; i < kLines; ++i) {
    // Kind, speaker and length vary so that rows differ in height. Entry 0 is a narration, while
    // 2999 leaves 3 when divided by 7 and 2 when divided by 3, so it is a talk line with the short
    // text.
    if (i % 7 == 0)
      world.log->AddNarrationLog("The lanterns swayed for the " + std::to_string(i) + "th time.");
    else
      world.log->AddTalkLog(
          i % 2 ? "Noreth" : "Pelo",
          "Line " + std::to_string(i) + (i % 3 ? "" : ", and a longer thought that has to wrap at least once"));
  }
  world.log->ShowGameLog();
  world.Run(0.1);
  // Held by reference: the checks after the scroll read the same container and rely on it
  // following the view.
  const auto& shown = world.log->ShownRows();
  EXPECT_LT(shown.size(), 60u) << "rows are made for what is in view";
  ASSERT_TRUE(shown.contains(kLines - 1));
  engine::Node& last = shown.at(kLines - 1)->node();
  EXPECT_EQ(shown.at(kLines - 1)->textLog->text(), "Line 2999");
  auto viewport = engine::gfx::CanvasRectOf(*world.log->scrollRect->viewport);
  auto bottom = engine::gfx::CanvasRectOf(last);
  EXPECT_GE(bottom.y, viewport.y - 1) << "the newest line is in view";
  EXPECT_LE(bottom.y + bottom.height, viewport.y + viewport.height + 1);

  world.log->scrollRect->SetNormalizedPosition({0, 1});
  world.Run(0.1);
  ASSERT_TRUE(shown.contains(0));
  EXPECT_EQ(shown.at(0)->textLog->text(), "The lanterns swayed for the 0th time.");
  EXPECT_LT(shown.size(), 60u);
  size_t rows = world.log->parentTransform->GetAllInChildren<Vorlane::GameLogText>(true).size();
  EXPECT_LT(rows, 120u) << "rows that scroll away are handed to other entries";
}

TEST(GameLog, ThePickedChoiceShowsInFullColourAndTheOthersHalfTransparent) {
  ChoiceWorld world;
  world.view->InitGameLog();
  world.view->selectionLogList = {"Stay", "Follow\\the light", "Leave"};
  // The pick is passed with its backslash, just as it stands in the list; only the row's text
  // shows a space there.
  world.view->CreateSelectionLog("Follow\\the light");
  world.log->ShowGameLog();
  world.Run(0.1);
  std::vector<float> alphas;
  std::vector<std::string> texts;
  for (auto& [index, row] : world.log->ShownRows()) {
    alphas.push_back(row->backgroundImage->color().a);
    texts.push_back(row->textLog->text());
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Stay", "Follow the light", "Leave"}));
  EXPECT_EQ(alphas, (std::vector<float>{0.5f, 1.0f, 0.5f}));
  EXPECT_TRUE(world.view->selectionLogList.empty());
}

}  // namespace
