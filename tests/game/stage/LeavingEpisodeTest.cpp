// Leaving an episode for the lobby: the play position is saved, the project is asked for again, and
// the lobby begins on the new project.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Popups.h"
#include "engine/ui/Signals.h"
#include "game/stage/GameManager.h"
#include "game/stage/support/GameSceneWorld.h"
#include "game/story/StoryManager.h"
#include "game/story/records/EpisodeData.h"

namespace {

using engine::Json;
using vorlane::test::GameSceneWorld;

// The story scene on a page of two lines, the game server answering the project with the fixture.
class Leaving : public GameSceneWorld {
 public:
  Leaving() {
    Answer("getPackageStoryInfo", vorlane::test::GameWorld::Fixture());
    user->useRecord = true;
    listener = engine::ui::Signals::AddListener(engine::ui::SignalStream::Receiver::Free([this](const auto& s) {
      if (s.category != "Common" || s.name != "LobbyBegin") return;
      ++lobbyBegun;
      // What the lobby reads first as it starts.
      buildingAtBegin = story->isBuilding;
      episodesAtBegin = story->ListCurrentProjectEpisodes.size();
      currentEpisodeAtBegin = story->CurrentEpisodeData ? story->CurrentEpisodeData->episodeID : 0;
    }));
  }
  ~Leaving() { engine::ui::Signals::RemoveListener(listener); }

  bool PlayTwoLines() {
    return Play(Json::array({Row(1, "narration", "The tide turns."), Row(2, "narration", "The lamps go out.")}));
  }

  int listener = 0;
  int lobbyBegun = 0;
  bool buildingAtBegin = true;
  size_t episodesAtBegin = 0;
  int currentEpisodeAtBegin = 0;
};

// The back key pressed again while the first yes is on its way (a second confirm, answered yes too)
// leaves once: one saved position, one request of the project, one lobby.
TEST(LeavingEpisode, ASecondYesWhileLeavingIsIgnored) {
  Leaving world;
  ASSERT_TRUE(world.PlayTwoLines());
  world.Settle();
  size_t saved = world.Received("updateUserProject").size();
  world.driver().QuitGame();
  world.driver().QuitGame();
  world.driver().ShowQuitConfirm();
  EXPECT_TRUE(engine::ui::Popups::Active().empty()) << "no question once leaving";
  // The lobby begins once every saved position has come back (and the lobby is not played here).
  ASSERT_TRUE(world.Until([&] { return world.lobbyBegun > 0; }));
  EXPECT_EQ(world.Received("updateUserProject").size(), saved + 1);
  EXPECT_EQ(world.Received("getPackageStoryInfo").size(), 1u);
}

// The reply of the project leaves the pending list before its build has run: the lobby waits for the
// build, so that it never starts on a project with no episodes and no current one.
TEST(LeavingEpisode, TheLobbyBeginsOnTheRebuiltProject) {
  Leaving world;
  ASSERT_TRUE(world.PlayTwoLines());
  world.driver().QuitGame();
  ASSERT_TRUE(world.Until([&] { return world.lobbyBegun > 0; }));
  EXPECT_FALSE(world.buildingAtBegin);
  EXPECT_GT(world.episodesAtBegin, 0u);
  EXPECT_EQ(world.currentEpisodeAtBegin, 102);
}

}  // namespace
