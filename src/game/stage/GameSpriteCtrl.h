#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"

namespace engine::gfx {
class SpriteRenderer;
}

namespace Vorlane {

// A sprite object of the stage: a background of the ring or a still illustration of the pool.
class GameSpriteCtrl : public engine::Component {
 public:
  engine::Ref<engine::gfx::SpriteRenderer> spriteRenderer;
  engine::gfx::SpritePtr sprite;
  std::string spriteName;
  float gameScale = 1;
  float offset_x = 0, offset_y = 0;
};

}  // namespace Vorlane
