#pragma once

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"

namespace Vorlane {

// The account popup: links the game account to Google Play Games, and shows whether it is linked.
class PopupAccount : public engine::Component {
 public:
  // The open account popup's redraw; a finished link or switch runs it.
  static inline engine::Callback RefreshPopupAccount;

  engine::Ref<engine::ui::Button> buttonGoogle, buttonApple;
  engine::Ref<engine::gfx::Image> linkIcon;
  engine::gfx::SpritePtr spriteGoogle, spriteApple;
  engine::Ref<engine::Node> groupNotLink, groupLinked;

  void UpdateUI();
  void OnClickGoogle();
  void OnClickApple();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace Vorlane
