/*
 * Keeps a component's enabled, routine and destruction state in step with the Runtime, which does
 * the actual work. Without a Runtime, enabling and destroying only record their flags.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"

namespace engine {

Component::~Component() { Expire(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before it has awoken only the flag changes. The checks on live_ below keep Enable and Disable
  // paired.
  if (!Runtime::Exists() || !node_ || !awoken_) return;
  auto& runtime = Runtime::Current();
  if (enabled && node_->activeInHierarchy() && !live_)
    runtime.Enable(*this);
  else if (!enabled && live_)
    runtime.Disable(*this);
  runtime.MarkChanged();
}

bool Component::IsActiveAndEnabled() const { return enabled_ && node_ && node_->activeInHierarchy(); }

RoutineRunner::Id Component::StartRoutine(Routine routine) {
  // An Id of 0 means that nothing started. A disabled component may still start routines, since
  // only the node's state and destroying_ are checked.
  if (!node_ || !node_->activeInHierarchy() || destroying_) {
    log::Error("a routine cannot start on an inactive node: {}", node_ ? node_->name() : "?");
    return 0;
  }
  return Runtime::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineRunner::Id id) { Runtime::Current().routines().Stop(id); }

void Component::StopAllRoutines() {
  if (Runtime::Exists()) Runtime::Current().routines().StopOwnedBy(*this);
}

namespace {

// Parameters are taken by value so that the coroutine owns them; references could dangle once
// Invoke has returned.
Routine DelayedCall(float seconds, Callback action) {
  co_await Seconds(seconds);
  action();
}

}  // namespace

void Component::Invoke(float seconds, Callback action) { StartRoutine(DelayedCall(seconds, std::move(action))); }

void Component::Destroy() {
  if (destroying_) return;
  destroying_ = true;
  if (Runtime::Exists()) Runtime::Current().pendingDestroyComponents_.emplace_back(this);
}

}  // namespace engine
