#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"

namespace Vorlane {

namespace CentralRequest {
// Who this client is, as the central server is told.
struct CentralConfiguration {
  std::string packageID;
  std::string clientVersion;
  std::string targetStore;
  std::string os;
};
}  // namespace CentralRequest

namespace CentralResponse {
// What the central server says of this client.
struct CentralApplication {
  CentralApplication() = default;
  CentralApplication(std::string clientStatus, std::string serverURL, std::string projectID, std::string installURL,
                     std::string privacyURL, std::string termsURL, std::string copyrightURL, int textVersion);
  void SetPackageAdInfo(const engine::Json& data) { packageAD = data; }

  std::string clientStatus;
  std::string serverURL;  // the game-server base address
  std::string projectID;
  std::string installURL;
  std::string privacyURL;
  std::string termsURL;
  std::string copyrightURL;
  int textVersion = 0;
  engine::Json packageAD;  // the ad settings; null when the reply had none
};
}  // namespace CentralResponse

// A refusal of the central server, or a transport failure (result code "0").
struct CentralError {
  CentralError(std::string resultCode, std::string textID);
  std::string resultCode;
  std::string textID;
  std::string message;  // the localized text of textID, looked up when the error is made
};

namespace CentralCallback {
// Exactly one of the two is set.
template <class T>
using CentralDelegate = std::function<void(const T* app, const CentralError* error)>;
}  // namespace CentralCallback

struct CentralErrorCode {
  static constexpr std::string_view INVALID_CLIENT = "201";
  static constexpr std::string_view INVALID_VERSION = "202";
};

// The values of "client_status".
struct CentralClientStatus {
  static constexpr std::string_view IN_TEST = "test";
  static constexpr std::string_view IN_REVIEW = "review";
  static constexpr std::string_view IN_BETA = "beta";
  static constexpr std::string_view IN_SERVICE = "live";
  static constexpr std::string_view REQUIRE_UPDATE = "update";
  static constexpr std::string_view CLOSED = "close";
};

// The client of the central configuration server: one request per launch, "initializePackageClient",
// which names the game server, the client status, the project's links, the text table's version and
// the ad settings. It carries none of the game server's common fields and is never resent.
class CentralControl : public engine::Component {
 public:
  static inline engine::Ref<CentralControl> main;
  // The game-server address that the start-up uses before the central reply is known.
  static inline std::string fixedLiveURL;
  // The central endpoint.
  static std::string originURL();

  static constexpr double kConnectTimeoutSeconds = 15;
  static constexpr double kTimeoutSeconds = 30;

  std::string packageID;
  // A reply or a failure has come back for the last request.
  bool isInitCentralControl = false;
  // The central server let this client in: any status but "update".
  bool isInService = false;
  CentralResponse::CentralApplication app;

  void Initialize(CentralRequest::CentralConfiguration configuration,
                  CentralCallback::CentralDelegate<CentralResponse::CentralApplication> callback);
  void SendPost(engine::net::OnReply callback, engine::Json sendingData);
  static bool CheckResponseValidation(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);
  void OnFinishedInitialize(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);
  static bool IsSuccess(const CentralError* error);
  static bool IsSuccess(const engine::Json& data);
  void OpenInstallURL();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  CentralCallback::CentralDelegate<CentralResponse::CentralApplication> callback_;
};

}  // namespace Vorlane
