#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/gfx/Draw.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace engine::gfx {

class Canvas;

// Something the interface draws inside its node's rectangle: images, raw images, labels. Under a
// canvas, parents draw before their children and later siblings in front. Positions in "canvas space"
// are canvas units from the canvas's lower left corner, y up.
class Graphic : public Component {
 public:
  // Straight alpha.
  glm::vec4 color() const { return color_; }
  void SetColor(glm::vec4 color);
  float alpha() const { return color_.a; }
  // Whether a tap can land on it (the event system asks).
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target);
  // The grey material: drawn in shades of grey.
  bool grey() const { return grey_; }
  void SetGrey(bool grey);
  Blend blend() const { return blend_; }
  void SetBlend(Blend blend);

  // The root canvas above it, or null.
  Canvas* canvas() const;
  // The node's rectangle in canvas space (the bounds of it, when rotated).
  Rect CanvasRect() const;
  // Whether a point in canvas space lands on it: inside its rectangle and inside every clipping
  // rectangle above it, with the graphic and its node active and a raycast target.
  bool Raycast(glm::vec2 canvasPoint) const;
  // The alpha it is drawn with: its colour's times the canvas groups above it.
  float VisibleAlpha() const;

  // Puts its geometry into the list, in the node's local space (its LocalRect).
  virtual void Draw(DrawList& list) = 0;
  // Whether it would draw anything.
  virtual bool HasContent() const { return color_.a > 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  static void Changed();

  glm::vec4 color_{1, 1, 1, 1};
  bool raycastTarget_ = true;
  bool grey_ = false;
  Blend blend_ = Blend::Alpha;
};

// Fades a whole subtree of the interface: everything below draws with this alpha (times those of
// the groups above, unless it ignores them). The interface's event system reads the other two flags.
class CanvasGroup final : public Component {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

 private:
  float alpha_ = 1;
};

// Clips the interface below it to its node's rectangle (scroll views). Nested ones intersect.
class RectMask final : public Component {
 public:
  // The clipping rectangle in canvas space.
  Rect CanvasRect() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The effective clipping of a node: the intersection of the masks above it (and its own), in canvas
// space; nothing when none clips it.
std::optional<Rect> ClipOf(const Node& node);
// The node's rectangle in canvas space.
Rect CanvasRectOf(const Node& node);
// The matrix from the node's local space to its root canvas's space.
glm::mat4 CanvasMatrixOf(const Node& node);

}  // namespace engine::gfx
