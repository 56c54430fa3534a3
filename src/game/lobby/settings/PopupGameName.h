#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"

namespace Vorlane {

// The nickname popup, with a field of its own for Arabic. While it is up the launch waits under it.
class PopupGameName : public engine::Component {
 public:
  static constexpr int kMaxNameLength = 12;
  static constexpr float kClosingSeconds = 4;

  static inline bool isShowing = false;

  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::ui::TextField> targetInputField, general_inputField, ar_inputField;
  engine::Ref<engine::text::Label> textMessage;
  bool isArabicInput = false;

  void OnClickSubmit();
  void OnUpdateNickname(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);
  void Closing();
  // The message id for a typed name that cannot be sent, or empty when it can.
  static std::string CheckName(const std::string& name);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::string sentName_;
};

}  // namespace Vorlane
