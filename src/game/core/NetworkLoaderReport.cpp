/*
 * Logs a client-side failure and posts it through SendPost, without the wait overlay and off the
 * pending list; the reply gets a transport check only.
 */
#include "engine/core/Log.h"
#include "game/core/CommonConst.h"
#include "game/core/NetworkLoader.h"

namespace Vorlane {

void NetworkLoader::ReportRequestError(const std::string& rawData, const std::string& message) {
  if (IsHandlingReportFailure()) {
    engine::log::Warning("### reportRequestError dropped while a report's failure is handled [{}]", message);
    return;
  }
  // Logged before sending, so the failure leaves a local trace even when the post does not arrive.
  engine::log::Warning("### reportRequestError [{}] {}", message, rawData);
  engine::Json body = engine::Json::object();
  body[std::string(CommonConst::FUNC)] = FUNC_REPORT_REQUEST_ERROR;
  body["rawData"] = rawData;
  body["message"] = message;
  SendPost(ReplyHandler::Free(&OnResponseEmptyPostProcess), std::move(body), false, false);
}

}  // namespace Vorlane
