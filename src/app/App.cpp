#include "app/App.h"

#include <chrono>
#include <thread>

#include "engine/catalog/Catalog.h"
#include "engine/core/Log.h"
#include "engine/gfx/Display.h"
#include "engine/gfx/Window.h"
#include "engine/net/Http.h"
#include "engine/scene/Runtime.h"
#include "engine/store/Store.h"

namespace Vorlane {

App::App(AppSetup setup) : options_(std::move(setup.options)) {
  auto clock = setup.clock ? std::move(setup.clock) : std::make_unique<engine::SystemClock>();
  runtime_ = std::make_unique<engine::Runtime>(std::move(clock), setup.seed);
  store_ = std::make_unique<engine::store::Store>(options_.dataDir.empty() ? engine::store::DefaultDataFolder()
                                                                           : std::filesystem::path(options_.dataDir));
  runtime_->device().deviceId = store_->deviceId();
  http_ = std::make_unique<engine::net::Client>(*runtime_);
  catalog_ = std::make_unique<engine::catalog::Catalog>(*runtime_, *http_, store_->folder() / "catalog");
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
  // The scene goes while the context, the network and the runtime still exist; the transfers go
  // before the runtime whose frames pump them.
  display_.reset();
  if (runtime_) {
    for (engine::Node* root : {&runtime_->sceneRoot(), &runtime_->keptRoot()})
      for (auto& child : root->children()) child->Destroy();
    runtime_->Sweep();
  }
  catalog_.reset();
  http_.reset();
  runtime_.reset();
  store_.reset();
  window_.reset();
}

bool App::BackgroundBusy() const { return http_->Busy() || catalog_->Busy(); }

void App::WaitForBackground(double seconds) {
  if (BackgroundBusy()) http_->Wait(seconds);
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
