#pragma once

#include "engine/core/Json.h"

namespace Vorlane {

class App;

// What a player would see now: the time, the scene, the views and popups shown, the signals sent
// since the last report, the sounds playing, and every label and control on screen in drawing order,
// positions in window pixels from the top left. It hears the signals from its making on.
class ScreenReport {
 public:
  explicit ScreenReport(App& app);
  ~ScreenReport();
  ScreenReport(const ScreenReport&) = delete;

  // The report; the signals (and, from the driver, the errors) start anew after it.
  engine::Json Take();

 private:
  App& app_;
  int listener_ = 0;
  engine::Json signals_ = engine::Json::array();
};

}  // namespace Vorlane
