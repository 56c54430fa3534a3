#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace engine {
class ManualClock;
}

namespace Vorlane {

class App;
class ScreenReport;

// Plays the assembled game by commands, one line in and one line of JSON out, on a clock that moves
// only when told. Input takes the same road as a player's: pointer, key and text events into the
// runtime's input. Whole-game tests drive the game through this class in-process.
class Driver {
 public:
  // `clock` is the app's own clock. With `draw`, every frame is drawn as the window would draw it;
  // otherwise only `shot` draws.
  Driver(App& app, engine::ManualClock& clock, bool draw);
  ~Driver();
  Driver(const Driver&) = delete;

  // Runs one command and answers it; a bad command is answered {"error": "..."}. While a transfer or
  // a load is under way, each frame waits for it up to 1/60 s of real time.
  engine::Json Execute(std::string_view line);

  // --- the commands, for tests
  void Step(double seconds);
  void Tap(double x, double y);
  void Drag(double x1, double y1, double x2, double y2);
  void Key(const std::string& name);
  void Type(const std::string& text);
  engine::Json Screen();
  bool Shot(const std::string& path);

 private:
  void Frame();
  // Window pixels from the top left to the engine's pixels from the lower left.
  float FlipY(double y) const;
  App& app_;
  engine::ManualClock& clock_;
  std::unique_ptr<ScreenReport> report_;
  int logSink_ = 0;
  engine::Json errors_ = engine::Json::array();
};

}  // namespace Vorlane
