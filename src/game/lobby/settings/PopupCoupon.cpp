#include "game/lobby/settings/PopupCoupon.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/ui/Popups.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/TextFormat.h"
#include "game/core/UserManager.h"
#include "game/story/StoryManager.h"

namespace Vorlane {

void PopupCoupon::OnEnable() {
  if (message) message->node().SetActive(false);
}

engine::Json PopupCoupon::CouponRequest(const std::string& typed) {
  std::string code = typed;
  // Codes are letters and digits: upper-casing by the invariant rules is the culture's here.
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  engine::Json body = NetworkLoader::RequestBody("requestSingleGameCoupon");
  body["coupon_code"] = code;
  return body;
}

void PopupCoupon::OnClickSubmit() {
  NetworkLoader::SendPost(
      engine::net::OnReply(*this,
                           [this](const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response) {
                             CallbackUseCoupon(request, response);
                           }),
      CouponRequest(couponCode ? couponCode->text() : ""), true, true);
}

void PopupCoupon::CallbackUseCoupon(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response) {
  if (message) message->node().SetActive(false);
  if (!NetworkLoader::CheckResponseValidation(request, response)) {
    engine::log::Error("Failed CallbackUseCoupon");
    return;
  }
  std::string refusal = NetworkLoader::CheckResponseResult(response->Text(), false);
  engine::log::Info("CallbackUseCoupon : {}", refusal);
  if (!refusal.empty()) {
    SystemManager::SetText(message.Get(), refusal);
    if (message) message->node().SetActive(true);
    return;
  }
  const engine::Json& reply = NetworkLoader::checkingResultData;
  if (UserManager::main) UserManager::main->SetNotificationInfo(reply);
  std::string pack = SystemManager::GetJsonNodeString(reply, "dlcName");
  if (pack.empty()) {
    SystemManager::ShowSimpleAlertLocalize("80058", false);
  } else {
    SystemManager::ShowSimpleAlert(FormatText(SystemManager::GetLocalizedText("6609"), pack), false);
    if (StoryManager::main) StoryManager::main->RequestDLCList();
  }
}

}  // namespace Vorlane
