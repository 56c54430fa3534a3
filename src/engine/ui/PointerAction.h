#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/Event.h"

namespace engine {
struct PointerEvent;
}

namespace engine::ui {

// Where an input action stands: a press starts, goes on (performed) and ends (canceled); a position is
// performed each time it changes.
enum class ActionPhase { Started, Performed, Canceled };

struct ActionContext {
  ActionPhase phase;
  // The pointer's position in window pixels from the lower left.
  glm::vec2 value{0, 0};
  bool started() const { return phase == ActionPhase::Started; }
  bool performed() const { return phase == ActionPhase::Performed; }
  bool canceled() const { return phase == ActionPhase::Canceled; }
};

// An input action that a scene binds to a component's methods, apart from the interface's own routing:
// every press and move of the pointer anywhere on the window, whatever lies under it. Hears input while
// it is active and enabled.
class PointerAction : public Component {
 public:
  enum class Binding {
    Position,  // performed with the new position on every press, move and release
    Press,     // started and performed on a press, canceled on its release
  };

  explicit PointerAction(Binding binding = Binding::Press);
  ~PointerAction() override;

  Binding binding;
  Event<const ActionContext&> started;
  Event<const ActionContext&> performed;
  Event<const ActionContext&> canceled;
  // The last value the action saw.
  glm::vec2 value() const { return value_; }
  bool pressed() const { return pressed_; }

  // Hands one pointer event to every listening action; the event system calls it.
  static void Dispatch(const PointerEvent& event);

 private:
  void Hear(const PointerEvent& event);
  glm::vec2 value_{0, 0};
  bool pressed_ = false;
};

}  // namespace engine::ui
