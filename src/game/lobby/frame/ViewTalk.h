#pragma once

#include <string>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "game/core/views/CommonView.h"

namespace Vorlane {

// The talk view: the standing character up close, tapped for a line, with the buttons that change
// who stands there.
class ViewTalk : public CommonView {
 public:
  static inline engine::Action<const std::string&> ActionStandingTalk;

  engine::Ref<engine::Node> changeButtonsGroup;
  engine::Ref<engine::Node> btnItem;
  engine::Ref<engine::Node> backGroundImg;
  engine::Ref<engine::Node> speechBox;
  engine::Ref<engine::text::Label> textSpeechBox;

  void OnStartView() override;
  void OnClickChangeCharacter();
  void OnClickTriggerTalk();
  void SetSpeechBox(const std::string& text);

 protected:
  void Awake() override;
};

}  // namespace Vorlane
