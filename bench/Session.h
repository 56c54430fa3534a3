#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "Player.h"

namespace engine {
class ManualClock;
}
namespace Vorlane {
class App;
class Driver;
}  // namespace Vorlane

namespace bench {

// The whole game in this process, assembled as the driver assembles it, against a running server.
// One a process: the game's statics outlive an App.
class Session {
 public:
  Session(const std::string& server, const std::string& dataDir);
  ~Session();

  Vorlane::App& app() { return *app_; }
  Vorlane::Driver& driver() { return *driver_; }
  engine::ManualClock& clock() { return *clock_; }
  Player& player() { return *player_; }

  // Whether frames draw as the window draws them: each one that changed, finished before the next (a
  // window's swap waits for its picture; the offscreen one does not, and would let frames pile up).
  void DrawFrames(bool on);
  // One frame of 1/60 s of game time, drawn when anything changed, as fast as it goes.
  void Frame();
  // Frames as the window runs them: 60 a second of real time, each drawn when anything changed, until
  // the condition holds or `seconds` have passed. False on the time-out.
  bool RunPaced(const std::function<bool()>& done, double seconds);

 private:
  engine::ManualClock* clock_ = nullptr;
  std::unique_ptr<Vorlane::App> app_;
  std::unique_ptr<Vorlane::Driver> driver_;
  std::unique_ptr<Player> player_;
  // When the next paced frame is due.
  std::chrono::steady_clock::time_point nextFrame_{};
};

}  // namespace bench
