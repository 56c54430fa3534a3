/*
 * Builds a sound file byte by byte in memory, header first and then the samples, so that tests can
 * ask for any length and rate without keeping sound files.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace vorlane::test {

// A mono 16-bit WAV file of a quiet tone, this many seconds long.
inline std::vector<uint8_t> WavData(double seconds, int rate = 8000) {
  // A part of a frame is dropped: 2.25 seconds at 22050 Hz is 49612.5, which gives 49612 frames.
  auto frames = static_cast<uint32_t>(seconds * rate);
  std::vector<uint8_t> out;
  auto put = [&out](uint32_t value, int bytes) {
    // Low byte first, as WAV wants it: 8000 (0x1F40) in four bytes becomes 40 1F 00 00.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
  };
  auto tag = [&out](const char* text) { out.insert(out.end(), text, text + 4); };
  tag("RIFF");
  // The size of all that follows this field: 4 for "WAVE", 24 for the format block, 8 for the data
  // block's head, and two bytes a frame.
  put(36 + frames * 2, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(1, 2);  // mono
  put(static_cast<uint32_t>(rate), 4);
  put(static_cast<uint32_t>(rate) * 2, 4);
  put(2, 2);
  put(16, 2);
  tag("data");
  put(frames * 2, 4);
  for (uint32_t i = 0; i < frames; ++i) put(static_cast<uint16_t>(static_cast<int16_t>(2000 * std::sin(i * 0.1))), 2);
  return out;
}

}  // namespace vorlane::test
