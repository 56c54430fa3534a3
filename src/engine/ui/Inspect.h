#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine::ui {

class EventSystem;

// What a player would see of one label or control.
struct SeenNode {
  std::string name;
  // Window pixels from the top left: x, y, width, height.
  Rect rect;
  // The label's text without markup; for a control, that of its first label.
  std::string text;
  // The text does not fit its rectangle.
  bool truncated = false;
  // An enabled control that a tap at its centre would reach.
  bool tappable = false;
};

// Every label and control that is active, not fully transparent and at least partly on screen, in
// drawing order. A button's (any selectable control's) first label is told as its text, not on its own;
// its other labels are told on their own, and so is every label of a surface that takes taps (a whole
// story view, say), which takes its first label as its text too.
std::vector<SeenNode> SeenNodes(const EventSystem& events);

}  // namespace engine::ui
