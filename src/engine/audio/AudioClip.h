#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::audio {

// What the bytes hold. Auto tells the formats apart by their first bytes.
enum class AudioFormat { Auto, Wav, OggVorbis, Mp3 };

// A decoded sound, shared by whoever plays it, so a clip in a source's hands outlives a reload of
// the store that made it.
//
// A Sample is decoded whole and plays on a mixer channel; any number of them sound at once. A short
// one is decoded when it is made; a longer one (a line of voice) keeps its compressed bytes and is
// decoded when it starts to play, the decoded sound kept while anyone plays it, so a page of voices
// does not hold them all decoded. A Stream is decoded as it plays, for long music: there is one music
// stream, so starting a streamed clip stops the one playing before.
class AudioClip {
 public:
  enum class Kind { Sample, Stream };
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;

  // Null, with one error line, when the bytes are no sound the mixer can read.
  static std::shared_ptr<AudioClip> FromBytes(std::span<const uint8_t> bytes, std::string name,
                                              Kind kind = Kind::Sample, AudioFormat format = AudioFormat::Auto);
  // The name defaults to the file's name without its extension.
  static std::shared_ptr<AudioClip> FromFile(const std::string& path, std::string name = {}, Kind kind = Kind::Sample,
                                             AudioFormat format = AudioFormat::Auto);
  // A clip that plays silence for this long: a stand-in wherever a sound could not be had.
  static std::shared_ptr<AudioClip> Silent(std::string name, float seconds);

  const std::string& name() const { return name_; }
  // Seconds.
  float length() const { return length_; }
  Kind kind() const { return kind_; }

  // For the engine's mixer: the decoded sample, decoded now if it is not at hand, which stays while
  // the result is held; null for a stream, a silent clip or one that fails to decode (said once).
  std::shared_ptr<void> Sample() const;
  // The music stream, or null.
  void* music() const { return music_; }

 private:
  AudioClip(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}

  std::string name_;
  Kind kind_;
  float length_ = 0;
  std::shared_ptr<void> kept_;           // a short sample, decoded once
  mutable std::weak_ptr<void> decoded_;  // a longer one, while it plays
  mutable bool decodeFailed_ = false;
  void* music_ = nullptr;
  std::vector<uint8_t> bytes_;  // read by the music stream while it plays, or decoded when played
};

// The mixer itself. It opens on first use: the system's sound device, or, where there is none, a
// device that plays nothing, so that sound is silent and never fails. `silent` asks for the latter
// from the start (the driver, tests).
void OpenDevice(bool silent = false);

}  // namespace engine::audio
