#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"

namespace engine {
class Runtime;
}

// The builders of the story scene: the scene itself and its views, one builder per view family. Each
// family declares its builder here; the scene's builder calls them in drawing order.
namespace Vorlane::scenes {

inline constexpr const char* kGameScene = "Game";

// Registers the story scene with the runtime.
void RegisterGameScene(engine::Runtime& runtime);

// The episode loading view: shown from the scene's start until ("Game", "gameLoadingComplete").
engine::Ref<engine::Node> BuildViewLoadingGame(engine::Node& canvas);
// The view after an episode: shown on ("Game", "showEpisodeEnd").
engine::Ref<engine::Node> BuildViewEpisodeEnd(engine::Node& canvas);

}  // namespace Vorlane::scenes
