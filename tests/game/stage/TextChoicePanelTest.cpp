/*
 * Drives the text choice panel through a ChoiceWorld: rows are stacked one at a time on the view,
 * and the one flagged as last opens the panel with a button per stacked row. After the cards have
 * risen a tap selects one, asking the server first if it has a price still to be paid, and the
 * pick ends the input wait and sets the page's next row. The tests follow that path through button
 * states, the back log, the user's balance and the requests received. Taps before the rise is over
 * are ignored, so the tests run about 0.6 s first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gfx/Image.h"
#include "engine/text/Label.h"
#include "game/stage/support/ChoiceWorld.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using Vorlane::SelectionState;
using vorlane::test::ChoiceWorld;
using vorlane::test::CoreWorld;

// Three choices and the first rows of the scenes they lead to.
Json ThreeWays() {
  // The C++ literal holds a single backslash between "Follow" and "the"; the panel, the log and
  // the request all carry a space in its place. The talk rows give each target scene a row, which
  // is what GetNextRowWithoutIncrement finds after the pick.
  return Json::array({ChoiceWorld::Choice("Stay by the harbour", 20, "", "", 1),
                      ChoiceWorld::Choice("Follow\\the lantern", 30, "", "", 2),
                      ChoiceWorld::Choice("Go home", 40, "", "", 3),
                      {{"script_no", 20}, {"scene_id", 20}, {"template", "talk"}},
                      {{"script_no", 30}, {"scene_id", 30}, {"template", "talk"}},
                      {{"script_no", 40}, {"scene_id", 40}, {"template", "talk"}}});
}

// The page with only its choice rows stacked.
Vorlane::ScriptPage& OpenFirstThree(ChoiceWorld& world, Json rows) {
  // The page keeps all its rows, so jumps can find their scenes, but only the first three are
  // stacked. The flag is true for i == 2 alone; passing it earlier would open the panel with too
  // few choices. The page must have at least three rows.
  auto& page = world.Page(std::move(rows));
  for (int i = 0; i < 3; ++i) world.view->StackSelection(*page.ListRows[i], i == 2);
  return page;
}

TEST(TextChoicePanel, StackedRowsOpenOnePanelAndThePickLeadsToItsSceneAndTheLog) {
  ChoiceWorld world;
  auto& page = OpenFirstThree(world, ThreeWays());
  ASSERT_TRUE(world.game->isSelectionInputWait);
  auto buttons = world.TextButtons();
  ASSERT_EQ(buttons.size(), 3u);
  std::vector<std::string> texts;
  std::vector<int> places;
  for (auto& b : buttons) {
    texts.push_back(b->textSelection->text());
    places.push_back(b->targetPosY);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Stay by the harbour", "Follow the lantern", "Go home"}));
  // Cards go down from -140 in steps of 105: -140, -245, -350.
  EXPECT_EQ(places, (std::vector<int>{-140, -245, -350}));

  // The tap falls at 0.2 s, in the middle of the rise; after 0.4 s more the cards are idle, which
  // also shows that the early tap was not kept for later.
  world.Run(0.2);
  buttons[1]->OnClickButton();
  EXPECT_EQ(buttons[1]->currentState, SelectionState::Appear) << "a tap while the cards rise does nothing";
  world.Run(0.4);
  for (auto& b : buttons) EXPECT_EQ(b->currentState, SelectionState::Idle);

  buttons[1]->OnClickButton();
  EXPECT_EQ(buttons[1]->currentState, SelectionState::Select);
  EXPECT_EQ(buttons[0]->currentState, SelectionState::Unselect);
  world.Run(1.3);
  EXPECT_TRUE(world.game->isSelectionInputWait) << "the chosen card is still fading";
  ASSERT_TRUE(world.Until([&] { return !world.game->isSelectionInputWait; }));
  EXPECT_EQ(page.GetNextRowWithoutIncrement()->scene_id, 30);
  EXPECT_EQ(world.ChoiceLog(), (std::vector<std::pair<std::string, bool>>{
                                   {"Stay by the harbour", false}, {"Follow the lantern", true}, {"Go home", false}}));

  // The pick is reported over the network, so the server has to settle before the request can be
  // read.
  ASSERT_TRUE(world.core.Settle());
  auto sent = world.core.Received("updateUserSelectionProgress");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["target_scene_id"], 30);
  EXPECT_EQ(sent[0]["selection_data"], "Follow the lantern");
  EXPECT_EQ(sent[0]["selection_no"], 2);
  EXPECT_FALSE(world.view->screenInputBlocker->activeSelf());
}

TEST(TextChoicePanel, LockedChoicesShowTheirLockAndIgnoreTaps) {
  ChoiceWorld world;
  // Scene 10 has been passed in the fixture, scene 99 has not.
  OpenFirstThree(
      world, Json::array({ChoiceWorld::Choice("Open", 20, "", "10", 1), ChoiceWorld::Choice("Closed", 30, "", "99", 2),
                          ChoiceWorld::Choice("Free", 40, "", "", 3)}));
  world.Run(0.6);
  auto buttons = world.TextButtons();
  EXPECT_FALSE(buttons[0]->isLock);
  EXPECT_FALSE(buttons[0]->spriteLockBase->activeSelf());
  EXPECT_TRUE(buttons[1]->isLock);
  EXPECT_TRUE(buttons[1]->spriteLockBase->activeSelf());
  // Besides leaving the closed choice idle, the tap must not push the others into Unselect, or the
  // panel would be stuck with no pick.
  buttons[1]->OnClickButton();
  for (auto& b : buttons) EXPECT_EQ(b->currentState, SelectionState::Idle);
}

TEST(TextChoicePanel, TooLittleEnergyAlertsAndSendsNothing) {
  ChoiceWorld world;
  // A balance of 10 against a price of 30: the choice still looks purchasable, and the shortage is
  // found only on the tap.
  world.core.user->primeCurrency = 10;
  OpenFirstThree(world, Json::array({ChoiceWorld::Choice("Pay", 20, "스타=30", "", 1), ChoiceWorld::Choice("A", 30),
                                     ChoiceWorld::Choice("B", 40)}));
  world.Run(0.6);
  auto pay = world.TextButtons()[0];
  EXPECT_TRUE(pay->isPurchasable);
  EXPECT_EQ(pay->imageSelection->sprite(), world.pay);
  EXPECT_EQ(pay->payChoice->textPrice->text(), "30");
  pay->OnClickButton();
  // The alert is up as soon as the tap returns, before any frame has run.
  EXPECT_EQ(world.shownPopups, (std::vector<std::string_view>{Vorlane::popup_key::kAutoDestroy}));
  world.Run(0.5);
  EXPECT_TRUE(world.core.Received("purchaseSelection").empty());
  EXPECT_EQ(pay->currentState, SelectionState::Idle);
  EXPECT_EQ(world.core.user->primeCurrency, 10);
}

TEST(TextChoicePanel, ARefusedPurchaseLeavesEveryChoiceTappableAndAPaidOneBuysOnce) {
  ChoiceWorld world;
  // The handler captures this flag by reference, so one registration refuses the first purchase
  // and, once the flag is cleared, grants the second.
  bool refuse = true;
  world.core.On("purchaseSelection", [&](const Json& body, httplib::Response& out) {
    if (refuse)
      CoreWorld::Reply(out, {{"result", 0}, {"messageID", "7001"}, {"message", "refused"}});
    else
      CoreWorld::Reply(out, {{"result", 1},
                             {"episode_id", 102},
                             {"selection_group", body["selection_group"]},
                             {"selection_no", body["selection_no"]},
                             {"prime_currency", 70}});
  });
  auto& page = OpenFirstThree(world, Json::array({ChoiceWorld::Choice("Pay", 20, "스타=30", "", 1),
                                                  ChoiceWorld::Choice("A", 30, "", "", 2),
                                                  ChoiceWorld::Choice("B", 40, "", "", 3),
                                                  {{"script_no", 20}, {"scene_id", 20}, {"template", "talk"}}}));
  world.Run(0.6);
  auto buttons = world.TextButtons();
  // Both taps come before the server has settled, so the second meets a purchase still pending;
  // selectionPurchaseStart must be false again after the refusal, or the later retry would be
  // blocked.
  buttons[0]->OnClickButton();
  buttons[0]->OnClickButton();
  ASSERT_TRUE(world.core.Settle());
  EXPECT_EQ(world.core.Received("purchaseSelection").size(), 1u) << "a second tap before the reply sends nothing";
  for (auto& b : buttons) EXPECT_EQ(b->currentState, SelectionState::Idle);
  EXPECT_FALSE(buttons[0]->selectionPurchaseStart);
  // Episode 102, group 1, choice 1: a refused purchase must not be recorded, since a recorded one
  // would be free next time.
  EXPECT_FALSE(world.story->IsPurchaseSelection("102", 1, 1));

  refuse = false;
  buttons[0]->OnClickButton();
  ASSERT_TRUE(world.Until([&] { return !world.game->isSelectionInputWait; }));
  auto sent = world.core.Received("purchaseSelection");
  // Received keeps earlier requests, so the refused one is at index 0 and the granted one at index
  // 1.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1]["price"], 30);
  EXPECT_EQ(sent[1]["script_text"], "Pay");
  EXPECT_EQ(world.core.user->primeCurrency, 70) << "the balance comes with the reply";
  EXPECT_TRUE(world.story->IsPurchaseSelection("102", 1, 1));
  EXPECT_EQ(page.GetNextRowWithoutIncrement()->scene_id, 20);
}

TEST(TextChoicePanel, ABoughtChoiceAndThePremiumPassProceedWithoutARequest) {
  // Two ways to owe nothing: a purchase recorded for episode 102, or the premium pass with no
  // purchase recorded. Either marks the choice as already purchased and hides its price, but only
  // the pass hides the balance too.
  for (bool premium : {false, true}) {
    ChoiceWorld world;
    world.core.user->hasPremiumPass = premium;
    if (!premium) world.story->SetPurchaseSelection({{"selection_group", 1}, {"selection_no", 1}}, 102);
    OpenFirstThree(world, Json::array({ChoiceWorld::Choice("Pay", 20, "스타=30", "", 1), ChoiceWorld::Choice("A", 30),
                                       ChoiceWorld::Choice("B", 40)}));
    world.Run(0.6);
    auto pay = world.TextButtons()[0];
    EXPECT_TRUE(pay->isAlreadyPurchased) << premium;
    EXPECT_TRUE(pay->payChoice->alreadyPurchaseIcon->activeSelf());
    EXPECT_FALSE(pay->payChoice->textPrice->node().activeSelf());
    EXPECT_EQ(world.view->commonTop->IsVisible(), !premium) << "the balance shows unless the pass makes it moot";
    pay->OnClickButton();
    EXPECT_EQ(pay->currentState, SelectionState::Select);
    ASSERT_TRUE(world.Until([&] { return !world.game->isSelectionInputWait; }));
    EXPECT_TRUE(world.core.Received("purchaseSelection").empty());
  }
}

TEST(TextChoicePanel, TheHintShowsOnTheFirstPanelOnly) {
  ChoiceWorld world;
  world.core.user->isSelectionTutorialClear = false;
  // Two rows that are each stacked as last, so one page yields two panels in turn.
  auto& page = world.Page(Json::array({ChoiceWorld::Choice("A", 20), ChoiceWorld::Choice("B", 30)}));
  world.view->StackSelection(*page.ListRows[0], true);
  EXPECT_TRUE(world.view->selectionTutorialText->node().activeSelf());
  // The flag is set when the panel opens, not when a choice is made.
  EXPECT_TRUE(world.core.user->isSelectionTutorialClear);
  world.Run(0.6);
  world.TextButtons()[0]->OnClickButton();
  ASSERT_TRUE(world.Until([&] { return !world.game->isSelectionInputWait; }));
  world.Run(0.6);
  EXPECT_FALSE(world.view->selectionTutorialText->node().activeSelf());

  // The first panel has closed and its hint is gone, so a hint seen here could only come from the
  // second opening.
  world.view->StackSelection(*page.ListRows[1], true);
  EXPECT_FALSE(world.view->selectionTutorialText->node().activeSelf());
}

TEST(TextChoicePanel, APanelOfMoreChoicesThanButtonsMakesTheButtonsItNeeds) {
  ChoiceWorld world;
  Json rows = Json::array();
  for (int i = 1; i <= 7; ++i) rows.push_back(ChoiceWorld::Choice("Choice " + std::to_string(i), 20 + i, "", "", i));
  auto& page = world.Page(rows);
  // A panel of three is opened and finished first, so that the panel of seven finds existing
  // buttons to reuse.
  for (int i = 0; i < 3; ++i) world.view->StackSelection(*page.ListRows[i], i == 2);
  world.Run(0.6);
  world.TextButtons()[0]->OnClickButton();
  ASSERT_TRUE(world.Until([&] { return !world.game->isSelectionInputWait; }));

  for (int i = 0; i < 7; ++i) world.view->StackSelection(*page.ListRows[i], i == 6);
  EXPECT_EQ(world.view->ListGameSelection.size(), 7u) << "three were reused, four made";
  // The seventh card is six steps below the first: -140 - 630 = -770.
  EXPECT_EQ(world.TextButtons().back()->targetPosY, -140 - 105 * 6);
  EXPECT_EQ(world.TextButtons().back()->textSelection->text(), "Choice 7");
}

TEST(TextChoicePanel, AChoiceWithoutASceneIsReportedAndStillShown) {
  ChoiceWorld world;
  vorlane::test::LogCapture capture;
  // Target scene 0 stands for a choice that leads nowhere; opening it logs an error and shows one
  // popup, yet the card still starts to rise.
  auto& page = world.Page(Json::array({ChoiceWorld::Choice("Nowhere", 0)}));
  world.view->StackSelection(*page.ListRows[0], true);
  EXPECT_FALSE(capture.errors().empty());
  EXPECT_EQ(world.shownPopups.size(), 1u);
  EXPECT_EQ(world.TextButtons()[0]->currentState, SelectionState::Appear);
}

}  // namespace
