/*
 * Advances single clips in time, works out their fade weights, and blends weighted clips into one
 * set of values. A player calls Advance, passes time and Weight to PoseMix::Add for each clip, and
 * then calls Commit once, which writes to the model and makes the mix ready for the next round.
 */
#include "engine/rig/Playback.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/rig/Model.h"

namespace engine::rig {
namespace {

// Eases a linear 0..1 ramp so that fades start and end gently.
float Ease(float x) {
  // A quarter of the way gives about 0.15, half gives 0.5. Ease(x) and Ease(1 - x) add up to 1.
  x = std::clamp(x, 0.0f, 1.0f);
  return 0.5f - 0.5f * std::cos(glm::pi<float>() * x);
}

}  // namespace

void PoseMix::Reset(const ModelData& data) {
  parameters_.assign(data.parameters.size(), Slot{});
  parts_.assign(data.parts.size(), Slot{});
}

void PoseMix::Add(const MotionClip& clip, const ModelData& data, float time, float weight) {
  // The first Add after a Commit sizes and clears the slots for this model's data.
  if (!used_) {
    Reset(data);
    used_ = true;
  }
  weight = std::clamp(weight, 0.0f, 1.0f);
  if (weight <= 0) return;
  for (auto& curve : clip.curves) {
    const bool part = curve.target == MotionCurve::Target::PartOpacity;
    int index = part ? data.PartIndex(curve.id) : data.ParameterIndex(curve.id);
    if (index < 0) continue;
    Slot& slot = (part ? parts_ : parameters_)[index];
    float value = curve.Sample(time);
    switch (part ? ParameterBlend::Override : curve.blend) {
      case ParameterBlend::Override:
        // Commit divides by the summed weight: 10 at weight 0.25 and 20 at 0.75 give 17.5 at
        // weight 1.
        slot.sum += value * weight;
        slot.weight += weight;
        break;
      case ParameterBlend::Add:
        slot.add += value * weight;
        break;
      case ParameterBlend::Multiply:
        // Weight pulls the factor towards 1: a value of 0.5 at weight 0.5 multiplies by 0.75.
        slot.multiply *= 1 + (value - 1) * weight;
        break;
    }
  }
}

void PoseMix::Commit(Model& model) {
  if (!used_) return;
  for (size_t i = 0; i < parameters_.size(); ++i) {
    const Slot& s = parameters_[i];
    const int index = static_cast<int>(i);
    if (s.weight > 0) model.SetParameter(index, s.sum / s.weight, ParameterBlend::Override, std::min(1.0f, s.weight));
    if (s.add != 0) model.SetParameter(index, s.add, ParameterBlend::Add);
    if (s.multiply != 1) model.SetParameter(index, s.multiply, ParameterBlend::Multiply);
  }
  for (size_t i = 0; i < parts_.size(); ++i)
    if (parts_[i].weight > 0)
      model.SetPartOpacity(static_cast<int>(i), parts_[i].sum / parts_[i].weight, std::min(1.0f, parts_[i].weight));
  used_ = false;
}

bool Playback::Advance(float seconds) {
  age += seconds;
  if (fadeOut >= 0) fadeOutAge += seconds;
  if (finished) return false;
  time += seconds * speed;
  const float duration = clip->duration;
  if (loop) {
    // fmod keeps the sign, so when running backwards -0.5 in a 2 second clip becomes 1.5.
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
  // Zero means cut at once; the negative default means that no fade is under way.
  if (fadeOut == 0) w = 0;
  if (!loop && fadeAtEnd && clip->fadeOut > 0 && speed > 0) {
    // Real seconds left, not clip seconds: 1 second of clip at speed 2 leaves 0.5.
    float left = (clip->duration - time) / speed;
    w *= Ease(left / clip->fadeOut);
  }
  return w;
}

void Playback::BeginFadeOut(float seconds) {
  // A fade under way keeps its own length and progress, so repeated calls do not restart it.
  if (fadeOut >= 0) return;
  fadeOut = std::max(0.0f, seconds);
  fadeOutAge = 0;
}

bool Playback::Gone() const { return finished || (fadeOut >= 0 && fadeOutAge >= fadeOut); }

}  // namespace engine::rig
