#pragma once

#include <set>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Vorlane {

// The screen effects of the story scene. For now it knows which effects the episode asked to have
// ready; the effects themselves join it with the story scene.
class ScreenEffectManager : public engine::Component {
 public:
  static inline engine::Ref<ScreenEffectManager> main;

  // Prepares the effect that a screen-effect row's text names (the part before ":"), once per effect.
  void InstantiateEffect(const std::string& data) { preparedEffects.insert(data.substr(0, data.find(':'))); }
  std::set<std::string> preparedEffects;

 protected:
  void Awake() override { main = this; }
  void OnDestroy() override {
    if (main.Get() == this) main.Reset();
  }
};

}  // namespace Vorlane
