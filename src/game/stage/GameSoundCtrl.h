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

// One sound channel of the story scene: background music, voice or sound effects. It holds the clips
// that the episode page registered on it, by sound name.
class GameSoundCtrl : public engine::Component {
 public:
  static constexpr float kFadeSeconds = 1.5f;

  engine::Ref<engine::audio::AudioSource> audioSource;
  std::map<std::string, std::shared_ptr<engine::audio::AudioClip>> DictClips;

  // The first clip of a name stays.
  void AddClip(const std::string& keyName, std::shared_ptr<engine::audio::AudioClip> clip);
  // Loops the clip, crossing over from the one playing through silence; empty or unknown: nothing.
  void PlayBGM(const std::string& keyName);
  void PauseBGM();
  // Once, showing the story view's microphone mark; unknown: nothing.
  void PlayVoice(const std::string& keyName);
  // A one-shot; unknown: nothing.
  void PlaySoundEffect(const std::string& keyName);
  void StopAudioClip();
  bool GetIsPlaying() const;

  // The volume the channel plays at, and the steps of the menu that set it (GameSoundCtrlVolume.cpp).
  float currentVolume = 1;
  void ChangeSoundVolume(float value);
  // 1: half volume, 0: silent; another step leaves the volume.
  void ChangeBgmSoundStep(int step);
  // 1: full volume, 0: silent; another step leaves the volume.
  void ChangeSoundEffectSoundStep(int step);
};

}  // namespace Vorlane
