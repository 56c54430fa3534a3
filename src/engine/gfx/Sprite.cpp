/*
 * Builds sprites and converts their pixel rectangles to texture coordinates; the short MakeSprite
 * fills in defaults for the long one.
 */
#include "engine/gfx/Sprite.h"

namespace engine::gfx {

glm::vec4 Sprite::uv() const {
  if (!texture) return {0, 0, 1, 1};
  glm::vec2 size = texture->size();
  // Divides by the picture's own size, not the pixels kept on the device. In a texture 200 wide, x
  // 100 and width 50 give 0.5 to 0.75.
  return {rect.x / size.x, rect.y / size.y, (rect.x + rect.width) / size.x, (rect.y + rect.height) / size.y};
}

SpritePtr MakeSprite(std::shared_ptr<Texture> texture, glm::vec4 border, std::string name) {
  if (!texture) return nullptr;
  Rect rect{0, 0, float(texture->width()), float(texture->height())};
  if (name.empty()) name = texture->name();
  return MakeSprite(std::move(texture), rect, {0.5f, 0.5f}, border, kPixelsPerUnit, std::move(name));
}

SpritePtr MakeSprite(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot, glm::vec4 border,
                     float pixelsPerUnit, std::string name) {
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = std::move(texture);
  sprite->rect = rect;
  sprite->pivot = pivot;
  sprite->border = border;
  sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : kPixelsPerUnit;
  sprite->name = std::move(name);
  return sprite;
}

}  // namespace engine::gfx
