#include "game/stage/ScreenEffectManager.h"

namespace Vorlane {

void ScreenEffectManager::InstantiateEffect(const std::string& data) {
  preparedEffects.insert(data.substr(0, data.find(':')));
}

}  // namespace Vorlane
