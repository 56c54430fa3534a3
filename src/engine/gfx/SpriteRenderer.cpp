/*
 * Draws a sprite as one quad, with LocalBounds placing it around the pivot and Draw mirroring its
 * texture coordinates.
 */
#include "engine/gfx/SpriteRenderer.h"

#include "engine/gfx/internal/Changed.h"

namespace engine::gfx {

void SpriteRenderer::SetSprite(SpritePtr sprite) { internal::Assign(sprite_, std::move(sprite)); }
void SpriteRenderer::SetColor(glm::vec4 color) { internal::Assign(color_, color); }
void SpriteRenderer::SetFlip(bool x, bool y) {
  if (x == flipX_ && y == flipY_) return;
  flipX_ = x;
  flipY_ = y;
  Changed();
}
void SpriteRenderer::SetGrey(bool grey) { internal::Assign(grey_, grey); }
void SpriteRenderer::SetBlend(Blend blend) { internal::Assign(blend_, blend); }

Rect SpriteRenderer::LocalBounds() const {
  if (!sprite_) return {};
  glm::vec2 size = sprite_->worldSize();
  glm::vec2 pivot = sprite_->pivot;
  // A flip mirrors about the pivot, so the fraction turns round too: at width 2, pivot 0.25 moves
  // the left edge from -0.5 to -1.5.
  if (flipX_) pivot.x = 1 - pivot.x;
  if (flipY_) pivot.y = 1 - pivot.y;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

bool SpriteRenderer::HasContent() const { return sprite_ && color_.a > 0; }

void SpriteRenderer::Draw(DrawList& list) {
  if (!sprite_) return;
  glm::vec4 uv = sprite_->uv();
  // Swapping opposite edges mirrors the picture while the rectangle keeps its positive size.
  if (flipX_) std::swap(uv.x, uv.z);
  if (flipY_) std::swap(uv.y, uv.w);
  list.Quad(LocalBounds(), uv, sprite_->texture, color_, blend_, grey_);
}

}  // namespace engine::gfx
