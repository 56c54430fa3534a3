// Stand-ins, linked only while the stage's sound channels, the story view's key-item panel and the
// costume change are missing from this tree: each real definition replaces its weak one. This file goes
// once they are all here.
#include "game/stage/GameManager.h"
#include "game/stage/GameSoundCtrl.h"
#include "game/stage/ViewGame.h"

namespace Vorlane {

[[gnu::weak]] void GameSoundCtrl::PauseBGM() {}
[[gnu::weak]] void GameSoundCtrl::StopAudioClip() {}
[[gnu::weak]] void ViewGame::HideKeyItemUI() {}
[[gnu::weak]] void GameManager::UpdateModelByDress(const std::string&, const std::string&) {}

}  // namespace Vorlane
