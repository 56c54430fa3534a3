/*
 * Tests the list of a page's rows: what an entry shows, and how a tap on it moves the story being
 * played. Most tests play a page made by Lines, open the list with the developer button as a user
 * would, and compare the playing row's number before and after a pick. Two tests build an entry by
 * hand to reach cases that the list itself does not offer: a number that no row has, and a pick
 * with no story running.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/gfx/Graphic.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Popups.h"
#include "game/core/PopupKeys.h"
#include "game/dev/DevRowCtrl.h"
#include "game/dev/DevRowList.h"
#include "game/dev/DevToolsButton.h"
#include "game/dev/DevWorld.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"

namespace {

using engine::Json;
using Vorlane::DevRowCtrl;
using Vorlane::DevRowList;
using Vorlane::DevToolsButton;
using Vorlane::GameManager;
using vorlane::test::DevWorld;

// Rows of narration numbered from 1, each saying its number.
Json Lines(int count) {
  Json rows = Json::array();
  for (int i = 1; i <= count; ++i) rows.push_back(DevWorld::Row(i, "narration", "Line " + std::to_string(i) + "."));
  return rows;
}

// Counts active entries, not the size of listRow, because entries can be hidden and still be in
// the list.
int ShownEntries(const DevRowList& list) {
  int shown = 0;
  for (auto& entry : list.listRow) shown += entry->node().activeSelf() ? 1 : 0;
  return shown;
}

// A button that exists but is hidden, itself or by a parent, counts as none, so the null result
// can be used to test that it is not on show.
engine::Node* DevButton(DevWorld& world) {
  engine::Node* button = world.frames.runtime().keptRoot().FindDeep("OnClickDevTools");
  return button && button->activeInHierarchy() ? button : nullptr;
}

// With no button it records a failure and returns an empty reference, so callers assert on the
// result before they use it.
engine::Ref<DevRowList> OpenRows(DevWorld& world) {
  engine::Node* button = DevButton(world);
  EXPECT_TRUE(button) << "no developer button in the story scene";
  if (!button) return {};
  world.TapNode(*button);
  world.Run(0.5);
  auto popup = DevWorld::Shown(DevToolsButton::kRowListKey);
  return popup ? popup->Get<DevRowList>() : engine::Ref<DevRowList>();
}

// Inside the list's viewport, whole.
bool InView(const DevRowList& list, const engine::Node& entry) {
  auto view = engine::gfx::CanvasRectOf(*list.scroll->viewport);
  auto rect = engine::gfx::CanvasRectOf(entry);
  // Only the vertical extent is compared, with half a unit of slack for rounding. In a view that
  // begins at 100, an entry at 99.6 still counts as inside at that edge and one at 99.4 does not.
  return rect.y >= view.y - 0.5f && rect.y + rect.height <= view.y + view.height + 0.5f;
}

TEST(DevRowList, APickedRowPlaysNextEvenWhenTheRowBeingPlayedJumpsElsewhere) {
  DevWorld world;
  // Row 1 goes on to scene 30 (row 5) by itself.
  Json rows = Lines(5);
  // The target is given as a string and the scene id below as a number, and the jump has to match
  // the two.
  rows[0]["target_scene_id"] = "30";
  rows[4]["scene_id"] = 30;
  ASSERT_TRUE(world.Play(rows));
  ASSERT_EQ(world.PlayingScriptNo(), 1);

  auto list = OpenRows(world);
  ASSERT_TRUE(list);
  ASSERT_EQ(ShownEntries(*list), 5);
  auto& entry = *list->listRow[2];
  EXPECT_EQ(entry.textLineNumber->text(), "3") << "rows are numbered from 1";
  EXPECT_EQ(entry.textTemplate->text(), "narration");
  EXPECT_EQ(entry.textSceneID->text(), "0");
  EXPECT_EQ(entry.textData->text(), "Line 3.");
  EXPECT_EQ(list->listRow[4]->textSceneID->text(), "30");

  // Index 3 is row 4, picked while row 1 still waits with its own jump to scene 30. If that jump
  // won, the number read below would be 5.
  world.TapNode(list->listRow[3]->node());
  world.Run(0.2);
  EXPECT_FALSE(DevWorld::Shown(DevToolsButton::kRowListKey)) << "the list closes on a pick";
  EXPECT_EQ(world.PlayingScriptNo(), 4);
  EXPECT_TRUE(world.driver().isWaitingScreenTouch) << "the picked row plays as any row does";
  // From the picked row the story goes on in order, so one tap leads to row 5.
  world.Tap();
  world.Run(0.2);
  EXPECT_EQ(world.PlayingScriptNo(), 5);
}

TEST(DevRowList, AJumpToANumberThatNoRowHasShowsTheAuthorAlertAndPlayGoesOn) {
  DevWorld world;
  ASSERT_TRUE(world.Play(Lines(3)));
  engine::Ref<DevRowCtrl> entry;
  {
    engine::BuildScope scope;
    entry = world.frames.root().AddChild("entry").Add<DevRowCtrl>();
  }
  // The page has rows 1 to 3, so 99 matches none of them.
  entry->InitDevRow(std::make_shared<Vorlane::ScriptRow>(0, DevWorld::Row(99, "narration", "Elsewhere.")));
  entry->OnClickRowButton();
  world.Run(0.1);
  EXPECT_EQ(DevWorld::PopupTexts(),
            (std::vector<std::string>{std::string(Vorlane::popup_key::kAutoDestroy) + ": 이동하려는 행 없음 : "}));
  EXPECT_EQ(world.PlayingScriptNo(), 1);
  EXPECT_TRUE(world.driver().isWaitingScreenTouch) << "the row still waits for its tap";
  world.Run(3);  // the alert goes by itself
  // The tap comes after the alert has gone, and takes the story from row 1 to row 2: the failed
  // jump left its place alone.
  world.Tap();
  world.Run(0.2);
  EXPECT_EQ(world.PlayingScriptNo(), 2);
}

TEST(DevRowList, InTheLobbyTheButtonOpensTheEpisodesAndAnEntryChangesNothing) {
  DevWorld world;
  world.Run(0.1);
  EXPECT_FALSE(DevButton(world)) << "no lobby and no story: nothing to open";
  engine::Ref<Vorlane::StoryLobbyManager> lobby;
  engine::Ref<DevRowCtrl> entry;
  {
    engine::BuildScope scope;
    lobby = world.frames.root().AddChild("StoryLobbyManager").Add<Vorlane::StoryLobbyManager>();
    entry = world.frames.root().AddChild("entry").Add<DevRowCtrl>();
  }
  lobby->SetEnabled(false);
  world.Run(0.1);
  ASSERT_FALSE(GameManager::main);
  // Known values, so that a pick which touched the resume position would show up in the checks
  // below.
  GameManager::SetResumeGame(12, 5);
  // Counted just before the pick: the same count afterwards means that the entry sent nothing to
  // the server.
  size_t sent = world.Received().size();

  entry->InitDevRow(std::make_shared<Vorlane::ScriptRow>(3, DevWorld::Row(4, "narration", "Anywhere.")));
  entry->OnClickRowButton();
  world.Run(0.5);
  EXPECT_TRUE(engine::ui::Popups::Active().empty());
  EXPECT_EQ(world.Received().size(), sent);
  EXPECT_EQ(GameManager::lastPlaySceneId, 12);
  EXPECT_EQ(GameManager::lastPlayScriptNo, 5);
  EXPECT_EQ(world.frames.runtime().activeScene(), "");

  engine::Node* button = DevButton(world);
  ASSERT_TRUE(button) << "the button shows in the lobby";
  world.TapNode(*button);
  world.Run(0.5);
  EXPECT_TRUE(DevWorld::Shown(std::string(Vorlane::popup_key::kDevEpisode)));
  EXPECT_FALSE(DevWorld::Shown(DevToolsButton::kRowListKey));
}

TEST(DevRowList, ALongPageScrollsToItsLastRowAndOpensAtTheRowBeingPlayed) {
  DevWorld world;
  constexpr int kRows = 80;
  ASSERT_TRUE(world.Play(Lines(kRows)));
  auto list = OpenRows(world);
  ASSERT_TRUE(list);
  ASSERT_EQ(ShownEntries(*list), kRows);
  // The content must be taller than the viewport, or the scrolling below would prove nothing.
  EXPECT_GT(list->scroll->MaxOffset(), 0);
  auto& last = list->listRow.back()->node();
  EXPECT_TRUE(InView(*list, list->listRow.front()->node())) << "the first row is being played";
  EXPECT_FALSE(InView(*list, last));

  // A finger drawn up the list, again and again, brings the last row into view.
  for (int i = 0; i < 12 && !InView(*list, last); ++i) {
    world.DragUp(*list->scroll->viewport, 600);
    world.Run(1);
  }
  ASSERT_TRUE(InView(*list, last));
  world.TapNode(last);
  world.Run(0.2);
  EXPECT_EQ(world.PlayingScriptNo(), kRows);

  // Opened again, the list stands at the row being played.
  list = OpenRows(world);
  ASSERT_TRUE(list);
  EXPECT_GT(list->scroll->offset(), 0);
  // The last entry is taken from the list as opened now, not from the reference kept since the
  // first opening.
  EXPECT_TRUE(InView(*list, list->listRow.back()->node()));
}

}  // namespace
