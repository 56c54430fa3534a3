#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"

namespace Vorlane {

// The talk-bubble manager of the story scene. For now it holds the bubble sprites that the episode
// page loads; the bubbles themselves join it with the story scene.
class BubbleManager : public engine::Component {
 public:
  // The latest instance; empty outside a scene with bubbles.
  static inline engine::Ref<BubbleManager> main;

  // Files a sprite under its bubble sprite id; an id already there keeps its first sprite.
  void AddBubbleSprite(const std::string& id, engine::gfx::SpritePtr sprite) {
    DictBubbleSprites.try_emplace(id, std::move(sprite));
  }
  std::map<std::string, engine::gfx::SpritePtr> DictBubbleSprites;
  // Activates or deactivates every measuring bubble.
  void ShowFakeBubbles(bool flag);

 protected:
  void Awake() override { main = this; }
  void OnDestroy() override {
    if (main.Get() == this) main.Reset();
  }
};

}  // namespace Vorlane
