/*
 * Samples a colour function at every pixel centre into an 8-bit RGBA bitmap; PaintShape feeds
 * Paint a field's coverage as that colour.
 */
#include "scenes/theme/Painter.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace Vorlane::art {

engine::gfx::Bitmap Paint(glm::ivec2 size, const std::function<glm::vec4(glm::vec2)>& color) {
  engine::gfx::Bitmap bitmap;
  bitmap.width = size.x;
  bitmap.height = size.y;
  // Widened to size_t before multiplying, so a large picture cannot overflow int.
  bitmap.pixels.resize(size_t(size.x) * size.y * 4);
  uint8_t* px = bitmap.pixels.data();
  for (int y = 0; y < size.y; ++y)
    for (int x = 0; x < size.x; ++x, px += 4) {
      glm::vec4 c = color({x + 0.5f, y + 0.5f});
      for (int k = 0; k < 4; ++k) px[k] = static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255));
    }
  return bitmap;
}

engine::gfx::Bitmap PaintShape(glm::ivec2 size, const fields::Field& field, float soft) {
  // One value in all four channels is premultiplied white.
  return Paint(size, [&](glm::vec2 p) { return glm::vec4(Coverage(field(p), soft)); });
}

}  // namespace Vorlane::art
