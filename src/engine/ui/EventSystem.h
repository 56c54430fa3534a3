#pragma once

#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Events.h"

namespace engine {
class Runtime;
class Input;
}  // namespace engine

namespace engine::ui {

// Routes the frame's pointer and key input to the interface. It reads the runtime's Input in the frame's
// input stage, finds the front-most raycast target across the canvases (front canvases first, later
// siblings first), and hands press, release, click, drag and wheel events to handlers up the tree from
// it. A graphic with no handler above it simply blocks what lies behind it. Graphics under a canvas
// group that does not block raycasts are passed over. The back key (Escape) goes to the front-most
// back handler.
class EventSystem {
 public:
  // Movement, in canvas units, that turns a press into a drag: a finger that wobbles still taps.
  static constexpr float kDragThreshold = 16;

  explicit EventSystem(Runtime& runtime);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  static EventSystem* Current();

  // The node of the front-most graphic that a tap at this window position would land on, or null.
  Node* Raycast(glm::vec2 screenPixels) const;
  // Whether a tap at this window position reaches the handler (a control's own component).
  bool WouldReach(const Component& handler, glm::vec2 screenPixels) const;

  // The component holding the keyboard (a text field), or null. Setting another blurs the first.
  Component* focused() const { return focus_.Get(); }
  void SetFocus(Component* component);

  // Runs one frame's input; the runtime's input stage calls it.
  void Process(const Input& input);

  // The first enabled component from the node up that implements H, or null.
  template <class H>
  static Component* FindHandler(Node* from);

 private:
  struct Hit {
    Node* node = nullptr;
    gfx::Canvas* canvas = nullptr;
    glm::vec2 point{0, 0};
  };
  Hit RaycastAll(glm::vec2 screenPixels) const;
  void Press(glm::vec2 screen);
  void Move(glm::vec2 screen);
  void Release(glm::vec2 screen);
  void Wheel(glm::vec2 screen, glm::vec2 steps);
  void Back();
  glm::vec2 ToCanvas(glm::vec2 screen) const;

  Runtime& runtime_;
  int hook_ = 0;
  bool down_ = false;
  PointerEventData pointer_;
  Ref<Component> pressTarget_, clickTarget_, dragTarget_;
  bool pressEnded_ = false;
  Ref<Component> focus_;
};

Component* FindHandlerImpl(Node* from, const std::function<bool(Component&)>& implements);

template <class H>
Component* EventSystem::FindHandler(Node* from) {
  return FindHandlerImpl(from, [](Component& c) { return dynamic_cast<H*>(&c) != nullptr; });
}

}  // namespace engine::ui
