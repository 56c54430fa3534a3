#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gfx/Camera.h"
#include "engine/scene/Input.h"
#include "engine/ui/Popups.h"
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

namespace {

void PressBack(GameSceneWorld& world) {
  world.frames.runtime().input().Push(engine::KeyEvent{"Escape", true});
  world.frames.Step();
  world.frames.runtime().input().Push(engine::KeyEvent{"Escape", false});
  world.frames.Step();
}

std::vector<std::string> PopupKeys() {
  std::vector<std::string> keys;
  for (auto& popup : engine::ui::Popups::Active()) keys.push_back(popup->key);
  return keys;
}

TEST(GameScene, TheBackKeyAsksWhetherToLeaveUnlessAViewKeepsIt) {
  Vorlane::RowActionFactory::Register("talk", [](Vorlane::ScriptRow&) { return std::make_unique<WaitsForATap>(); });
  GameSceneWorld world;
  ASSERT_TRUE(world.Play(Json::array({GameSceneWorld::Row(1, "talk", "Hello")})));
  engine::Node& keeper = world.driver().node().AddChild("keeper");
  world.driver().backExceptionViews.push_back(keeper);
  PressBack(world);
  EXPECT_TRUE(PopupKeys().empty()) << "a view that keeps the key";

  keeper.SetActive(false);
  PressBack(world);
  EXPECT_EQ(PopupKeys(), std::vector<std::string>{"QuillPopupConfirm"});
  PressBack(world);
  world.Run(0.5);
  EXPECT_TRUE(PopupKeys().empty()) << "the key answers the question; it does not ask again";
}

TEST(GameScene, AFailedLoadGoesBackToTheLobbyOnceItsMessageIsRead) {
  GameSceneWorld world;
  vorlane::test::LogCapture log;
  bool backToLobby = false;
  int listener = engine::ui::Signals::AddListener(engine::ui::SignalStream::Receiver::Free(
      [&](const engine::ui::Signal& s) { backToLobby |= s.category == "Common" && s.name == "LobbyBegin"; }));
  world.AddText("7100", "The episode is not open.");
  world.Answer("getGameScript", {{"result", 0}, {"messageID", "7100"}, {"message", ""}});
  world.system->givenEpisodeData = world.story->FindEpisode(102);
  world.frames.runtime().LoadScene(Vorlane::scenes::kGameScene);
  ASSERT_TRUE(world.Until([] { return !engine::ui::Popups::Active().empty(); }));
  world.Run(1);
  EXPECT_FALSE(backToLobby) << "the message is read first";
  engine::ui::Popups::HideAll();
  ASSERT_TRUE(world.Until([&] { return backToLobby; }));
  engine::ui::Signals::RemoveListener(listener);
}

TEST(GameScene, AStartWithoutAnEpisodeSaysSoItselfBeforeTheLobby) {
  GameSceneWorld world;
  vorlane::test::LogCapture log;
  world.frames.runtime().LoadScene(Vorlane::scenes::kGameScene);
  ASSERT_TRUE(world.Until([] { return !engine::ui::Popups::Active().empty(); }));
  auto popup = engine::ui::Popups::Active().front();
  ASSERT_FALSE(popup->call().texts.empty());
  EXPECT_EQ(popup->call().texts[0], "The episode could not be loaded.");
  EXPECT_TRUE(log.Contains("Invalid Game Start")) << "the server hears of it";
}

}  // namespace
