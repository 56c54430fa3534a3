/*
 * Registers with the account at start, if there is one, and writes each balance it is handed to
 * the label as a plain decimal number.
 */
#include "game/stage/GameEnergyIndicator.h"

#include <string>

#include "engine/text/Label.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"

namespace Vorlane {

void GameEnergyIndicator::Start() {
  if (UserManager::main) UserManager::main->AddGemIndicator(this);
}

void GameEnergyIndicator::RefreshGem(int newCount) { SystemManager::SetText(count.Get(), std::to_string(newCount)); }

}  // namespace Vorlane
