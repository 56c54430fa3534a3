#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"
#include "engine/store/Store.h"
#include "engine/text/Label.h"

namespace engine::gfx {
struct Sprite;
class Texture;
}  // namespace engine::gfx
namespace engine::audio {
class AudioSource;
class AudioClip;
}  // namespace engine::audio

namespace Vorlane {

class EpisodeData;
class AdventureRewardData;
class NoticeData;
struct CentralError;
namespace CentralResponse {
struct CentralApplication;
}
class StoryData;
class NetworkLoadingScreen;
class AbilityData;
class CustomDressItem;

// The application's system object: one for the whole run, kept across scenes. Its duties are spread
// over one source file each (SystemManagerJson.cpp, SystemManagerTexts.cpp, ...).
class SystemManager : public engine::Component {
 public:
  static inline engine::Ref<SystemManager> main;

  // --- fields and start-up (SystemManager.cpp)
  static inline float screenRatio = 0;
  // Settings of the raw files written without encryption (the resource mounts').
  static inline engine::store::FileSettings noEncryptionSetting;
  static constexpr int kLowMemoryGigabytes = 4;
  static constexpr int kTargetFrameRate = 300;
  int packageProjectID = 0;
  engine::Rect safeArea;
  bool hasSafeArea = false;
  // Whether the content catalogue is up to date; only the catalogue test writes it, clearing it when
  // its catalogue does not load even on a second try.
  bool isAddressableCatalogUpdated = false;
  // 0 on devices with little memory, else 1.
  int qualityLevel = 1;
  // The first half of the launch: the start-up address, the cached text table and its request, and
  // the anonymous sign-in. The title starts it.
  void StartApplication();
  // Logs in to the game server.
  void ConnectGameServer();
  // The account popup's refresh while it is open (set by the popup): a link or a switch calls it.
  static inline engine::Callback refreshPopupAccount;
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
  // The table of "getPackageClientTextList": text id to an object of texts by upper-case language code.
  // Null until the cache or the server delivers one; replaced whole by every new table.
  static inline engine::Json localizedTextJSON;
  std::string currentAppLanguageCode = "KO";
  int localTextVersion = 0;
  // The table held is the one the central server names; the launch waits for it.
  bool isServerInfoReceived = false;
  // The text that the last right-to-left label was given, for the log.
  static inline std::string originArabicText;

  // Fonts by language (asset names of engine::text::Fonts) and the materials that go with them: a
  // material is the outline a label is drawn with. The three "main" fields follow the language.
  struct FontMaterial {
    std::string name;
    engine::text::Outline outline;
  };
  std::string innerFontEN = "NotoSans";
  std::string koFont = "NotoSansKR";
  std::string jaFont = "NotoSansJP";
  std::string arFont = "NotoSansArabic";
  std::string arNormalBubbleFont = "NotoNaskhArabic";
  std::string notoSansFont = "NotoSans";
  std::string mainAssetFont = koFont;
  FontMaterial koFontMaterial{"ko"}, jaFontMaterial{"ja"}, arGeneralFontMaterial{"arGeneral"},
      arBubbleFontMaterial{"arBubble"};
  FontMaterial koEffectMaterial{"koEffect", {{0.08f, 0.06f, 0.16f, 0.85f}, 2}};
  FontMaterial jaEffectMaterial{"jaEffect", {{0.08f, 0.06f, 0.16f, 0.85f}, 2}};
  FontMaterial arGeneralEffectMaterial{"arGeneralEffect", {{0.08f, 0.06f, 0.16f, 0.85f}, 2}};
  FontMaterial arBubbleEffectMaterial{"arBubbleEffect", {{0.08f, 0.06f, 0.16f, 0.85f}, 2}};
  FontMaterial mainFontMaterial = koFontMaterial;
  FontMaterial mainEffectFontMaterial = koEffectMaterial;

  // The language of the interface; "KO" while no system object exists.
  static std::string CurrentLanguage();
  // At creation: the saved "currentLang", else "JA" or "KO" from the system language, else "EN".
  void SetCurrentLanguageCode();
  // Sets and stores the code; an empty one only logs.
  void SaveLanguage(const std::string& code);
  // Loads the cached table and asks the server for a newer one.
  void RequestApplicationTextInfo();
  static int GetDeviceLocalVer();
  // The cached table, or null when there is none or it does not parse.
  static engine::Json GetDeviceLocalData();
  // Asks the game server for the text table of that version (listed, not waited for).
  void RequestLocalizedText(int serverLocalVer);
  void OnRequestLocalizedText(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);
  void SaveServerInfoToDevice();
  // Holds a new table and indexes it once; lookups never search the table itself.
  static void SetLocalizedTable(engine::Json table);
  // The text of an id in the current language; "" when there is no table, no such id (an error line)
  // or no text in this language (reported to the game server). callPoint names the caller in the log.
  static std::string GetLocalizedText(std::string_view id, const engine::Node* callPoint = nullptr);
  // The server-connection failure text built into the client, in Korean, Japanese or English.
  static std::string GetDefaultServerErrorMessage();
  void SetMainFont();
  std::string getCurrentLangFont(bool useGeneralFont) const;
  // Font and material of one label for the current language.
  static void SetMultilingualTextFont(engine::text::Label* textUI);
  // Writes a text (or the text of an id) into a label with the language's font; in Arabic the label is
  // marked right to left, and the text component shapes it. An empty text leaves the label as it was.
  static void SetText(engine::text::Label* textUI, const std::string& text);
  static void SetLocalizedText(engine::text::Label* textUI, const std::string& id);
  static void SetArabicTextUI(engine::text::Label* textUI, const std::string& text);

  // --- notices (SystemManagerNotices.cpp)
  std::vector<std::shared_ptr<NoticeData>> listNotice;
  engine::Json noticeJSON;
  // Takes the project detail's notice array; nothing for none.
  void SetNoticeData(const engine::Json& j);

  // --- system services (SystemManagerServices.cpp)
  static constexpr float kAccountChangeAlertSeconds = 3;
  std::string privacyURL, termsOfUseURL, copyrightURL;
  // The publisher's privacy pages by language; a language without one opens nothing.
  std::string privacyPageKO = "https://vorlane.example/privacy_ko";
  std::string privacyPageEN = "https://vorlane.example/privacy_en";
  std::string privacyPageJA = "https://vorlane.example/privacy_ja";
  std::string storeForwardURL = "https://vorlane.example/store";
  // The interface's sound source and its click.
  engine::Ref<engine::audio::AudioSource> uiAudioPlayer;
  std::shared_ptr<engine::audio::AudioClip> clipButtonClick;
  // What quitting does; the program that runs the game sets it.
  static inline std::function<void()> quitApplication;

  // Stores the language, logs in again and reloads the project in it.
  void ChangeLang(const std::string& targetLangCode);
  // Logs in again after an account change.
  void ChangeAccount();
  // Deletes the account at the game server and then at the sign-in service; the farewell popup, whose
  // button quits, shows only once both have agreed.
  void DeleteOrvanAccount();
  bool HasNotice() const { return !listNotice.empty(); }
  bool CheckNewNotice() const;
  void SaveNoticeData();
  void SetNoticeOpenDay();
  static int GetNoticeOpenDay();
  static void ShowNoticePopup(bool force);
  // Queues the detail of one notice.
  static void ShowNoticeDetailPopup(std::shared_ptr<NoticeData> notice);
  // The new-notice badge of the top bar (set by the top bar).
  static inline engine::Action<bool> updateNoticeNotify;
  static void SetSoundSetting(int step);
  static void SetVoiceSetting(int step);
  static int GetSoundSetting();
  static int GetVoiceSetting();
  void PlaySoundOneShot(std::shared_ptr<engine::audio::AudioClip> clip);
  void PlayButtonClickSound();
  void OpenPrivacyURL();
  void OpenTermsURL();
  void OpenCopyrightURL();
  // A plain GET of the address; the handler hears every attempt after the transport check. An empty
  // address does nothing. The key is not used.
  static void RequestDownloadImage(const std::string& url, const std::string& key, engine::net::OnReply callback);
  static bool CheckFileExists(const std::string& key);
  // The picture stored under that file name, or none.
  static std::shared_ptr<engine::gfx::Texture> GetLocalTexture2D(const std::string& key);
  // A model from the content catalogue is usable: it has its fade and motion controllers and one fade
  // motion for each of its clips. A model without its clip list fails.
  static bool CheckAddressableCubismValidation(const engine::Node* model);
  // The catalogue's models draw with the unlit look; the rig runtime draws every model so already.
  static void SetAddressableCubismShader(engine::Node* model) {}
  // The name of the view that the flow shows in front.
  static std::string GetCurrentFlowNodeName();
  static void DestoryDelegate(engine::Node* target);
  static void LoadLobbyScene();
  static void ExitApplication();

  // --- central configuration (SystemManagerCentral.cpp)
  std::string currentAppStatus;
  std::string currentServerURL;
  std::string currentInstallURL;
  // Admin mode: the central server names this client a test or review build.
  bool isTestVersion = false;
  // Asks the central server who this client is and where its game server is.
  void InitCentralControlSystem();
  // Applies the central reply: links, the text table's version, ads, the client status, the address.
  void OnCentralInitialize(const CentralResponse::CentralApplication* app, const CentralError* error);

  // --- popups and messages (SystemManagerPopups.cpp)
  // Each opens one popup of the interface by its key, at once or queued on "Default"; the texts and
  // actions go to the popup in the order of its key (the first action is the positive button's).
  static void ShowOneButtonMessagePopup(const std::string& message);
  static void ShowOneButtonMessagePopupLocalize(const std::string& textId);
  static void ShowOneButtonMessagePopupWithCallback(const std::string& message, engine::Callback callback);
  static void ShowConfirmPopup(const std::string& message, engine::Callback positive, engine::Callback negative,
                               bool isBig = false, bool requirePay = false, int price = 0);
  static void ShowCustomConfirmPopup(const std::string& message, const std::string& yesButton,
                                     engine::Callback positive, engine::Callback negative, bool isBig = false);
  static void ShowSimpleAlert(const std::string& message, bool useQueue = false);
  static void ShowSimpleAlertLocalize(const std::string& textId, bool useQueue = false);
  static void ShowAccountLinkCancelAlert();
  static void ShowMissingFunction(const std::string& message);
  // An error line; optionally an alert and a report to the game server.
  static void ShowDebugErrorMessage(const std::string& msg, const std::string& callBy, bool showPopup = false,
                                    bool sendServer = false);
  static void ShowResourcePopup(const std::string& message, int quantity);
  static void ShowPrimeCurrencyGetPopup(const std::string& message, int quantity);
  // The list of rewards, queued: its slots come from `rewards`, its texts are the message and the currency.
  static void ShowAdventureRewardPopup(const std::string& message,
                                       std::vector<std::shared_ptr<AdventureRewardData>> rewards,
                                       const std::string& currency);
  static void ShowItemConfirmPopup(std::shared_ptr<const engine::gfx::Sprite> image, const std::string& message,
                                   const std::string& message2, engine::Callback positive, bool isKey);
  static void ShowGameNamePopup(bool addQueue);
  static void ShowCouponPopup();
  static void ShowSettingPopup();
  static void ShowAccountPopup();
  static void ShowDevEpisodeList();
  static void ShowGameMessage(const std::string& message, const std::string& control);
  static void ShowAchieveIllust(const std::string& illustName);
  // The "to be continued" card at the end of an episode, worded by what follows it; sets
  // PopupToBeContinue::isShowingToBeContinue while it is up. Outside a pack, a chapter without a valid
  // next episode shows nothing and is reported.
  static void ShowToBeContinue(const std::shared_ptr<EpisodeData>& nextEpisode);
  // Queues the change of a character's ability; the second form finds the ability by its name.
  static void ShowAbilityPopup(std::shared_ptr<AbilityData> abilityData, const std::string& speaker, int addValue);
  static void ShowAbilityPopup(const std::string& speaker, const std::string& abilityName, int addValue);
  // The purchase of a costume not owned yet, for the wardrobe slot tapped.
  static void ShowBuyDressPopup(engine::Ref<CustomDressItem> item);
  static void ShowRedirectShopPopup();
  static void SignalRedirectShop();
  static void SendRedirectShopSignal();
  static void ShowFlowResetPopup(std::shared_ptr<EpisodeData> targetEpisode);
  static void ResetEpisodeProgressFree();
  static void ResetEpisodeProgressPay();
  // Hides every popup that is visible.
  static void CloseCurrentPopup();

  // --- network-wait overlay (SystemManagerPopups.cpp)
  // Shows the overlay of the current scene (the game scene's when there is one, else the lobby's);
  // the overlay chosen last is used when neither scene is up.
  static void ShowNetworkLoading(bool isInstant = false);
  static void HideNetworkLoading();
  static bool CheckNetworkLoading();
  engine::Ref<NetworkLoadingScreen> networkLoadingScreen;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  // The first handler of every plain download: the common transport check, with its failure popup.
  static void OnCompleteDownloadImage(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);
  void ChangeQuality();
  // Deletes everything the game keeps on the device (values, caches, downloads).
  static void ClearPersistentDataPath();
  engine::Routine StartApplicationRoutine();
  engine::Routine OnWaitingServerConnect(std::string confirmMessage);
  engine::Routine DeleteAccountRoutine();
  // Opens the short link that leads to the app's store page.
  void ForwardToStore();
};

}  // namespace Vorlane
