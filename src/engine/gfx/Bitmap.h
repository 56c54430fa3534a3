#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine::gfx {

// Pixels in memory: RGBA, 8 bits a channel, premultiplied alpha, rows from the bottom up (y up, like
// the rest of the engine). Decoding needs no window, so pictures can be loaded and measured anywhere.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
  glm::ivec2 size() const { return {width, height}; }
  // The pixel at x, y (y from the bottom), premultiplied, 0..255.
  glm::u8vec4 At(int x, int y) const;
  // The same with straight alpha, as a picture viewer shows it.
  glm::u8vec4 StraightAt(int x, int y) const;
};

// Pictures larger than this on either side are refused: they would not fit a texture on every device
// and usually mean a damaged or hostile file.
inline constexpr int kMaxPictureSide = 8192;

// Decodes a PNG or JPEG. An undecodable or enormous picture gives one error line naming `what` and
// an empty bitmap. Decoding needs no graphics context and keeps no state of its own, so it may run
// on a worker; making a texture of the result belongs on the main thread.
Bitmap DecodePicture(std::span<const uint8_t> bytes, std::string_view what);
Bitmap LoadPicture(const std::string& path);
// Writes a PNG (straight alpha); false with an error line when it cannot.
bool SavePng(const Bitmap& bitmap, const std::string& path);

}  // namespace engine::gfx
