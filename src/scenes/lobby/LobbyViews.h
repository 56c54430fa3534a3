#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "scenes/kit/Kit.h"

namespace engine {
class Runtime;
}

// The builders of the lobby: the scene with its navigation, and one builder per view family.
namespace Vorlane::scenes {

inline constexpr const char* kLobbyScene = "MainLobby";

// Registers the lobby scene with the runtime.
void RegisterLobbyScene(engine::Runtime& runtime);
// Registers the builders of the lobby's popups (settings, account, coupon, nickname, notices).
void RegisterLobbyPopups();

// --- the frame: each builds its view under the canvas, hidden until the flow shows it
engine::Ref<engine::Node> BuildViewCommonTop(engine::Node& canvas);
engine::Ref<engine::Node> BuildViewLobby(engine::Node& canvas);
engine::Ref<engine::Node> BuildViewTalk(engine::Node& canvas);
engine::Ref<engine::Node> BuildViewEpisodeList(engine::Node& canvas);
engine::Ref<engine::Node> BuildViewCommonSetting(engine::Node& canvas);

// --- the mailbox and the rewards
engine::Ref<engine::Node> BuildViewMail(engine::Node& canvas);
engine::Ref<engine::Node> BuildViewTimer(engine::Node& canvas);
// --- the items and gifts
engine::Ref<engine::Node> BuildViewItemList(engine::Node& canvas);

// --- the story packs
engine::Ref<engine::Node> BuildViewDLC(engine::Node& canvas);
engine::Ref<engine::Node> BuildViewDLCDetail(engine::Node& canvas);
engine::Ref<engine::Node> BuildViewDLCMemory(engine::Node& canvas);

// --- the shop
engine::Ref<engine::Node> BuildViewShop(engine::Node& canvas);
// Registers the list of rewards.
void RegisterMailPopups();

// Room that the lobby's screens leave for the top bar and the bottom tab bar.
inline constexpr float kLobbyTopHeight = kit::kPageTop;
inline constexpr float kLobbyTabHeight = kit::kPageBottom;

}  // namespace Vorlane::scenes
