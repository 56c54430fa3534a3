#include "game/stage/GameManager.h"

namespace Vorlane {

void GameManager::Awake() { main = this; }

void GameManager::OnDestroy() {
  if (main.Get() == this) main.Reset();
}

}  // namespace Vorlane
