#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/gfx/Texture.h"
#include "engine/scene/Node.h"

namespace engine::gfx {

// Stage sprites have 100 pixels a unit, so a 900 × 1600 picture fills a camera of size 8.
inline constexpr float kPixelsPerUnit = 100;

// A piece of a texture: its pixel rectangle (from the texture's lower left), pivot (fractions of the
// rectangle), scale on stage and the nine-slice border (left, bottom, right, top in pixels) that
// sliced images keep unstretched. Sprites are shared and never change once made.
struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;
  glm::vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = kPixelsPerUnit;
  glm::vec4 border{0, 0, 0, 0};
  std::string name;

  // Pixel size of the rectangle.
  glm::vec2 size() const { return {rect.width, rect.height}; }
  // Size on stage in units.
  glm::vec2 worldSize() const { return size() / pixelsPerUnit; }
  bool HasBorder() const { return border != glm::vec4(0); }
  // Texture coordinates of the rectangle: lower left and upper right, 0..1, v up.
  glm::vec4 uv() const;
};
using SpritePtr = std::shared_ptr<const Sprite>;

// The whole texture, pivot at its centre. Null for a null texture.
SpritePtr MakeSprite(std::shared_ptr<Texture> texture, glm::vec4 border = {0, 0, 0, 0}, std::string name = {});
// A piece of the texture.
SpritePtr MakeSprite(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot, glm::vec4 border = {0, 0, 0, 0},
                     float pixelsPerUnit = kPixelsPerUnit, std::string name = {});

}  // namespace engine::gfx
