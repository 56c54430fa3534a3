/*
 * Judges the reply to a direct asset download and decides whether the same request goes out again.
 * The failure count and the popup flag are static, so failures of different downloads add up in
 * one run. A failure is passed to ReportRequestError and counted before the verdict is chosen.
 */
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"

namespace Vorlane {
namespace {
constexpr int kDownloadFailLimit = 10;
constexpr float kResendSeconds = 1.0f;
constexpr const char* kDownloadFailText = "80084";
}  // namespace

NetworkLoader::DownloadVerdict NetworkLoader::CheckInGameDownload(const engine::net::RequestPtr& request,
                                                                  const engine::net::ResponsePtr& response) {
  using engine::net::RequestState;
  if (request->state() == RequestState::Finished && response && response->IsSuccess()) {
    // Once the player has been told, the count stays where it is.
    if (!isDownloadFailMessageShow) downloadFailCount = 0;
    return DownloadVerdict::Passed;
  }
  std::string detail, report;
  if (request->state() == RequestState::Finished) {
    // 0 stands for a finished request that came without a response.
    int status = response ? response->statusCode : 0;
    detail = fmt::format("{}-{} Response Message", status, response ? response->statusMessage : "");
    engine::log::Error("!!! Download response fail [{}]", detail);
    report = fmt::format("Request is finished, but response failed [{}]", status);
  } else {
    detail = std::string(engine::net::ToString(request->state()));
    engine::log::Error("!!! Download request fail [{}]", detail);
    report = fmt::format("Request failed. [{}]", detail);
  }
  ReportRequestError(request->url, report);
  engine::log::Error("Download Fail : {}", detail);
  ++downloadFailCount;

  // With the limit at 10, failures 1 to 9 resend and the tenth falls through to the popup; once
  // that has been shown, later failures resend whatever the count.
  if (isDownloadFailMessageShow || downloadFailCount < kDownloadFailLimit) {
    if (main) {
      // The request keeps its reply handler, so the resent reply comes back to the same mount.
      main->Invoke(kResendSeconds, engine::Callback(*main, [request] {
                     // Tested when the timer fires, since the client may be gone by then.
                     if (engine::net::Client::Exists()) engine::net::Client::Current().Send(request);
                   }));
      return DownloadVerdict::Resending;
    }
    engine::log::Error("no network loader to resend {}", request->url);
    return DownloadVerdict::GivenUp;
  }
  SystemManager::ShowOneButtonMessagePopup(SystemManager::GetLocalizedText(kDownloadFailText));
  isDownloadFailMessageShow = true;
  return DownloadVerdict::GivenUp;
}

}  // namespace Vorlane
