#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "game/core/CentralControl.h"

namespace Vorlane {

// The central configuration request three ways: as this package and version, as a package the central
// server does not know, and as this package at an old version. The answer is logged and its status and
// addresses kept.
class CentralTester : public engine::Component {
 public:
  static constexpr const char* kUnknownPackageID = "com.vorlane.unknown";
  static constexpr const char* kOldVersion = "0.3.3";
  static constexpr const char* kStore = "google";

  std::string currentAppStatus;
  std::string currentServerURL;
  std::string currentInstallURL;

  void OnClickInit();
  void OnClickInvalidClientInit();
  void OnClickInvalidVersionInit();
  void OnCentralInitialize(const CentralResponse::CentralApplication* app, const CentralError* error);

 private:
  void Send(std::string packageID, std::string version);
};

}  // namespace Vorlane
