/*
 * Refills a picture holder in one call, replacing picture, name and scale and leaving only the
 * offsets as they were.
 */
#include "game/stage/GameSpriteCtrl.h"

#include "engine/gfx/SpriteRenderer.h"
#include "engine/scene/Node.h"

namespace Vorlane {

void GameSpriteCtrl::InitSprite(engine::gfx::SpritePtr newSprite, const std::string& name, float scale) {
  if (spriteRenderer) {
    spriteRenderer->SetSprite(nullptr);
    spriteRenderer->SetSprite(newSprite);
  }
  // Moved only here, after the renderer has had its copy.
  sprite = std::move(newSprite);
  spriteName = name;
  gameScale = scale;
  node().SetLocalScale({scale, scale, 1});
  node().SetActive(false);
}

}  // namespace Vorlane
