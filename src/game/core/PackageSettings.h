#pragma once

#include <string>

#include "engine/core/Json.h"

namespace Vorlane {

// The package's values that the game's server clients, sign-in and ads read: ids, the version,
// addresses, ad unit ids and event tokens. The app hands its settings over once, at start
// (Configure); until then every value is its default.
struct PackageSettings {
  // --- the package
  std::string packageIdentifier = "com.vorlane.story";  // "build" of every game-server request
  std::string appVersion = "1.0.0";                     // "ver", and the central "client_version"
  std::string centralPackageID;                         // "package_id" of the central request
  int projectID = 0;                                    // the one story project of this package
  std::string os = "Android";                           // "os" of every game-server request
  bool editor = false;                                  // "editor" of the central request

  // --- addresses: the start-up game server and the central configuration endpoint
  std::string startupServerURL;
  std::string centralURL;
  // The game's page on a social network, opened by the shop's "twitter" mission.
  std::string socialPageURL;  // none: the mission waits for one

  // --- ads: unit ids per platform, and the analytics tokens by event name
  std::string rewardAdIdAndroid, rewardAdIdIOS;
  std::string bannerAdIdAndroid, bannerAdIdIOS;
  std::string interstitialAdIdAndroid, interstitialAdIdIOS;
  engine::Json eventTokens = engine::Json::object();

  // Reads the "game" object of the settings; `serverBase` (the --server option, ending in "/") gives
  // both addresses when it is not empty: the central endpoint is serverBase + "central/".
  static void Configure(const engine::Json& settings, const std::string& serverBase = "");
  static PackageSettings& Current();
  // The token of an analytics event ("login_day_1", "main_story_2064", ...); empty when none is set.
  static std::string EventToken(const std::string& event);
};

}  // namespace Vorlane
