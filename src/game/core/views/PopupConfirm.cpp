#include "game/core/views/PopupConfirm.h"

namespace Vorlane {

void PopupConfirm::Fill(const engine::ui::PopupCall& call) {
  requirePay_ = isRequirePay;
  Popup::Fill(call);
}

void PopupConfirm::OnEnable() {
  Popup::OnEnable();
  if (textPositive) textPositive->node().SetActive(!requirePay_);
  if (payGroup) payGroup->SetActive(requirePay_);
}

}  // namespace Vorlane
