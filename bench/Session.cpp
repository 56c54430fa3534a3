#include "Session.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "app/App.h"
#include "drive/Driver.h"
#include "engine/core/Clock.h"
#include "engine/gfx/Display.h"

namespace bench {

namespace {
constexpr double kFrame = 1.0 / 60;
}

Session::Session(const std::string& server, const std::string& dataDir) {
  auto clock = std::make_unique<engine::ManualClock>(engine::DateTime::FromFields(2026, 3, 5, 9));
  clock_ = clock.get();
  Vorlane::Options options;
  options.dataDir = dataDir;
  options.server = server;
  app_ = std::make_unique<Vorlane::App>(
      Vorlane::AppSetup{.options = options, .visible = false, .silent = true, .clock = std::move(clock)});
  if (!app_->ok()) throw std::runtime_error("no window: is the offscreen video driver there?");
  driver_ = std::make_unique<Vorlane::Driver>(*app_, *clock_, false);
  player_ = std::make_unique<Player>([this](const std::string& line) { return driver_->Execute(line); });
}

Session::~Session() = default;

void Session::DrawFrames(bool on) {
  app_->display().drawInFrames = on;
  app_->display().finishFrames = on;
}

void Session::Frame() {
  clock_->Advance(kFrame);
  app_->Frame();
}

bool Session::RunPaced(const std::function<bool()>& done, double seconds) {
  using Clock = std::chrono::steady_clock;
  auto& display = app_->display();
  bool drew = display.drawInFrames, finished = display.finishFrames;
  DrawFrames(true);
  // The wait for a frame's turn comes before it, so the condition is looked at as soon as the frame
  // that may meet it ends; the rhythm goes on from one call to the next.
  auto start = Clock::now();
  bool held = false;
  while (!(held = done()) && Clock::now() - start < std::chrono::duration<double>(seconds)) {
    auto now = Clock::now();
    if (nextFrame_ > now)
      std::this_thread::sleep_until(nextFrame_);
    else
      nextFrame_ = now;  // a slow frame does not make the next ones hurry
    Frame();
    nextFrame_ += std::chrono::nanoseconds(static_cast<long long>(kFrame * 1e9));
  }
  display.drawInFrames = drew;
  display.finishFrames = finished;
  return held;
}

}  // namespace bench
