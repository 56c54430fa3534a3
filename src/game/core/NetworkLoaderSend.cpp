#include "engine/core/Log.h"
#include "game/core/NetworkLoader.h"

namespace Vorlane {

void NetworkLoader::SendPost(ReplyHandler callback, engine::Json sendingData, bool isSync, bool addList) {
  if (!sendingData.is_object()) sendingData = engine::Json::object();
  // The HTTP client is not wired in yet: the body is logged as it would go out.
  engine::log::Info(">> POST : {}", engine::DumpJson(sendingData));
}

}  // namespace Vorlane
