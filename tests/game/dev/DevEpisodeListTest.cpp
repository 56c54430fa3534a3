/*
 * Tests the developer's episode list against the story store that feeds it, then the start of an
 * episode from one of its rows. The first test compares the rows with the store's list and shrinks
 * that list to see which rows stay. The second taps a row and follows the start through the
 * lobby's signal and the scene changes to the playing story, then reads the requests that the
 * loopback server received.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Runtime.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Signals.h"
#include "game/core/PopupKeys.h"
#include "game/core/SystemManager.h"
#include "game/dev/DevEpisodeRow.h"
#include "game/dev/DevWorld.h"
#include "game/dev/PopupDevEpisodeList.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/stage/GameManager.h"
#include "game/story/records/EpisodeData.h"
#include "scenes/game/GameViews.h"

namespace {

using Vorlane::GameManager;
using Vorlane::PopupDevEpisodeList;
using vorlane::test::DevWorld;

std::vector<std::string> StoreTitles(DevWorld& world) {
  std::vector<std::string> titles;
  for (auto& episode : world.story->ListCurrentProjectEpisodes) titles.push_back(episode->combinedEpisodeTitle);
  return titles;
}

// The titles of the rows on show, in list order; and how many rows are hidden after them.
std::vector<std::string> ShownTitles(const PopupDevEpisodeList& popup, size_t* hidden = nullptr) {
  std::vector<std::string> titles;
  size_t off = 0;
  for (auto& row : popup.listRow) {
    if (!row->node().activeSelf()) {
      ++off;
      continue;
    }
    // Hidden rows may only trail the shown ones: once one has been counted, a later active row
    // fails here.
    EXPECT_EQ(off, 0u) << "a hidden row before a shown one";
    titles.push_back(row->textTitle->text());
  }
  if (hidden) *hidden = off;
  return titles;
}

engine::Ref<PopupDevEpisodeList> OpenList(DevWorld& world) {
  Vorlane::SystemManager::ShowDevEpisodeList();
  // The popup is looked up only after half a second of frames. If it is not shown by then the
  // caller gets an empty reference, which both tests assert against.
  world.Run(0.5);
  auto popup = DevWorld::Shown(std::string(Vorlane::popup_key::kDevEpisode));
  return popup ? popup->Get<PopupDevEpisodeList>() : engine::Ref<PopupDevEpisodeList>();
}

TEST(DevEpisodeList, ListsEveryEpisodeInTheStoresOrderAndHidesWhatIsLeftOver) {
  DevWorld world;
  auto list = OpenList(world);
  ASSERT_TRUE(list);
  auto titles = StoreTitles(world);
  ASSERT_EQ(titles.size(), 7u) << "chapters and endings in node order, then the side episode";
  EXPECT_EQ(ShownTitles(*list), titles);
  EXPECT_EQ(titles.front(), "Chapter 1. Lights on the Water");
  EXPECT_EQ(titles.back(), "Special. Bren's Watch");
  for (size_t i = 0; i < titles.size(); ++i)
    EXPECT_EQ(list->listRow[i]->episodeData, world.story->ListCurrentProjectEpisodes[i]) << i;

  // Listed again over a smaller project, the rows of the first listing beyond it stay hidden; over none,
  // the list says that it is empty.
  world.story->ListCurrentProjectEpisodes.resize(2);
  // Called directly on the open list, so the seven rows made before are used again: two are filled
  // and 7 - 2 = 5 must be hidden.
  list->InitEpisodeFlowList();
  size_t hidden = 0;
  EXPECT_EQ(ShownTitles(*list, &hidden), (std::vector<std::string>{titles[0], titles[1]}));
  EXPECT_EQ(hidden, 5u);
  world.story->ListCurrentProjectEpisodes.clear();
  list->InitEpisodeFlowList();
  world.Run(0.1);
  EXPECT_TRUE(ShownTitles(*list, &hidden).empty());
  auto* empty = list->node().FindDeep("empty");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->activeInHierarchy());
}

TEST(DevEpisodeList, ARowTapStartsThatEpisodeFromItsFirstRowAsANewGame) {
  DevWorld world;
  // The lobby that hands the episode over; the lobby scene's flow answers its signal.
  engine::Ref<Vorlane::StoryLobbyManager> lobby;
  {
    engine::BuildScope scope;
    lobby = world.frames.root().AddChild("StoryLobbyManager").Add<Vorlane::StoryLobbyManager>();
  }
  // Disabled before any frame runs on it, as only its part in handing over the episode is wanted
  // here.
  lobby->SetEnabled(false);
  // Plays the part of the lobby scene's flow: without a receiver that loads the next scene on
  // GameBegin, the start would stop at the signal.
  int leave = engine::ui::Signals::AddListener(engine::ui::SignalStream::Receiver::Free([](auto& s) {
    if (s.category == "Common" && s.name == "GameBegin")
      engine::Runtime::Current().LoadScene(Vorlane::scenes::kIntermissionScene);
  }));
  // A play of another episode was saved: the developer start leaves it alone.
  GameManager::SetResumeGame(12, 5);
  world.Answer("getGameScript",
               {{"result", 1},
                {"script", {DevWorld::Row(1, "narration", "Salt on the rope."), DevWorld::Row(2, "narration", "")}}});

  auto list = OpenList(world);
  ASSERT_TRUE(list);
  // The third episode, a chapter that the fixture's reader has not reached.
  auto& row = list->listRow.at(2);
  ASSERT_EQ(row->episodeData->episodeID, 103);
  world.TapNode(row->node());
  EXPECT_FALSE(DevWorld::Shown(std::string(Vorlane::popup_key::kDevEpisode))) << "the list closes";

  // GameManager::main can be null while the scenes change, so it is tested before isPlaying is
  // read.
  ASSERT_TRUE(world.Until([] { return GameManager::main && GameManager::main->isPlaying; }));
  // Removed as soon as the story plays, so that the receiver does not outlast this test's world.
  engine::ui::Signals::RemoveListener(leave);
  EXPECT_EQ(world.frames.runtime().activeScene(), Vorlane::scenes::kGameScene);
  EXPECT_EQ(world.driver().currentEpisodeData->episodeID, 103);
  EXPECT_EQ(world.PlayingScriptNo(), 1);
  EXPECT_FALSE(GameManager::isResumePlay);
  auto scripts = world.Received("getGameScript");
  // Just one script is fetched, so neither the saved play nor another episode was loaded on the
  // way.
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_EQ(scripts[0].value("episode_id", 0), 103);
  EXPECT_EQ(world.Received("deleteUserSceneProgress").size(), 1u) << "a new game clears the episode's scenes";
  EXPECT_TRUE(world.Received("updateUserProject").empty()) << "a developer start records no play position";
}

}  // namespace
