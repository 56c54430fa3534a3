#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Node.h"

// Small pictures and checks shared by the drawing tests.
namespace paint {

inline engine::gfx::Bitmap Solid(int w, int h, glm::u8vec4 c) {
  engine::gfx::Bitmap b{w, h, {}};
  for (int i = 0; i < w * h; ++i) b.pixels.insert(b.pixels.end(), {c.r, c.g, c.b, c.a});
  return b;
}

inline engine::gfx::SpritePtr SolidSprite(glm::u8vec4 c, int w = 4, int h = 4) {
  return engine::gfx::MakeSprite(engine::gfx::Texture::FromBitmap(Solid(w, h, c)));
}

// A node laid out at a rectangle of its parent (lower left corner and size, in the parent's units).
inline engine::Node& Box(engine::Node& parent, std::string name, float x, float y, float w, float h) {
  engine::Node& n = parent.AddChild(std::move(name));
  n.SetRect(
      {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .anchoredPosition = {x, y}, .sizeDelta = {w, h}});
  return n;
}

inline std::string Show(glm::u8vec4 c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) +
         ")";
}

// Channels equal within a small tolerance (blending rounds).
inline bool Near(glm::u8vec4 a, glm::u8vec4 b) {
  for (int i = 0; i < 4; ++i)
    if (std::abs(int(a[i]) - int(b[i])) > 3) return false;
  return true;
}

}  // namespace paint

#define EXPECT_PIXEL(bitmap, x, y, expected)               \
  EXPECT_PRED2(paint::Near, (bitmap).At(x, y), (expected)) \
      << "at " << (x) << "," << (y) << ": " << paint::Show((bitmap).At(x, y))
