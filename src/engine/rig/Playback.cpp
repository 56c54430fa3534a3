#include "engine/rig/Playback.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine::rig {
namespace {

// Eases a linear 0..1 ramp so that fades start and end gently.
float Ease(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return 0.5f - 0.5f * std::cos(glm::pi<float>() * x);
}

}  // namespace

bool Playback::Advance(float seconds) {
  age += seconds;
  if (fadeOut >= 0) fadeOutAge += seconds;
  if (finished) return false;
  time += seconds * speed;
  const float duration = clip->duration;
  if (loop) {
    time = std::fmod(time, duration);
    if (time < 0) time += duration;
    return false;
  }
  if (time >= duration || time < 0) {
    time = std::clamp(time, 0.0f, duration);
    finished = true;
    return true;
  }
  return false;
}

float Playback::Weight() const {
  float w = fadeIn > 0 ? Ease(age / fadeIn) : 1;
  if (fadeOut > 0) w *= 1 - Ease(fadeOutAge / fadeOut);
  if (fadeOut == 0) w = 0;
  if (!loop && fadeAtEnd && clip->fadeOut > 0 && speed > 0) {
    float left = (clip->duration - time) / speed;
    w *= Ease(left / clip->fadeOut);
  }
  return w;
}

void Playback::BeginFadeOut(float seconds) {
  if (fadeOut >= 0) return;
  fadeOut = std::max(0.0f, seconds);
  fadeOutAge = 0;
}

bool Playback::Gone() const { return finished || (fadeOut >= 0 && fadeOutAge >= fadeOut); }

}  // namespace engine::rig
