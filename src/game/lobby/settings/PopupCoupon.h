#pragma once

#include <string>

#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"
#include "engine/text/Label.h"
#include "engine/ui/TextField.h"

namespace Vorlane {

// The coupon popup: sends a code; a refusal shows in the popup, which stays for another try.
class PopupCoupon : public engine::Component {
 public:
  engine::Ref<engine::ui::TextField> couponCode;
  engine::Ref<engine::text::Label> message;

  void OnClickSubmit();
  void CallbackUseCoupon(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);
  // The body of the request for a typed code.
  static engine::Json CouponRequest(const std::string& typed);

 protected:
  void OnEnable() override;
};

}  // namespace Vorlane
