/*
 * Turns signals into view changes, scene loads and actions by running the matching lines of a
 * table.
 */
#include "engine/ui/Flow.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/View.h"

namespace engine::ui {

void Flow::OnEnable() {
  // The id is kept so that OnDisable removes this same listener.
  listener_ = Signals::AddListener(Action<const Signal&>(*this, [this](const Signal& s) { Handle(s); }));
}

void Flow::OnDisable() {
  Signals::RemoveListener(listener_);
  listener_ = 0;
}

void Flow::Handle(const Signal& signal) {
  // A copy: an action may rewrite the table, or a scene load may end this flow.
  auto table = steps;
  for (auto& step : table) {
    if (step.category != signal.category || step.name != signal.name) continue;
    if (!step.message.empty() && step.message != signal.message) continue;
    // Hiding comes first, so a view named in both lists gets Show last. A name that finds no view
    // is logged and the rest of the line still runs.
    for (auto& name : step.hide) {
      if (auto view = View::Find(name))
        view->Hide();
      else
        log::Warning("flow {}/{}: no view {} to hide", signal.category, signal.name, name);
    }
    for (auto& name : step.show) {
      if (auto view = View::Find(name))
        view->Show();
      else
        log::Warning("flow {}/{}: no view {} to show", signal.category, signal.name, name);
    }
    if (!step.scene.empty()) Runtime::Current().LoadScene(step.scene);
    step.then(signal);
  }
}

}  // namespace engine::ui
