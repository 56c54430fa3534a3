#pragma once

#include <string>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"

namespace Vorlane {

// The one client of the game server. Its duties, one source file each: sending (NetworkLoaderSend.cpp)
// and the client-side error reports (NetworkLoaderReport.cpp). Transport, validation and resending
// arrive with the HTTP client; until then a request is logged and goes nowhere.
class NetworkLoader : public engine::Component {
 public:
  static inline engine::Ref<NetworkLoader> main;

  // A reply: the request as sent and the response, which is null when the transport failed.
  using ReplyHandler = engine::net::OnReply;

  // --- sending
  // Posts a body with "func" to the game server. isSync leaves the network-wait overlay as it is;
  // addList puts the "func" on the list of pending requests that scenes wait on.
  static void SendPost(ReplyHandler callback, engine::Json sendingData, bool isSync, bool addList);
  void SetURL(const std::string& newURL);

  // --- checks of a reply
  // The transport check: true only for a finished request with a success status.
  static bool CheckResponseValidation(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response,
                                      bool dontHideNetworkLoading = false, engine::Callback buttonAction = {});
  // "" when the body's "result" reads as a non-zero integer; otherwise the failure text.
  static std::string CheckResponseResult(std::string_view resultData, bool showMessage = true);
  // No listed request is pending.
  static bool CheckServerWork();

  // --- requests
  static void RequestGameProductList();
  static void RequestUserPurchaseHistory();
  static void ResetEpisodeProgress(int resetEpisodeID, int price, bool isFree);

  // --- error reports
  // Sends "reportRequestError" with a client-side failure: an unreadable number, a bad script column,
  // a builder that failed. Never throws, and a report's own failure reports nothing.
  static void ReportRequestError(const std::string& rawData, const std::string& message);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Vorlane
