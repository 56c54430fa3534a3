#include "game/stage/GameManager.h"

#include "game/core/AdManager.h"

namespace Vorlane {

void GameManager::Awake() { main = this; }

void GameManager::OnDestroy() {
  if (AdManager::Instance) AdManager::Instance->HideBannerAd();
  if (main.Get() == this) main.Reset();
}

}  // namespace Vorlane
