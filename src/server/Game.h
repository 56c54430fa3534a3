#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "server/Database.h"
#include "server/JsonText.h"
#include "server/Sample.h"

namespace server {

// The ids of the text table that refusals name.
namespace refusal {
inline constexpr const char* kUnknownUser = "80201";
inline constexpr const char* kMalformed = "80202";
inline constexpr const char* kUnknownFunc = "80203";
inline constexpr const char* kNotFound = "80204";
inline constexpr const char* kCouponInvalid = "80205";
inline constexpr const char* kCouponUsed = "80206";
inline constexpr const char* kNotAllowed = "80208";
inline constexpr const char* kBadNickname = "80209";
inline constexpr const char* kUnknownPackage = "80210";
inline constexpr const char* kRetiredVersion = "80211";
inline constexpr const char* kNoEnergy = "80142";
}  // namespace refusal

// A request that the server turns down; the handler's transaction is rolled back.
struct Refusal {
  std::string messageId;
  std::string message;
};

// The game server's rules: one handler per "func", each in a transaction of its own over the state in
// SQLite. Calls may come from several connection threads; they are served one at a time.
class Game {
 public:
  Game(std::shared_ptr<const Sample> sample, const std::filesystem::path& dataDir);

  // The text of the reply to one body sent to "client/" (already parsed).
  std::string Handle(const Json& body);
  // The reply to the central configuration request.
  Json Central(const Json& body) const;

  const Sample& sample() const { return *sample_; }

 private:
  struct Request {
    const Json& body;
    int64_t user;
    std::string lang;
  };
  using Handler = Json (Game::*)(const Request&);
  // A handler whose reply was written ahead: it answers with the text as it goes out.
  using TextHandler = const std::string& (Game::*)(const Request&);

  void CreateSchema();
  std::string Dispatch(const std::string& func, const Json& body);

  // Account and balance.
  Json Login(const Request& r);
  int64_t Energy(int64_t user);
  void ChangeEnergy(int64_t user, int64_t delta);
  void Grant(int64_t user, int itemId, int quantity);
  int ItemCount(int64_t user, int itemId);
  std::string Today(const Request& r) const;

  // Nodes shared by several replies.
  Json ProjectDetail(const Request& r);
  Json AbilityNode(int64_t user, const std::string& lang);
  Json RawStoryAbility(int64_t user);
  Json PropertyNode(int64_t user);
  Json ProjectCurrent(int64_t user, int dlcId);
  // The first column of what the query finds for the user, in the order it gives.
  Json UserIds(const char* sql, int64_t user);
  Json SceneProgress(int64_t user);
  Json EpisodeProgress(int64_t user);
  Json SelectionProgress(int64_t user);
  Json MailReply(int64_t user, const std::string& lang);
  Json DlcDetail(int64_t user, int dlcId, const std::string& lang);
  int AbilityValue(int64_t user, const AbilityInfo& ability);
  bool SideRuleMet(int64_t user, const Json& rule);
  void SetCurrent(int64_t user, int dlcId, int episodeId, int sceneId, int64_t scriptNo, bool final, bool ending);
  void ForgetEpisodePlay(int64_t user, int episodeId);
  void RecordClear(int64_t user, int episodeId, int64_t lastScene);
  int FirstChapter(int dlcId) const;
  const EpisodeInfo& NeedEpisode(const Json& body, const char* key = "episode_id") const;

  // The funcs.
  Json TextList(const Request& r);
  Json ReportError(const Request& r);
  Json StoryInfo(const Request& r);
  const std::string& GameScript(const Request& r);
  Json UpdateScene(const Request& r);
  Json DeleteSceneProgress(const Request& r);
  Json UpdateProject(const Request& r);
  Json UpdateSelection(const Request& r);
  Json PurchaseSelection(const Request& r);
  Json ClearEpisode(const Request& r);
  Json ResetGameProgress(const Request& r);
  Json ResetPlayingEpisode(const Request& r);
  Json AddAbilityPoint(const Request& r);
  Json GetItem(const Request& r);
  Json UseKeyItem(const Request& r);
  Json AddGalleryIllust(const Request& r);
  Json UnlockSideEpisode(const Request& r);
  Json UserAbility(const Request& r);
  Json AdRewardExists(const Request& r);
  Json EpisodeAdReward(const Request& r);
  Json MailList(const Request& r);
  Json ReceiveMail(const Request& r);
  Json ReceiveAllMail(const Request& r);
  Json DeleteAccount(const Request& r);
  Json PackageDlc(const Request& r);
  Json DetailDlc(const Request& r);
  Json UpdateDlcCurrent(const Request& r);
  Json CompleteDlcEpisode(const Request& r);
  Json PurchaseDlc(const Request& r);
  Json ResetDlc(const Request& r);
  Json SetMainCharacter(const Request& r);
  Json SetCharacterDress(const Request& r);
  Json BuyCostume(const Request& r);
  int GiftAbility(int namedAbility, int profileId) const;
  Json UseGift(const Request& r);
  Json Coupon(const Request& r);
  Json UpdateName(const Request& r);
  Json Mission(const Request& r);
  Json TimerReward(const Request& r);
  Json TimerAdReward(const Request& r);
  Json ProductList(const Request& r);
  Json PurchaseHistory(const Request& r);

  std::shared_ptr<const Sample> sample_;
  Database db_;
  std::mutex mutex_;
  std::map<std::string, Handler> handlers_;
  std::map<std::string, TextHandler> textHandlers_;
};

}  // namespace server
