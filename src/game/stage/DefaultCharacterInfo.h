#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine::text {
class Label;
}

namespace Vorlane {

// The label beside the placeholder picture of a character whose model has no renderer: who it is and
// which expression the row asked for. It follows the character sideways while shown.
class DefaultCharacterInfo : public engine::Component {
 public:
  engine::Ref<engine::Node> dummyCharacter;
  engine::Ref<engine::text::Label> characterInfo;

  // Shows "speaker : expression" and follows the character's object from now on.
  void SetCharacterInfo(engine::Component& follow, const std::string& talkerName, const std::string& talker_expression);

 protected:
  void Update() override;
};

}  // namespace Vorlane
