#include "app/App.h"

#include <chrono>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/catalog/Catalog.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/gfx/Display.h"
#include "engine/gfx/Window.h"
#include "engine/net/Http.h"
#include "engine/scene/Runtime.h"
#include "engine/services/Platform.h"
#include "engine/store/Store.h"
#include "engine/ui/EventSystem.h"
#include "game/core/CentralControl.h"
#include "game/core/PackageSettings.h"
#include "game/core/SystemManager.h"
#include "game/script/mounts/ContentLoaders.h"
#include "scenes/Flow.h"

namespace Vorlane {
namespace {

// The built-in settings, with the given file laid over them key by key.
engine::Json LoadSettings(const std::string& file) {
  auto read = [](const std::filesystem::path& path) -> engine::Json {
    auto bytes = engine::store::ReadFile(path);
    if (!bytes) {
      engine::log::Error("cannot read the settings {}", path.string());
      return engine::Json::object();
    }
    std::string error;
    auto json =
        engine::ParseJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &error);
    if (!json || !json->is_object()) {
      engine::log::Error("the settings {} are not a JSON object: {}", path.string(), error);
      return engine::Json::object();
    }
    return *json;
  };
  engine::Json settings = read(engine::AssetsFolder() / "settings.json");
  if (!file.empty()) settings.merge_patch(read(file));
  return settings;
}

}  // namespace

App::App(AppSetup setup) : options_(std::move(setup.options)), settings_(LoadSettings(options_.settingsFile)) {
  auto clock = setup.clock ? std::move(setup.clock) : std::make_unique<engine::SystemClock>();
  runtime_ = std::make_unique<engine::Runtime>(std::move(clock), setup.seed);
  store_ = std::make_unique<engine::store::Store>(options_.dataDir.empty() ? engine::store::DefaultDataFolder()
                                                                           : std::filesystem::path(options_.dataDir));
  runtime_->device().deviceId = store_->deviceId();
  http_ = std::make_unique<engine::net::Client>(*runtime_);
  catalog_ = std::make_unique<engine::catalog::Catalog>(*runtime_, *http_, store_->folder() / "catalog");
  RegisterContentLoaders(*catalog_);
  events_ = std::make_unique<engine::ui::EventSystem>(*runtime_);
  engine::audio::OpenDevice(setup.silent);
  engine::services::Install(engine::services::Platform::Local(settings_, store_->folder().string()));
  // The one place the game is handed the package's values.
  PackageSettings::Configure(settings_, options_.server);
  // The manifest lies below the server's base address and comes long before the story loading screen
  // asks for its groups. A server without one is fine: every asset then comes by its own address.
  if (const std::string& base = PackageSettings::Current().startupServerURL; !base.empty())
    catalog_->LoadManifest(base + std::string(engine::catalog::kManifestPath));
  engine::gfx::Window::Options windowOptions;
  windowOptions.size = {options_.width, options_.height};
  windowOptions.visible = setup.visible;
  // The driver draws only when asked, so waiting for the display's refresh would only slow it down.
  windowOptions.vsync = setup.visible;
  window_ = engine::gfx::Window::Open(windowOptions);
  if (!window_) return;
  runtime_->device().refreshRate = window_->refreshRate();
  display_ = std::make_unique<engine::gfx::Display>(*runtime_, window_.get());
  SystemManager::quitApplication = [window = window_.get()] { window->RequestQuit(); };
  // Each game this process starts speaks to the server of its own settings.
  CentralControl::fixedLiveURL = PackageSettings::Current().startupServerURL;
  scenes::InstallGame(*runtime_);
  runtime_->LoadScene(scenes::kTitleScene);
}

App::~App() {
  // The scene goes while the context, the network and the runtime still exist; the transfers go
  // before the runtime whose frames pump them.
  display_.reset();
  SystemManager::quitApplication = nullptr;
  if (runtime_) {
    for (engine::Node* root : {&runtime_->sceneRoot(), &runtime_->keptRoot()})
      for (auto& child : root->children()) child->Destroy();
    runtime_->Sweep();
  }
  events_.reset();
  catalog_.reset();
  http_.reset();
  runtime_.reset();
  store_.reset();
  window_.reset();
}

bool App::BackgroundBusy() const { return http_->Busy() || catalog_->Busy(); }

void App::WaitForBackground(double seconds) {
  // Pictures decoded off the main thread come in as the network does, between frames.
  if (catalog_->Making())
    catalog_->WaitForMaking(seconds);
  else if (BackgroundBusy())
    http_->Wait(seconds);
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
