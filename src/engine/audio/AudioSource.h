#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine::audio {

// Plays clips on its node: one clip of its own (play, pause, stop, loop) and any number of one-shots
// over it. Whether it is playing follows the runtime's clock, not the device: a clip ends when frame
// time has passed its length, so a test or the driver that plays ten minutes in a moment hears clips
// end on time, and without a sound device sources behave exactly as with one.
//
// Disabling the source or its node stops it.
class AudioSource final : public Component {
 public:
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A different clip stops the one playing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  // 0 to 1; one-shots are scaled by it too.
  float volume() const { return volume_; }
  void SetVolume(float volume);

  // Plays the clip from its start; a paused clip goes on where it was.
  void Play();
  // Holds the clip and the one-shots where they are.
  void Pause();
  void UnPause();
  // Ends the clip and the one-shots.
  void Stop();
  // Plays another clip once, over whatever plays; the source's own clip stays.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);

  // The clip or a one-shot is sounding (not paused).
  bool isPlaying() const;
  bool isPaused() const { return main_.clip && main_.paused; }
  // Seconds into the source's own clip.
  float time() const;
  // Names of the clips sounding now, the source's own first.
  std::vector<std::string> PlayingNames() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Voice {
    uint64_t id = 0;
    std::shared_ptr<AudioClip> clip;
    float position = 0;
    float scale = 1;
    bool loop = false;
    bool paused = false;
    int channel = -1;
    std::shared_ptr<void> sample;  // the decoded sound, held while the voice plays
  };
  friend struct Sources;
  void Advance(float seconds);
  void StartVoice(Voice& voice);
  void EndVoice(Voice& voice);
  float VoiceVolume(const Voice& voice) const;
  void ApplyVolume();
  // Another source took the music stream from one of ours.
  void LoseMusic(uint64_t voice);

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1;
  Voice main_;  // playing while its clip is set
  std::vector<Voice> oneShots_;
};

// Names of the clips playing now in the current runtime, each once, in the order of the sources.
std::vector<std::string> PlayingClipNames();

}  // namespace engine::audio
