#include "game/core/UserManager.h"

namespace Vorlane {

// The first instance stays main; a later one is left alone.
void UserManager::Awake() {
  if (!main) main = this;
}

void UserManager::OnDestroy() {
  if (main.Get() == this) main.Reset();
}

}  // namespace Vorlane
