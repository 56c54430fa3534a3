#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Popups.h"

namespace Vorlane {

// The script of the two confirm popups: the plain positive button, or its pay variant with the price.
// The statics are the inputs of the next call; each popup takes them when it is called, so two confirms
// waiting in the queue each show their own.
class PopupConfirm : public engine::ui::Popup {
 public:
  static inline bool isRequirePay = false;
  static inline int payPrice = 0;

  engine::Ref<engine::text::Label> textPositive;
  engine::Ref<engine::Node> payGroup;

  bool requirePay() const { return requirePay_; }

 protected:
  void Fill(const engine::ui::PopupCall& call) override;
  void OnEnable() override;

 private:
  bool requirePay_ = false;
};

}  // namespace Vorlane
