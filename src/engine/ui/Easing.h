#pragma once

#include <algorithm>

namespace engine::ui {

// Moves a 0..1 amount towards its goal at the pace of a whole change in `seconds`; true when it moved.
inline bool StepToward(float& amount, float goal, float seconds, float deltaTime) {
  if (amount == goal) return false;
  float step = deltaTime / seconds;
  amount = goal > amount ? std::min(goal, amount + step) : std::max(goal, amount - step);
  return true;
}

// Eases a 0..1 progress in and out.
inline float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace engine::ui
