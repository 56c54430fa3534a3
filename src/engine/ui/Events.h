#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Node;
namespace gfx {
class Canvas;
}
}  // namespace engine

namespace engine::ui {

// One pointer's story from press to release, as the event system hands it to handlers. Positions are
// in units of the canvas the press landed on (from its lower left, y up).
struct PointerEventData {
  glm::vec2 screenPosition{0, 0};  // window pixels, y up
  glm::vec2 position{0, 0};
  glm::vec2 pressPosition{0, 0};
  // Movement since the previous event of this press.
  glm::vec2 delta{0, 0};
  // Wheel steps; y positive away from the player.
  glm::vec2 scrollDelta{0, 0};
  // The node of the graphic under the pointer at the press (or for the wheel, now).
  Ref<Node> hit;
  Ref<gfx::Canvas> canvas;
  bool dragging = false;
};

// What a component implements to take pointer events. The event system gives each event to the first
// component up the tree from the graphic under the pointer that implements its handler.
class PressHandler {
 public:
  virtual ~PressHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
  // The press ended: released, or turned into a drag.
  virtual void OnPointerUp(PointerEventData& data) {}
};

// A tap: pressed and released on the same handler without becoming a drag.
class ClickHandler {
 public:
  virtual ~ClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};

// A press that moved beyond the drag threshold. The handler that begins a drag gets all its moves and
// its end, wherever the pointer goes.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
  virtual void OnDrag(PointerEventData& data) = 0;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};

// The back key. Offered to the front-most handler first; true takes it, false passes it on.
class BackHandler {
 public:
  virtual ~BackHandler() = default;
  virtual bool OnBack() = 0;
};

// Something that holds the keyboard: a text field while it is being edited.
class FocusHandler {
 public:
  virtual ~FocusHandler() = default;
  virtual void OnFocus() {}
  virtual void OnBlur() = 0;
};

}  // namespace engine::ui
