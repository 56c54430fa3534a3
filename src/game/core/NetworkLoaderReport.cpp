#include "engine/core/Log.h"
#include "game/core/CommonConst.h"
#include "game/core/NetworkLoader.h"

namespace Vorlane {

void NetworkLoader::ReportRequestError(const std::string& rawData, const std::string& message) {
  engine::log::Warning("### reportRequestError [{}] {}", message, rawData);
  engine::Json body = engine::Json::object();
  body[std::string(CommonConst::FUNC)] = "reportRequestError";
  body["rawData"] = rawData;
  body["message"] = message;
  SendPost(nullptr, std::move(body), false, false);
}

}  // namespace Vorlane
