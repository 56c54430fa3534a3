#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/Device.h"
#include "engine/core/Log.h"

namespace engine::audio {
namespace {

// Larger sound files are refused before decoding: a whole decoded sample of this size would be an
// hour of music, which belongs in a stream.
constexpr size_t kMostBytes = 256u << 20;

Mix_MusicType MusicType(AudioFormat format) {
  switch (format) {
    case AudioFormat::Wav:
      return MUS_WAV;
    case AudioFormat::OggVorbis:
      return MUS_OGG;
    case AudioFormat::Mp3:
      return MUS_MP3;
    case AudioFormat::Auto:
      break;
  }
  return MUS_NONE;
}

// A sample is decoded whole, so a small compressed file that would unpack into gigabytes is refused;
// anything this long belongs in a stream.
constexpr double kLongestSampleSeconds = 15 * 60;

// The length that the compressed bytes announce, read without decoding them; 0 when unknown.
double AnnouncedSeconds(std::span<const uint8_t> bytes) {
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Music* probe = Mix_LoadMUSType_RW(source, MUS_NONE, 1);
  if (!probe) return 0;
  double seconds = Mix_MusicDuration(probe);
  Mix_FreeMusic(probe);
  return std::max(0.0, seconds);
}

// Bytes a second of sound takes in the mixer's own format; 0 when the mixer is not open.
double MixerBytesPerSecond() {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency <= 0 || channels <= 0) return 0;
  return static_cast<double>(SDL_AUDIO_BITSIZE(format) / 8 * channels) * frequency;
}

// A sample that decodes into more than this waits to be played before it is decoded: about a second
// and a half of the mixer's sound. Shorter ones (clicks, chimes) are ready at once.
constexpr double kMostKeptBytes = 256 * 1024;

// Decodes a whole sample into the mixer's format, freed (and halted) with its last holder.
std::shared_ptr<void> Decode(std::span<const uint8_t> bytes) {
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 1);
  if (!chunk) return nullptr;
  return std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
}

}  // namespace

AudioClip::~AudioClip() {
  // Freeing stops whatever stream still plays it.
  if (music_) Mix_FreeMusic(static_cast<Mix_Music*>(music_));
}

std::shared_ptr<void> AudioClip::Sample() const {
  if (kind_ != Kind::Sample) return nullptr;
  if (kept_ || bytes_.empty()) return kept_;
  if (auto decoded = decoded_.lock()) return decoded;
  if (decodeFailed_) return nullptr;
  auto decoded = Decode(bytes_);
  if (!decoded) {
    decodeFailed_ = true;
    log::Error("sound {} cannot be decoded: {}", name_, Mix_GetError());
    return nullptr;
  }
  decoded_ = decoded;
  return decoded;
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::span<const uint8_t> bytes, std::string name, Kind kind,
                                                AudioFormat format) {
  if (bytes.empty() || bytes.size() > kMostBytes) {
    log::Error("sound {} cannot be read: {} bytes", name, bytes.size());
    return nullptr;
  }
  if (!device::Open()) {
    log::Error("sound {} cannot be read: no sound mixer", name);
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), kind));
  if (kind == Kind::Sample) {
    double seconds = AnnouncedSeconds(bytes);
    if (seconds > kLongestSampleSeconds) {
      log::Error("sound {} cannot be read: {:.0f} s is too long to decode whole", clip->name_, seconds);
      return nullptr;
    }
    if (seconds * MixerBytesPerSecond() > kMostKeptBytes) {
      // Its length is what the bytes announce; it is decoded when played.
      clip->bytes_.assign(bytes.begin(), bytes.end());
      clip->length_ = static_cast<float>(seconds);
      return clip;
    }
    clip->kept_ = Decode(bytes);
    if (!clip->kept_) {
      log::Error("sound {} cannot be read: {}", clip->name_, Mix_GetError());
      return nullptr;
    }
    auto* chunk = static_cast<Mix_Chunk*>(clip->kept_.get());
    double bytesPerSecond = MixerBytesPerSecond();
    clip->length_ = bytesPerSecond > 0 ? static_cast<float>(chunk->alen / bytesPerSecond) : 0;
    return clip;
  }
  // The stream reads the bytes as it plays, so the clip keeps them.
  clip->bytes_.assign(bytes.begin(), bytes.end());
  SDL_RWops* source = SDL_RWFromConstMem(clip->bytes_.data(), static_cast<int>(clip->bytes_.size()));
  auto* music = Mix_LoadMUSType_RW(source, MusicType(format), 1);
  if (!music) {
    log::Error("sound {} cannot be read: {}", clip->name_, Mix_GetError());
    return nullptr;
  }
  clip->music_ = music;
  double duration = Mix_MusicDuration(music);
  if (duration <= 0) log::Warning("sound {} does not tell its length", clip->name_);
  clip->length_ = static_cast<float>(std::max(0.0, duration));
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::string& path, std::string name, Kind kind,
                                               AudioFormat format) {
  if (name.empty()) name = std::filesystem::path(path).stem().string();
  std::error_code error;
  auto size = std::filesystem::file_size(path, error);
  if (error || size > kMostBytes) {
    log::Error("sound {} cannot be read from {}: {}", name, path, error ? error.message() : "too large");
    return nullptr;
  }
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    log::Error("sound {} cannot be read from {}", name, path);
    return nullptr;
  }
  return FromBytes(bytes, std::move(name), kind, format);
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name, float seconds) {
  std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), Kind::Sample));
  clip->length_ = std::max(0.0f, seconds);
  return clip;
}

}  // namespace engine::audio
