#pragma once

#include <string>

#include "engine/core/Action.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"

namespace Vorlane {

struct NetRequest;
struct NetResponse;

// The one client of the game server. Its duties, one source file each: sending (NetworkLoaderSend.cpp)
// and the client-side error reports (NetworkLoaderReport.cpp). Transport, validation and resending
// arrive with the HTTP client; until then a request is logged and goes nowhere.
class NetworkLoader : public engine::Component {
 public:
  static inline engine::Ref<NetworkLoader> main;

  // A reply: the request as sent and the response, which is null when the transport failed.
  using ReplyHandler = engine::Action<const NetRequest&, const NetResponse*>;

  // --- sending
  // Posts a body with "func" to the game server. isSync leaves the network-wait overlay as it is;
  // addList puts the "func" on the list of pending requests that scenes wait on.
  static void SendPost(ReplyHandler callback, engine::Json sendingData, bool isSync, bool addList);

  // --- asset downloads (NetworkLoaderDownload.cpp)
  // What the check of a direct asset download decided.
  enum class DownloadVerdict {
    Passed,     // a reply with a success status: use it
    Resending,  // failed; the same request goes again in 1 s and its reply reaches the same handler
    GivenUp,    // failed once too often: the player was told, and this request is not sent again
  };
  static DownloadVerdict CheckInGameDownload(const engine::net::RequestPtr& request,
                                             const engine::net::ResponsePtr& response);
  // The same as a yes or no: false for both kinds of failure.
  static bool CheckInGameDownloadValidation(const engine::net::RequestPtr& request,
                                            const engine::net::ResponsePtr& response) {
    return CheckInGameDownload(request, response) == DownloadVerdict::Passed;
  }
  // Consecutive failed downloads; ten bring the failure popup, once.
  static inline int downloadFailCount = 0;
  static inline bool isDownloadFailMessageShow = false;

  // --- error reports
  // Sends "reportRequestError" with a client-side failure: an unreadable number, a bad script column,
  // a builder that failed. Never throws, and a report's own failure reports nothing.
  static void ReportRequestError(const std::string& rawData, const std::string& message);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Vorlane
