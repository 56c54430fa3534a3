#pragma once

#include "engine/core/Json.h"

namespace Vorlane {

class App;

// What a player would see now: the time, the scene, the views and popups shown, the signals sent
// and the sounds playing since the last report, and every label and control on screen in drawing
// order, positions in window pixels from the top left.
engine::Json DescribeScreen(App& app);

}  // namespace Vorlane
