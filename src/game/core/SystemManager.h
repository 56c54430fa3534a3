#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Vorlane {

class EpisodeData;
class NoticeData;
struct CentralError;
namespace CentralResponse {
struct CentralApplication;
}
class StoryData;

// The application's system object: one for the whole run, kept across scenes. Its duties are spread
// over one source file each (SystemManagerJson.cpp, SystemManagerTexts.cpp, ...).
class SystemManager : public engine::Component {
 public:
  static inline engine::Ref<SystemManager> main;

  // --- fields and start-up
  int packageProjectID = 0;
  // Hand-over between scenes: the project loaded, and the episode the lobby hands to the story scene.
  std::shared_ptr<StoryData> givenStoryData;
  std::shared_ptr<EpisodeData> givenEpisodeData;

  // --- JSON readers (SystemManagerJson.cpp)
  // Every server reply, the project detail and every script row are read through these. A missing key
  // or a null value reads as none, "", 0 or false; a value of another type is read through its text
  // (a number sent as digits reads the same as a JSON number). They never throw.
  //
  // The child node, or null.
  static const engine::Json* GetJsonNode(const engine::Json* node, std::string_view col);
  static const engine::Json* GetJsonNode(const engine::Json& node, std::string_view col) {
    return GetJsonNode(&node, col);
  }
  static std::string GetJsonNodeString(const engine::Json& node, std::string_view col);
  // A text that does not read as an integer is reported to the game server and reads 0.
  static int32_t GetJsonNodeInt(const engine::Json& node, std::string_view col);
  static int64_t GetJsonNodeLong(const engine::Json& node, std::string_view col);
  static float GetJsonNodeFloat(const engine::Json& node, std::string_view col);
  // True only for a non-empty text other than "0" that reads as a non-zero integer: the servers send
  // booleans as 0 and 1. A JSON boolean reads false and is reported.
  static bool GetJsonNodeBool(const engine::Json& node, std::string_view col);
  // An empty node that becomes an object when its first key is set.
  static engine::Json GetEmptyJSON() { return engine::Json(); }
  // The text of a value as the readers see it.
  static std::string ValueText(const engine::Json& value);

  // --- texts and language (SystemManagerTexts.cpp)
  std::string currentAppLanguageCode = "KO";
  // The localized text table of the current language, id to text.
  std::unordered_map<std::string, std::string> localizedTexts;
  // The language of the interface; "KO" while no system object exists.
  static std::string CurrentLanguage();
  // The text of an id in the current language; "" for an id the table lacks.
  static std::string GetLocalizedText(std::string_view id);
  // The server-connection failure text built into the client, in Korean, Japanese or English.
  static std::string GetDefaultServerErrorMessage();
  // The version of the text table held, and whether it is the one the central server names.
  int localTextVersion = 0;
  bool isServerInfoReceived = false;
  // Asks the game server for the text table of that version.
  void RequestLocalizedText(int serverLocalVer);

  // --- notices (SystemManagerNotices.cpp)
  std::vector<std::shared_ptr<NoticeData>> listNotice;
  engine::Json noticeJSON;
  // Takes the project detail's notice array; nothing for none.
  void SetNoticeData(const engine::Json& j);

  // --- popups and messages (SystemManagerPopups.cpp)
  static void ShowOneButtonMessagePopup(const std::string& message);
  static void ShowSimpleAlert(const std::string& message);
  static void ShowOneButtonMessagePopupWithCallback(const std::string& message, engine::Callback callback);
  static void ShowOneButtonMessagePopupLocalize(const std::string& textId);
  static void ShowSimpleAlertLocalize(const std::string& textId, bool useQueue = false);
  static void ShowConfirmPopup(const std::string& message, engine::Callback positive, engine::Callback negative,
                               bool isBig = false, bool requirePay = false, int price = 0);
  static void ShowAccountLinkCancelAlert();
  static void CloseCurrentPopup();
  // The network-wait overlay of the current scene.
  static void ShowNetworkLoading(bool isInstant);
  static void HideNetworkLoading();
  static void ExitApplication();
  static void LoadLobbyScene();

  // --- central configuration (SystemManagerCentral.cpp)
  std::string currentAppStatus;
  std::string currentServerURL;
  std::string currentInstallURL;
  std::string privacyURL, termsOfUseURL, copyrightURL;
  bool isTestVersion = false;
  // Asks the central server who this client is and where its game server is.
  void InitCentralControlSystem();
  // Applies the central reply: links, the text table's version, ads, the client status, the address.
  void OnCentralInitialize(const CentralResponse::CentralApplication* app, const CentralError* error);

  // --- account deletion (SystemManagerAccount.cpp)
  // Asks the game server to delete the account; once it has confirmed, the sign-in player goes too
  // and the popup "6008" says so (its button quits). A refusal is shown and deletes nothing.
  void DeleteOrvanAccount();
  // An error line; optionally an alert and a report to the game server.
  static void ShowDebugErrorMessage(const std::string& msg, const std::string& callBy, bool showPopup = false,
                                    bool sendServer = false);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Vorlane
