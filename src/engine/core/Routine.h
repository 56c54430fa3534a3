#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class Object;

// A sequence that runs over frames: a coroutine that waits with co_await. Starting one (through a
// component's StartRoutine) runs it up to its first wait; it ends when its owner is destroyed or
// deactivated, or when it returns. An exception that leaves it is logged and ends it.
//
//   Routine Banner::Show() {
//     co_await Seconds(0.5f);
//     co_await tween::Fade(group, 1.0f, 0.3f);
//     co_await Until([this] { return done; });
//   }
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    // What the routine waits for: resumed once it reads true, checked from the frame after the wait
    // began. Empty: resumed on the next frame.
    std::function<bool()> ready;
    long long resumeFrame = 0;
    // The routine this one awaits; it runs in this one's place until it is done.
    std::coroutine_handle<promise_type> child;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Destroy(); }

  bool Done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

  // Awaiting a routine runs it as part of the awaiting one, up to its end.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const;
  };
  Awaiter operator co_await() const& noexcept { return Awaiter{handle_}; }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// The general wait: every other one is made from it.
struct WaitUntil {
  std::function<bool()> ready;  // empty: the next frame
  bool immediate = false;       // checked at once, so a condition that holds already does not wait
  bool await_ready() const { return immediate && ready && ready(); }
  void await_suspend(Routine::Handle routine);
  void await_resume() const noexcept {}
};

// Resumes on the next frame.
WaitUntil NextFrame();
// Resumes once this many seconds of scaled frame time have passed.
WaitUntil Seconds(float seconds);
// Resumes once this many seconds of unscaled frame time have passed.
WaitUntil RealSeconds(float seconds);
// Goes on at once when the condition holds, else checks it each frame.
WaitUntil Until(std::function<bool()> condition);
// Waits as long as the condition holds.
WaitUntil While(std::function<bool()> condition);

// A value that arrives later on the main thread: a reply, a load. Copies share the result.
//   Json reply = co_await net::Post(...);
template <class T>
class Async {
  struct State {
    std::optional<T> value;
    std::vector<std::function<void(const T&)>> listeners;
  };

 public:
  Async() : state_(std::make_shared<State>()) {}

  bool Ready() const { return state_->value.has_value(); }
  const T& Get() const { return *state_->value; }
  void Set(T value) const {
    state_->value = std::move(value);
    auto listeners = std::move(state_->listeners);
    for (auto& listener : listeners) listener(*state_->value);
  }
  // Called with the value when it arrives, or at once when it is there.
  void Then(std::function<void(const T&)> listener) const {
    if (Ready())
      listener(Get());
    else
      state_->listeners.push_back(std::move(listener));
  }

  struct Awaiter {
    std::shared_ptr<State> state;
    bool await_ready() const noexcept { return state->value.has_value(); }
    void await_suspend(Routine::Handle routine) {
      WaitUntil{[s = state] { return s->value.has_value(); }}.await_suspend(routine);
    }
    const T& await_resume() const { return *state->value; }
  };
  Awaiter operator co_await() const { return Awaiter{state_}; }

 private:
  std::shared_ptr<State> state_;
};

// Runs routines. One lives in the runtime; tests may make their own.
class RoutineRunner {
 public:
  RoutineRunner() = default;
  RoutineRunner(const RoutineRunner&) = delete;
  ~RoutineRunner();

  using Id = long long;
  // Runs the routine to its first wait; it then goes on each Tick while its owner lives.
  Id Start(const Object& owner, Routine routine);
  void Stop(Id id);
  void StopOwnedBy(const Object& owner);
  void StopAll();
  // Resumes every routine whose wait is over, in the order they were started.
  void Tick();
  bool IsRunning(Id id) const;
  size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    Id id;
    const Object* owner;
    std::weak_ptr<const void> life;
    Routine routine;
  };
  // Resumes the innermost routine when its wait is over; false once the whole chain has ended.
  static bool Step(Routine::Handle top);
  // Runs one step of a routine; a routine that ends or is stopped during it is taken out afterwards.
  bool Run(Id id, const std::function<bool()>& step);
  Id running_ = 0;
  bool stopRunning_ = false;
  std::vector<std::unique_ptr<Entry>> entries_;
  Id next_ = 1;
};

// Frame number and time that waits compare against; the runtime sets them each frame.
struct RoutineClock {
  static long long frame;
  static double time;
  static double realTime;
};

}  // namespace engine
