/*
 * Plays registered sounds by name through one AudioSource per channel, and keeps the volume that
 * music fades return to. InitSound fills DictSound; the play calls look a name up there, note it
 * in soundKey and put its clip on the source. PlayBGM silences a running track with a tween and
 * leaves the start of the new one to StartTrack, so soundKey and currentVolume carry the request
 * across the wait. PlaySoundClip bypasses the channel and goes through SystemManager.
 */
#include "game/stage/GameSoundCtrl.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "game/core/SystemManager.h"
#include "game/script/mounts/ScriptSoundMount.h"
#include "game/stage/ViewGame.h"

namespace Vorlane {

void GameSoundCtrl::Awake() {
  if (!audioSource) audioSource = Get<engine::audio::AudioSource>();
}

engine::audio::AudioSource* GameSoundCtrl::Source() const {
  // A call that comes before Awake has filled audioSource can still find the component. The result
  // may be null, so callers check it.
  return audioSource ? audioSource.Get() : Get<engine::audio::AudioSource>().Get();
}

void GameSoundCtrl::InitSound(std::shared_ptr<ScriptSoundMount> soundMount, const std::string& name) {
  if (soundMount) DictSound.try_emplace(name, std::move(soundMount));
}

std::shared_ptr<engine::audio::AudioClip> GameSoundCtrl::ClipOf(const std::string& keyName) const {
  auto found = DictSound.find(keyName);
  return found == DictSound.end() || !found->second ? nullptr : found->second->audioClip;
}

void GameSoundCtrl::PlayBGM(const std::string& keyName) {
  auto* source = Source();
  if (keyName.empty() || !source || !DictSound.contains(keyName)) return;
  source->SetLoop(true);
  // Set before the fade, because StartTrack takes its clip from soundKey and not from an argument.
  soundKey = keyName;
  if (!source->isPlaying()) {
    StartTrack(0);
    return;
  }
  // The track that comes in is the one asked for last, whichever fade ends first.
  engine::tween::Volume(*source, 0.0f, kFadeSeconds).OnComplete([this] {
    if (auto* s = Source()) s->Pause();
    // From a playing track to full volume takes 1.5 s of fade, 1.0 s of rest and 1.5 s of rise,
    // 4.0 s in all.
    StartTrack(kCrossFadeRest);
  });
}

void GameSoundCtrl::StartTrack(float delay) {
  auto* source = Source();
  if (!source) return;
  source->SetVolume(0);
  source->SetClip(ClipOf(soundKey));
  // Playback begins at once and the delay holds back only the rise, so with a delay of 1.0 the
  // first second of the clip runs at volume 0.
  source->Play();
  engine::tween::Volume(*source, currentVolume, kFadeSeconds).SetDelay(delay);
}

void GameSoundCtrl::PlayVoice(const std::string& keyName) {
  auto* source = Source();
  auto clip = ClipOf(keyName);
  if (!source || !DictSound.contains(keyName)) return;
  if (ViewGame::main) ViewGame::main->ActiveMicrophoneIcon();
  soundKey = keyName;
  source->SetClip(nullptr);  // the same voice again starts from its beginning
  source->SetClip(std::move(clip));
  source->SetLoop(false);
  source->Play();
}

void GameSoundCtrl::PlaySoundEffect(const std::string& keyName) {
  auto* source = Source();
  auto clip = ClipOf(keyName);
  if (!source || !DictSound.contains(keyName)) return;
  soundKey = keyName;
  source->SetClip(clip);
  source->SetLoop(false);
  source->PlayOneShot(std::move(clip));
}

void GameSoundCtrl::PlayAudioClip(bool play) {
  auto* source = Source();
  if (!source) return;
  if (!play) {
    source->Pause();
  } else if (source->clip()) {
    if (source->isPaused())
      source->UnPause();
    else
      source->Play();
  }
}

void GameSoundCtrl::StopAudioClip() {
  auto* source = Source();
  if (!source || !source->clip()) return;
  source->Stop();
  // Without a clip, a later PlayAudioClip(true) does nothing until a play call sets one.
  source->SetClip(nullptr);
}

void GameSoundCtrl::PauseBGM() {
  auto* source = Source();
  if (!source) return;
  // The fade leaves currentVolume alone, so the next StartTrack still rises to the volume set
  // before.
  engine::tween::Volume(*source, 0.0f, kFadeSeconds).OnComplete([this] {
    if (auto* s = Source()) s->Stop();
  });
}

void GameSoundCtrl::MuteAudioClip() {
  if (auto* source = Source()) source->SetMute(true);
}

void GameSoundCtrl::UnmuteAudioClip() {
  if (auto* source = Source()) source->SetMute(false);
}

void GameSoundCtrl::ChangeSoundVolume(float value) {
  if (auto* source = Source()) source->SetVolume(value);
  // Kept even with no source, so a track started later rises to it.
  currentVolume = value;
}

void GameSoundCtrl::ChangeBgmSoundStep(int step) {
  auto* source = Source();
  if (!source) return;
  if (step == 1) source->SetVolume(kMusicOnVolume);
  if (step == 0) source->SetVolume(0);
  currentVolume = source->volume();
}

void GameSoundCtrl::ChangeSoundEffectSoundStep(int step) {
  auto* source = Source();
  if (!source) return;
  if (step == 1) source->SetVolume(kEffectsOnVolume);
  if (step == 0) source->SetVolume(0);
  currentVolume = source->volume();
}

float GameSoundCtrl::GetSoundVolume() const {
  auto* source = Source();
  // The live level, which during a fade differs from currentVolume.
  return source ? source->volume() : 0;
}

bool GameSoundCtrl::GetIsPlaying() const {
  auto* source = Source();
  return source && source->isPlaying();
}

void PlaySoundClip::Start() {
  if (isPlayOnStart) PlayOneShot();
}

void PlaySoundClip::PlayOneShot() {
  if (SystemManager::main && clip) SystemManager::main->PlaySoundOneShot(clip);
}

void PlaySoundClip::PlayOneShot(std::shared_ptr<engine::audio::AudioClip> newClip) {
  // The new clip replaces the stored one, so later calls without an argument play it too.
  clip = std::move(newClip);
  PlayOneShot();
}

void SpriteTouchEffect::OnFinishEvent() { node().Destroy(); }

}  // namespace Vorlane
