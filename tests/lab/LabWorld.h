#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/App.h"
#include "drive/Driver.h"
#include "engine/core/Clock.h"
#include "engine/core/Json.h"
#include "engine/net/Http.h"
#include "engine/scene/Runtime.h"
#include "lab/LabScenes.h"
#include "server/LocalServer.h"
#include "support/LogGuard.h"
#include "support/Sample.h"
#include "support/TempFolder.h"

namespace vorlane::test {

// A lab scene of the assembled game, without a window, against the local server (or another server
// when a base address is given), played through the driver. The log is captured from the start.
class LabWorld {
 public:
  explicit LabWorld(const std::string& scene, std::string serverBase = {}) {
    if (serverBase.empty()) {
      local_ = std::make_unique<server::LocalServer>(server::ServerOptions{serverData_.path(), BuiltSample(), 0});
      serverBase = "http://127.0.0.1:" + std::to_string(local_->port()) + "/";
    }
    auto clock = std::make_unique<engine::ManualClock>();
    clock_ = clock.get();
    Vorlane::Options options;
    options.dataDir = data_.path().string();
    options.server = serverBase;
    app_ = std::make_unique<Vorlane::App>(
        Vorlane::AppSetup{.options = options, .visible = false, .silent = true, .clock = std::move(clock)});
    driver_ = std::make_unique<Vorlane::Driver>(*app_, *clock_, false);
    auto* entry = Vorlane::lab::FindLabScene(scene);
    if (!entry) throw std::runtime_error("no lab scene " + scene);
    entry->start(*app_);
    driver_->Step(0.1);
  }
  ~LabWorld() {
    driver_.reset();
    app_.reset();
    if (local_) local_->Stop();
  }
  LabWorld(const LabWorld&) = delete;

  Vorlane::App& app() { return *app_; }
  Vorlane::Driver& driver() { return *driver_; }
  engine::Runtime& runtime() { return app_->runtime(); }
  const LogCapture& log() const { return log_; }

  // Frames until the condition holds, the network keeping up in real time; false after 15 s of it.
  bool StepUntil(const std::function<bool()>& done, double seconds = 15) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      driver_->Step(1.0 / 60);
    }
    return true;
  }
  bool StepUntilLogged(const std::string& text) {
    return StepUntil([&] { return log_.Contains(text); });
  }
  // How many log lines hold the text.
  int Count(const std::string& text) const {
    int n = 0;
    for (auto& line : log_.lines()) n += line.find(text) != std::string::npos;
    return n;
  }

  // What a player sees of the node of that name (the driver's description), or nothing.
  std::optional<engine::Json> Seen(const std::string& name) {
    engine::Json screen = driver_->Screen();
    for (auto& node : screen["nodes"])
      if (node.value("name", "") == name) return node;
    return std::nullopt;
  }
  // Taps the centre of the control of that name, as a player would; false when it is not on screen or
  // a tap there would not reach it.
  bool Tap(const std::string& name) {
    auto node = Seen(name);
    if (!node || !node->value("tappable", false)) return false;
    auto& r = (*node)["rect"];
    driver_->Tap(r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2);
    return true;
  }
  void Key(const std::string& name) { driver_->Key(name); }

  template <class T>
  engine::Ref<T> Find() {
    return runtime().FindComponent<T>(true);
  }

 private:
  LogCapture log_;
  TempFolder serverData_, data_;
  std::unique_ptr<server::LocalServer> local_;
  engine::ManualClock* clock_ = nullptr;
  std::unique_ptr<Vorlane::App> app_;
  std::unique_ptr<Vorlane::Driver> driver_;
};

}  // namespace vorlane::test
