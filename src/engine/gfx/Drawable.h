#pragma once

#include <string>

#include "engine/gfx/Draw.h"
#include "engine/scene/Component.h"

namespace engine::gfx {

// A component that draws on stage, seen by the cameras whose culling mask holds its node's layer.
// Within one camera, drawables go back to front by sorting layer, sorting order, distance (larger z
// is further away), then tree order. Sprites and the rigged models are drawables.
class Drawable : public Component {
 public:
  const std::string& sortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(std::string name);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);
  // Puts the geometry into the list; the list already holds this node's world matrix.
  virtual void Draw(DrawList& list) = 0;
  // Whether it would draw anything now: a camera with nothing to show costs nothing.
  virtual bool HasContent() const { return true; }
  // Whether all it draws is blended over what lies behind (Blend::Alpha). Over is associative, so such
  // a drawable gives the same picture drawn straight onto the screen as drawn into a clear texture
  // that is then blended over the screen: the display uses this to skip a camera's texture.
  virtual bool BlendsOnlyOver() const { return false; }

  int sortingRank() const { return sortingRank_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Every setter that changes what is seen calls this.
  static void Changed();

 private:
  std::string sortingLayer_ = "Default";
  int sortingRank_ = 0;
  int sortingOrder_ = 0;
};

}  // namespace engine::gfx
