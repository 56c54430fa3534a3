/*
 * Compares the hash with known digests for inputs chosen around its 64-byte blocks. Hex() hashes a
 * whole input in one call; Add() and Finish() take it in pieces and must give the same result as
 * if it had come at once.
 */
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/Sha256.h"

namespace vorlane::test {
namespace {

using engine::Sha256;

std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(Sha256, KnownDigests) {
  EXPECT_EQ(Sha256::Hex({}), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256::Hex(AsBytes("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(Sha256::Hex(AsBytes("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  // 55 and 56 bytes: the last that pads within its block, and the first that needs another.
  EXPECT_EQ(Sha256::Hex(AsBytes(std::string(55, 'a'))),
            "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318");
  // Padding adds at least one byte and an 8-byte length: 55 + 9 fills 64 exactly, while 56 + 9 =
  // 65 runs into a second block.
  EXPECT_EQ(Sha256::Hex(AsBytes(std::string(56, 'a'))),
            "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a");
  // Fed in uneven pieces, across block edges.
  std::string million(1000000, 'a');
  Sha256 hash;
  // Pieces of 1, 14, 27, 40 and so on, from 13 to 109 bytes after the first, so they end at
  // changing places within a block. substr() shortens the last piece to what is left.
  for (size_t at = 0, step = 1; at < million.size(); at += step, step = step % 97 + 13)
    hash.Add(AsBytes(std::string_view(million).substr(at, step)));
  std::string hex;
  // Two digits for each byte, with a leading zero where needed, or the text would come out too
  // short.
  for (uint8_t b : hash.Finish()) hex += fmt::format("{:02x}", b);
  EXPECT_EQ(hex, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

}  // namespace
}  // namespace vorlane::test
