#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/text/Label.h"

namespace engine::gfx {
class Image;
}
namespace engine::audio {
class AudioClip;
}

namespace Vorlane {

class AbilityData;
class ImageRequireDownload;

// The script of the ability popup: a character's ability changed, by a plus or a minus value. The
// statics are the inputs of the next call; a popup is made by its call and takes them then, so two
// popups waiting in the queue each show their own change.
class PopupGameAbility : public engine::Component {
 public:
  static inline std::shared_ptr<AbilityData> currentAbilityData;
  static inline std::string targetCharacter;  // empty: no icon
  static inline int abilityValue = 0;

  PopupGameAbility();

  engine::Ref<engine::text::Label> textAbilityMessage;
  // Where the popup names the ability, when its look has a place for it.
  engine::Ref<engine::text::Label> textAbilityName;
  engine::Ref<ImageRequireDownload> abilityIcon;
  engine::Ref<engine::gfx::Image> body;
  // The body's look for a gain and for a loss (colours of the one body picture).
  glm::vec4 positiveBodyColor{1, 1, 1, 1}, negativeBodyColor{1, 1, 1, 1};
  std::shared_ptr<engine::audio::AudioClip> positiveClip, negativeClip;
  std::string localizedAbilityName, speakerName, textValue;

  // "+5", "-3"; a change of 0 reads "-0".
  static std::string SignedValue(int value);
  void InitGameAbilityMessage();

 protected:
  void Start() override { InitGameAbilityMessage(); }

 private:
  std::shared_ptr<AbilityData> ability_;
  std::string character_;
  int value_;
};

}  // namespace Vorlane
