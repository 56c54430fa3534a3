#include <gtest/gtest.h>

#include "engine/gfx/Camera.h"
#include "engine/ui/Signals.h"
#include "game/script/rows/IRowAction.h"
#include "game/script/rows/RowActionFactory.h"
#include "game/stage/BubbleManager.h"
#include "game/stage/ScreenEffectManager.h"
#include "game/stage/support/GameSceneWorld.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using vorlane::test::GameSceneWorld;

// A line that is done at once and then waits for its tap, as a talk row does.
class WaitsForATap : public Vorlane::IRowAction {
 public:
  void DoAction(engine::Callback done, bool) override { done(); }
  void EndAction() override {}
};

TEST(GameScene, PlaysTheHandedEpisodeAndATapMovesItOn) {
  Vorlane::RowActionFactory::Register("talk", [](Vorlane::ScriptRow&) { return std::make_unique<WaitsForATap>(); });
  GameSceneWorld world;
  ASSERT_TRUE(
      world.Play(Json::array({GameSceneWorld::Row(1, "talk", "Hello"), GameSceneWorld::Row(2, "talk", "Again")})));
  EXPECT_TRUE(Vorlane::ViewGame::main);
  EXPECT_TRUE(Vorlane::BubbleManager::main);
  EXPECT_TRUE(Vorlane::ScreenEffectManager::main);
  EXPECT_TRUE(world.driver().gameNetworkLoadingScreen);
  EXPECT_EQ(world.PlayingScriptNo(), 1);
  world.Run(0.5);
  EXPECT_EQ(world.PlayingScriptNo(), 1) << "a row waits for its tap";
  world.Tap();
  world.Run(0.1);
  EXPECT_EQ(world.PlayingScriptNo(), 2);
}

}  // namespace
