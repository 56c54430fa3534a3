#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "server/JsonText.h"

namespace server {

// The languages of the text table, in the order of its columns.
inline const std::vector<std::string> kLanguages = {"KO", "EN", "JA", "ES", "MS", "RU", "AR"};

struct EpisodeInfo {
  int id = 0;
  int dlcId = -1;    // -1 for the main story
  std::string type;  // "chapter", "ending" or "side"
  int chapterNumber = 0;
};

struct AbilityInfo {
  int id = 0;
  std::string speaker;
  std::string name;  // the name that scripts use
  int maxValue = 1000;
  int giftLimit = 0;  // how far gifts may raise it
};

struct ItemInfo {
  int id = 0;
  std::string type;  // "key", "gift", "standing", "nonconsumable", "currency"
  std::string originName;
  std::string speaker;
  int price = 0;  // in energy, for costumes
  int abilityId = 0;
  int addValue = 0;
  bool free = false;
};

struct DlcInfo {
  int id = 0;
  std::string type;  // "paid" or "coupon"
  int salePrice = 0;
  std::string title;
  std::vector<int> episodes;
};

struct Reward {
  int itemId = 0;
  int quantity = 0;
};

struct CouponInfo {
  std::string code;
  std::vector<Reward> rewards;  // delivered as mail
  int dlcId = 0;                // a pack that the coupon opens, or 0
  std::string mailTextId;       // title of the mail that brings the rewards
};

struct MailInfo {
  Reward reward;
  std::string mailType;  // "general" or "ad_charge"
  std::string textId;
  int validHours = 0;
};

// The sample story as the server delivers it, read once at start from the built sample folder
// (`story/` with the edited sources, `assets/` with what the build made of them). Every fault in the
// sources is reported as a SampleError naming its file and line.
class Sample {
 public:
  static std::shared_ptr<const Sample> Load(const std::filesystem::path& root, const std::string& baseUrl);

  std::filesystem::path root;
  std::filesystem::path assets;
  std::string baseUrl;

  // Central configuration.
  std::string packageId;
  std::set<std::string> retiredVersions;
  std::string clientStatus;
  Json centralLinks;
  int textVersion = 1;

  int projectId = 0;
  Json texts;                                        // id -> {"KO": ..., "EN": ..., ...}
  std::map<std::string, Json> detail;                // language -> the project detail without the user's state
  std::map<int, std::map<std::string, Json>> pages;  // episode -> language -> the "getGameScript" page
  std::map<int, std::map<std::string, std::string>> pageReplies;  // the same, as the text of its reply
  std::map<int, EpisodeInfo> episodes;
  std::map<int, AbilityInfo> abilities;
  std::map<int, ItemInfo> items;
  std::map<int, Json> dresses;  // dress id -> row
  std::map<int, DlcInfo> dlcs;
  std::map<std::string, CouponInfo> coupons;
  std::vector<MailInfo> welcomeMail;
  std::map<std::tuple<int, int, int>, int> choicePrices;  // (episode, group, number) -> price
  std::set<std::pair<std::string, int>> gallery;          // (visual type, resource id)
  Json sideUnlocks;
  Json products;
  Json missions;  // mission type -> energy
  int startingEnergy = 0;
  int timerRewardEnergy = 5;
  int adRewardEnergy = 3;
  int episodeAdRewardEnergy = 2;
  Json catalog;  // the manifest

  const std::string& Text(const std::string& id, const std::string& lang) const;
  const Json& Detail(const std::string& lang) const;
  const Json* Page(int episodeId, const std::string& lang) const;
  // The text of the "getGameScript" reply that carries the page; null for an episode without one.
  const std::string* PageReply(int episodeId, const std::string& lang) const;
  const AbilityInfo* FindAbility(const std::string& speaker, const std::string& name) const;
};

}  // namespace server
