#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include <glm/vec4.hpp>

#include "engine/scene/Component.h"

namespace Vorlane {

// The screen effects of the story scene: particle effects, tints and camera filters, started and
// removed by the screen-effect commands by their script words.
class ScreenEffectManager : public engine::Component {
 public:
  static inline engine::Ref<ScreenEffectManager> main;
  // An item list of key=value texts; an empty list means the defaults.
  using Params = std::vector<std::string>;

  // Prepares, hidden, the effect that a screen-effect row's text names (the part before ":"), once
  // per effect; names it does not know do nothing.
  void InstantiateEffect(const std::string& data);
  void StartScreenEffectTint(glm::vec4 colour, float activeTime);
  void StartBackgroundTint(glm::vec4 colour, float activeTime);
  void StartCharacterTint(glm::vec4 colour, float activeTime);
  void StartParticleEffect(const std::string& effect, const Params& params);
  void StartScreenEffectCamera(const std::string& effect, const Params& params);
  void DirectiveFlash(const Params& params);
  void RemoveGeneralEffect(const std::string& effect);
  void RemoveCameraEffect(const std::string& effect);
  void RemoveAllScreenEffect();

  std::set<std::string> preparedEffects;

 protected:
  void Awake() override { main = this; }
  void OnDestroy() override {
    if (main.Get() == this) main.Reset();
  }
};

}  // namespace Vorlane
