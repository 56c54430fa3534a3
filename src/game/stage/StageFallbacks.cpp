// Stand-ins for the stage operations of the characters, bubbles, narration and screen effects, while
// this tree lacks them: each real definition replaces its weak one at link time. This file goes once
// they are all here.
#include "game/stage/GameManager.h"
#include "game/stage/ScreenEffectManager.h"
#include "game/stage/ViewGame.h"

namespace Vorlane {

[[gnu::weak]] void GameManager::HideCharacters() {}
[[gnu::weak]] void ScreenEffectManager::RemoveAllScreenEffect() {}
[[gnu::weak]] void ViewGame::FadeOutTimeFlow() {}
[[gnu::weak]] void ViewGame::HideBubbles() {}

}  // namespace Vorlane
