/*
 * Shares one SDL_mixer device among the voices. The first Open settles whether sound is audible,
 * silent through the dummy driver, or failed, and later calls only report that. Start puts a voice
 * on a free channel or on the music stream and writes down its id as the owner. The calls that act
 * on a voice ask Owns first and do nothing when the channel has since gone to another one.
 */
#include "engine/audio/Device.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine::audio {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkBytes = 1024;
constexpr int kFirstChannels = 16;
constexpr int kMostChannels = 64;

enum class State { Closed, Audible, Silent, Failed };
State state = State::Closed;
// Counts only until the mixer opens; asking for silence later changes nothing.
bool wantSilent = false;
// 0 marks a channel that no voice holds.
std::vector<uint64_t> owners;  // by channel
uint64_t musicOwner = 0;

bool TryOpen(const char* driver) {
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kChunkBytes) != 0) {
    // Undoes the init, so that the next attempt can start the audio subsystem with another driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

int ToMixerVolume(float volume) {
  // 0.5 gives 64 of the mixer's 128.
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

void OpenDevice(bool silent) {
  wantSilent = silent;
  device::Open();
}

namespace device {

bool Open() {
  // A failure is remembered too, so a machine without sound does not try again at every clip.
  if (state != State::Closed) return state != State::Failed;
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
  if (!wantSilent && TryOpen(nullptr)) {
    state = State::Audible;
    log::Info("sound on {}", SDL_GetCurrentAudioDriver());
  } else {
    if (!wantSilent) log::Warning("no sound device ({}); sound is silent", SDL_GetError());
    state = TryOpen("dummy") ? State::Silent : State::Failed;
    if (state == State::Failed) log::Error("the sound mixer cannot open: {}", Mix_GetError());
  }
  if (state == State::Failed) return false;
  owners.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
  return true;
}

int Start(uint64_t voice, void* chunk, void* music, bool loop, float volume) {
  if (!Open()) return kNone;
  if (music) {
    // One music stream: whoever held it loses it.
    if (Mix_PlayMusic(static_cast<Mix_Music*>(music), loop ? -1 : 0) != 0) {
      log::Warning("music does not play: {}", Mix_GetError());
      return kNone;
    }
    Mix_VolumeMusic(ToMixerVolume(volume));
    musicOwner = voice;
    return kMusic;
  }
  if (!chunk) return kNone;
  auto* sample = static_cast<Mix_Chunk*>(chunk);
  // The first -1 asks for any free channel; a loop count of -1 repeats for ever and 0 plays once.
  int channel = Mix_PlayChannel(-1, sample, loop ? -1 : 0);
  if (channel < 0 && static_cast<int>(owners.size()) < kMostChannels) {
    // Doubling goes from 16 to 32 to 64 channels; at 64 a further sound is refused.
    owners.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(owners.size()) * 2)), 0);
    channel = Mix_PlayChannel(-1, sample, loop ? -1 : 0);
  }
  if (channel < 0) {
    log::Warning("no free sound channel; a sound stays silent");
    return kNone;
  }
  Mix_Volume(channel, ToMixerVolume(volume));
  // The voice that had this channel before loses its claim, so its late Halt leaves the new sound
  // alone.
  owners[static_cast<size_t>(channel)] = voice;
  return channel;
}

namespace {
bool Owns(int channel, uint64_t voice) {
  // Keeps the calls below away from a mixer that is not open.
  if (state == State::Closed || state == State::Failed) return false;
  if (channel == kMusic) return musicOwner == voice;
  return channel >= 0 && static_cast<size_t>(channel) < owners.size() && owners[static_cast<size_t>(channel)] == voice;
}
}  // namespace

void Halt(int channel, uint64_t voice) {
  if (!Owns(channel, voice)) return;
  if (channel == kMusic) {
    Mix_HaltMusic();
    musicOwner = 0;
  } else {
    Mix_HaltChannel(channel);
    owners[static_cast<size_t>(channel)] = 0;
  }
}

void SetPaused(int channel, uint64_t voice, bool paused) {
  if (!Owns(channel, voice)) return;
  if (channel == kMusic)
    paused ? Mix_PauseMusic() : Mix_ResumeMusic();
  else
    paused ? Mix_Pause(channel) : Mix_Resume(channel);
}

void SetVolume(int channel, uint64_t voice, float volume) {
  if (!Owns(channel, voice)) return;
  if (channel == kMusic)
    Mix_VolumeMusic(ToMixerVolume(volume));
  else
    Mix_Volume(channel, ToMixerVolume(volume));
}

bool IsSounding(int channel, uint64_t voice) {
  if (!Owns(channel, voice)) return false;
  // The mixer counts a paused sound as playing.
  return channel == kMusic ? Mix_PlayingMusic() != 0 : Mix_Playing(channel) != 0;
}

uint64_t MusicOwner() { return musicOwner; }

}  // namespace device
}  // namespace engine::audio
