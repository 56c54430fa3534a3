#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "game/core/views/NetworkLoadingScreen.h"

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
// The story's popups with a script of their own (StoryPopups.cpp); RegisterSystemPopups calls it.
void RegisterStoryPopups();

}  // namespace Vorlane::scenes
