#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Json.h"
#include "engine/core/Routine.h"

namespace engine::services {

// The external identities a player can sign in with or link.
enum class Provider { GooglePlayGames, Apple };
// The type id of the provider's identities in player info: "google-play-games", "apple-id".
std::string_view ProviderTypeId(Provider provider);

enum class AuthFailure {
  None,
  Authentication,  // the service refused: see code and message
  Request,         // the service could not be reached
};
// Codes of authentication failures.
inline constexpr int kInvalidSessionToken = 10007;  // the message then says "session token is not valid"
inline constexpr int kAccountAlreadyLinked = 10003;
inline constexpr int kNotSignedIn = 10001;
inline constexpr int kUnknownCredential = 10002;

struct AuthResult {
  AuthFailure failure = AuthFailure::None;
  int code = 0;
  std::string message;
  bool ok() const { return failure == AuthFailure::None; }
};

struct PlayerInfo {
  AuthResult result;
  // Type ids of the identities linked to the player, in the order they were linked.
  std::vector<std::string> identityTypes;
};

// What a provider's own client hands over once the player has signed in there: a Google Play Games
// server-side access code or an Apple identity token. Empty with a message when it failed.
struct ProviderCredential {
  std::string credential;
  std::string message;
  bool ok() const { return !credential.empty(); }
};

// The player-authentication service. Results arrive in a later frame on the main thread: await them
// in a routine (which ends with its owner) or attach an owner-bound Action with Then.
class SignInService {
 public:
  virtual ~SignInService() = default;

  // Resumes the session cached on the device, else makes a new anonymous player.
  virtual Async<AuthResult> SignInAnonymously() = 0;
  // Signs in as the player who owns the identity; a new player when nobody does.
  virtual Async<AuthResult> SignInWithProvider(Provider provider, const std::string& credential) = 0;
  // Adds the identity to the signed-in player; kAccountAlreadyLinked when another player owns it.
  virtual Async<AuthResult> LinkWithProvider(Provider provider, const std::string& credential) = 0;
  virtual Async<PlayerInfo> GetPlayerInfo() = 0;
  // Deletes the signed-in player from the service and signs out.
  virtual Async<AuthResult> DeleteAccount() = 0;
  // Signs out; the cached session stays, so the next anonymous sign-in resumes it.
  virtual void SignOut() = 0;
  // Forgets the cached session: the next anonymous sign-in makes a new player.
  virtual void ClearSessionToken() = 0;
  virtual bool IsSignedIn() const = 0;
  // The signed-in player's id, empty when signed out.
  virtual std::string PlayerId() const = 0;

  // The provider's client: signs the player in there and hands out the credential for the calls
  // above.
  virtual Async<ProviderCredential> RequestProviderCredential(Provider provider) = 0;

  // Events, for log lines.
  Action<const std::string&> onSignedIn;  // the player id
  Action<const AuthResult&> onSignInFailed;
  Callback onSignedOut;
  Callback onSessionExpired;

  // Does the work in a later frame and delivers its result then, as a real service's callbacks
  // would; nothing runs once the service is gone.
  template <class T>
  Async<T> Later(std::function<T()> work) {
    Async<T> result;
    DeliverLater([result, work = std::move(work), alive = std::weak_ptr<char>(alive_)] {
      if (!alive.expired()) result.Set(work());
    });
    return result;
  }

 private:
  static void DeliverLater(std::function<void()> work);
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};

// The stand-in service: players and the cached session live in files of the data folder that only
// their owner may read. The providers' clients succeed at once, as the device's own local test
// player of each provider, so that linking, the already-linked conflict and switching can all be
// played through.
//
// Settings (the "signIn" object of the app's settings), all optional:
//   "offline": true   every call fails as a request that could not reach the service
class LocalSignIn final : public SignInService {
 public:
  LocalSignIn(const Json& settings, std::string dataFolder);
  ~LocalSignIn() override;

  Async<AuthResult> SignInAnonymously() override;
  Async<AuthResult> SignInWithProvider(Provider provider, const std::string& credential) override;
  Async<AuthResult> LinkWithProvider(Provider provider, const std::string& credential) override;
  Async<PlayerInfo> GetPlayerInfo() override;
  Async<AuthResult> DeleteAccount() override;
  void SignOut() override;
  void ClearSessionToken() override;
  bool IsSignedIn() const override { return !playerId_.empty(); }
  std::string PlayerId() const override { return playerId_; }
  Async<ProviderCredential> RequestProviderCredential(Provider provider) override;

  // Without a network every call fails as a request failure.
  void SetOffline(bool offline) { offline_ = offline; }

 private:
  Json& Players();
  Json* FindPlayer(std::string_view id);
  Json* FindOwner(Provider provider, const std::string& credential);
  Json& NewPlayer();
  void StartSession(Json& player);
  void Save();
  AuthResult Offline() const;

  std::string folder_;
  bool offline_ = false;
  std::string playerId_;
  Json state_;  // {"players": [...], "providers": {...}}
  Json session_;
};

}  // namespace engine::services
