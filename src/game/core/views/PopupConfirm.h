#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

namespace Vorlane {

// The script of the two confirm popups: the plain positive button, or its pay variant with the price.
// The statics are the inputs of the next call. A popup is made by its call, and takes them then, so two
// confirms waiting in the queue each show their own.
class PopupConfirm : public engine::Component {
 public:
  static inline bool isRequirePay = false;
  static inline int payPrice = 0;

  PopupConfirm() : requirePay_(isRequirePay), price_(payPrice) {}

  engine::Ref<engine::text::Label> textPositive;
  engine::Ref<engine::Node> payGroup;

  bool requirePay() const { return requirePay_; }
  int price() const { return price_; }

 protected:
  void OnEnable() override;

 private:
  bool requirePay_;
  int price_;
};

}  // namespace Vorlane
