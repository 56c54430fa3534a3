// The two developer lists over the real story scene at a phone's size. Set VORLANE_SHOTS to a folder to
// keep the pictures.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Display.h"
#include "engine/text/Label.h"
#include "game/core/PopupKeys.h"
#include "game/core/SystemManager.h"
#include "game/dev/DevRowCtrl.h"
#include "game/dev/DevRowList.h"
#include "game/dev/DevToolsButton.h"
#include "game/dev/DevWorld.h"
#include "game/dev/PopupDevEpisodeList.h"
#include "support/LogGuard.h"
#include "support/Screen.h"

namespace {

using engine::Json;
using vorlane::test::DevWorld;

// Without the variable it returns at once and the test runs the same. With it, a picture that
// cannot be saved fails the test.
void Keep(vorlane::test::Screen& screen, const std::string& name) {
  const char* folder = std::getenv("VORLANE_SHOTS");
  if (!folder) return;
  EXPECT_TRUE(engine::gfx::SavePng(screen.display().Capture(), std::string(folder) + "/" + name + ".png"));
}

// Every label of the tree that is on show fits its box, but for those allowed to cut a long text.
void ExpectFits(engine::Node& root, const std::string& allowedCut) {
  // The exemption goes by the name of the label's node, so one name covers that label in every
  // row. The checks do not stop at the first failure, so one run reports each label that is cut.
  for (auto& label : root.GetAllInChildren<engine::text::Label>())
    if (label->node().name() != allowedCut)
      EXPECT_FALSE(label->IsTruncated()) << label->node().name() << ": " << label->text();
}

TEST(DevListsOnScreen, TheRowListOverTheStoryThenTheEpisodeList) {
  DevWorld world;
  vorlane::test::Screen screen(world.frames, {540, 960});
  // The rows differ on purpose: a long line, one with markup, one that is a background, and two
  // choices whose targets 20 and 30 are the scenes opened by rows 7 and 8.
  Json rows = Json::array(
      {DevWorld::Row(1, "narration", "The ferry's horn rolls over the harbour."),
       DevWorld::Row(2, "background", "harbour_night", {{"scene_id", 10}}),
       DevWorld::Row(3, "talk", "Keep the lantern low; the tide is turning and the rope is wet.", {{"speaker", "Ari"}}),
       DevWorld::Row(4, "talk", "<b>Now</b> or never.", {{"speaker", "Bren"}}),
       DevWorld::Row(5, "selection", "Follow her", {{"target_scene_id", "20"}}),
       DevWorld::Row(6, "selection", "Stay on deck", {{"target_scene_id", "30"}}),
       DevWorld::Row(7, "narration", "The pier is empty.", {{"scene_id", 20}}),
       DevWorld::Row(8, "narration", "Gulls settle on the rail.", {{"scene_id", 30}})});
  // Rows 9 to 24 bring the page to 24 rows.
  for (int i = 9; i <= 24; ++i) rows.push_back(DevWorld::Row(i, "narration", "Line " + std::to_string(i) + "."));
  ASSERT_TRUE(world.Play(rows));
  world.Run(1);
  screen.Shot();
  Keep(screen, "dev-story");

  // The button is looked for under the kept root, not in the story scene's own nodes.
  engine::Node* button = world.frames.runtime().keptRoot().FindDeep("OnClickDevTools");
  ASSERT_TRUE(button && button->activeInHierarchy());
  world.TapNode(*button);
  world.Run(1);
  auto rowsPopup = DevWorld::Shown(Vorlane::DevToolsButton::kRowListKey);
  ASSERT_TRUE(rowsPopup);
  // The popup is drawn before Keep captures the display and before the labels are asked whether
  // they fit.
  screen.Shot();
  Keep(screen, "dev-rows");
  ExpectFits(rowsPopup->node(), "textData");
  auto list = rowsPopup->Get<Vorlane::DevRowList>();
  // Index 2 is row 3, the long line about the lantern. ExpectFits passes over it because its node
  // is called "textData".
  EXPECT_TRUE(list->listRow[2]->textData->IsTruncated()) << "a long line is cut to one line";
  // The tags must show as typed, so that an author sees the row's raw text.
  EXPECT_EQ(list->listRow[3]->textData->text(), "<b>Now</b> or never.");
  // Closed and given a second to go, so that the next picture has the episode list without this
  // one.
  rowsPopup->Close();
  world.Run(1);

  Vorlane::SystemManager::ShowDevEpisodeList();
  world.Run(1);
  auto episodes = DevWorld::Shown(std::string(Vorlane::popup_key::kDevEpisode));
  ASSERT_TRUE(episodes);
  screen.Shot();
  Keep(screen, "dev-episodes");
  // No label in this list is given leave to be cut.
  ExpectFits(episodes->node(), "");
}

}  // namespace
