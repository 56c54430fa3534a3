/*
 * Each PointerAction stays in a shared list while it exists, and Dispatch passes a pointer event
 * to those that are active and enabled. Hear stores the position and turns the event into started,
 * performed or canceled, using pressed_ to pair presses with releases.
 */
#include "engine/ui/PointerAction.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Input.h"

namespace engine::ui {
namespace {

std::vector<PointerAction*>& actions() {
  static std::vector<PointerAction*> all;
  return all;
}

}  // namespace

PointerAction::PointerAction(Binding binding) : binding(binding) { actions().push_back(this); }

PointerAction::~PointerAction() { std::erase(actions(), this); }

void PointerAction::Dispatch(const PointerEvent& event) {
  // Collected first, since callbacks that create or destroy actions change the shared list.
  std::vector<Ref<PointerAction>> listening;
  for (PointerAction* action : actions())
    if (action->IsActiveAndEnabled()) listening.emplace_back(action);
  // Refs: a callback may destroy actions, its own included.
  for (auto& action : listening)
    if (action) action->Hear(event);
}

void PointerAction::Hear(const PointerEvent& event) {
  if (event.kind == PointerEvent::Kind::Wheel) return;
  value_ = event.position;
  ActionContext context{ActionPhase::Performed, value_};
  if (binding == Binding::Position) {
    performed.Invoke(context);
    return;
  }
  // A second press before the release is ignored, as is a release without a press.
  if (event.kind == PointerEvent::Kind::Press && !pressed_) {
    pressed_ = true;
    context.phase = ActionPhase::Started;
    started.Invoke(context);
    context.phase = ActionPhase::Performed;
    performed.Invoke(context);
  } else if (event.kind == PointerEvent::Kind::Release && pressed_) {
    pressed_ = false;
    context.phase = ActionPhase::Canceled;
    canceled.Invoke(context);
  }
}

}  // namespace engine::ui
