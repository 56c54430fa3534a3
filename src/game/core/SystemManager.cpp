#include "game/core/SystemManager.h"

#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"

namespace Vorlane {

void SystemManager::Awake() {
  // The first instance wins and survives scene changes; a later one removes its own object.
  if (main && main.Get() != this) {
    node().Destroy();
    return;
  }
  main = this;
  if (node().parent() == &engine::Runtime::Current().sceneRoot()) node().KeepAcrossScenes();
}

void SystemManager::OnDestroy() {
  if (main.Get() == this) main.Reset();
}

}  // namespace Vorlane
