/*
 * Shows either the plain positive label or the pay group, by the flag taken at construction.
 */
#include "game/core/views/PopupConfirm.h"

namespace Vorlane {

void PopupConfirm::OnEnable() {
  if (textPositive) textPositive->node().SetActive(!requirePay_);
  if (payGroup) payGroup->SetActive(requirePay_);
}

}  // namespace Vorlane
