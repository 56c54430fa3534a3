#pragma once

#include "engine/gfx/Drawable.h"
#include "engine/gfx/Sprite.h"

namespace engine::gfx {

// A sprite on stage at its pixel size (pixelsPerUnit pixels a unit), around its pivot.
class SpriteRenderer final : public Drawable {
 public:
  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite);
  // Straight alpha.
  glm::vec4 color() const { return color_; }
  void SetColor(glm::vec4 color);
  bool flipX() const { return flipX_; }
  bool flipY() const { return flipY_; }
  void SetFlip(bool x, bool y);
  bool grey() const { return grey_; }
  void SetGrey(bool grey);
  Blend blend() const { return blend_; }
  void SetBlend(Blend blend);
  // The sprite's rectangle in local units.
  Rect LocalBounds() const;

  void Draw(DrawList& list) override;
  bool HasContent() const override;
  bool BlendsOnlyOver() const override { return blend_ == Blend::Alpha; }

 private:
  SpritePtr sprite_;
  glm::vec4 color_{1, 1, 1, 1};
  bool flipX_ = false, flipY_ = false, grey_ = false;
  Blend blend_ = Blend::Alpha;
};

}  // namespace engine::gfx
