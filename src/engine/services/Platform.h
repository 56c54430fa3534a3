#pragma once

#include <memory>
#include <string>

#include "engine/core/Json.h"
#include "engine/services/Ads.h"
#include "engine/services/Analytics.h"
#include "engine/services/SignIn.h"
#include "engine/services/Store.h"
#include "engine/services/System.h"

namespace engine::services {

// The platform's services as the app assembled them. A real platform kit fills in its own; the
// stand-ins fill in the rest.
struct Platform {
  std::unique_ptr<SignInService> signIn;
  std::unique_ptr<AdService> ads;
  std::unique_ptr<Analytics> analytics;
  std::unique_ptr<AppServices> appServices;
  std::unique_ptr<StoreCatalog> store;
  std::unique_ptr<LinkOpener> links;
  std::unique_ptr<Clipboard> clipboard;

  // Every stand-in, from the app's settings (they read their objects "signIn", "ads" and "store")
  // and the data folder, where sign-in keeps its players.
  static Platform Local(const Json& settings, const std::string& dataFolder);
};

// The services in use; Install replaces them all. Using them before an install is a programming
// error and throws.
void Install(Platform platform);
Platform& Current();
bool Installed();

}  // namespace engine::services
