/*
 * Signs the player in anonymously at launch and later ties that player to a Google Play Games or
 * Apple identity. Init has to run first, because it stores the callbacks through which the other
 * steps report. Linking obtains a credential and passes it to LinkAsync; if the identity already
 * belongs to another player, the confirm popup receives a callback that signs out and signs in as
 * that player. A successful link or switch reads the player info again and then calls _onRefresh.
 * The steps are coroutines, often started as routines of their own, so a caller may return before
 * they finish.
 */
#include "game/core/AuthManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/services/Platform.h"
#include "game/core/Preferences.h"

namespace Vorlane {
namespace {

using engine::services::AuthFailure;
using engine::services::AuthResult;
using engine::services::Provider;

std::string_view ProviderName(Provider provider) {
  return provider == Provider::GooglePlayGames ? "Google Play" : "Apple";
}

}  // namespace

AuthManager* AuthManager::Instance() {
  if (_instance) return _instance.Get();
  // Callers have to allow for null, which is returned when there is no runtime to search or to add
  // a node to.
  if (!engine::Runtime::Exists()) return nullptr;
  if (auto found = engine::Runtime::Current().FindComponent<AuthManager>(true)) {
    _instance = found;
    return found.Get();
  }
  // Reached when no component was found. The new node is kept across scenes so that the sign-in
  // state lives on after a scene change.
  engine::Node& node = engine::Runtime::Current().sceneRoot().AddChild("AuthManager");
  node.KeepAcrossScenes();
  _instance = node.Add<AuthManager>();
  return _instance.Get();
}

std::string AuthManager::PlayerId() { return engine::services::Installed() ? Service().PlayerId() : std::string(); }

// Requires installed services that include a sign-in service, as the pointers are dereferenced
// unconditionally.
engine::services::SignInService& AuthManager::Service() { return *engine::services::Current().signIn; }

void AuthManager::Awake() {
  // The first instance wins and survives scene changes; a later one removes its own object.
  if (_instance && _instance.Get() != this) {
    node().Destroy();
    return;
  }
  _instance = this;
  if (node().parent() == &engine::Runtime::Current().sceneRoot()) node().KeepAcrossScenes();
}

void AuthManager::OnDestroy() {
  // A duplicate on its way out must leave the reference to the first instance alone.
  if (_instance.Get() == this) _instance.Reset();
}

engine::Routine AuthManager::Init(ErrorPopup onErrorPopup, engine::Callback onRefresh, ConfirmPopup onConfirmPopup) {
  // Stored before the sign-in starts, because a failed sign-in already calls _onErrorPopup.
  _onErrorPopup = std::move(onErrorPopup);
  _onRefresh = std::move(onRefresh);
  _onConfirmPopup = std::move(onConfirmPopup);
  // The event handlers are in place before the sign-in, so its outcome is logged too.
  SetupOrvanGameServiceEvents();
  // Awaiting this means that Init ends once doneOrvanAuthentication is set, whether the sign-in
  // worked or not.
  co_await SignInOrvanGameServiceAnonymouslyAsync();
}

void AuthManager::SetupOrvanGameServiceEvents() {
  if (!engine::services::Installed()) return;
  auto& service = Service();
  // The player id only: the session's token never reaches the log.
  service.onSignedIn = engine::Action<const std::string&>(
      *this, [](const std::string& playerId) { engine::log::Info("RWT PlayerID: {}", playerId); });
  service.onSignInFailed = engine::Action<const AuthResult&>(*this, [](const AuthResult& error) {
    engine::log::Warning("RWT sign-in failed [{}] {}", error.code, error.message);
  });
  service.onSignedOut = engine::Callback(*this, [] { engine::log::Info("RWT Player signed out."); });
  service.onSessionExpired =
      engine::Callback(*this, [] { engine::log::Info("RWT Player session could not be refreshed and expired."); });
}

engine::Routine AuthManager::SignInOrvanGameServiceAnonymouslyAsync() {
  if (!engine::services::Installed()) {
    // Having no services counts as finished, without a popup, so code that waits for this flag can
    // go on.
    doneOrvanAuthentication = true;
    co_return;
  }
  // The loop has no end condition of its own: each pass returns unless a stale session asks for
  // another. If kMaxSessionRetries were 3, attempts 0 and 1 could repeat and attempt 2 would fall
  // through to the popup.
  for (int attempt = 0;; ++attempt) {
    AuthResult result = co_await Service().SignInAnonymously();
    if (result.ok()) {
      // Recorded as soon as the sign-in succeeds, so it stays set even if reading the player info
      // then fails.
      if (auto* prefs = Preferences()) prefs->SetInt(KEY_USER_LOGIN, 1);
      co_await GetPlayerInfoAsync();
      // The info result replaces the sign-in result, so a failure in either call takes the same
      // error path below.
      result = playerInfoResult_;
      if (result.ok()) {
        hasOrvanIdentifier = true;
        doneOrvanAuthentication = true;
        co_return;
      }
    }
    hasOrvanIdentifier = false;
    if (result.failure == AuthFailure::Authentication) {
      engine::log::Warning("RWT anonymous sign-in refused [{}] {}", result.code, result.message);
      // Only a refusal that carries the invalid-session text is worth repeating, since clearing
      // the token changes what the next attempt sends.
      if (result.message.find(INVALID_SESSION_MESSAGE) != std::string::npos && attempt + 1 < kMaxSessionRetries) {
        // The cached session is stale: a fresh anonymous player, without telling the player.
        Service().ClearSessionToken();
        continue;
      }
    } else {
      engine::log::Warning("RWT anonymous sign-in failed: {}", result.message);
      // Other kinds of failure also drop the cached token, but end the sign-in instead of trying
      // again.
      Service().ClearSessionToken();
    }
    // After any sign-in error the launch goes on and the login uses the device id.
    doneOrvanAuthentication = true;
    // The done flag is already set here, so a popup handler that reads it sees the sign-in as
    // finished.
    _onErrorPopup(result.message);
    co_return;
  }
}

engine::Routine AuthManager::GetPlayerInfoAsync() {
  engine::services::PlayerInfo info = co_await Service().GetPlayerInfo();
  // The outcome is left in a member, which callers read after awaiting. On failure
  // playerExternalIds keeps its earlier value.
  playerInfoResult_ = info.result;
  if (info.result.ok()) playerExternalIds = GetExternalIds(info);
}

std::string AuthManager::GetExternalIds(const engine::services::PlayerInfo& playerInfo) {
  std::string ids;
  // A space follows each type, the last one included: "a" and "b" give "a b ", and no types give
  // an empty string.
  for (const auto& type : playerInfo.identityTypes) ids += type + " ";
  return ids;
}

// ===== linking

void AuthManager::LoginGoogle() { StartRoutine(LoginGoogleAsync()); }

engine::Routine AuthManager::LoginGoogleAsync() {
  engine::services::ProviderCredential credential =
      co_await Service().RequestProviderCredential(Provider::GooglePlayGames);
  if (!credential.ok()) {
    googlePlayGamesError = "Failed to retrieve Google play games authorization code ";
    engine::log::Info("RWT Login Unsuccessful");
    _onErrorPopup("Failed GooglePlay Login");
    co_return;
  }
  engine::log::Info("RWT Login with Google Play games successful.");
  googlePlayGamesToken = credential.credential;
  // Linking runs as a separate routine, so this one ends before the link has succeeded or failed.
  StartRoutine(LinkWithGooglePlayGamesAsync(credential.credential));
}

void AuthManager::LoginApple() { StartRoutine(LoginAppleAsync()); }

engine::Routine AuthManager::LoginAppleAsync() {
  engine::services::ProviderCredential credential = co_await Service().RequestProviderCredential(Provider::Apple);
  if (!credential.ok()) {
    // The provider may fail without a message, so a fixed text stands in and the popup is not left
    // without a reason.
    std::string message = credential.message.empty()
                              ? std::string("Sign-in with Apple error. Message: appleIDCredential is null")
                              : "Sign-in with Apple error. Message: " + credential.message;
    engine::log::Warning("{}", message);
    _onErrorPopup(message);
    co_return;
  }
  // Kept because a later switch to the Apple player signs in with this token instead of asking for
  // a new one.
  iOSToken = credential.credential;
  StartRoutine(LinkWithAppleAsync(credential.credential));
}

engine::Routine AuthManager::LinkWithGooglePlayGamesAsync(std::string authCode) {
  co_await LinkAsync(Provider::GooglePlayGames, std::move(authCode));
}

engine::Routine AuthManager::LinkWithAppleAsync(std::string idToken) {
  co_await LinkAsync(Provider::Apple, std::move(idToken));
}

// The credential is taken by value, so the coroutine holds its own copy; a reference could dangle
// once the caller has gone on.
engine::Routine AuthManager::LinkAsync(Provider provider, std::string credential) {
  AuthResult result = co_await Service().LinkWithProvider(provider, credential);
  if (result.ok()) {
    if (provider == Provider::Apple) engine::log::Info("Link is successful.");
    // Read before _onRefresh so that listeners find the new identity in playerExternalIds. If the
    // read fails, the refresh still runs, with the earlier ids.
    co_await GetPlayerInfoAsync();
    if (provider == Provider::GooglePlayGames) engine::log::Info("Link is successful.");
    _onRefresh();
    co_return;
  }
  if (result.failure == AuthFailure::Authentication && result.code == engine::services::kAccountAlreadyLinked) {
    // The identity is another player's: ask whether to switch to that player.
    engine::Callback change = provider == Provider::GooglePlayGames
                                  ? engine::Bind(this, &AuthManager::ChangeOrvanGameServiceAccountAndGooglePlay)
                                  : engine::Bind(this, &AuthManager::ChangeOrvanGameServiceAccountAndApple);
    engine::log::Warning("{}", provider == Provider::GooglePlayGames
                                   ? "RWT This user is already linked with another account. Log in instead."
                                   : "This user is already linked with another account. Log in instead.");
    // The switch is only handed over here. Unless the popup runs the callback, the current player
    // stays signed in.
    _onConfirmPopup(std::move(change));
    co_return;
  }
  engine::log::Warning("RWT {} link failed [{}] {}", ProviderName(provider), result.code, result.message);
  _onErrorPopup(result.message);
}

// ===== switching

void AuthManager::ChangeOrvanGameServiceAccountAndGooglePlay() {
  engine::log::Info("### ChangeOrvanGameServiceAccountAndGooglePlay");
  // The old session is ended and its token dropped first, so the sign-in that follows starts
  // without the previous player's session.
  Service().SignOut();
  Service().ClearSessionToken();
  StartRoutine(ChangeToGooglePlayAsync());
}

engine::Routine AuthManager::ChangeToGooglePlayAsync() {
  // Asks for a new code instead of reusing the one from the link attempt, since an OAuth
  // authorization code is meant for a single exchange.
  engine::services::ProviderCredential credential =
      co_await Service().RequestProviderCredential(Provider::GooglePlayGames);
  if (!credential.ok()) {
    _onErrorPopup(credential.message);
    co_return;
  }
  googlePlayGamesToken = credential.credential;
  StartRoutine(SignInWithGooglePlayGamesAsync(credential.credential));
}

void AuthManager::ChangeOrvanGameServiceAccountAndApple() {
  Service().SignOut();
  Service().ClearSessionToken();
  StartRoutine(SignInWithAppleAsync(iOSToken));
}

engine::Routine AuthManager::SignInWithGooglePlayGamesAsync(std::string authCode) {
  engine::log::Info("RWT SignInWithGooglePlayGamesAsync Start");
  co_await SignInWithProviderAsync(Provider::GooglePlayGames, std::move(authCode));
}

engine::Routine AuthManager::SignInWithAppleAsync(std::string idToken) {
  co_await SignInWithProviderAsync(Provider::Apple, std::move(idToken));
}

engine::Routine AuthManager::SignInWithProviderAsync(Provider provider, std::string credential) {
  AuthResult result = co_await Service().SignInWithProvider(provider, credential);
  // A failed sign-in leaves both flags and the external ids unchanged, and _onRefresh is not
  // called.
  if (!result.ok()) {
    engine::log::Warning("RWT {} sign-in failed [{}] {}", ProviderName(provider), result.code, result.message);
    _onErrorPopup(result.message);
    co_return;
  }
  engine::log::Info("{}", provider == Provider::GooglePlayGames ? "RWT Google Play SignIn is successful."
                                                                : "RWT Apple SignIn is successful.");
  engine::log::Info("Changed RWT PlayerID: {}", PlayerId());
  // Set here as well, because a switch can succeed after a launch whose anonymous sign-in failed
  // and left hasOrvanIdentifier false.
  hasOrvanIdentifier = true;
  doneOrvanAuthentication = true;
  co_await GetPlayerInfoAsync();
  _onRefresh();
}

void AuthManager::OnGoogleLogin(bool success, const std::string& message) {
  // Success is only logged; this method starts neither a link nor a sign-in.
  if (success) {
    engine::log::Info("Login with Google done. IdToken: {}", PlayerId());
    return;
  }
  googlePlayGamesError = "Failed to retrieve Google authorization code [" + message + "]";
  _onErrorPopup(googlePlayGamesError);
  engine::log::Info("RWT Login Unsuccessful");
}

}  // namespace Vorlane
