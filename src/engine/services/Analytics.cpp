#include "engine/services/Analytics.h"

#include "engine/core/Log.h"
#include "engine/services/Later.h"

namespace engine::services {

void LogAnalytics::TrackEvent(const std::string& token) {
  if (token.empty()) {
    log::Warning("analytics event without a token; nothing sent");
    return;
  }
  log::Info("analytics event {}", token);
}

Async<DependencyStatus> LocalAppServices::CheckDependencies() {
  if (!result_) {
    // Kept from the first call, so repeated calls share one result.
    result_ = Async<DependencyStatus>();
    detail::Later(0, [result = *result_] { result.Set(DependencyStatus::Available); });
  }
  return *result_;
}

}  // namespace engine::services
