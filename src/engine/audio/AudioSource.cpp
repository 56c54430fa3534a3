/*
 * Plays clips as voices and decides when each one ends. A voice gets a fresh id and starts on a
 * device channel; from then on a hook run once a frame adds the frame's time to its position and
 * ends it when that reaches the clip's length. Sources keeps the list the hook walks and also
 * hands over the single music stream: before a streamed clip starts, the voice that owned the
 * stream is told to forget it. Device calls carry channel and id together, so a voice that has
 * lost its channel disturbs nobody.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Device.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"

namespace engine::audio {

// The enabled sources, whose clocks the frame moves once, in the completions stage, before any
// update reads them.
struct Sources {
  // The list holds bare pointers, so a source must leave it before it is gone; the destructor sees
  // to that.
  static std::vector<AudioSource*>& All() {
    static std::vector<AudioSource*> all;
    return all;
  }
  static void Add(AudioSource& source) {
    InstallHook();
    // OnEnable and StartVoice may both add the same source; a second entry would move its clock
    // twice a frame.
    if (std::find(All().begin(), All().end(), &source) == All().end()) All().push_back(&source);
  }
  static void Remove(AudioSource& source) { std::erase(All(), &source); }
  static void InstallHook() {
    // The hook holds the token; once the runtime (and so the hook) is gone, the next one gets its own.
    static std::weak_ptr<const Runtime*> installed;
    Runtime& runtime = Runtime::Current();
    if (auto token = installed.lock(); token && *token == &runtime) return;
    auto token = std::make_shared<const Runtime*>(&runtime);
    runtime.AddHook(Stage::Completions, [token] { Advance(static_cast<float>(Time().unscaledDeltaTime)); });
    installed = token;
  }
  static void Advance(float seconds) {
    for (AudioSource* source : All()) source->Advance(seconds);
  }
  // The music stream goes to a new voice: whoever had it stops playing.
  static void MusicTaken() {
    // Read before device::Start writes the new owner over it.
    uint64_t owner = device::MusicOwner();
    if (owner == 0) return;
    for (AudioSource* source : All()) source->LoseMusic(owner);
  }
  static uint64_t NextVoice() {
    // Ids begin at 1, which leaves 0 free to mean no voice in the device's tables.
    static uint64_t next = 0;
    return ++next;
  }
};

AudioSource::~AudioSource() {
  Sources::Remove(*this);
  EndVoice(main_);
  for (auto& voice : oneShots_) EndVoice(voice);
}

void AudioSource::OnEnable() { Sources::Add(*this); }

void AudioSource::OnDisable() {
  Stop();
  Sources::Remove(*this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again leaves it playing.
  if (clip == clip_) return;
  EndVoice(main_);
  clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  // The device keeps the loop setting it was started with. When loop is turned off midway, Advance
  // still ends the voice at the clip's length and halts the channel there.
  main_.loop = loop;
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::SetVolume(float volume) {
  // clamp would let NaN through, so anything not finite becomes 0.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  ApplyVolume();
}

void AudioSource::Play() {
  if (!clip_) return;
  if (!IsActiveAndEnabled()) {
    log::Warning("an inactive audio source on {} cannot play {}", node().name(), clip_->name());
    return;
  }
  if (main_.clip && main_.paused) {
    // This lets the paused one-shots go on as well, not only the source's own clip.
    UnPause();
    return;
  }
  // A clip that is already playing starts over, as a new voice at position 0.
  EndVoice(main_);
  main_ = Voice{Sources::NextVoice(), clip_, 0, 1, loop_};
  StartVoice(main_);
}

void AudioSource::Pause() {
  if (main_.clip) {
    main_.paused = true;
    device::SetPaused(main_.channel, main_.id, true);
  }
  for (auto& voice : oneShots_) {
    voice.paused = true;
    device::SetPaused(voice.channel, voice.id, true);
  }
}

void AudioSource::UnPause() {
  if (main_.clip && main_.paused) {
    main_.paused = false;
    device::SetPaused(main_.channel, main_.id, false);
  }
  for (auto& voice : oneShots_) {
    voice.paused = false;
    device::SetPaused(voice.channel, voice.id, false);
  }
}

void AudioSource::Stop() {
  EndVoice(main_);
  for (auto& voice : oneShots_) EndVoice(voice);
  oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) return;
  if (!IsActiveAndEnabled()) {
    log::Warning("an inactive audio source on {} cannot play {}", node().name(), clip->name());
    return;
  }
  // The scale has no upper limit here: volume 0.5 and scale 1.5 play at 0.75, and the device cuts
  // a product above 1.
  float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
  oneShots_.push_back(Voice{Sources::NextVoice(), std::move(clip), 0, scale, false});
  StartVoice(oneShots_.back());
}

bool AudioSource::isPlaying() const {
  if (main_.clip && !main_.paused) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return v.clip && !v.paused; });
}

float AudioSource::time() const { return main_.clip ? main_.position : 0; }

std::vector<std::string> AudioSource::PlayingNames() const {
  std::vector<std::string> names;
  if (main_.clip && !main_.paused) names.push_back(main_.clip->name());
  for (auto& voice : oneShots_)
    if (voice.clip && !voice.paused) names.push_back(voice.clip->name());
  return names;
}

void AudioSource::StartVoice(Voice& voice) {
  // A source may play before it has heard OnEnable (in the frame it was added in).
  Sources::Add(*this);
  // A looping voice that Advance starts again already owns the stream and must not lose its own
  // clip here.
  if (voice.clip->music() && device::MusicOwner() != voice.id) Sources::MusicTaken();
  if (!voice.sample) voice.sample = voice.clip->Sample();
  voice.channel = device::Start(voice.id, voice.sample.get(), voice.clip->music(), voice.loop, VoiceVolume(voice));
}

void AudioSource::EndVoice(Voice& voice) {
  if (!voice.clip) return;
  // Halted before the references go, since they may be the last ones to a sound the channel still
  // reads.
  device::Halt(voice.channel, voice.id);
  voice.clip.reset();
  voice.sample.reset();
  voice.channel = device::kNone;
  voice.paused = false;
}

void AudioSource::LoseMusic(uint64_t owner) {
  if (main_.clip && main_.channel == device::kMusic && main_.id == owner) {
    main_.clip.reset();
    main_.channel = device::kNone;
  }
  // Left in place and swept by the next advance: this may run while a one-shot of ours is starting.
  for (auto& voice : oneShots_)
    if (voice.clip && voice.channel == device::kMusic && voice.id == owner) {
      voice.clip.reset();
      voice.channel = device::kNone;
    }
}

float AudioSource::VoiceVolume(const Voice& voice) const { return mute_ ? 0 : volume_ * voice.scale; }

void AudioSource::ApplyVolume() {
  if (main_.clip) device::SetVolume(main_.channel, main_.id, VoiceVolume(main_));
  for (auto& voice : oneShots_) device::SetVolume(voice.channel, voice.id, VoiceVolume(voice));
}

void AudioSource::Advance(float seconds) {
  if (main_.clip && !main_.paused) {
    main_.position += seconds;
    float length = main_.clip->length();
    if (main_.position >= length) {
      // A looping clip of length 0 ends instead, as there is no remainder to take by 0.
      if (main_.loop && length > 0) {
        // The overshoot is kept: a 4 s clip at 3.9 s that gets 0.3 s more goes on at 0.2 s.
        main_.position = std::fmod(main_.position, length);
        // A loop turned on while the clip played has already ended on the device: start it again.
        if (!device::IsSounding(main_.channel, main_.id)) StartVoice(main_);
      } else {
        EndVoice(main_);
      }
    }
  }
  for (auto& voice : oneShots_) {
    if (!voice.clip || voice.paused) continue;
    voice.position += seconds;
    if (voice.position >= voice.clip->length()) EndVoice(voice);
  }
  // Swept after the walk, so that nothing is removed while the loop above runs; this also takes
  // the one-shots that LoseMusic emptied.
  std::erase_if(oneShots_, [](const Voice& v) { return !v.clip; });
}

std::vector<std::string> PlayingClipNames() {
  std::vector<std::string> names;
  for (AudioSource* source : Sources::All())
    for (auto& name : source->PlayingNames())
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  return names;
}

}  // namespace engine::audio
