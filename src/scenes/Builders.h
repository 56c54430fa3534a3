#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "game/core/views/NetworkLoadingScreen.h"

namespace engine {
class Runtime;
}

// The builders of the start-up views, the network-wait overlay and the popups that have no script of
// their own (with the confirm popups, whose script is the game's PopupConfirm).
namespace Vorlane::scenes {

engine::Ref<engine::Node> BuildViewBeginning(engine::Node& canvas);
engine::Ref<engine::Node> BuildViewTitle(engine::Node& canvas);
engine::Ref<engine::Node> BuildViewSystemLoading(engine::Node& canvas);
// The overlay of a scene: put it last on the scene's interface canvas, so that it covers the views.
engine::Ref<NetworkLoadingScreen> BuildNetworkLoading(engine::Node& canvas, NetworkLoadingScreen::Scene scene);
// Registers the builders of the system popups with the interface's popups.
void RegisterSystemPopups();
// Shows the stand-in ads to the player: their full-screen card, banner strip and consent card. Does
// nothing more when the ads in use are not the stand-in's.
void InstallAdPlaceholders(engine::Runtime& runtime, int bannerOrder);
// The story's popups with a script of their own (StoryPopups.cpp); RegisterSystemPopups calls it.
void RegisterStoryPopups();

}  // namespace Vorlane::scenes
