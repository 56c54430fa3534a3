/*
 * Checks where the intermission scene sends the game: to the story scene when episode data was
 * handed over, to the lobby when the lobby flag is set, and nowhere when there is no episode. The
 * world registers the scenes, then loads the intermission and lets frames pass, so the outcome
 * shows in the runtime's active scene.
 */
#include <gtest/gtest.h>

#include "engine/scene/Runtime.h"
#include "game/core/SystemManager.h"
#include "game/core/views/CommonView.h"
#include "game/story/IntermissionManager.h"
#include "game/story/records/EpisodeData.h"
#include "support/Frames.h"
#include "support/LogGuard.h"

namespace {

using Vorlane::IntermissionManager;
using vorlane::test::Frames;
using vorlane::test::LogCapture;

// The intermission scene beside a story scene and a lobby that only say they were built.
struct IntermissionWorld {
  IntermissionWorld() {
    {
      // The build scope closes before any scene is registered. The system hangs under the kept
      // root rather than inside a scene, because the scenes are loaded after it is made.
      engine::BuildScope scope;
      system = frames.runtime().keptRoot().AddChild("System").Add<Vorlane::SystemManager>();
    }
    for (const char* scene : {"Game", "StoryLobby"})
      frames.runtime().RegisterScene(scene, [](engine::Node& root) { root.AddChild("built"); });
    frames.runtime().RegisterScene(
        "Intermission", [](engine::Node& root) { root.AddChild("Intermission").Add<IntermissionManager>(); });
    // One empty entry is planted here so that the first test can see the list being cleared.
    Vorlane::CommonView::ListActiveViews.push_back({});
  }
  void Enter() {
    frames.runtime().LoadScene("Intermission");
    frames.Run(1);
  }
  Frames frames;
  engine::Ref<Vorlane::SystemManager> system;
};

TEST(Intermission, GoesOnToTheStorySceneOfTheHandedEpisode) {
  IntermissionWorld world;
  world.system->givenEpisodeData = std::make_shared<Vorlane::EpisodeData>();
  world.Enter();
  EXPECT_EQ(world.frames.runtime().activeScene(), "Game");
  EXPECT_TRUE(Vorlane::CommonView::ListActiveViews.empty());

  // The flag is static, so it is set on the class before the scene makes its manager.
  IntermissionManager::isMovingLobby = true;
  world.Enter();
  EXPECT_EQ(world.frames.runtime().activeScene(), "StoryLobby");
}

TEST(Intermission, WithoutAnEpisodeItStays) {
  IntermissionWorld world;
  // The capture must exist before the scene is entered, or the error line would be missed.
  LogCapture log;
  world.Enter();
  EXPECT_EQ(world.frames.runtime().activeScene(), "Intermission");
  EXPECT_TRUE(log.Contains("!!!No episode data in intermission!!!"));
}

}  // namespace
