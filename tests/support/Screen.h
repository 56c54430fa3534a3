#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/gfx/Display.h"
#include "engine/gfx/Window.h"
#include "support/Frames.h"

namespace vorlane::test {

// A hidden window of the given pixel size on the test's runtime, with a display drawing into it. The
// tests run with the offscreen video driver, so no screen is needed.
class Screen {
 public:
  explicit Screen(Frames& frames, glm::ivec2 size = {180, 320}) : frames_(frames) {
    window_ = engine::gfx::Window::Open({.title = "test", .size = size, .visible = false, .vsync = false});
    if (!window_) {
      ADD_FAILURE() << "no window";
      return;
    }
    display_ = std::make_unique<engine::gfx::Display>(frames.runtime(), window_.get());
  }
  ~Screen() {
    display_.reset();
    window_.reset();
  }
  engine::gfx::Window& window() { return *window_; }
  engine::gfx::Display& display() { return *display_; }
  // Runs a frame, then draws it into a picture.
  engine::gfx::Bitmap Shot() {
    frames_.Step();
    return display_->Capture();
  }

 private:
  Frames& frames_;
  std::unique_ptr<engine::gfx::Window> window_;
  std::unique_ptr<engine::gfx::Display> display_;
};

}  // namespace vorlane::test
