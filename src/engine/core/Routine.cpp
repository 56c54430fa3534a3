/*
 * Runs coroutines frame by frame. Start resumes a routine up to its first wait; Tick then calls
 * Step, which finds the innermost awaited routine and resumes it once its wait is over. A wait
 * leaves its condition and earliest frame in the promise for Step to check. Both ways go through
 * Run, which logs exceptions and marks the routine as running, so that a stop from inside it only
 * sets a flag and its frame is destroyed after the step returns.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

long long RoutineClock::frame = 0;
double RoutineClock::time = 0;
double RoutineClock::realTime = 0;

bool Routine::Awaiter::await_suspend(Handle parent) {
  child.resume();
  // A child that ends without waiting lets the parent run on; otherwise the link below lets Step
  // find the child.
  if (child.done()) return false;
  parent.promise().child = child;
  return true;
}

// The child's exception surfaces in the parent at its co_await, where it can be caught.
void Routine::Awaiter::await_resume() const {
  if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

void WaitUntil::await_suspend(Routine::Handle routine) {
  routine.promise().ready = std::move(ready);
  routine.promise().resumeFrame = RoutineClock::frame + 1;
}

WaitUntil NextFrame() { return WaitUntil{}; }

WaitUntil Seconds(float seconds) {
  // Fixed when Seconds is called, not when it is awaited: at time 10, Seconds(0.5f) is over once
  // the time reaches 10.5.
  double deadline = RoutineClock::time + seconds;
  return WaitUntil{[deadline] { return RoutineClock::time >= deadline; }};
}

WaitUntil RealSeconds(float seconds) {
  double deadline = RoutineClock::realTime + seconds;
  return WaitUntil{[deadline] { return RoutineClock::realTime >= deadline; }};
}

WaitUntil Until(std::function<bool()> condition) { return WaitUntil{std::move(condition), true}; }

WaitUntil While(std::function<bool()> condition) {
  return WaitUntil{[condition = std::move(condition)] { return !condition(); }, true};
}

RoutineRunner::~RoutineRunner() { StopAll(); }

RoutineRunner::Id RoutineRunner::Start(const Object& owner, Routine routine) {
  if (routine.Done()) return 0;
  auto entry = std::make_unique<Entry>(Entry{next_++, &owner, owner.Lifetime(), std::move(routine)});
  Id id = entry->id;
  Routine::Handle top = entry->routine.handle();
  // Stored before the first step, so the routine can already be found by its id while it runs.
  entries_.push_back(std::move(entry));
  bool running = Run(id, [top] {
    top.resume();
    if (top.promise().error) std::rethrow_exception(top.promise().error);
    return !top.done();
  });
  return running ? id : 0;
}

void RoutineRunner::Stop(Id id) {
  // A routine that stops itself is taken out once it has come back to the runner.
  if (id == running_) {
    stopRunning_ = true;
    return;
  }
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](auto& e) { return e && e->id == id; });
  if (it == entries_.end()) return;
  // Destroying the frame can run destructors that stop other routines, so take it out first.
  auto entry = std::move(*it);
  entries_.erase(it);
}

void RoutineRunner::StopOwnedBy(const Object& owner) {
  std::vector<std::unique_ptr<Entry>> stopped;
  for (auto& entry : entries_) {
    if (!entry || entry->owner != &owner) continue;
    if (entry->id == running_)
      stopRunning_ = true;
    else
      stopped.push_back(std::move(entry));
  }
  // The emptied slots go before `stopped` is destroyed, since destructors in those frames may call
  // the runner again.
  std::erase(entries_, nullptr);
}

void RoutineRunner::StopAll() {
  std::vector<std::unique_ptr<Entry>> stopped;
  for (auto& entry : entries_) {
    if (entry->id == running_)
      stopRunning_ = true;
    else
      stopped.push_back(std::move(entry));
  }
  std::erase(entries_, nullptr);
}

bool RoutineRunner::IsRunning(Id id) const {
  return std::any_of(entries_.begin(), entries_.end(), [id](auto& e) { return e && e->id == id; });
}

bool RoutineRunner::Run(Id id, const std::function<bool()>& step) {
  // A step may start another routine, so the outer one's marks are kept and put back.
  Id outer = std::exchange(running_, id);
  bool outerStop = std::exchange(stopRunning_, false);
  bool running = false;
  try {
    running = step();
  } catch (...) {
    log::Exception("routine", std::current_exception());
  }
  bool stop = !running || stopRunning_;
  // Restored before Stop, which would otherwise take the routine for running and only set the
  // flag.
  running_ = outer;
  stopRunning_ = outerStop;
  if (stop) Stop(id);
  return !stop;
}

bool RoutineRunner::Step(Routine::Handle top) {
  // The chain runs from the top routine down to the one it awaits now.
  std::vector<Routine::Handle> chain{top};
  while (chain.back().promise().child) chain.push_back(chain.back().promise().child);
  Routine::Handle current = chain.back();
  auto& promise = current.promise();
  if (RoutineClock::frame < promise.resumeFrame) return true;
  if (promise.ready && !promise.ready()) return true;
  // Cleared before resuming, as the routine may store its next wait here.
  promise.ready = nullptr;
  current.resume();
  // A finished child hands control back to its parent at once, within the same frame.
  while (current.done() && chain.size() > 1) {
    chain.pop_back();
    Routine::Handle parent = chain.back();
    // Unlinked first, as the parent may await a new child at once. With A awaiting B awaiting C,
    // the end of C resumes B, and if B ends too, A.
    parent.promise().child = {};
    current = parent;
    current.resume();
  }
  if (current.promise().error) std::rethrow_exception(current.promise().error);
  return !top.done();
}

void RoutineRunner::Tick() {
  // Routines started during this tick wait for the next one.
  std::vector<Id> ids;
  ids.reserve(entries_.size());
  for (auto& entry : entries_) ids.push_back(entry->id);
  // Looks each id up again, as a step may stop other routines or move the entries.
  for (Id id : ids) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](auto& e) { return e && e->id == id; });
    if (it == entries_.end()) continue;
    Entry& entry = **it;
    if (entry.life.expired()) {
      Stop(id);
      continue;
    }
    Routine::Handle top = entry.routine.handle();
    Run(id, [top] { return Step(top); });
  }
}

}  // namespace engine
