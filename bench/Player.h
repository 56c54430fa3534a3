#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace bench {

// Plays the game through the driver's commands as a reader would: by the names and places that the
// driver's `screen` reports. The same player drives an in-process driver and a driver in a child.
class Player {
 public:
  using Execute = std::function<engine::Json(const std::string& line)>;
  explicit Player(Execute execute) : execute_(std::move(execute)) {}

  engine::Json Do(const std::string& line) { return execute_(line); }
  void Step(double seconds);
  const engine::Json& Look();
  const engine::Json& screen() const { return screen_; }
  bool Showing(const char* list, const std::string& name);
  // Steps half a second at a time until the condition holds, up to `seconds` of game time.
  bool StepUntil(const std::function<bool()>& done, double seconds);
  // Taps the first tappable control of that name on screen, then lets `settle` seconds pass.
  bool Tap(const std::string& name, double settle = 0.5);
  void TapAt(double x, double y);
  // Taps the choice card of that index (counted round the cards on screen); false without cards.
  bool TapChoice(int index);

  // From the launch to the lobby's home, with the notices closed; a newcomer gives a name first.
  bool Arrive(bool newcomer = true);
  // From the lobby's home into the current episode, until its first row plays.
  bool EnterEpisode();
  // Taps through the episode until the end card shows. Each choice takes its second card, then the
  // next one while a card does not answer (a locked one).
  bool PlayToEnd(int maxTaps = 400);
  // From the episode's end, or from within it by the back key, to the lobby's home.
  bool LeaveToLobby();

 private:
  bool InLobbyHome();
  // The tappable choice cards on screen.
  std::vector<engine::Json> Cards();
  Execute execute_;
  engine::Json screen_;
};

}  // namespace bench
