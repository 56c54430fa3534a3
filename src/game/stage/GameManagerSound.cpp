// The sound set-up of the story scene: the saved steps applied to the three channels.
#include <algorithm>

#include "game/core/SystemManager.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameSoundCtrl.h"

namespace Vorlane {

void GameManager::InitSoundSetting() {
  soundStep = std::min(SystemManager::GetSoundSetting(), 1);
  voiceStep = SystemManager::GetVoiceSetting();
  SetBgmSoundEffectVolume();
  SetVoiceOnOff();
}

void GameManager::SetBgmSoundEffectVolume() {
  if (auto& music = SoundGroup[0]) music->ChangeBgmSoundStep(soundStep);
  if (auto& effects = SoundGroup[2]) effects->ChangeSoundEffectSoundStep(soundStep);
}

void GameManager::SetVoiceOnOff() {
  if (auto& voice = SoundGroup[1]) voice->ChangeSoundVolume(voiceStep == 1 ? 1.0f : 0.0f);
}

}  // namespace Vorlane
