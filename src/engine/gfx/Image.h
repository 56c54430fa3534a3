#pragma once

#include "engine/gfx/Graphic.h"
#include "engine/gfx/Sprite.h"

namespace engine::gfx {

// An interface picture: a sprite in the node's rectangle, tinted by its colour. Without a sprite it is
// a plain rectangle of its colour.
class Image final : public Graphic {
 public:
  enum class Type {
    Simple,  // stretched over the rectangle (or fitted inside it with preserveAspect)
    Sliced,  // nine-slice: corners keep their size, edges and centre stretch
    Filled,  // only the part given by fillAmount, by fillMethod
  };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Where a fill starts. Horizontal: Left, Right. Vertical: Bottom, Top. Radial90: the corner
  // (BottomLeft, TopLeft, TopRight, BottomRight). Radial180: the edge (Bottom, Left, Top, Right).
  // Radial360: the direction from the centre (Bottom, Right, Top, Left).
  enum Origin { Left = 0, Right = 1, Bottom = 0, Top = 1 };

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite);
  Type type() const { return type_; }
  void SetType(Type type);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  float fillAmount() const { return fillAmount_; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin);
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise);
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve);
  // Scales the nine-slice borders (1: sprite pixels are canvas units).
  float pixelsPerUnitMultiplier() const { return borderScale_; }
  void SetPixelsPerUnitMultiplier(float scale);
  // Sizes the node to the sprite's pixel size (a pixel a canvas unit).
  void SetNativeSize();

  void Draw(DrawList& list) override;
  bool HasContent() const override;

 private:
  SpritePtr sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
  float borderScale_ = 1;
};

// A texture in the node's rectangle: a render texture of a camera, a downloaded picture.
class RawImage final : public Graphic {
 public:
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture);
  // The part of the texture shown, in texture coordinates (x, y from the lower left, width, height).
  const Rect& uvRect() const { return uvRect_; }
  void SetUvRect(Rect uv);
  void SetNativeSize();

  void Draw(DrawList& list) override;
  bool HasContent() const override;

 private:
  std::shared_ptr<Texture> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine::gfx
