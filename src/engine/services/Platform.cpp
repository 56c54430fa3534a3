#include "engine/services/Platform.h"

#include <stdexcept>

namespace engine::services {
namespace {

std::unique_ptr<Platform>& Slot() {
  static std::unique_ptr<Platform> platform;
  return platform;
}

const Json& Section(const Json& settings, const char* name) {
  // Handed out by reference, so it must outlive the call. A missing section or one of another
  // type, such as "ads": 5, reads as this empty object.
  static const Json none = Json::object();
  if (!settings.is_object()) return none;
  auto it = settings.find(name);
  return it != settings.end() && it->is_object() ? *it : none;
}

}  // namespace

Platform Platform::Local(const Json& settings, const std::string& dataFolder) {
  Platform platform;
  platform.signIn = std::make_unique<LocalSignIn>(Section(settings, "signIn"), dataFolder);
  platform.ads = std::make_unique<LocalAds>(Section(settings, "ads"));
  platform.analytics = std::make_unique<LogAnalytics>();
  platform.appServices = std::make_unique<LocalAppServices>();
  platform.store = std::make_unique<SettingsStore>(Section(settings, "store"));
  platform.links = std::make_unique<SystemLinks>();
  platform.clipboard = std::make_unique<SystemClipboard>();
  return platform;
}

// The previous set is destroyed here, so references taken from an earlier Current() end with it.
void Install(Platform platform) { Slot() = std::make_unique<Platform>(std::move(platform)); }

Platform& Current() {
  if (!Slot()) throw std::logic_error("the platform services are not installed");
  return *Slot();
}

bool Installed() { return Slot() != nullptr; }

}  // namespace engine::services
