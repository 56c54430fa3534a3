#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Runtime;
}
namespace Vorlane {
class ViewGame;
}

// The builders of the story scene: the scene itself and its views, one builder per view family. Each
// family declares its builder here; the scene's builder calls them in drawing order.
namespace Vorlane::scenes {

inline constexpr const char* kGameScene = "Game";

// Registers the story scene with the runtime.
void RegisterGameScene(engine::Runtime& runtime);

// The talk bubbles (BubbleViews.cpp): the bubble manager with its built-in art and its measuring
// bubbles, and the ring of talk bubbles in front of the characters. The view gets the ring.
void BuildTalkBubbles(engine::Node& parent, ViewGame& view);
// The two bubbles of a phone call, to stand in front of the call screen.
void BuildPhoneBubbles(engine::Node& parent, ViewGame& view);

}  // namespace Vorlane::scenes
