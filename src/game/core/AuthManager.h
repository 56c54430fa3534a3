#pragma once

#include <string>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/services/SignIn.h"

namespace Vorlane {

// Signs the player in to the game service and links the account to Google Play Games or Apple. At
// start it signs in anonymously, resuming the session cached on the device; the player id becomes the
// "thirdparty_id" of the game-server login. It reports to the rest of the program only through its
// fields and the three handlers the start-up hands to Init.
class AuthManager : public engine::Component {
 public:
  using ErrorPopup = engine::Action<const std::string&>;
  using ConfirmPopup = engine::Action<engine::Callback>;

  static constexpr std::string_view KEY_USER_LOGIN = "userLoginExists";
  static constexpr std::string_view INVALID_SESSION_MESSAGE = "session token is not valid";
  // Sign-ins in a row that a rejected cached session may cause before the start-up gives up.
  static constexpr int kMaxSessionRetries = 3;

  // The live instance; made on a node of its own, kept across scenes, when there is none.
  static AuthManager* Instance();
  // The signed-in player's id at the service; empty when signed out.
  static std::string PlayerId();

  // The types of the identities linked to the player, each followed by one blank; empty when none.
  std::string playerExternalIds;
  bool hasOrvanIdentifier = false;
  // The start-up sign-in has ended, however it ended: the launch then goes on, with the device id
  // when no player id is available.
  bool doneOrvanAuthentication = false;
  std::string googlePlayGamesToken;
  std::string googlePlayGamesError;
  std::string iOSToken;

  // Keeps the handlers, registers the service's event logs and signs in anonymously.
  engine::Routine Init(ErrorPopup onErrorPopup, engine::Callback onRefresh, ConfirmPopup onConfirmPopup);
  engine::Routine SignInOrvanGameServiceAnonymouslyAsync();

  // The account popup's buttons: link the signed-in player to the provider's identity.
  void LoginGoogle();
  void LoginApple();
  engine::Routine LinkWithGooglePlayGamesAsync(std::string authCode);
  engine::Routine LinkWithAppleAsync(std::string idToken);
  // Switch to the player that the identity already belongs to; handed to the confirmation.
  void ChangeOrvanGameServiceAccountAndGooglePlay();
  void ChangeOrvanGameServiceAccountAndApple();
  engine::Routine SignInWithGooglePlayGamesAsync(std::string authCode);
  engine::Routine SignInWithAppleAsync(std::string idToken);
  engine::Routine GetPlayerInfoAsync();
  static std::string GetExternalIds(const engine::services::PlayerInfo& playerInfo);
  void InitGooglePlayService() {}
  void InitAppleSignIn() {}
  void OnGoogleLogin(bool success, const std::string& message);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<AuthManager> _instance;
  static engine::services::SignInService& Service();
  void SetupOrvanGameServiceEvents();
  engine::Routine LoginGoogleAsync();
  engine::Routine LoginAppleAsync();
  engine::Routine LinkAsync(engine::services::Provider provider, std::string credential);
  engine::Routine SignInWithProviderAsync(engine::services::Provider provider, std::string credential);
  engine::Routine ChangeToGooglePlayAsync();

  ErrorPopup _onErrorPopup;
  engine::Callback _onRefresh;
  ConfirmPopup _onConfirmPopup;
  engine::services::AuthResult playerInfoResult_;
};

}  // namespace Vorlane
