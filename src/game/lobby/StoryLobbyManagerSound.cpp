/*
 * Turns the stored sound and voice steps into volumes and plays the lobby's music and the
 * character's voice through two separate sources. InitSoundSetting has to run before anything
 * plays, since both play methods take their volume from the fields it fills. Volume changes may be
 * fades, so methods that set or redirect a volume first stop the fade on that source where one
 * could interfere.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Popups.h"
#include "game/core/SystemManager.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/script/mounts/ScriptModelMount.h"

namespace Vorlane {

namespace tween = engine::tween;

void StoryLobbyManager::InitSoundSetting() {
  // A stored 2 (the settings' third step) plays as 1 from the next start on.
  soundStep = std::min(SystemManager::GetSoundSetting(), 1);
  voiceStep = SystemManager::GetVoiceSetting();
  SetBgmSoundEffectVolume();
  SetVoiceOnOff();
}

void StoryLobbyManager::SetBgmSoundEffectVolume() {
  // Step 1 gives 0.5, any other value gives silence.
  currentSoundVolume = soundStep == 1 ? kMusicVolume : 0;
  if (!audioPlayer) return;
  tween::KillTweensOf(*audioPlayer);
  audioPlayer->SetVolume(currentSoundVolume);
}

void StoryLobbyManager::SetVoiceOnOff() {
  currentVoiceVolume = voiceStep == 1 ? 1 : 0;
  if (voicePlayer) voicePlayer->SetVolume(currentVoiceVolume);
}

void StoryLobbyManager::PlayLobbyBGM() {
  if (!currentMusicClip || !audioPlayer) return;
  audioPlayer->SetClip(currentMusicClip);
  audioPlayer->SetLoop(true);
  audioPlayer->SetVolume(0);
  audioPlayer->Play();
  // With the sound off the target is 0 and the clip loops unheard, so switching the sound on later
  // only needs a new volume.
  tween::Volume(*audioPlayer, currentSoundVolume, kMusicFadeInSeconds);
}

void StoryLobbyManager::MuteLobbyBGM() {
  if (!audioPlayer) return;
  tween::KillTweensOf(*audioPlayer);
  // The source is only turned down, not stopped.
  tween::Volume(*audioPlayer, 0.0f, kMusicFadeOutSeconds);
}

void StoryLobbyManager::PlayVoice(std::shared_ptr<engine::audio::AudioClip> clip) {
  // These returns come before the count, so a line dropped under a popup does not use up the
  // silent first one.
  if (!clip || !voicePlayer || !engine::ui::Popups::Visible().empty()) return;
  // The first line after the lobby opens comes with its motion only: it would talk over the music's
  // entrance.
  if (voicePlayCount++ == 0) return;
  // Ends a fade left by StopVoice, which would pull the new clip down to silence and then stop it.
  tween::KillTweensOf(*voicePlayer);
  voicePlayer->SetVolume(currentVoiceVolume);
  voicePlayer->SetClip(std::move(clip));
  voicePlayer->SetLoop(false);
  voicePlayer->Play();
}

void StoryLobbyManager::StopVoice() {
  if (!voicePlayer) return;
  // The callback holds its own reference to the source, not the lobby, and checks it because the
  // source may be gone after the one-second fade.
  auto player = voicePlayer;
  tween::Volume(*voicePlayer, 0.0f, kVoiceFadeOutSeconds).OnComplete([player] {
    if (player) player->Stop();
  });
}

void StoryLobbyManager::CleanLobbyLive2D() {
  engine::log::Info("### CleanLobbyIllust");
  if (standingSpeaker && standingSpeaker->model) standingSpeaker->DestroyAddressableModel();
  MuteLobbyBGM();
}

}  // namespace Vorlane
