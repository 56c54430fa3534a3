#include "game/story/StoryManager.h"

#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"

namespace Vorlane {

void StoryManager::Awake() {
  // The first store wins and survives scene changes; a later one removes its own object unused.
  if (main && main.Get() != this) {
    node().Destroy();
    return;
  }
  main = this;
  if (node().parent() == &engine::Runtime::Current().sceneRoot()) node().KeepAcrossScenes();
}

void StoryManager::OnDestroy() {
  if (main.Get() == this) main.Reset();
}

}  // namespace Vorlane
