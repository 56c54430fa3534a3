#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine::ui {

// Where children sit inside a group's rectangle when they do not fill it.
enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Inner margins of a group, in canvas units.
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// What a node asks of the layout along one axis: at least min, preferably preferred, and a share of
// what is left over in proportion to flexible.
struct LayoutSizes {
  float min = 0;
  float preferred = 0;
  float flexible = 0;
};

// Sizes a node asks for, overriding what its content would say. Negative: not set, the content
// decides (a label's text, an image's sprite, a group's children).
class LayoutElement : public Component {
 public:
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  // The parent's group leaves this node where it is.
  bool ignoreLayout = false;
};

// Arranges the active children of its node. Layout is computed widths first, then heights (a wrapped
// label's height depends on its width), once a frame for each tree of groups, or at once on request.
class LayoutGroup : public Component {
 public:
  Padding padding;
  Alignment childAlignment = Alignment::UpperLeft;
  // Sets the children's sizes along that axis from what they ask for; otherwise they keep their own.
  bool controlChildWidth = true;
  bool controlChildHeight = true;
  // Children share out the room left along that axis, as if each were flexible.
  bool expandChildWidth = false;
  bool expandChildHeight = false;

  // The layout pass: what the children ask for together, and placing them in the node's rectangle.
  virtual LayoutSizes Measure(Node& node, int axis) = 0;
  virtual void Arrange(Node& node, int axis) = 0;

 protected:
  void LateUpdate() override;
};

// Children one after another along one axis, `spacing` apart; vertical runs from the top down.
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool reverse = false;

 protected:
  explicit LinearLayoutGroup(int axis) : axis_(axis) {}

  LayoutSizes Measure(Node& node, int axis) override;
  void Arrange(Node& node, int axis) override;

 private:
  int axis_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

// Children in cells of one size, row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
 public:
  glm::vec2 cellSize{200, 200};
  glm::vec2 spacing{0, 0};
  // 0: as many columns as fit the width; otherwise exactly this many.
  int columns = 0;
  // Rows fill from the right, as a right-to-left reader reads them; a short last row starts at the right.
  bool reverse = false;

  LayoutSizes Measure(Node& node, int axis) override;
  void Arrange(Node& node, int axis) override;

 private:
  int ColumnsFor(float width, int count) const;
};

// Sizes its own node to what its content asks for: the scroll list's content, a bubble around a text.
class ContentSizeFitter : public Component {
 public:
  enum class Fit { Unconstrained, MinSize, PreferredSize };
  Fit horizontal = Fit::Unconstrained;
  Fit vertical = Fit::Unconstrained;

 protected:
  void LateUpdate() override;
};

// The layout pass itself.
class LayoutEngine {
 public:
  // Lays the tree of the node out now, also while it is hidden: sizes from fitters, children of groups.
  static void Rebuild(Node& node);
  // What a node asks for along an axis (0 width, 1 height): its layout element's overrides over its
  // group's, label's or image's.
  static LayoutSizes SizesOf(Node& node, int axis);
  // Whether the node is placed by its parent's group.
  static bool IsLaidOutByParent(const Node& node);
};

}  // namespace engine::ui
