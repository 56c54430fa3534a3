#include "app/App.h"

#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/gfx/Display.h"
#include "engine/gfx/Window.h"
#include "engine/scene/Runtime.h"

namespace Vorlane {

App::App(AppSetup setup) : options_(std::move(setup.options)) {
  auto clock = setup.clock ? std::move(setup.clock) : std::make_unique<engine::SystemClock>();
  runtime_ = std::make_unique<engine::Runtime>(std::move(clock), setup.seed);
  engine::gfx::Window::Options windowOptions;
  windowOptions.size = {options_.width, options_.height};
  windowOptions.visible = setup.visible;
  // The driver draws only when asked, so waiting for the display's refresh would only slow it down.
  windowOptions.vsync = setup.visible;
  window_ = engine::gfx::Window::Open(windowOptions);
  if (!window_) return;
  runtime_->device().refreshRate = window_->refreshRate();
  display_ = std::make_unique<engine::gfx::Display>(*runtime_, window_.get());
}

App::~App() {
  // The scene goes while the context and the runtime still exist.
  display_.reset();
  runtime_.reset();
  window_.reset();
}

void App::Frame() {
  window_->PumpEvents(runtime_->input());
  if (window_->TakeExposed()) runtime_->MarkChanged();
  runtime_->Frame();
}

int App::Run() {
  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  while (!window_->quitRequested()) {
    Frame();
    int rate = std::max(1, std::min(runtime_->targetFrameRate, runtime_->device().refreshRate));
    next += std::chrono::nanoseconds(1'000'000'000 / rate);
    auto now = Clock::now();
    if (next > now)
      std::this_thread::sleep_until(next);
    else
      next = now;  // a slow frame does not make the next ones hurry
  }
  return 0;
}

}  // namespace Vorlane
