#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// SHA-256 of bytes, for checking files against the hashes a catalogue manifest gives.
class Sha256 {
 public:
  Sha256();
  void Add(std::span<const uint8_t> bytes);
  std::array<uint8_t, 32> Finish();
  // Lower-case hexadecimal digest of the whole input.
  static std::string Hex(std::span<const uint8_t> bytes);

 private:
  void Block(const uint8_t* block);
  std::array<uint32_t, 8> state_;
  std::array<uint8_t, 64> buffer_{};
  size_t buffered_ = 0;
  uint64_t length_ = 0;
};

}  // namespace engine
