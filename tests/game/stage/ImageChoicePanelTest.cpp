/*
 * Plays picture choices on a ChoiceWorld: rows built by Picture go into a page, OpenImages puts
 * them on the view, and Run advances time until the pictures stand and take taps. A tap then leads
 * to a scene, or through a purchase first when the choice has a price. The tests read the outcome
 * from the button states, the game's isSelectionInputWait flag, the page's next row and the
 * requests the test server received. Order matters: the entrance must have run before a tap, and
 * the server must settle before its requests are counted.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gfx/Graphic.h"
#include "engine/gfx/Image.h"
#include "game/stage/support/ChoiceWorld.h"

namespace {

using engine::Json;
using Vorlane::ImageSelectionButton;
using Vorlane::ImageSelectionState;
using vorlane::test::ChoiceWorld;
using vorlane::test::CoreWorld;

// An ordinary choice row turned into a picture one by its template; the name doubles as the
// picture's name and as the selection text sent to the server.
Json Picture(const std::string& name, int target, const std::string& control = "", const std::string& requisite = "",
             int no = 1) {
  Json row = ChoiceWorld::Choice(name, target, control, requisite, no);
  row["template"] = "image_selection";
  return row;
}

TEST(ImageChoicePanel, PlacesMakeASquareOfUpToFourAndAGridBeyond) {
  ChoiceWorld world;
  using Places = std::vector<glm::vec2>;
  struct Case {
    int count;
    Places places;
  };
  // Cells are 280 apart and rows are centred on their own: five pictures give a row of three at
  // -280, 0 and 280 above a pair at -140 and 140.
  for (auto& [count, places] : std::vector<Case>{
           {1, {{0, 0}}},
           {2, {{-140, 0}, {140, 0}}},
           {3, {{0, 140}, {-140, -140}, {140, -140}}},
           {4, {{-140, 140}, {140, 140}, {-140, -140}, {140, -140}}},
           {5, {{-280, 140}, {0, 140}, {280, 140}, {-140, -140}, {140, -140}}},
       }) {
    world.view->SetImageSelectionVector2List(count);
    EXPECT_EQ(world.view->ListImageSelectionVector2, places) << count;
  }
  world.view->SetImageSelectionVector2List(16);
  ASSERT_EQ(world.view->ListImageSelectionVector2.size(), 16u);
  // With 105 added to its distance from the middle, a centre may lie at most 345 to either side.
  for (auto p : world.view->ListImageSelectionVector2) EXPECT_LE(std::abs(p.x) + 105, 450) << "inside the canvas";
  EXPECT_LT(world.view->ImageSelectionSide(), ImageSelectionButton::kPictureSide) << "closer cells, smaller pictures";
}

TEST(ImageChoicePanel, TapsWaitUntilEveryPictureIsInPlaceAndThePickLeadsToItsScene) {
  ChoiceWorld world;
  auto& page =
      world.Page(Json::array({Picture("first_meeting", 20, "", "", 1), Picture("nowhere_known", 30, "", "", 2)}));
  world.OpenImages(page);
  EXPECT_TRUE(world.game->isSelectionInputWait);
  EXPECT_TRUE(world.view->screenInputBlocker->activeSelf());
  auto buttons = world.ImageButtons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[1]->imageSelection->sprite(), world.fallback) << "a picture the page lacks shows the default";
  // Input is released by the last picture, not the first: at 1.2 s the blocker is still up, and at
  // 1.5 s in all it is gone.
  world.Run(1.2);
  EXPECT_TRUE(world.view->screenInputBlocker->activeSelf()) << "the second picture rises 0.4 s later";
  world.Run(0.3);
  EXPECT_FALSE(world.view->screenInputBlocker->activeSelf());

  buttons[0]->OnClickImageSelection();
  EXPECT_EQ(buttons[1]->currentState, ImageSelectionState::UnSelect);
  EXPECT_FALSE(buttons[1]->imageSelection->raycastTarget());
  ASSERT_TRUE(world.Until([&] { return !world.game->isSelectionInputWait; }));
  EXPECT_EQ(page.GetNextRowWithoutIncrement()->scene_id, 20);
  EXPECT_TRUE(world.ChoiceLog().empty()) << "image choices add nothing to the back log";
  ASSERT_TRUE(world.core.Settle());
  auto sent = world.core.Received("updateUserSelectionProgress");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["selection_data"], "first_meeting");
}

TEST(ImageChoicePanel, LocksTintThePictureAndAMetConditionShowsTheOpenMark) {
  ChoiceWorld world;
  // Three cases in one panel: scene 99 is not passed and locks, scene 10 is passed and opens, and
  // an empty requisite sets no condition.
  auto& page = world.Page(
      Json::array({Picture("a", 20, "", "99", 1), Picture("b", 30, "", "10", 2), Picture("c", 40, "", "", 3)}));
  world.OpenImages(page);
  world.Run(2.5);
  auto buttons = world.ImageButtons();
  EXPECT_TRUE(buttons[0]->isLock);
  EXPECT_EQ(buttons[0]->imageSelection->color(), buttons[0]->lockColor);
  EXPECT_EQ(buttons[0]->lockIcon->sprite(), world.lock);
  EXPECT_FALSE(buttons[0]->imageSelection->raycastTarget());
  EXPECT_FALSE(buttons[1]->isLock);
  EXPECT_EQ(buttons[1]->lockIcon->sprite(), world.unlock);
  EXPECT_TRUE(buttons[1]->lockIcon->node().activeSelf());
  EXPECT_FALSE(buttons[2]->lockIcon->node().activeSelf()) << "no condition, no mark";
}

TEST(ImageChoicePanel, ARefusedOrUnaffordablePurchaseLetsEveryPictureBeTappedAgain) {
  // The purchase fails in two ways: with a balance of 5 against a price of 30 no request leaves
  // the client, otherwise the server answers result 0. Both must end in the same tappable state.
  for (bool unaffordable : {false, true}) {
    ChoiceWorld world;
    if (unaffordable) world.core.user->primeCurrency = 5;
    world.core.On("purchaseSelection", [](const Json&, httplib::Response& out) {
      CoreWorld::Reply(out, {{"result", 0}, {"messageID", "7001"}});
    });
    auto& page = world.Page(Json::array({Picture("a", 20, "스타=30", "", 1), Picture("b", 30, "", "", 2)}));
    world.OpenImages(page);
    world.Run(2.5);
    auto buttons = world.ImageButtons();
    buttons[0]->OnClickImageSelection();
    ASSERT_TRUE(world.core.Settle());
    // The reply alone is not enough; the pictures need time to come back to full opacity and size
    // before they are compared.
    world.Run(0.5);
    EXPECT_EQ(world.core.Received("purchaseSelection").size(), unaffordable ? 0u : 1u);
    for (auto& b : buttons) {
      EXPECT_EQ(b->currentState, ImageSelectionState::Idle) << unaffordable;
      EXPECT_TRUE(b->imageSelection->raycastTarget());
      EXPECT_NEAR(b->canvasGroup->alpha(), 1.0f, 1e-3f);
      EXPECT_NEAR(b->node().localScale().x, 1.0f, 1e-3f);
    }
    EXPECT_TRUE(world.game->isSelectionInputWait);
    // Picking the free picture proves that the failed purchase left the panel working, not merely
    // looking idle.
    buttons[1]->OnClickImageSelection();
    ASSERT_TRUE(world.Until([&] { return !world.game->isSelectionInputWait; }));
    EXPECT_EQ(page.GetNextRowWithoutIncrement()->scene_id, 30);
  }
}

}  // namespace
