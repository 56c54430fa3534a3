/*
 * Checks the easing curves as plain functions of progress, with no tween or clock involved. One
 * test holds all curves in its range to their ends and to clamping, one compares single points
 * with known values, and one looks at the overshoot of OutBack.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tween.h"

namespace {

using engine::tween::Ease;
using engine::tween::Evaluate;

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Runs over the enum values from 0 to OutBounce, so an ease declared after OutBounce would not
  // be covered.
  for (int i = 0; i <= static_cast<int>(Ease::OutBounce); ++i) {
    auto ease = static_cast<Ease>(i);
    EXPECT_FLOAT_EQ(Evaluate(ease, 0), 0) << i;
    EXPECT_FLOAT_EQ(Evaluate(ease, 1), 1) << i;
    EXPECT_FLOAT_EQ(Evaluate(ease, -0.5f), 0) << "clamped below, " << i;
    EXPECT_FLOAT_EQ(Evaluate(ease, 1.5f), 1) << "clamped above, " << i;
  }
}

TEST(Ease, MidpointsAndQuarters) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // The values follow from the formulas: OutQuad at 0.25 is 1 - 0.75² = 0.4375, InExpo at 0.5 is
  // 2^-5 = 0.03125, and InBounce mirrors OutBounce, 1 - 0.765625 = 0.234375.
  for (auto [ease, t, expected] : {
           Case{Ease::Linear, 0.5f, 0.5f},
           {Ease::InQuad, 0.5f, 0.25f},
           {Ease::OutQuad, 0.5f, 0.75f},
           {Ease::OutQuad, 0.25f, 0.4375f},
           {Ease::InOutQuad, 0.25f, 0.125f},
           {Ease::InOutQuad, 0.5f, 0.5f},
           {Ease::InCubic, 0.5f, 0.125f},
           {Ease::OutCubic, 0.5f, 0.875f},
           {Ease::InOutCubic, 0.75f, 0.9375f},
           {Ease::InQuart, 0.5f, 0.0625f},
           {Ease::OutQuart, 0.5f, 0.9375f},
           {Ease::InSine, 0.5f, 0.29289322f},
           {Ease::OutSine, 0.5f, 0.70710678f},
           {Ease::InOutSine, 0.5f, 0.5f},
           {Ease::InExpo, 0.5f, 0.03125f},
           {Ease::OutExpo, 0.5f, 0.96875f},
           {Ease::InOutExpo, 0.5f, 0.5f},
           // Back eases overshoot by the classic 1.70158.
           {Ease::InBack, 0.5f, -0.0876975f},
           {Ease::OutBack, 0.5f, 1.0876975f},
           {Ease::InOutBack, 0.5f, 0.5f},
           {Ease::OutBounce, 0.5f, 0.765625f},
           {Ease::InBounce, 0.5f, 0.234375f},
           {Ease::OutElastic, 0.5f, 1.015625f},
       })
    EXPECT_NEAR(Evaluate(ease, t), expected, 1e-5f) << static_cast<int>(ease) << " at " << t;
}

TEST(Ease, OutBackPassesTheEndBeforeSettling) {
  float highest = 0;
  // A hundred steps are fine enough to catch the peak, which lies near t = 0.58.
  for (int i = 0; i <= 100; ++i) highest = std::max(highest, Evaluate(Ease::OutBack, i / 100.0f));
  EXPECT_NEAR(highest, 1.1f, 0.005f);
}

}  // namespace
