// How the reader moves the story on: taps, auto play and skip.
#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "game/core/AdManager.h"
#include "game/core/CentralControl.h"
#include "game/core/UserManager.h"
#include "game/script/ScriptPage.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameMenu.h"
#include "game/stage/GameSoundCtrl.h"
#include "game/story/StoryManager.h"
#include "game/story/records/EpisodeData.h"

namespace Vorlane {
namespace {

float FrameSeconds() { return static_cast<float>(engine::Runtime::Current().time().deltaTime); }

}  // namespace

void GameManager::OnTouchScreen() {
  if (isActionHold || isGameFrontAdvertisementShow) return;
  isWaitingScreenTouch = false;
}

float GameManager::AutoPlayDelayFor(int step) {
  if (step != 2) return kAutoPlaySlowSeconds;
  bool live = CentralControl::main && CentralControl::main->app.clientStatus == "live";
  return live ? kAutoPlayFastLiveSeconds : kAutoPlayFastSeconds;
}

void GameManager::SetAutoPlay(int step) {
  autoPlayStep = step;
  isAutoPlay = step > 0;
  autoPlayDelayTime = AutoPlayDelayFor(step);
  flowTime = 0;
}

// One pass per frame while the row waits for a tap. Auto play counts frame time towards the delay; a
// voiced row's delay starts when its voice ends and runs out in full, whatever happens meanwhile.
engine::Routine GameManager::TapWait() {
  while (isWaitingScreenTouch) {
    if (!isAutoPlay) {
      co_await engine::NextFrame();
      continue;
    }
    flowTime += FrameSeconds();
    if (isGameFrontAdvertisementShow) {
      co_await engine::While([this] { return isGameFrontAdvertisementShow; });
      co_await engine::NextFrame();
    }
    if (isVoicePlaying && isVoicePlaying()) {
      co_await engine::While([this] { return isVoicePlaying && isVoicePlaying() && isWaitingScreenTouch; });
      if (isWaitingScreenTouch) {
        autoPlayDelayTime = AutoPlayDelayFor(autoPlayStep);
        while (flowTime < autoPlayDelayTime) {
          co_await engine::NextFrame();
          flowTime += FrameSeconds();
        }
      }
    }
    if (flowTime >= autoPlayDelayTime) {
      flowTime = 0;
      isWaitingScreenTouch = false;
    }
    co_await engine::NextFrame();
  }
}

void GameManager::SetRewardAdStatus(bool flag) {
  isGameFrontAdvertisementShow = flag;
  // The story is silent behind a full-screen ad, and sounds again after it while the episode plays.
  if (flag || isPlaying)
    for (auto& channel : SoundGroup)
      if (channel) channel->PlayAudioClip(!flag);
}

void GameManager::PlayBannerAd() {
  auto* user = UserManager::main.Get();
  if (!AdManager::Instance || !user || user->hasNoAds || user->hasPremiumPass || !currentEpisodeData) return;
  if (currentEpisodeData->episodeType == EpisodeType::Chapter && currentEpisodeData->episodeNumber >= 2)
    AdManager::Instance->ShowBannerAd();
}

bool GameManager::CheckAdAvailable() const {
  auto* user = UserManager::main.Get();
  bool chapter = currentEpisodeData && currentEpisodeData->episodeType == EpisodeType::Chapter;
  if (chapter && currentEpisodeData->episodeNumber < 2) return false;
  if (user && user->hasPremiumPass) return false;
  return !(user && user->hasNoAds);
}

void GameManager::CheckSkipable(int sceneId) {
  if (isResumePlay)
    skipable = CheckResumePlayStopPoint();
  else
    skipable = StoryManager::main && StoryManager::main->CheckSceneHistory(sceneId);
  if (isSkipping && !skipable) isSkipping = false;
  if (GameMenu::main) GameMenu::main->ChangeSkipIcon(skipable);
}

bool GameManager::RenderingPass() {
  if (!currentPage) return false;
  const auto& rows = currentPage->ListRows;
  int from = std::max(currentPage->playRow - 1, 0);
  // A scan from row `from` stops at the same row for every start up to where it stopped, so skipping a
  // long stretch scans it once.
  if (renderScanPage != currentPage.Get() || from < renderScanFrom || from > renderScanTo) {
    renderScanPage = currentPage.Get();
    renderScanFrom = from;
    renderScanHit = -1;
    int i = from;
    for (; i < static_cast<int>(rows.size()); ++i) {
      const std::string& name = rows[i]->template_;
      if (name == "background" || name == "move_in" || name == "clear_screen") {
        renderScanHit = i;
        break;
      }
      if (IsChoiceTemplate(name)) break;
    }
    renderScanTo = i;
  }
  if (renderScanHit < 0) return false;
  const ScriptRow& cover = *rows[renderScanHit];
  if (cover.bubble_hold > 0) return false;
  return !isResumePlay || cover.script_no <= lastPlayScriptNo;
}

bool GameManager::BackgroundPaintedOver() {
  if (!isResumePlay || !currentPage) return false;
  const auto& rows = currentPage->ListRows;
  // From the row after the current one: the first that sets a background, unless the stop point, a
  // jump or a choice comes first (a jump may lead past it).
  for (size_t i = std::max(currentPage->playRow, 0); i < rows.size(); ++i) {
    const ScriptRow& row = *rows[i];
    if (row.template_ == "background" || row.template_ == "move_in") return true;
    bool stop =
        lastPlayScriptNo > 0 ? row.script_no == lastPlayScriptNo : row.scene_id > 0 && row.scene_id == lastPlaySceneId;
    if (stop || row.HasTargetDestination() || IsChoiceTemplate(row.template_)) return false;
  }
  return false;
}

}  // namespace Vorlane
