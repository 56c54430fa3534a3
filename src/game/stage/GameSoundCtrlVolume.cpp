/*
 * Sets the channel volume by value or by step; the steps go through ChangeSoundVolume, which
 * records currentVolume even while audioSource is unset, so later fades end at it.
 */
#include "engine/audio/AudioSource.h"
#include "game/stage/GameSoundCtrl.h"

namespace Vorlane {

namespace {
constexpr float kMusicOnVolume = 0.5f;
}  // namespace

void GameSoundCtrl::ChangeSoundVolume(float value) {
  currentVolume = value;
  if (audioSource) audioSource->SetVolume(value);
}

void GameSoundCtrl::ChangeBgmSoundStep(int step) {
  if (step == 1) ChangeSoundVolume(kMusicOnVolume);
  if (step == 0) ChangeSoundVolume(0);
}

void GameSoundCtrl::ChangeSoundEffectSoundStep(int step) {
  if (step == 1) ChangeSoundVolume(1);
  if (step == 0) ChangeSoundVolume(0);
}

}  // namespace Vorlane
