#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine::audio {
class AudioClip;
class AudioSource;
}  // namespace engine::audio

namespace Vorlane {

class ScriptSoundMount;

// One sound channel of the story scene: background music, voice or sound effects, over the sounds
// that the episode page registered on it by name. A channel plays only its own sounds; an unknown name
// is ignored without a word. Fades run on the frame clock.
class GameSoundCtrl : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 1.5f;
  // After a crossing fade has silenced the old track, the new one waits this long before it rises.
  static constexpr float kCrossFadeRest = 1.0f;
  static constexpr float kMusicOnVolume = 0.5f;
  static constexpr float kEffectsOnVolume = 1.0f;

  std::map<std::string, std::shared_ptr<ScriptSoundMount>> DictSound;
  std::string soundKey;  // the key last played
  engine::Ref<engine::audio::AudioSource> audioSource;
  float currentVolume = 1;  // the volume that fades end at

  // The first mount of a name stays.
  void InitSound(std::shared_ptr<ScriptSoundMount> soundMount, const std::string& name);
  void ClearDictionary() { DictSound.clear(); }

  // Loops the track: the one playing fades out first, then the new one rises to the channel volume.
  void PlayBGM(const std::string& keyName);
  // Once; a voice replaces the one playing, and the story view shows its microphone mark.
  void PlayVoice(const std::string& keyName);
  // A one-shot, so effects overlap.
  void PlaySoundEffect(const std::string& keyName);
  // false pauses; true plays the channel's clip, when it has one.
  void PlayAudioClip(bool play);
  // Stops and forgets the clip.
  void StopAudioClip();
  // Fades to silence, then stops; the clip stays.
  void PauseBGM();
  void MuteAudioClip();
  void UnmuteAudioClip();
  void ChangeSoundVolume(float value);
  // 1 on, 0 off, any other step leaves the volume as it is.
  void ChangeBgmSoundStep(int step);
  void ChangeSoundEffectSoundStep(int step);
  float GetSoundVolume() const;
  bool GetIsPlaying() const;

 protected:
  void Awake() override;

 private:
  std::shared_ptr<engine::audio::AudioClip> ClipOf(const std::string& keyName) const;
  engine::audio::AudioSource* Source() const;
  // Puts the clip of soundKey on the channel, plays it from silence and lets it rise after `delay`.
  void StartTrack(float delay);
};

// Plays one clip on the interface's sound source, on start when asked (buttons and popups set up in
// the scene).
class PlaySoundClip : public engine::Component {
 public:
  bool isPlayOnStart = false;
  std::shared_ptr<engine::audio::AudioClip> clip;

  void PlayOneShot();
  void PlayOneShot(std::shared_ptr<engine::audio::AudioClip> newClip);

 protected:
  void Start() override;
};

// A touch effect that removes itself when its animation ends.
class SpriteTouchEffect : public engine::Component {
 public:
  // The animation's end event.
  void OnFinishEvent();
};

}  // namespace Vorlane
