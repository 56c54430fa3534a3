#pragma once

#include <cstdint>

// The mixer channels and the music stream, for the engine's audio sources. A voice is what one
// source plays: the main clip or a one-shot. Each channel remembers the voice that started it last,
// so a voice whose sound has already ended on the device never stops the next voice on its channel.
namespace engine::audio::device {

constexpr int kMusic = -2;  // the channel number of the music stream
constexpr int kNone = -1;

// Opens the mixer once; false when even a silent device could not be had.
bool Open();

// Starts the clip; returns the channel, kMusic, or kNone when nothing sounds (no device, no channel).
int Start(uint64_t voice, void* chunk, void* music, bool loop, float volume);
// These act only while the channel still belongs to the voice.
void Halt(int channel, uint64_t voice);
void SetPaused(int channel, uint64_t voice, bool paused);
void SetVolume(int channel, uint64_t voice, float volume);
bool IsSounding(int channel, uint64_t voice);
// The voice that holds the music stream, 0 when none.
uint64_t MusicOwner();

}  // namespace engine::audio::device
