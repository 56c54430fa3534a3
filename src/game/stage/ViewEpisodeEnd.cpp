#include "game/stage/ViewEpisodeEnd.h"

#include "engine/core/Log.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Image.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Signals.h"
#include "game/core/AdManager.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/lobby/mail/PopupAdventureReward.h"
#include "game/stage/GameManager.h"
#include "game/story/StoryManager.h"

namespace Vorlane {
namespace {

constexpr float kFrameStartScale = 0.94f;

}  // namespace

void ViewEpisodeEnd::OnStartView() {
  CommonView::OnStartView();
  GameManager* game = GameManager::main.Get();
  if (game) game->currentEpisodeHasAdRewardRecive = false;
  if (regularEndFrame) regularEndFrame->SetActive(false);
  if (sideEndingEndFrame) sideEndingEndFrame->SetActive(false);
  if (backgroundImage) {
    float scale = SystemManager::screenRatio >= kTallScreenRatio ? 1.0f : kTallScreenScale;
    backgroundImage->node().SetLocalScale({scale, scale, scale});
  }
  auto current = game ? game->currentEpisodeData : nullptr;
  auto next = game ? game->nextEpisodeData : nullptr;
  bool chapter = current && current->episodeType == EpisodeType::Chapter;
  endState = chapter && next && next->isValidData() ? StoryState::active : StoryState::End;
  int currentId = current ? current->episodeID : 0;

  if (endState == StoryState::End) {
    if (current) SystemManager::SetText(textEndingEpisodeTitle.Get(), current->storyLobbyTitle);
    SystemManager::SetLocalizedText(textEndingMessage.Get(), "6010");
    ShowFrame(sideEndingEndFrame.Get(), sideEndingCanvas.Get());
    SetAdReward();
    if (AdManager::Instance) AdManager::Instance->TrackEndingStoryEvent(currentId);
  } else {
    ShowFrame(regularEndFrame.Get(), regularCanvas.Get());
    SystemManager::SetText(textRegularEpisodeTitle.Get(), next->storyLobbyTitle);
    SystemManager::SetLocalizedText(textRegularMessage.Get(), "6524");
    SetAdReward();
    if (AdManager::Instance) AdManager::Instance->TrackMainStoryEvent(currentId);
  }
}

// The frame rises into place while its contents fade in.
void ViewEpisodeEnd::ShowFrame(engine::Node* frame, engine::gfx::CanvasGroup* canvas) {
  if (canvas) canvas->SetAlpha(0);
  if (!frame) return;
  frame->SetActive(true);
  frame->SetLocalScale({kFrameStartScale, kFrameStartScale, 1});
  engine::tween::Scale(*frame, 1.0f, kFrameShowSeconds).SetEase(engine::tween::Ease::OutBack);
  if (canvas) engine::tween::Fade(*canvas, 1.0f, kFrameShowSeconds);
}

void ViewEpisodeEnd::OnView() {
  CommonView::OnView();
  if (StoryManager::main) StoryManager::main->CheckSideEpisodeUnlock();
  // The interstitial comes after a short countdown that tells the reader it is coming; the countdown
  // shows the ad when it ends (and asks again whether this episode allows one).
  if (!GameManager::main || !GameManager::main->CheckAdAvailable() || !AdManager::Instance) return;
  if (std::string key(PopupAdvertisementShow::kPopupKey); engine::ui::Popups::Has(key))
    engine::ui::Popups::Show(key);
  else
    AdManager::Instance->ShowInterstitialAd();
}

void ViewEpisodeEnd::OnHideView() { CommonView::OnHideView(); }

void ViewEpisodeEnd::SetAdReward() {
  bool received = GameManager::main && GameManager::main->currentEpisodeHasAdRewardRecive;
  const char* id = received ? "6488" : "6604";
  SystemManager::SetLocalizedText(textAdRewardMessage1.Get(), id);
  SystemManager::SetLocalizedText(textAdRewardMessage2.Get(), id);
  for (auto& button : {rewardButton1, rewardButton2})
    if (button) button->SetInteractable(!received);
}

void ViewEpisodeEnd::OnClickRetryEpisode() {
  if (GameManager::main) GameManager::main->RetryPlay();
}

void ViewEpisodeEnd::OnClickReturnLobby() {
  engine::log::Info("OnClickReturnLobby !!!!!!");
  if (!node().activeInHierarchy() || !GameManager::main) return;
  try {
    GameManager::main->EndGame();
  } catch (const std::exception& error) {
    engine::log::Warning("OnClickReturnLobby: {}", error.what());
  }
}

void ViewEpisodeEnd::OnClickNextEpisodePlay() {
  if (isGameStarting || !GameManager::main) return;
  if (SystemManager::main) SystemManager::main->givenEpisodeData = GameManager::main->nextEpisodeData;
  isGameStarting = true;
  if (UserManager::main) UserManager::main->useRecord = true;
  // The pack play flag stays: a pack's episode is followed by the pack's next one.
  GameManager::SetNewGame();
  engine::ui::Signals::Send("Common", "GameBegin");
}

void ViewEpisodeEnd::OnClickReceiveClearReward() {
  if (isGameStarting || !GameManager::main) return;
  if (GameManager::main->currentEpisodeHasAdRewardRecive) {
    engine::log::Error("이미 받았는데..?!");
    return;
  }
  if (AdManager::Instance)
    AdManager::Instance->ShowRewardAdWithCallback(engine::Bind(this, &ViewEpisodeEnd::OnRewardAd));
}

void ViewEpisodeEnd::OnRewardAd(bool rewarded) {
  if (!rewarded || !GameManager::main) return;
  engine::log::Info("오토메 에피소드 클리어 리워드 요청(광고 봤음!)");
  GameManager::main->currentEpisodeHasAdRewardRecive = true;
  if (GameManager::main->currentEpisodeData)
    NetworkLoader::RequestOtomeEpisodeAdReward(GameManager::main->currentEpisodeData->episodeID);
  SetAdReward();
}

}  // namespace Vorlane
