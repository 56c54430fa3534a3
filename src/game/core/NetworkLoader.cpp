#include "game/core/NetworkLoader.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"

namespace Vorlane {

void NetworkLoader::Awake() {
  // The first instance wins; a later one removes only itself, not its object.
  if (main && main.Get() != this) {
    Destroy();
    return;
  }
  main = this;
  if (node().parent() == &engine::Runtime::Current().sceneRoot()) node().KeepAcrossScenes();
}

void NetworkLoader::OnDestroy() {
  if (main.Get() == this) main.Reset();
}

void NetworkLoader::SetURL(const std::string& newURL) {
  engine::log::Info("Set URL : {}", newURL);
  url = newURL;
}

}  // namespace Vorlane
