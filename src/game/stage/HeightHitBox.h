#pragma once

#include "engine/gfx/BoxTrigger.h"
#include "engine/scene/Component.h"

namespace Vorlane {

// A measuring box of the story stage. While a page loads, a character whose height is not known yet
// stands with a box on each drawable; each box of this kind that it touches offers its grade, and the
// character keeps the highest.
class HeightHitBox : public engine::Component, public engine::gfx::TriggerListener {
 public:
  int tallGrade = 1;

  void OnTriggerEnter(engine::gfx::BoxTrigger& other) override;
};

}  // namespace Vorlane
