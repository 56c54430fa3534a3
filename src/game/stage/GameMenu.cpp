#include "game/stage/GameMenu.h"

#include "engine/core/Log.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/ui/View.h"
#include "game/core/CentralControl.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameLogCtrl.h"
#include "game/stage/GameManager.h"
#include "game/stage/ViewGame.h"
#include "game/story/StoryManager.h"

namespace Vorlane {

namespace {

void SetSprite(const engine::Ref<engine::gfx::Image>& image, const engine::gfx::SpritePtr& sprite) {
  if (image) image->SetSprite(sprite);
}

}  // namespace

void GameMenu::Awake() { main = this; }

void GameMenu::OnDestroy() {
  if (main.Get() == this) main.Reset();
}

void GameMenu::OnStartView() {
  CommonView::OnStartView();
  if (ViewGame::main && ViewGame::main->commonTop) ViewGame::main->commonTop->Show();
  engine::log::Info(">> GameMenu OnStartView");
  SetAutoPlaySprite();
  SetSoundButtonSprite();
  SetVoiceButtonSprite();
}

void GameMenu::OnHideView() {
  CommonView::OnHideView();
  if (ViewGame::main && ViewGame::main->commonTop) ViewGame::main->commonTop->Hide();
}

void GameMenu::Update() {
  if (engine::Input::Current().KeyPressedThisFrame("S")) SkipScene();
}

void GameMenu::OnClickMenuButton() {
  if (!menuContainer) return;
  bool visible = menuContainer->IsVisible();
  engine::log::Info("OnClickMenuButton : {}/{}", visible, menuContainer->state() == engine::ui::View::State::Hidden);
  if (visible) {
    menuContainer->Hide();
    return;
  }
  // The steps may have changed since the menu's view began to show (the scene reads the settings as
  // its episode starts).
  SetAutoPlaySprite();
  SetSoundButtonSprite();
  SetVoiceButtonSprite();
  menuContainer->Show();
}

void GameMenu::SkipScene() {
  auto* game = GameManager::main.Get();
  if (!game) return;
  if (!game->skipable && !UserManager::CheckAdminUser()) {
    engine::log::Info("## 스킵이 가능한 상태가 아님 ##");
    return;
  }
  if (game->isSelectionInputWait) {
    SystemManager::ShowSimpleAlertLocalize("6102", false);
    return;
  }
  engine::log::Info("## SkipScene ##");
  if (auto row = game->currentRow(); row && ViewGame::main) {
    if (row->template_ == "flow_time" && ViewGame::main->fadeImage)
      ViewGame::main->fadeImage->node().SetActive(false);
    else if (row->template_ == "move_in" && ViewGame::main->placeTextBG)
      ViewGame::main->placeTextBG->node().SetActive(false);
  }
  game->isSkipping = true;
  game->isActionHold = false;
  game->isWaitingScreenTouch = false;
  if (ViewGame::main) ViewGame::main->isVibrate = false;
  if (menuContainer) menuContainer->Hide();
}

void GameMenu::ChangeSkipIcon(bool skipable) {
  SetSprite(skipButtonIcon, skipable ? spriteSkipable : spriteUnskipable);
}

void GameMenu::SetAutoPlaySprite() {
  auto* game = GameManager::main.Get();
  if (!game) return;
  switch (game->autoPlayStep) {
    case 0:
      SetSprite(autoPlayButton, spriteNonAutoPlay);
      break;
    case 1:
      SetSprite(autoPlayButton, spriteAutoPlayStep1);
      break;
    case 2:
      SetSprite(autoPlayButton, spriteAutoPlayStep2);
      break;
    default:
      break;
  }
}

void GameMenu::OnClickAutoPlay() {
  auto* game = GameManager::main.Get();
  if (!game) return;
  switch (game->autoPlayStep) {
    case 0:
      SetSprite(autoPlayButton, spriteAutoPlayStep1);
      game->isAutoPlay = true;
      game->autoPlayDelayTime = GameManager::kAutoPlaySlowSeconds;
      game->autoPlayStep = 1;
      break;
    case 1:
      SetSprite(autoPlayButton, spriteAutoPlayStep2);
      game->isAutoPlay = true;
      engine::log::Info("AutoPlay FlowTime Check : {}",
                        CentralControl::main ? CentralControl::main->app.clientStatus : "");
      game->autoPlayDelayTime = GameManager::AutoPlayDelayFor(2);
      game->autoPlayStep = 2;
      break;
    case 2:
      StopAutoPlay();
      break;
    default:
      break;
  }
}

void GameMenu::StopAutoPlay() {
  if (auto* game = GameManager::main.Get()) {
    game->isAutoPlay = false;
    game->flowTime = 0;
    game->autoPlayStep = 0;
  }
  SetSprite(autoPlayButton, spriteNonAutoPlay);
}

void GameMenu::OpenLog() {
  if (menuContainer) menuContainer->Hide();
  if (ViewGame::main && ViewGame::main->gameLog) ViewGame::main->gameLog->ShowGameLog();
}

void GameMenu::ExitGameByMenu() {
  auto* game = GameManager::main.Get();
  SystemManager::ShowConfirmPopup(SystemManager::GetLocalizedText("6611"),
                                  game ? engine::Bind(game, &GameManager::QuitGame) : engine::Callback(), {});
}

void GameMenu::OnClickReplay() {
  SystemManager::ShowConfirmPopup(SystemManager::GetLocalizedText("6039"),
                                  engine::Bind(this, &GameMenu::ProceedStartOver), {});
}

void GameMenu::ProceedStartOver() {
  auto* story = StoryManager::main.Get();
  if (!story) return;
  engine::Json body = SystemManager::GetEmptyJSON();
  body["func"] = "resetPlayingEpisode";
  body["episode_id"] = story->CurrentEpisodeID;
  NetworkLoader::SendPost(engine::Bind(story, &StoryManager::CallbackStartOverEpisode), std::move(body), true, true);
}

void GameMenu::OnClickSoundButton() {
  auto* game = GameManager::main.Get();
  if (!game) return;
  game->soundStep = game->soundStep + 1 > 1 ? 0 : game->soundStep + 1;
  SetSoundButtonSprite();
  SystemManager::SetSoundSetting(game->soundStep);
  game->SetBgmSoundEffectVolume();
}

void GameMenu::OnClickVoiceButton() {
  auto* game = GameManager::main.Get();
  if (!game) return;
  game->voiceStep = game->voiceStep + 1 > 1 ? 0 : game->voiceStep + 1;
  SetVoiceButtonSprite();
  SystemManager::SetVoiceSetting(game->voiceStep);
  game->SetVoiceOnOff();
}

void GameMenu::SetSoundButtonSprite() {
  bool on = GameManager::main && GameManager::main->soundStep == 1;
  SetSprite(soundButton, on ? spriteSoundOn : spriteSoundOFF);
}

void GameMenu::SetVoiceButtonSprite() {
  bool on = GameManager::main && GameManager::main->voiceStep == 1;
  SetSprite(voiceButton, on ? spriteVoiceOn : spriteVoiceOff);
}

}  // namespace Vorlane
