#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

// A callback bound to its owner: it reads as unset, and calling it does nothing, once the owner is
// gone. Replies, load completions, hooks, button actions, delayed calls and tween completions are all
// Actions. An exception that leaves the call is logged and ends that call alone.
template <class... Args>
class Action {
 public:
  Action() = default;
  Action(std::nullptr_t) {}

  template <class F>
  Action(const Object& owner, F&& function)
      : function_(std::forward<F>(function)), life_(owner.Lifetime()), bound_(true) {}

  template <class T, class F>
  Action(const Ref<T>& owner, F&& function) : function_(std::forward<F>(function)), life_(owner.Life()), bound_(true) {}

  // An action that no object owns: start-up code, tests, and captures that keep their own state alive.
  template <class F>
  static Action Free(F&& function) {
    Action action;
    action.function_ = std::forward<F>(function);
    return action;
  }

  explicit operator bool() const { return function_ && !(bound_ && life_.expired()); }

  void operator()(Args... args) const {
    if (!*this) return;
    // A copy, so that an action which replaces itself while running finishes as it began.
    auto function = function_;
    try {
      function(std::forward<Args>(args)...);
    } catch (...) {
      log::Exception("action", std::current_exception());
    }
  }

  void Reset() { *this = Action(); }

 private:
  std::function<void(Args...)> function_;
  std::weak_ptr<const void> life_;
  bool bound_ = false;
};

using Callback = Action<>;

// `Bind(owner, &Owner::Method)`: an Action that calls the method while the owner lives.
template <class T, class U, class... Args>
  requires std::derived_from<T, U>
Action<Args...> Bind(T* owner, void (U::*method)(Args...)) {
  return Action<Args...>(*owner, [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); });
}
template <class T, class U, class... Args>
  requires std::derived_from<T, U>
Action<Args...> Bind(const Ref<T>& owner, void (U::*method)(Args...)) {
  return Bind(&*owner, method);
}
template <class T, class U, class... Args>
  requires std::derived_from<T, U>
Action<Args...> Bind(T& owner, void (U::*method)(Args...)) {
  return Bind(&owner, method);
}

}  // namespace engine
