#include "game/stage/GameManager.h"

#include "game/core/AdManager.h"
#include "game/stage/GameSoundCtrl.h"

namespace Vorlane {

void GameManager::Awake() {
  main = this;
  // Auto play and the microphone mark follow the voice channel.
  isVoicePlaying = [this] { return SoundGroup[1] && SoundGroup[1]->GetIsPlaying(); };
}

void GameManager::OnDestroy() {
  if (AdManager::Instance) AdManager::Instance->HideBannerAd();
  if (main.Get() == this) main.Reset();
}

}  // namespace Vorlane
