#pragma once

#include <memory>

#include "app/Options.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"

namespace engine {
class Runtime;
namespace gfx {
class Window;
class Display;
}  // namespace gfx
namespace net {
class Client;
}
namespace store {
class Store;
}
namespace catalog {
class Catalog;
}
namespace ui {
class EventSystem;
}
}  // namespace engine

namespace Vorlane {

// What differs between the window, the driver and the lab.
struct AppSetup {
  Options options;
  // A window on the screen; otherwise a context that draws offscreen.
  bool visible = true;
  // Sound goes nowhere (the driver has no sound device).
  bool silent = false;
  // The system clock when none is given.
  std::unique_ptr<engine::Clock> clock;
  uint64_t seed = 1;
};

// The whole game, assembled: runtime, window, display, network, saved values, the content catalogue
// and the game's scenes.
class App {
 public:
  explicit App(AppSetup setup);
  ~App();
  App(const App&) = delete;

  // The window (or the offscreen context) opened; without it nothing can run.
  bool ok() const { return window_ != nullptr; }
  engine::Runtime& runtime() { return *runtime_; }
  engine::gfx::Window& window() { return *window_; }
  engine::gfx::Display& display() { return *display_; }
  engine::net::Client& http() { return *http_; }
  engine::store::Store& store() { return *store_; }
  engine::catalog::Catalog& catalog() { return *catalog_; }
  engine::ui::EventSystem& events() { return *events_; }
  // A transfer or a load is under way.
  bool BackgroundBusy() const;
  // Waits at most this long for the network, or a picture decoded off the main thread, to make progress.
  void WaitForBackground(double seconds);
  const Options& options() const { return options_; }
  // The package's values: the built-in settings with the --settings file laid over them.
  const engine::Json& settings() const { return settings_; }

  // One frame: the window's events, then the runtime's frame (which draws when anything changed).
  void Frame();
  // Frames until the window closes, following the display's refresh and at most the runtime's
  // target frame rate; a frame with nothing to draw sleeps instead of spinning. Returns the exit status.
  int Run();

 private:
  Options options_;
  engine::Json settings_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<engine::gfx::Window> window_;
  std::unique_ptr<engine::gfx::Display> display_;
  std::unique_ptr<engine::store::Store> store_;
  std::unique_ptr<engine::net::Client> http_;
  std::unique_ptr<engine::catalog::Catalog> catalog_;
  std::unique_ptr<engine::ui::EventSystem> events_;
};

}  // namespace Vorlane
