/*
 * Judges the replies to game-server requests and downloads, and decides between going on, sending
 * again and telling the player. A reply handler calls CheckResponseValidation first, for transport
 * and HTTP status, and then CheckResponseResult, for the server's own verdict in the body. The
 * parsed request and reply stay in shared data (reqData, checkingResultData) until the next check
 * overwrites them. Downloads take a separate path, CheckInGameDownloadValidation, with its own
 * failure count and a delayed resend.
 */
#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/core/CommonConst.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/TextParse.h"

namespace Vorlane {
namespace {

using engine::net::RequestState;

// While the failure of an error report is handled, further reports are dropped: a failure text that
// the table lacks would otherwise report itself, fail again and report again without end.
bool handlingReportFailure = false;

// Raises the flag for one call of CheckResponseValidation and restores the earlier value on every
// return path. Nested scopes keep it raised: if the outer scope handles a report, an inner one
// with isReport false still computes true || false = true, and its destructor puts true back.
struct ReportFailureScope {
  bool previous;
  explicit ReportFailureScope(bool isReport) : previous(handlingReportFailure) {
    handlingReportFailure = previous || isReport;
  }
  ~ReportFailureScope() { handlingReportFailure = previous; }
};

// The localized text of a transport state, or the client's own text when there is none.
std::string TransportFailureText(RequestState state) {
  std::string_view id;
  switch (state) {
    case RequestState::Error:
      id = "6173";
      break;
    case RequestState::Aborted:
      id = "6174";
      break;
    case RequestState::ConnectionTimedOut:
      id = "6175";
      break;
    case RequestState::TimedOut:
      id = "6176";
      break;
    default:
      return std::string(NetworkLoader::TEXT_UNKNOWN_ERROR);
  }
  // Before the text table has come (or for an id it lacks) the player still reads why.
  std::string text = SystemManager::GetLocalizedText(id);
  return text.empty() ? SystemManager::GetDefaultServerErrorMessage() : text;
}

void ShowFailure(const std::string& message, const engine::Callback& buttonAction) {
  if (buttonAction)
    SystemManager::ShowOneButtonMessagePopupWithCallback(message, buttonAction);
  else
    SystemManager::ShowOneButtonMessagePopup(message);
}

}  // namespace

bool NetworkLoader::IsHandlingReportFailure() { return handlingReportFailure; }

// True when no listed request is waiting for its reply, and also when there is no loader.
bool NetworkLoader::CheckServerWork() { return !main || main->ListNetwork.empty(); }

// Takes out one entry per call. If the same func was sent twice, the list goes from {a, a} to {a},
// and the loading indicator stays until the second reply. A name that was not listed changes
// nothing, so unlisted requests do not hide the indicator here.
void NetworkLoader::RemovePending(const std::string& func, bool dontHideNetworkLoading) {
  if (auto it = std::find(ListNetwork.begin(), ListNetwork.end(), func); it != ListNetwork.end()) {
    ListNetwork.erase(it);
    if (ListNetwork.empty() && !dontHideNetworkLoading) SystemManager::HideNetworkLoading();
  }
}

// Returns true only for a finished request with a successful HTTP status; a handler that gets
// false should stop. On the way it fills reqData from the request, clears the pending entry, and
// resends or shows the failure. A false result may therefore mean that the same request is already
// on its way again.
bool NetworkLoader::CheckResponseValidation(const RequestPtr& request, const ResponsePtr& response,
                                            bool dontHideNetworkLoading, engine::Callback buttonAction) {
  // Cleared before the null check, so that data of an earlier request is not taken for this one's.
  requestRawData.clear();
  reqData = nullptr;
  if (!request) return false;
  std::string_view body = text::Trim(request->body);
  // A body that does not look like a JSON object or array is skipped without a warning. reqData
  // then stays null and func empty, which matches no name listed from a normal request.
  if ((body.starts_with('{') && body.ends_with('}')) || (body.starts_with('[') && body.ends_with(']'))) {
    std::string error;
    if (auto parsed = engine::ParseJson(body, &error)) {
      requestRawData = std::string(body);
      reqData = std::move(*parsed);
    } else {
      engine::log::Warning("the request body does not read: {}", error);
    }
  }
  std::string func;
  if (reqData.is_object())
    if (auto it = reqData.find(CommonConst::FUNC); it != reqData.end() && it->is_string())
      func = it->get<std::string>();
  ReportFailureScope scope(func == FUNC_REPORT_REQUEST_ERROR);

  if (request->state() == RequestState::Finished) {
    // Any finished exchange ends the run of transport failures, even one with an HTTP error
    // status, because the server did answer.
    if (main) {
      main->RemovePending(func, dontHideNetworkLoading);
      main->failCount = 0;
    }
    if (response && response->IsSuccess()) return true;
    std::string message = GetServerErrorMessage(response);
    // A code without a localized text gives an empty message, and then no popup is shown.
    if (!message.empty()) ShowFailure(message, buttonAction);
    SystemManager::HideNetworkLoading();
    return false;
  }

  std::string message = TransportFailureText(request->state());
  engine::log::Error("Request Fail : {}", message);
  if (!main) return false;
  // The count is shared by all requests and goes up before the comparison. With a limit of 3, the
  // first and second failures in a row resend and the third gives up. The resend goes straight to
  // the client instead of through Send, so the pending entry is kept and not added twice.
  if (++main->failCount < kMaxTransportFailures) {
    if (engine::net::Client::Exists()) engine::net::Client::Current().Send(request);
    return false;
  }
  // Given up: its entry goes, so that the scenes waiting on the pending list can go on.
  main->RemovePending(func, true);
  // Hides the indicator even if other requests are still listed, which is why RemovePending was
  // told to leave it alone.
  SystemManager::HideNetworkLoading();
  ShowFailure(message, buttonAction);
  return false;
}

// Finds the text for an HTTP error reply. An absent body, one that does not parse and one without
// "code" each get their own fixed text; otherwise the code is looked up in the text table.
std::string NetworkLoader::GetServerErrorMessage(const ResponsePtr& response) {
  if (!response || response->body.empty()) return std::string(TEXT_NO_ERROR_DETAIL);
  std::string error;
  auto body = engine::ParseJson(response->body, &error);
  if (!body) {
    engine::log::Warning("the error reply does not read: {}", error);
    return std::string(TEXT_UNKNOWN_EXCEPTION);
  }
  if (body->is_object() && body->contains("code"))
    return SystemManager::GetLocalizedText(SystemManager::GetJsonNodeString(*body, "code"));
  return std::string(TEXT_UNKNOWN_MESSAGE);
}

// Returns an empty string when the server accepted the request, otherwise the text of the refusal.
// The parsed reply stays in checkingResultData for the caller to read, and is null when the data
// was not a JSON object.
std::string NetworkLoader::CheckResponseResult(std::string_view resultData, bool showMessage) {
  auto parsed = engine::ParseJson(resultData);
  if (!parsed || !parsed->is_object()) {
    engine::log::Error("wrong result data");
    checkingResultData = nullptr;
    std::string text(TEXT_UNKNOWN_ERROR);
    if (showMessage) SystemManager::ShowOneButtonMessagePopup(text);
    return text;
  }
  checkingResultData = std::move(*parsed);
  if (SystemManager::GetJsonNodeBool(checkingResultData, "result")) return "";

  std::string messageID = SystemManager::GetJsonNodeString(checkingResultData, "messageID");
  std::string message = SystemManager::GetJsonNodeString(checkingResultData, "message");
  engine::log::Info("CheckResponseResult [{}]", messageID);
  // A refusal always reads as one, also when the table has no text for its id.
  std::string text = messageID.empty() ? std::string() : SystemManager::GetLocalizedText(messageID);
  if (text.empty()) text = TEXT_UNKNOWN_ERROR;
  if (showMessage) SystemManager::ShowOneButtonMessagePopup(fmt::format("{} [{}]", text, message));
  return text;
}

// Returns true when the download succeeded. Each failure is reported to the server and counted,
// then either resent after a pause or, at the limit, shown to the player. For status 404 the
// report ends in "[404]"; without a response it ends in "[0]".
bool NetworkLoader::CheckInGameDownloadValidation(const RequestPtr& request, const ResponsePtr& response) {
  if (!request) return false;
  std::string detail, reportMessage;
  if (request->state() == RequestState::Finished) {
    if (response && response->IsSuccess()) {
      // While the failure popup stands, a late success of another download must not restart the
      // count.
      if (main && !main->isDownloadFailMessageShow) main->downloadFailCount = 0;
      return true;
    }
    detail = response ? fmt::format("{}-{} Response Message", response->statusCode, response->statusMessage)
                      : std::string("finished but response is fail");
    engine::log::Error("!!! Download response fail [{}]", detail);
    reportMessage = fmt::format("Request is finished, but response failed [{}]", response ? response->statusCode : 0);
  } else {
    detail = std::string(engine::net::ToString(request->state()));
    engine::log::Error("!!! Download request fail [{}]", detail);
    reportMessage = fmt::format("Request failed. [{}]", detail);
  }
  ReportRequestError(request->url, reportMessage);
  engine::log::Error("Download Fail : {}", detail);
  if (!main) return false;
  ++main->downloadFailCount;
  // Below the limit the download is tried again. Once the popup has been shown, later failures are
  // resent too, so that several downloads failing together bring up one popup and not one each.
  if (main->isDownloadFailMessageShow || main->downloadFailCount < kMaxDownloadFailures) {
    main->ResendRequest(request);
  } else {
    SystemManager::HideNetworkLoading();
    SystemManager::ShowOneButtonMessagePopupLocalize("80084");
    main->isDownloadFailMessageShow = true;
  }
  return false;
}

void NetworkLoader::OnResponseEmptyPostProcess(const RequestPtr& request, const ResponsePtr& response) {
  CheckResponseValidation(request, response, false, {});
}

void NetworkLoader::ResendRequest(const RequestPtr& request) { StartRoutine(RoutineResend(request)); }

// Takes the pointer by value: the coroutine is suspended during the wait, and its own copy keeps
// the request alive after the caller's reference is gone.
engine::Routine NetworkLoader::RoutineResend(RequestPtr request) {
  co_await engine::Seconds(kDownloadResendSeconds);
  engine::log::Info("******* Request again [{}]", request->url);
  if (engine::net::Client::Exists()) engine::net::Client::Current().Send(request);
}

// Counts down as well as reading: each call writes the new number back into the request's header.
// The first call finds no header and gives 2, the next calls give 1, 0 and then -1, so call it
// once per attempt.
int NetworkLoader::GetRequestRetryCount(const RequestPtr& request) {
  if (auto header = request->GetHeader(HEADER_RETRY)) {
    int n = text::IntOrZero(*header);
    engine::log::Info("Retry Download : {}", n);
    SetRequestRetryCount(request, n - 1);
    return n - 1;
  }
  SetRequestRetryCount(request, 2);
  return 2;
}

void NetworkLoader::SetRequestRetryCount(const RequestPtr& request, int n) {
  request->SetHeader(HEADER_RETRY, std::to_string(n));
}

void NetworkLoader::OnFailedServer() { SystemManager::ExitApplication(); }

void NetworkLoader::OnResourceDownloadFail() {
  SystemManager::LoadLobbyScene();
  // With the flag down, a success can reset the download count again and a new failure can show
  // the popup.
  isDownloadFailMessageShow = false;
}

}  // namespace Vorlane
