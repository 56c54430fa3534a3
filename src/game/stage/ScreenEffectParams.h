#pragma once

#include <algorithm>
#include <cmath>
#include <string_view>

#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"
#include "game/stage/ScreenEffectManager.h"

// How the screen effects read a row's items and guard their numbers; shared by the manager's sources.
namespace Vorlane::screen_effect {

// The item's value, or the fallback when no item names the key (an item that does not read gives 0).
template <class T>
T Param(const ScreenEffectManager::Params& params, std::string_view key, T fallback) {
  ScriptRow::GetParam(params, key, fallback);
  return fallback;
}

// Seconds that an animation may run or a routine wait: anything that is not a finite number is none.
inline float Seconds(float seconds) { return std::isfinite(seconds) ? seconds : 0; }

// Into the range; a value that is not a number is the lower bound.
inline float Clamp(float value, float low, float high) {
  return std::isfinite(value) ? std::clamp(value, low, high) : low;
}

inline bool IsSkipping() { return GameManager::main && GameManager::main->isSkipping; }

}  // namespace Vorlane::screen_effect
