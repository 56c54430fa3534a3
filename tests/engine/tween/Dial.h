/*
 * Gives tests a float that tweens read and write through lambdas holding its address, and an
 * engine::Object to own those tweens.
 */
#pragma once

#include "engine/tween/Tween.h"

namespace vorlane::test {

// Something with a number to tween.
struct Dial : engine::Object {
  float value = 0;
  engine::tween::Tween& To(float end, float seconds) {
    return engine::tween::To<float>(*this, [this] { return value; }, [this](float v) { value = v; }, end, seconds);
  }
  engine::tween::Tween& Linear(float end, float seconds) {
    return To(end, seconds).SetEase(engine::tween::Ease::Linear);
  }
};

}  // namespace vorlane::test
