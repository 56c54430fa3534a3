#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Json.h"
#include "engine/core/Ref.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"

namespace Vorlane {

class CoinIndicator;
class GemIndicator;

// The signed-in user's account on the game server for the whole run: the login "loginClient", the
// account node of its reply and the values read from it, the currencies and their counters on screen,
// the unread mail count, what the user owns, and the local record of the choice tutorial.
class UserManager : public engine::Component {
 public:
  static inline engine::Ref<UserManager> main;
  // Set by the top bar to update its mail badges.
  static inline engine::Action<int> OnRefreshUnreadMailCount;
  // Set by the mail view while it exists: fills its list from notReceivedMailJson.
  static inline engine::Callback OnRequestMailList;
  static constexpr std::string_view UN_UNREAD_MAIL_COUNT = "unreadMailCount";
  static constexpr std::string_view KEY_TUTORIAL_SELECTION = "tutorialSelection";
  static constexpr std::string_view KEY_UID = "uid_playerpref";

  engine::Json userJson;             // the "account" node of the last login reply
  engine::Json bankJson;             // never set or read
  engine::Json propertyJson;         // the last "property" node received
  engine::Json notReceivedMailJson;  // the last mail list reply; the mail view reads its "mailList"
  std::string debugBankString;
  std::vector<engine::Ref<CoinIndicator>> ListCoinIndicators;
  std::vector<engine::Ref<GemIndicator>> ListGemIndicators;
  // The login reply has been read; cleared when a login is sent.
  bool completeReadUserData = false;
  // Play progress is recorded and sent; cleared for side episodes and replayed endings.
  bool useRecord = true;
  std::string uid;
  int userKey = 0;
  std::string gameName;  // the nickname; put into script text
  std::string culture;
  int twitterMissionProgress = 0;
  int reviewMissionProgress = 0;
  bool isSelectionTutorialClear = false;
  std::string accountLink;
  int gem = 0;
  int primeCurrency = 0;
  int coin = 0;  // no reply fills it
  int unreadMailCount = 0;
  // What the user owns; set by owned items and purchases, never cleared during the run.
  bool hasPremiumPass = false;
  bool hasNoAds = false;

  // --- login
  void LoginGameServer();
  void CallbackLoginServer(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);

  // --- replies that carry account updates
  void SetBankInfo(const engine::Json& j, bool refresh = false);
  void SetNotificationInfo(const engine::Json& j);
  void SetPropertyData(const engine::Json& data);
  void SetRefreshInfo(const engine::Json& j);
  void SetRefreshUserInfo(const engine::Json& j);
  void CallbackNotRecievedMail(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);

  // --- counters on screen
  void AddCoinIndicator(engine::Ref<CoinIndicator> indicator);
  void AddGemIndicator(engine::Ref<GemIndicator> indicator);
  void RefreshIndicators();

  // --- currencies and flags
  void SetEnergyInfo(int energy);
  void AddEnergy(int energy);
  void SetPremiumPass();
  bool CheckEnergyProperty(int price) const { return primeCurrency >= price; }
  bool CheckGemProperty(int price) const { return gem >= price; }
  bool CheckCoinProperty(int price) const { return coin >= price; }
  static bool CheckAccountLink();
  const engine::Json& GetUserAccountJSON() const { return userJson; }
  std::string GetUserNickname() const;
  std::string GetUserPinCode() const;
  static bool CheckAdminUser();
  static void SaveUserTutorialSelectionRecord();
  bool GetHasNoAds() const { return hasNoAds; }
  // The sum of the "add_value" of the project's ability grants to the speaker up to that chapter.
  int GetOtomeAbilitySumValue(const std::string& speaker, int chapterNumber, int dlcID) const;
  void SetOtomeRewardCount() {}

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetUserInfo(const engine::Json& accountInfo);
  void RefreshCoinIndicators();
  void RefreshGemIndicators();
  static bool GetUserTutorialSelectionClear();
  void SaveUID(const std::string& newUid);
};

}  // namespace Vorlane
