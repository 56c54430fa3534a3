#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/gfx/Image.h"
#include "engine/ui/View.h"
#include "game/core/CentralControl.h"
#include "game/core/SystemManager.h"
#include "game/stage/GameMenu.h"
#include "game/stage/support/ChoiceWorld.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using Vorlane::GameMenu;
using vorlane::test::ChoiceWorld;

engine::gfx::SpritePtr Named(const char* name) {
  auto sprite = std::make_shared<engine::gfx::Sprite>();
  sprite->name = name;
  return sprite;
}

// The menu on the story view, with a sprite of its own name for every state of its buttons.
struct MenuWorld {
  MenuWorld() {
    engine::BuildScope scope;
    engine::Node& node = world.canvas->AddChild("GameMenu");
    menu = node.Add<GameMenu>();
    engine::Node& container = node.AddChild("menuContainer");
    menu->menuContainer = container.Add<engine::ui::View>();
    container.SetActive(false);
    menu->skipButtonIcon = node.AddChild("skip").Add<engine::gfx::Image>();
    menu->autoPlayButton = node.AddChild("auto").Add<engine::gfx::Image>();
    menu->soundButton = node.AddChild("sound").Add<engine::gfx::Image>();
    menu->voiceButton = node.AddChild("voice").Add<engine::gfx::Image>();
    for (auto [field, name] :
         std::initializer_list<std::pair<engine::gfx::SpritePtr*, const char*>>{{&menu->spriteSkipable, "skipable"},
                                                                                {&menu->spriteUnskipable, "unskipable"},
                                                                                {&menu->spriteNonAutoPlay, "auto0"},
                                                                                {&menu->spriteAutoPlayStep1, "auto1"},
                                                                                {&menu->spriteAutoPlayStep2, "auto2"},
                                                                                {&menu->spriteSoundOn, "soundOn"},
                                                                                {&menu->spriteSoundOFF, "soundOff"},
                                                                                {&menu->spriteVoiceOn, "voiceOn"},
                                                                                {&menu->spriteVoiceOff, "voiceOff"}})
      *field = Named(name);
    world.view->fadeImage = world.canvas->AddChild("fade").Add<engine::gfx::Image>();
    world.view->placeTextBG = world.canvas->AddChild("place").Add<engine::gfx::Image>();
  }
  std::string Sprite(const engine::Ref<engine::gfx::Image>& image) { return image->sprite()->name; }
  ChoiceWorld world;
  engine::Ref<GameMenu> menu;
};

TEST(GameMenu, AutoPlayStepsSlowFastAndOffAndTheFastStepWaitsLongerOnALiveClient) {
  for (auto [status, fast] : {std::pair{"live", 0.5f}, {"review", 0.1f}}) {
    MenuWorld m;
    engine::Ref<Vorlane::CentralControl> central;
    {
      // Awake alone: the test needs its status, not its request.
      engine::BuildScope scope;
      central = m.world.canvas->AddChild("Central").Add<Vorlane::CentralControl>();
    }
    central->app.clientStatus = status;
    auto& game = *m.world.game;
    game.flowTime = 1.5f;
    m.menu->OnClickAutoPlay();
    EXPECT_EQ(game.autoPlayStep, 1);
    EXPECT_TRUE(game.isAutoPlay);
    EXPECT_FLOAT_EQ(game.autoPlayDelayTime, 2.0f);
    EXPECT_EQ(m.Sprite(m.menu->autoPlayButton), "auto1");
    m.menu->OnClickAutoPlay();
    EXPECT_EQ(game.autoPlayStep, 2);
    EXPECT_FLOAT_EQ(game.autoPlayDelayTime, fast) << status;
    EXPECT_EQ(m.Sprite(m.menu->autoPlayButton), "auto2");
    m.menu->OnClickAutoPlay();
    EXPECT_EQ(game.autoPlayStep, 0);
    EXPECT_FALSE(game.isAutoPlay);
    EXPECT_EQ(game.flowTime, 0) << "the auto-play timer is cleared";
    EXPECT_EQ(m.Sprite(m.menu->autoPlayButton), "auto0");
  }
}

TEST(GameMenu, SkipRunsOnlyThroughScenesReadAndNeverPastAnOpenChoice) {
  MenuWorld m;
  auto& game = *m.world.game;
  auto& page = m.world.Page(Json::array({{{"script_no", 1}, {"scene_id", 10}, {"template", "flow_time"}},
                                         {{"script_no", 2}, {"scene_id", 12}, {"template", "talk"}}}));
  page.playRow = 1;  // the flow-time caption is playing

  game.CheckSkipable(12);
  EXPECT_FALSE(game.skipable) << "scene 12 has not been read";
  EXPECT_EQ(m.Sprite(m.menu->skipButtonIcon), "unskipable");
  game.isWaitingScreenTouch = true;
  m.menu->SkipScene();
  EXPECT_FALSE(game.isSkipping);

  game.CheckSkipable(10);
  EXPECT_EQ(m.Sprite(m.menu->skipButtonIcon), "skipable");
  game.isSelectionInputWait = true;
  m.menu->SkipScene();
  EXPECT_FALSE(game.isSkipping);
  EXPECT_TRUE(game.isWaitingScreenTouch);
  EXPECT_EQ(m.world.shownPopups.size(), 1u) << "the reader is told to choose first";

  game.isSelectionInputWait = false;
  game.isActionHold = true;
  m.world.view->isVibrate = true;
  m.menu->menuContainer->Show(true);
  m.menu->SkipScene();
  EXPECT_TRUE(game.isSkipping);
  EXPECT_FALSE(game.isActionHold);
  EXPECT_FALSE(game.isWaitingScreenTouch);
  EXPECT_FALSE(m.world.view->isVibrate);
  EXPECT_FALSE(m.world.view->fadeImage->node().activeSelf()) << "the time-passing caption goes at once";
  EXPECT_TRUE(m.world.view->placeTextBG->node().activeSelf());
  EXPECT_FALSE(m.menu->menuContainer->IsVisible());
}

TEST(GameMenu, SoundAndVoiceAlternateOnAndOffAndAreSaved) {
  MenuWorld m;
  auto& game = *m.world.game;
  game.soundStep = 2;
  m.menu->SetSoundButtonSprite();
  EXPECT_EQ(m.Sprite(m.menu->soundButton), "soundOff") << "any step but 1 is off";
  m.menu->OnClickSoundButton();
  EXPECT_EQ(game.soundStep, 0);
  m.menu->OnClickSoundButton();
  EXPECT_EQ(game.soundStep, 1);
  EXPECT_EQ(m.Sprite(m.menu->soundButton), "soundOn");
  EXPECT_EQ(Vorlane::SystemManager::GetSoundSetting(), 1);

  game.voiceStep = 1;
  m.menu->OnClickVoiceButton();
  EXPECT_EQ(game.voiceStep, 0);
  EXPECT_EQ(m.Sprite(m.menu->voiceButton), "voiceOff");
  EXPECT_EQ(Vorlane::SystemManager::GetVoiceSetting(), 0);
}

TEST(GameMenu, StartOverAsksTheServerAndAFailedReplyLeavesThePlayWhereItWas) {
  MenuWorld m;
  m.world.core.On("resetPlayingEpisode",
                  [](const Json&, httplib::Response& out) { vorlane::test::CoreWorld::Reply(out, {}, 500); });
  auto& page = m.world.Page(Json::array({{{"script_no", 1}, {"template", "talk"}}}));
  page.playRow = 1;
  {
    vorlane::test::LogCapture capture;
    m.menu->ProceedStartOver();
    ASSERT_TRUE(m.world.core.Settle());
    EXPECT_TRUE(capture.Contains("CallbackStartOverEpisode"));
  }
  auto sent = m.world.core.Received("resetPlayingEpisode");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["episode_id"], 102);
  EXPECT_EQ(page.playRow, 1);
}

}  // namespace
