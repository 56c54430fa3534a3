#pragma once

#include <utility>
#include <vector>

#include "engine/core/Action.h"

namespace engine::ui {

// A list of Actions that an interface element calls in the order they were added: a button's clicks,
// a view's "shown". Actions whose owner is gone are skipped.
template <class... Args>
class Event {
 public:
  void Add(Action<Args...> action) { actions_.push_back(std::move(action)); }
  void Clear() { actions_.clear(); }
  bool Empty() const { return actions_.empty(); }
  size_t Count() const { return actions_.size(); }
  void Invoke(Args... args) const {
    // A copy: an action may add to the list, or destroy the element that holds it.
    auto actions = actions_;
    for (auto& action : actions) action(args...);
  }

 private:
  std::vector<Action<Args...>> actions_;
};

}  // namespace engine::ui
