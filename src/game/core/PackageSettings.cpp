/*
 * Holds the one set of package settings and fills it from the app's JSON. Configure overwrites
 * just the values that are present with the right type, so the rest keep what they had, at first
 * the defaults from the header.
 */
#include "game/core/PackageSettings.h"

namespace Vorlane {
namespace {

// A missing key or a value that is not a string leaves the target unchanged.
void Read(const engine::Json& from, const char* key, std::string& into) {
  if (auto it = from.find(key); it != from.end() && it->is_string()) into = it->get<std::string>();
}

}  // namespace

PackageSettings& PackageSettings::Current() {
  static PackageSettings settings;
  return settings;
}

void PackageSettings::Configure(const engine::Json& settings, const std::string& serverBase) {
  PackageSettings& s = Current();
  // Settings of the wrong shape become an empty object, so the reads below change nothing and
  // serverBase still takes effect.
  const engine::Json game = settings.is_object() && settings.contains("game") && settings["game"].is_object()
                                ? settings["game"]
                                : engine::Json::object();
  Read(game, "packageIdentifier", s.packageIdentifier);
  Read(game, "appVersion", s.appVersion);
  Read(game, "centralPackageID", s.centralPackageID);
  if (auto it = game.find("projectID"); it != game.end() && it->is_number_integer()) s.projectID = it->get<int>();
  Read(game, "os", s.os);
  Read(game, "startupServerURL", s.startupServerURL);
  Read(game, "centralURL", s.centralURL);
  Read(game, "socialPageURL", s.socialPageURL);
  // Has to follow the reads above, so that the given server wins over both addresses from the
  // settings.
  if (!serverBase.empty()) {
    s.startupServerURL = serverBase;
    s.centralURL = serverBase + "central/";
  }
  if (auto it = game.find("ads"); it != game.end() && it->is_object()) {
    const engine::Json& ads = *it;
    Read(ads, "rewardAndroid", s.rewardAdIdAndroid);
    Read(ads, "rewardIOS", s.rewardAdIdIOS);
    Read(ads, "bannerAndroid", s.bannerAdIdAndroid);
    Read(ads, "bannerIOS", s.bannerAdIdIOS);
    Read(ads, "interstitialAndroid", s.interstitialAdIdAndroid);
    Read(ads, "interstitialIOS", s.interstitialAdIdIOS);
  }
  // Replaces the whole token table; earlier tokens are not merged in.
  if (auto it = game.find("eventTokens"); it != game.end() && it->is_object()) s.eventTokens = *it;
}

std::string PackageSettings::EventToken(const std::string& event) {
  const engine::Json& tokens = Current().eventTokens;
  auto it = tokens.find(event);
  return it != tokens.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace Vorlane
