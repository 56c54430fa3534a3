/*
 * Plays an authentication service on the device: players, their tokens and linked identities sit
 * in one JSON document, the cached session in a second. The constructor loads both, yet nobody is
 * signed in until a sign-in call runs. The asynchronous calls queue their work through Later, so
 * their checks see the state of the delivering frame, not of the call. Both sign-in paths end in
 * StartSession, which issues a new token and writes the two files; SignOut and ClearSessionToken
 * act at once.
 */
#include "engine/services/SignIn.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/services/Later.h"
#include "engine/store/Files.h"

namespace engine::services {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPlayersFile = "players.json";
constexpr const char* kSessionFile = "session.json";

// Ids and tokens must not be guessable, so they come from the system's entropy and not from the
// game's seeded generator.
std::string RandomHex(int bytes) {
  static std::random_device device;
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (int i = 0; i < bytes; ++i) {
    // One draw gives one byte and so two digits: 0xaf becomes "af", and the 14 bytes of a player
    // id become 28 characters.
    auto value = static_cast<unsigned>(device()) & 0xff;
    out += digits[value >> 4];
    out += digits[value & 15];
  }
  return out;
}

// Written whole or not at all, readable by the owner alone.
bool WritePrivate(const fs::path& path, const std::string& text) {
  std::string error;
  if (store::WriteFileAtomically(path, text, &error, 0600)) return true;
  log::Error("cannot write {}", error);
  return false;
}

// The file's JSON, or null when there is none; a damaged file is set aside.
Json ReadPrivate(const fs::path& path) {
  std::error_code error;
  if (!fs::exists(path, error)) return nullptr;
  // Narrows a file that arrived with wider permissions, before its content is read. An error here
  // does not stop the read.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, error);
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string why;
  if (auto json = ParseJson(text.str(), &why); json && json->is_object()) return *json;
  fs::path aside = path;
  aside += ".damaged";
  // Moved away so that the next save cannot overwrite the damaged content; the caller goes on as
  // if there had been no file.
  fs::rename(path, aside, error);
  log::Error("sign-in file {} is damaged ({}); set aside", path.string(), why.empty() ? "not an object" : why);
  return nullptr;
}

AuthResult Refused(int code, std::string message) { return {AuthFailure::Authentication, code, std::move(message)}; }

}  // namespace

std::string_view ProviderTypeId(Provider provider) {
  return provider == Provider::GooglePlayGames ? "google-play-games" : "apple-id";
}

// The qualified name is needed: a plain Later would find the class's own member template. Zero
// seconds means the next frame.
void SignInService::DeliverLater(std::function<void()> work) { detail::Later(0, std::move(work)); }

LocalSignIn::LocalSignIn(const Json& settings, std::string dataFolder)
    : folder_((fs::path(dataFolder) / "signin").string()) {
  if (settings.is_object()) offline_ = settings.value("offline", false);
  std::error_code error;
  fs::create_directories(folder_, error);
  fs::permissions(folder_, fs::perms::owner_all, error);
  state_ = ReadPrivate(fs::path(folder_) / kPlayersFile);
  // From here on state_ holds both containers with the right types, which Players() and
  // RequestProviderCredential rely on without checking. session_ may stay null, and that means no
  // cached session.
  if (!state_.is_object()) state_ = Json::object();
  if (!state_.contains("players") || !state_["players"].is_array()) state_["players"] = Json::array();
  if (!state_.contains("providers") || !state_["providers"].is_object()) state_["providers"] = Json::object();
  session_ = ReadPrivate(fs::path(folder_) / kSessionFile);
}

LocalSignIn::~LocalSignIn() = default;

Json& LocalSignIn::Players() { return state_["players"]; }

Json* LocalSignIn::FindPlayer(std::string_view id) {
  for (auto& player : Players())
    if (player.value("id", "") == id) return &player;
  return nullptr;
}

// An identity is matched by type and credential together, so the same credential text under two
// providers counts as two identities. The pointer leads into the players array and holds only
// until that array changes.
Json* LocalSignIn::FindOwner(Provider provider, const std::string& credential) {
  std::string type(ProviderTypeId(provider));
  for (auto& player : Players())
    for (auto& identity : player["identities"])
      if (identity.value("type", "") == type && identity.value("credential", "") == credential) return &player;
  return nullptr;
}

Json& LocalSignIn::NewPlayer() {
  // Neither saved nor given a token yet; StartSession does both. Adding an element can move the
  // others, so pointers from FindPlayer or FindOwner must not be used after this.
  Players().push_back({{"id", RandomHex(14)}, {"token", ""}, {"identities", Json::array()}});
  return Players().back();
}

void LocalSignIn::StartSession(Json& player) {
  // Each sign-in replaces the token, so a session that holds the player's earlier one no longer
  // matches.
  player["token"] = RandomHex(24);
  playerId_ = player["id"].get<std::string>();
  session_ = {{"player", playerId_}, {"token", player["token"]}};
  Save();
  WritePrivate(fs::path(folder_) / kSessionFile, DumpJson(session_));
  // Raised last, when playerId_, the session and the write attempts are all done, so a handler
  // already sees the player signed in.
  onSignedIn(playerId_);
}

void LocalSignIn::Save() { WritePrivate(fs::path(folder_) / kPlayersFile, DumpJson(state_)); }

AuthResult LocalSignIn::Offline() const { return {AuthFailure::Request, 0, "the sign-in service cannot be reached"}; }

Async<AuthResult> LocalSignIn::SignInAnonymously() {
  return Later<AuthResult>([this] {
    if (offline_) return Offline();
    if (session_.is_object()) {
      Json* player = FindPlayer(session_.value("player", ""));
      std::string token = session_.value("token", "");
      // The cached session counts only if its player still exists and both tokens are equal and
      // not empty. A refusal leaves the session in place, so the next anonymous attempt is refused
      // too until ClearSessionToken or a provider sign-in replaces it.
      if (!player || token.empty() || player->value("token", "") != token) {
        AuthResult refused = Refused(kInvalidSessionToken, "the session token is not valid");
        onSignInFailed(refused);
        return refused;
      }
      StartSession(*player);
      return AuthResult{};
    }
    StartSession(NewPlayer());
    return AuthResult{};
  });
}

Async<AuthResult> LocalSignIn::SignInWithProvider(Provider provider, const std::string& credential) {
  return Later<AuthResult>([this, provider, credential] {
    if (offline_) return Offline();
    if (credential.empty()) return Refused(kUnknownCredential, "the credential is empty");
    Json* player = FindOwner(provider, credential);
    if (!player) {
      // The identity is added before StartSession, so the new player and its identity reach the
      // file in the same save.
      player = &NewPlayer();
      (*player)["identities"].push_back({{"type", ProviderTypeId(provider)}, {"credential", credential}});
    }
    StartSession(*player);
    return AuthResult{};
  });
}

Async<AuthResult> LocalSignIn::LinkWithProvider(Provider provider, const std::string& credential) {
  return Later<AuthResult>([this, provider, credential] {
    if (offline_) return Offline();
    Json* player = FindPlayer(playerId_);
    if (!IsSignedIn() || !player) return Refused(kNotSignedIn, "no player is signed in");
    if (credential.empty()) return Refused(kUnknownCredential, "the credential is empty");
    Json* owner = FindOwner(provider, credential);
    // Linking an identity the player already has succeeds without adding a second entry. Comparing
    // addresses works because nothing has changed the players array since FindPlayer.
    if (owner == player) return AuthResult{};
    if (owner) return Refused(kAccountAlreadyLinked, "the identity is already linked to another player");
    (*player)["identities"].push_back({{"type", ProviderTypeId(provider)}, {"credential", credential}});
    // Linking keeps the current token and session, so only the players file is written.
    Save();
    return AuthResult{};
  });
}

Async<PlayerInfo> LocalSignIn::GetPlayerInfo() {
  return Later<PlayerInfo>([this] {
    if (offline_) return PlayerInfo{Offline(), {}};
    Json* player = FindPlayer(playerId_);
    if (!IsSignedIn() || !player) return PlayerInfo{Refused(kNotSignedIn, "no player is signed in"), {}};
    PlayerInfo info;
    for (auto& identity : (*player)["identities"]) info.identityTypes.push_back(identity.value("type", ""));
    return info;
  });
}

Async<AuthResult> LocalSignIn::DeleteAccount() {
  return Later<AuthResult>([this] {
    if (offline_) return Offline();
    if (!IsSignedIn() || !FindPlayer(playerId_)) return Refused(kNotSignedIn, "no player is signed in");
    // Copies everyone but the signed-in player and swaps the list in. The device's provider
    // credentials stay, so a later sign-in with one that belonged to this player finds no owner
    // and makes a new player.
    Json kept = Json::array();
    for (auto& player : Players())
      if (player.value("id", "") != playerId_) kept.push_back(player);
    Players() = std::move(kept);
    Save();
    // SignOut leaves the cached session alone, so it is dropped here; otherwise the next anonymous
    // sign-in would look for the deleted player and be refused. Clearing it first also lets an
    // onSignedOut handler start afresh.
    ClearSessionToken();
    SignOut();
    return AuthResult{};
  });
}

void LocalSignIn::SignOut() {
  if (!IsSignedIn()) return;
  // Cleared before the event, so handlers find IsSignedIn() false. A second SignOut returns above
  // and raises nothing.
  playerId_.clear();
  onSignedOut();
}

void LocalSignIn::ClearSessionToken() {
  session_ = nullptr;
  std::error_code error;
  fs::remove(fs::path(folder_) / kSessionFile, error);
}

Async<ProviderCredential> LocalSignIn::RequestProviderCredential(Provider provider) {
  return Later<ProviderCredential>([this, provider] {
    if (offline_) return ProviderCredential{"", Offline().message};
    // The device's own test player of the provider: the same one every time on this device.
    auto& credentials = state_["providers"];
    std::string type(ProviderTypeId(provider));
    // Made on the first request and saved at once, so it survives a restart. For Apple it reads
    // "local-apple-id-" followed by 24 hex digits.
    if (!credentials.contains(type)) {
      credentials[type] = "local-" + type + "-" + RandomHex(12);
      Save();
    }
    return ProviderCredential{credentials[type].get<std::string>(), ""};
  });
}

}  // namespace engine::services
