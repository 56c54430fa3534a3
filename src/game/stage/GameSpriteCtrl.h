#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"

namespace engine::gfx {
class SpriteRenderer;
}

namespace Vorlane {

// A pooled holder of a stage picture: a background of the ring or a still illustration of the pool.
// The scene makes the holders once; a page fills them with its pictures.
class GameSpriteCtrl : public engine::Component {
 public:
  static constexpr float kDefaultScale = 10;

  engine::Ref<engine::gfx::SpriteRenderer> spriteRenderer;
  engine::gfx::SpritePtr sprite;
  std::string spriteName;
  float gameScale = kDefaultScale;
  float offset_x = 0, offset_y = 0;

  // Puts the picture on the holder at that scale and hides it; the caller shows it.
  void InitSprite(engine::gfx::SpritePtr newSprite, const std::string& name, float scale);
};

}  // namespace Vorlane
