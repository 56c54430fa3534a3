#pragma once

#include <memory>

#include "engine/core/Clock.h"
#include "engine/scene/Runtime.h"

namespace vorlane::test {

// A runtime on a clock that moves only by the frames a test runs.
class Frames {
 public:
  explicit Frames(uint64_t seed = 1) {
    auto clock = std::make_unique<engine::ManualClock>();
    clock_ = clock.get();
    runtime_ = std::make_unique<engine::Runtime>(std::move(clock), seed);
  }
  engine::Runtime& runtime() { return *runtime_; }
  engine::Node& root() { return runtime_->sceneRoot(); }
  engine::ManualClock& clock() { return *clock_; }

  // One frame of the given length.
  void Step(double seconds = 1.0 / 60) {
    clock_->Advance(seconds);
    runtime_->Frame();
  }
  // Frames of 1/60 s until this much time has passed.
  void Run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) Step();
  }

 private:
  engine::ManualClock* clock_;
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace vorlane::test
