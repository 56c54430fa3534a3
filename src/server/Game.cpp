/*
 * Answers the game client's requests: a JSON body goes in and a reply text comes out. Handle takes
 * the lock and turns refusals into replies, while Dispatch picks a handler by the body's "func",
 * opens a transaction, checks the account and commits once the handler has returned. Story data
 * comes from the shared, read-only sample_, and what a player has done lives in the database under
 * the player's userkey. Handlers refuse by throwing through Deny, which rolls back whatever they
 * had written, so a handler may write first and find out later that the player cannot pay. Most
 * handlers end by reading the changed state back from the database into their reply.
 */
#include "server/Game.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <utility>

#include <fmt/format.h>

#include "engine/core/DateTime.h"

namespace server {
namespace {

// The primary keys carry rules that the handlers rely on: INSERT OR IGNORE turns a repeated
// request into no change, and INSERT OR REPLACE keeps one row per key. Several inserts name no
// columns, so the column order here matters to them. IF NOT EXISTS leaves an existing table as it
// is, so a column added here does not reach a database file that already has the table. In
// current, a dlc_id of -1 is the main story.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  userkey INTEGER PRIMARY KEY AUTOINCREMENT, device TEXT NOT NULL UNIQUE, uid TEXT NOT NULL,
  nickname TEXT NOT NULL DEFAULT '', culture TEXT NOT NULL DEFAULT '', energy INTEGER NOT NULL DEFAULT 0,
  twitter_mission INTEGER NOT NULL DEFAULT 0, review_mission INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS items (userkey INTEGER, item_id INTEGER, quantity INTEGER NOT NULL CHECK (quantity >= 0),
  PRIMARY KEY (userkey, item_id));
CREATE TABLE IF NOT EXISTS item_grants (userkey INTEGER, episode_id INTEGER, item_id INTEGER,
  PRIMARY KEY (userkey, episode_id, item_id));
CREATE TABLE IF NOT EXISTS ability_grants (userkey INTEGER, episode_id INTEGER, scene_id INTEGER, speaker TEXT,
  ability_name TEXT, add_value INTEGER, dlc_id INTEGER, chapter_number INTEGER,
  PRIMARY KEY (userkey, episode_id, scene_id, speaker, ability_name));
CREATE TABLE IF NOT EXISTS ability_bonus (userkey INTEGER, ability_id INTEGER, source TEXT, value INTEGER,
  PRIMARY KEY (userkey, ability_id, source));
CREATE TABLE IF NOT EXISTS current (userkey INTEGER, dlc_id INTEGER, episode_id INTEGER, scene_id INTEGER,
  script_no INTEGER, is_final INTEGER, is_ending INTEGER, PRIMARY KEY (userkey, dlc_id));
CREATE TABLE IF NOT EXISTS cleared (userkey INTEGER, episode_id INTEGER, PRIMARY KEY (userkey, episode_id));
CREATE TABLE IF NOT EXISTS episode_history (userkey INTEGER, episode_id INTEGER, at INTEGER);
CREATE TABLE IF NOT EXISTS endings (userkey INTEGER, episode_id INTEGER, PRIMARY KEY (userkey, episode_id));
CREATE TABLE IF NOT EXISTS scenes (userkey INTEGER, episode_id INTEGER, scene_id INTEGER,
  PRIMARY KEY (userkey, scene_id));
CREATE TABLE IF NOT EXISTS scene_history (userkey INTEGER, scene_id INTEGER, PRIMARY KEY (userkey, scene_id));
CREATE TABLE IF NOT EXISTS choices (userkey INTEGER, episode_id INTEGER, selection_group INTEGER,
  selection_no INTEGER, target_scene_id INTEGER, selection_data TEXT, PRIMARY KEY (userkey, episode_id, selection_group));
CREATE TABLE IF NOT EXISTS bought_choices (userkey INTEGER, episode_id INTEGER, selection_group INTEGER,
  selection_no INTEGER, script_text TEXT, PRIMARY KEY (userkey, episode_id, selection_group, selection_no));
CREATE TABLE IF NOT EXISTS gallery (userkey INTEGER, visual_type TEXT, resource_id INTEGER,
  PRIMARY KEY (userkey, visual_type, resource_id));
CREATE TABLE IF NOT EXISTS side_unlocks (userkey INTEGER, unlock_id INTEGER, PRIMARY KEY (userkey, unlock_id));
CREATE TABLE IF NOT EXISTS mail (id INTEGER PRIMARY KEY AUTOINCREMENT, userkey INTEGER, item_id INTEGER,
  quantity INTEGER, mail_type TEXT, text_id TEXT, expires INTEGER, received INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS coupons_used (userkey INTEGER, code TEXT, PRIMARY KEY (userkey, code));
CREATE TABLE IF NOT EXISTS packs (userkey INTEGER, dlc_id INTEGER, PRIMARY KEY (userkey, dlc_id));
CREATE TABLE IF NOT EXISTS dresses (userkey INTEGER, speaker TEXT, dress_id INTEGER, is_main INTEGER,
  PRIMARY KEY (userkey, speaker));
CREATE TABLE IF NOT EXISTS timer_claims (userkey INTEGER, day TEXT, timer_count INTEGER NOT NULL DEFAULT 0,
  ad_count INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (userkey, day));
CREATE TABLE IF NOT EXISTS missions (userkey INTEGER, mission TEXT, PRIMARY KEY (userkey, mission));
CREATE TABLE IF NOT EXISTS episode_ad_rewards (userkey INTEGER, episode_id INTEGER, PRIMARY KEY (userkey, episode_id));
)sql";

// Adds the reply's members beside the result, so a member that was itself named "result" would
// replace the 1.
Json Ok(Json reply = Json::object()) {
  Json out = {{"result", 1}};
  for (auto& [key, value] : reply.items()) out[key] = std::move(value);
  return out;
}

Json Refuse(const std::string& messageId, const std::string& message) {
  return {{"result", 0}, {"messageID", messageId}, {"message", message}};
}

// Throws instead of returning, so the code after a failed check may rely on what was checked, and
// a function may end in a call to it without a return. Inside a handler the throw also undoes the
// request's writes.
[[noreturn]] void Deny(const char* messageId, std::string message) { throw Refusal{messageId, std::move(message)}; }

// For fields a request cannot do without. A handler that reads a field with plain ReadInt accepts
// a body that lacks it.
int64_t NeedInt(const Json& body, const char* key) {
  if (!body.contains(key)) Deny(refusal::kMalformed, fmt::format("\"{}\" is missing", key));
  return ReadInt(body, key);
}

// The timer rewards' day runs from 08:00 to 08:00 of the player's clock, as the client counts them:
// six fall due two hours apart, and the hours before eight still belong to the day before, with all
// six due.
constexpr int kFirstTimerHour = 8, kTimerEveryHours = 2, kTimerRewardsPerDay = 6;

// How many of the day's timer rewards are due at the device's own time of day.
int DueTimerRewards(const std::string& localTime) {
  auto now = engine::DateTime::Parse(localTime);
  // A time that cannot be read makes nothing due, so a claim with such a time pays nothing.
  if (!now) return 0;
  if (now->Hour() < kFirstTimerHour) return kTimerRewardsPerDay;
  // The integer division counts the full two-hour steps since eight: 08:00 gives 0 + 1 = 1, 09:59
  // still 1, 10:00 gives 2 and 18:00 gives 6. Later hours would count higher, 23:00 giving 8, and
  // are held at 6.
  return std::min(kTimerRewardsPerDay, (now->Hour() - kFirstTimerHour) / kTimerEveryHours + 1);
}

constexpr int kAdRewardsPerDay = 5;
constexpr int kResetPrice = 10;
constexpr size_t kMaxNicknameLength = 20;

// Counts code points by leaving out the UTF-8 continuation bytes, which have the form 10xxxxxx.
// The two bytes C3 A9 count as one, since C3 masks to C0 and A9 masks to 80. A letter followed by
// a combining accent counts as two.
size_t Utf8Length(const std::string& text) {
  return std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

}  // namespace

// Opens or creates the database file in dataDir and makes sure the tables exist before a request
// can arrive. The table of handlers ties the names the client sends to member functions; a new
// request needs a line in it, or Dispatch answers that the func is unknown.
Game::Game(std::shared_ptr<const Sample> sample, const std::filesystem::path& dataDir)
    : sample_(std::move(sample)), db_(dataDir / "server.sqlite") {
  CreateSchema();
  handlers_ = {
      {"loginClient", &Game::Login},
      {"getPackageClientTextList", &Game::TextList},
      {"reportRequestError", &Game::ReportError},
      {"getPackageStoryInfo", &Game::StoryInfo},
      {"updateUserScene", &Game::UpdateScene},
      {"deleteUserSceneProgress", &Game::DeleteSceneProgress},
      {"updateUserProject", &Game::UpdateProject},
      {"updateUserSelectionProgress", &Game::UpdateSelection},
      {"purchaseSelection", &Game::PurchaseSelection},
      {"clearEpisode", &Game::ClearEpisode},
      {"resetGameProgress", &Game::ResetGameProgress},
      {"resetPlayingEpisode", &Game::ResetPlayingEpisode},
      {"addAbilityPoint", &Game::AddAbilityPoint},
      {"getItem", &Game::GetItem},
      {"addGalleryIllust", &Game::AddGalleryIllust},
      {"unlockSideEpisode", &Game::UnlockSideEpisode},
      {"requestUserAbility", &Game::UserAbility},
      {"getOtomeEpisodeAdRewardExists", &Game::AdRewardExists},
      {"requestEpisodeClearAdReward", &Game::EpisodeAdReward},
      {"getUserMailList", &Game::MailList},
      {"receiveSingleMail", &Game::ReceiveMail},
      {"receiveAllMail", &Game::ReceiveAllMail},
      {"deleteAccount", &Game::DeleteAccount},
      {"getPackageDLC", &Game::PackageDlc},
      {"getDetailDLC", &Game::DetailDlc},
      {"updateUserDLC_Current", &Game::UpdateDlcCurrent},
      {"requestCompleteDLC_Episode", &Game::CompleteDlcEpisode},
      {"purchaseDLC", &Game::PurchaseDlc},
      {"resetDLC", &Game::ResetDlc},
      {"setLobbyMainCharacter", &Game::SetMainCharacter},
      {"setLobbyCharacterDress", &Game::SetCharacterDress},
      {"buyCostume", &Game::BuyCostume},
      {"useGiftItem", &Game::UseGift},
      {"requestSingleGameCoupon", &Game::Coupon},
      {"updateAlterName", &Game::UpdateName},
      {"rewardPackageMission", &Game::Mission},
      {"requestTimerReward", &Game::TimerReward},
      {"requestTimerAdReward", &Game::TimerAdReward},
      {"getStoreProductList", &Game::ProductList},
      {"getUserPurchaseHistory", &Game::PurchaseHistory},
  };
  // These handlers return the finished reply text, so Dispatch neither wraps nor serialises what
  // they give.
  textHandlers_ = {{"getGameScript", &Game::GameScript}};
}

void Game::CreateSchema() { db_.Execute(kSchema); }

// Answers the client's first question, where the server is and what state it is in, from the
// sample alone. It touches neither the database nor the lock. The checks run in order of func,
// package and version, and the first that fails decides the error. On success the result is the
// text "1", not the number 1 that Ok gives.
Json Game::Central(const Json& body) const {
  if (ReadText(body, "func") != "initializePackageClient")
    return {{"result", 0}, {"error", "0"}, {"messageID", refusal::kUnknownFunc}};
  if (ReadText(body, "package_id") != sample_->packageId)
    return {{"result", 0}, {"error", "201"}, {"messageID", refusal::kUnknownPackage}};
  if (sample_->retiredVersions.count(ReadText(body, "client_version")))
    return {{"result", 0}, {"error", "202"}, {"messageID", refusal::kRetiredVersion}};
  Json client = {{"client_status", sample_->clientStatus},
                 {"url", sample_->baseUrl},
                 {"project_id", std::to_string(sample_->projectId)},
                 {"install_url", sample_->centralLinks.value("install_url", "")},
                 {"privacy_url", sample_->centralLinks.value("privacy_url", "")},
                 {"terms_url", sample_->centralLinks.value("terms_url", "")},
                 {"copyright_url", sample_->centralLinks.value("copyright_url", "")},
                 {"text_version", sample_->textVersion}};
  // Test ad units only: this server stands in for a real service and must never earn or bill anything.
  Json ads = {{"ad_banner", 0}, {"ad_interstitial", 0}, {"ad_rewarded", 1}, {"test_mode", 1}};
  return {{"result", "1"}, {"packageClient", client}, {"packageAD", ads}};
}

// The outer layer of a request. Refusals and JSON errors become ordinary replies with result 0; a
// DatabaseError is not caught here and goes on to the caller.
std::string Game::Handle(const Json& body) {
  if (!body.is_object()) return ReplyText(Refuse(refusal::kMalformed, "the body is not a JSON object"));
  std::string func = ReadText(body, "func");
  // The key-item use carries no "func", only the item.
  if (func.empty() && body.contains("item_id")) func = "useKeyItem";
  // One request at a time: the handlers share a single connection, which can hold one open
  // transaction, and its change count and last insert id belong to the connection rather than to a
  // statement.
  std::lock_guard lock(mutex_);
  try {
    // When a handler throws, the transaction inside Dispatch is destroyed on the way out, so the
    // rollback has happened before the catch blocks below build their reply.
    return Dispatch(func, body);
  } catch (const Refusal& refusal) {
    return ReplyText(Refuse(refusal.messageId, refusal.message));
  } catch (const Json::exception& error) {
    return ReplyText(Refuse(refusal::kMalformed, error.what()));
  }
}

// Chooses the handler before opening the transaction, so an unknown func costs no database work.
std::string Game::Dispatch(const std::string& func, const Json& body) {
  Handler handler = nullptr;
  TextHandler textHandler = nullptr;
  if (func == "useKeyItem") {
    handler = &Game::UseKeyItem;
  } else if (auto text = textHandlers_.find(func); text != textHandlers_.end()) {
    textHandler = text->second;
  } else {
    auto it = handlers_.find(func);
    if (it == handlers_.end()) return ReplyText(Refuse(refusal::kUnknownFunc, "unknown func '" + func + "'"));
    handler = it->second;
  }
  std::string lang = ReadText(body, "lang");
  // The language is compared in upper case, so "ko" and "KO" are the same, and one that is not in
  // kLanguages falls back to "EN". Handlers can therefore use r.lang as a key without checking it.
  std::transform(lang.begin(), lang.end(), lang.begin(), ::toupper);
  if (std::find(kLanguages.begin(), kLanguages.end(), lang) == kLanguages.end()) lang = "EN";

  // BEGIN IMMEDIATE takes the write lock at once, even for requests that only read. A return or
  // throw before Commit rolls everything back.
  Transaction transaction(db_);
  int64_t user = ReadInt(body, "userkey");
  // These three work without an account: login is what creates one, and the other two read no
  // player data. Every other request needs a userkey that exists, so handlers do not check it
  // again.
  bool anonymous = func == "loginClient" || func == "getPackageClientTextList" || func == "reportRequestError";
  if (!anonymous && !db_.QueryInt("SELECT 1 FROM accounts WHERE userkey = ?", user))
    return ReplyText(Refuse(refusal::kUnknownUser, fmt::format("no account {}", user)));
  Request request{body, user, lang};
  // A text handler returns a reference to text the sample holds; it is copied into reply here.
  std::string reply = textHandler ? (this->*textHandler)(request) : ReplyText((this->*handler)(request));
  transaction.Commit();
  return reply;
}

// ---------------------------------------------------------------------------------------------
// Account and balance

Json Game::Login(const Request& r) {
  // The account belongs to the device: thirdparty_id is used when present, device_id otherwise. A
  // known device gets its account back unchanged, and a new one is set up with energy, a starting
  // position, costumes, free items and mail. The userkey in the request plays no part.
  std::string device = ReadText(r.body, "thirdparty_id");
  if (device.empty()) device = ReadText(r.body, "device_id");
  if (device.empty()) Deny(refusal::kMalformed, "no device_id");
  auto known = db_.QueryInt("SELECT userkey FROM accounts WHERE device = ?", device);
  int64_t user = known.value_or(0);
  if (!known) {
    std::random_device seed;
    std::mt19937 random(seed());
    // The 32 characters leave out I, O, 0 and 1, which are easily misread. As 32 divides the
    // generator's range of 2 to the 32 evenly, the remainder favours none of them.
    const char* letters = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string uid;
    for (int i = 0; i < 8; ++i) uid += letters[random() % 32];
    db_.Run("INSERT INTO accounts (device, uid, culture, energy) VALUES (?, ?, ?, ?)", device, uid, r.lang,
            int64_t(sample_->startingEnergy));
    // Must be read before the next insert on this connection, which would replace it; SetCurrent
    // just below already inserts a row.
    user = db_.LastInsertId();
    int first = FirstChapter(-1);
    SetCurrent(user, -1, first, 0, 0, false, false);
    // The dresses table holds one row per speaker, so if a speaker had two default costumes, the
    // first one met would stay. The story's main speaker, taken from the English detail, starts as
    // the lobby's main character.
    for (auto& [id, dress] : sample_->dresses)
      if (dress.value("is_default", 0))
        db_.Run(
            "INSERT OR IGNORE INTO dresses VALUES (?, ?, ?, ?)", user, dress.value("speaker", ""), int64_t(id),
            int64_t(dress.value("speaker", "") == sample_->detail.at("EN").at("project").value("main_speaker", "")));
    for (auto& [id, item] : sample_->items)
      if (item.free) Grant(user, id, 1);
    // The time of expiry is stored, not the duration: 24 valid hours become now + 86400 seconds.
    for (auto& mail : sample_->welcomeMail)
      db_.Run("INSERT INTO mail (userkey, item_id, quantity, mail_type, text_id, expires) VALUES (?, ?, ?, ?, ?, ?)",
              user, int64_t(mail.reward.itemId), int64_t(mail.reward.quantity), mail.mailType, mail.textId,
              int64_t(std::time(nullptr)) + mail.validHours * 3600);
  }
  // Old and new accounts are both read back from the table, so they get the same shape of reply.
  // The culture is the one stored when the account was created, not the language of this request.
  auto row = db_.Prepare(
      "SELECT userkey, uid, nickname, twitter_mission, review_mission, culture, energy FROM accounts WHERE userkey = "
      "?");
  row.BindAll(user);
  row.Step();
  Json account = {{"userkey", row.Int(0)},         {"uid", row.Text(1)},           {"nickname", row.Text(2)},
                  {"twitter_mission", row.Int(3)}, {"review_mission", row.Int(4)}, {"current_culture", row.Text(5)}};
  return Ok({{"prime_currency", row.Int(6)}, {"account", account}});
}

// Gives 0 for an account that does not exist.
int64_t Game::Energy(int64_t user) {
  return db_.QueryInt("SELECT energy FROM accounts WHERE userkey = ?", user).value_or(0);
}

// The one place where energy changes after the account is created, with a negative delta for a
// price. The balance may reach 0 but not go below: with 10 energy a delta of -10 passes, with 9 it
// is refused, and the refusal also undoes what the handler wrote before calling.
void Game::ChangeEnergy(int64_t user, int64_t delta) {
  if (Energy(user) + delta < 0) Deny(refusal::kNoEnergy, "not enough energy");
  db_.Run("UPDATE accounts SET energy = energy + ? WHERE userkey = ?", delta, user);
}

// Gives an item in whatever form its type calls for. Currency goes straight to the energy balance
// and never gets a row in items; anything else is added to the stock.
void Game::Grant(int64_t user, int itemId, int quantity) {
  auto item = sample_->items.find(itemId);
  if (item == sample_->items.end()) Deny(refusal::kNotFound, fmt::format("no item {}", itemId));
  if (item->second.type == "currency") return ChangeEnergy(user, quantity);
  // The row is created on the first grant and added to afterwards; excluded is the row that the
  // insert tried to write. Holding 3 and granting 2 leaves 5.
  db_.Run(
      "INSERT INTO items VALUES (?, ?, max(0, ?)) "
      "ON CONFLICT (userkey, item_id) DO UPDATE SET quantity = max(0, quantity + excluded.quantity)",
      user, int64_t(itemId), int64_t(quantity));
}

// An item never obtained and one used up both count 0. Code that must tell them apart looks for
// the row itself, which stays when the quantity falls to 0.
int Game::ItemCount(int64_t user, int itemId) {
  return static_cast<int>(
      db_.QueryInt("SELECT quantity FROM items WHERE userkey = ? AND item_id = ?", user, int64_t(itemId)).value_or(0));
}

// The key under which the day's timer and ad claims are stored. It must turn over at the same hour
// that DueTimerRewards uses: at 07:30 on the 2nd the day is still the 1st, when all six rewards
// are due. A time that cannot be read shares the fixed key "today".
std::string Game::Today(const Request& r) const {
  auto now = engine::DateTime::Parse(ReadText(r.body, "localTime"));
  if (!now) return "today";
  if (now->Hour() < kFirstTimerHour) *now = now->AddDays(-1);
  return now->Format("yyyy-MM-dd");
}

// Finds the opening chapter of a pack, or of the main story for -1. It gives 0 when there is none,
// and callers store that 0 as it is.
int Game::FirstChapter(int dlcId) const {
  for (auto& [id, episode] : sample_->episodes)
    if (episode.dlcId == dlcId && episode.type == "chapter" && episode.chapterNumber == 1) return id;
  return 0;
}

// Refuses a request whose episode is missing or unknown. The reference points into the sample, so
// no copy is made.
const EpisodeInfo& Game::NeedEpisode(const Json& body, const char* key) const {
  int id = static_cast<int>(NeedInt(body, key));
  auto it = sample_->episodes.find(id);
  if (it == sample_->episodes.end()) Deny(refusal::kNotFound, fmt::format("no episode {}", id));
  return it->second;
}

// Keeps one position per player and story: the key is userkey and dlcId, so the old row is
// replaced. Moving in a pack leaves the position in the main story alone.
void Game::SetCurrent(int64_t user, int dlcId, int episodeId, int sceneId, int64_t scriptNo, bool final, bool ending) {
  db_.Run("INSERT OR REPLACE INTO current VALUES (?, ?, ?, ?, ?, ?, ?)", user, int64_t(dlcId), int64_t(episodeId),
          int64_t(sceneId), scriptNo, int64_t(final), int64_t(ending));
}

// ---------------------------------------------------------------------------------------------
// Nodes

Json Game::ProjectCurrent(int64_t user, int dlcId) {
  auto row = db_.Prepare(
      "SELECT episode_id, scene_id, script_no, is_final, is_ending FROM current WHERE userkey = ? AND dlc_id = ?");
  row.BindAll(user, int64_t(dlcId));
  // The defaults describe a story not yet begun, at its first chapter, and are what the client
  // gets when no position is stored.
  int episode = dlcId < 0 ? FirstChapter(-1) : FirstChapter(dlcId);
  Json current = {{"dlc_id", dlcId}, {"episode_id", episode}, {"chapter_number", 1}, {"script_no", 0},
                  {"scene_id", 0},   {"is_ending", 0},        {"is_final", 0}};
  if (row.Step()) {
    current["episode_id"] = row.Int(0);
    current["scene_id"] = row.Int(1);
    current["script_no"] = row.Int(2);
    current["is_final"] = row.Int(3);
    current["is_ending"] = row.Int(4);
  }
  // The chapter number is not stored but looked up, so it follows the sample. An episode the
  // sample no longer has keeps the default of 1.
  auto info = sample_->episodes.find(current["episode_id"].get<int>());
  if (info != sample_->episodes.end()) current["chapter_number"] = info->second.chapterNumber;
  return current;
}

// Adds two sources: points that scenes granted, stored by speaker and name, and bonuses from gifts
// and costumes, stored by ability id. A sum over no rows is NULL, which QueryInt reports as
// nothing and value_or turns into 0.
int Game::AbilityValue(int64_t user, const AbilityInfo& ability) {
  int64_t granted = db_.QueryInt(
                           "SELECT sum(add_value) FROM ability_grants WHERE userkey = ? AND speaker = ? AND "
                           "ability_name = ?",
                           user, ability.speaker, ability.name)
                        .value_or(0);
  int64_t bonus = db_.QueryInt("SELECT sum(value) FROM ability_bonus WHERE userkey = ? AND ability_id = ?", user,
                               int64_t(ability.id))
                      .value_or(0);
  // The limits are applied on reading and the rows keep their full amounts: 30 granted and a bonus
  // of 80 show as 100 when the maximum is 100.
  return static_cast<int>(std::clamp<int64_t>(granted + bonus, 0, ability.maxValue));
}

// Works on a copy of the language's ability table and fills in the player's numbers. A row whose
// ability is unknown is passed on unchanged.
Json Game::AbilityNode(int64_t user, const std::string& lang) {
  Json node = sample_->Detail(lang).at("ability");
  for (auto& [speaker, rows] : node.items())
    for (auto& row : rows) {
      auto info = sample_->abilities.find(row.value("ability_id", 0));
      if (info == sample_->abilities.end()) continue;
      row["current_value"] = AbilityValue(user, info->second);
      // The part that came from gifts and costumes alone. It is not limited to the ability's
      // maximum, so it can exceed current_value.
      row["item_value"] = db_.QueryInt("SELECT sum(value) FROM ability_bonus WHERE userkey = ? AND ability_id = ?",
                                       user, int64_t(info->first))
                              .value_or(0);
    }
  return node;
}

// The single grants behind the ability totals, in the order they were made, which rowid preserves.
Json Game::RawStoryAbility(int64_t user) {
  Json grants = Json::array();
  auto row = db_.Prepare(
      "SELECT episode_id, scene_id, speaker, ability_name, add_value, dlc_id, chapter_number FROM ability_grants "
      "WHERE userkey = ? ORDER BY rowid");
  row.BindAll(user);
  while (row.Step())
    grants.push_back({{"episode_id", row.Int(0)},
                      {"scene_id", row.Int(1)},
                      {"speaker", row.Text(2)},
                      {"ability_name", row.Text(3)},
                      {"add_value", row.Int(4)},
                      {"dlc_id", row.Int(5)},
                      {"chapter_number", row.Int(6)}});
  return grants;
}

// Lists items used down to 0 as well, since their rows remain.
Json Game::PropertyNode(int64_t user) {
  Json property = Json::array();
  auto row = db_.Prepare("SELECT item_id, quantity FROM items WHERE userkey = ? ORDER BY item_id");
  row.BindAll(user);
  while (row.Step()) property.push_back({{"item_id", row.Int(0)}, {"current_quantity", row.Int(1)}});
  return property;
}

// The statement must take the userkey as its one parameter and give an integer id in its first
// column.
Json Game::UserIds(const char* sql, int64_t user) {
  Json ids = Json::array();
  auto row = db_.Prepare(sql);
  row.BindAll(user);
  while (row.Step()) ids.push_back(row.Int(0));
  return ids;
}

// Scenes in the order they were first seen. A repeated scene is ignored on insert and so keeps its
// old place.
Json Game::SceneProgress(int64_t user) {
  return UserIds("SELECT scene_id FROM scenes WHERE userkey = ? ORDER BY rowid", user);
}

Json Game::EpisodeProgress(int64_t user) {
  return UserIds("SELECT episode_id FROM cleared WHERE userkey = ? ORDER BY rowid", user);
}

// Groups the choices by episode, with the episode id as a text key; push_back turns a key's
// initial null into an array. Choosing again in a group replaces the row and gives it a new rowid,
// so the new choice moves to the end.
Json Game::SelectionProgress(int64_t user) {
  Json node = Json::object();
  auto row =
      db_.Prepare("SELECT episode_id, target_scene_id, selection_data FROM choices WHERE userkey = ? ORDER BY rowid");
  row.BindAll(user);
  while (row.Step())
    node[std::to_string(row.Int(0))].push_back({{"target_scene_id", row.Int(1)}, {"selection_data", row.Text(2)}});
  return node;
}

Json Game::MailReply(int64_t user, const std::string& lang) {
  Json mails = Json::array();
  auto row = db_.Prepare(
      "SELECT id, item_id, quantity, mail_type, text_id, expires FROM mail WHERE userkey = ? AND received = 0 AND "
      "expires > ? ORDER BY id");
  // One reading of the clock serves both the query and the time left, so a mail cannot pass the
  // filter and then show a negative remainder.
  int64_t now = std::time(nullptr);
  row.BindAll(user, now);
  while (row.Step()) {
    Json mail = {{"id", row.Int(0)},
                 {"item_id", row.Int(1)},
                 {"quantity", row.Int(2)},
                 {"mail_type", row.Text(3)},
                 {"text_id", row.Text(4)}};
    // The minutes are what the full hours leave over: 7500 seconds give "2" hours and 300 / 60 =
    // "5" minutes.
    int64_t left = std::max<int64_t>(0, row.Int(5) - now);
    mail["remain_hours"] = std::to_string(left / 3600);
    mail["remain_mins"] = std::to_string(left % 3600 / 60);
    // The name and icon come from the item table of the request's language. A mail whose item is
    // not listed there goes out without those three fields.
    for (auto& item : sample_->Detail(lang).at("items"))
      if (item.value("id", 0) == row.Int(1)) {
        mail["item_name"] = item.value("item_name", "");
        mail["icon_url"] = item.value("icon_url", "");
        mail["icon_key"] = item.value("icon_key", "");
      }
    mails.push_back(mail);
  }
  return {{"mailList", mails}, {"unreadMailCount", mails.size()}};
}

// Works out how far the player is towards a rule, in percent, and compares that with the rule's
// target, which is 100 when not given. An unknown type or ability is never met. Nothing is written
// here; UnlockSideEpisode stores the result.
bool Game::SideRuleMet(int64_t user, const Json& rule) {
  std::string type = rule.value("unlock_type", "");
  double percent = 0;
  if (type == "ability") {
    auto ability = sample_->abilities.find(rule.value("target_id", 0));
    if (ability == sample_->abilities.end()) return false;
    percent = 100.0 * AbilityValue(user, ability->second) / ability->second.maxValue;
  } else if (type == "allItem") {
    int total = 0, held = 0;
    for (auto& [id, item] : sample_->items)
      if (item.type == "key" || item.type == "gift") {
        ++total;
        // Counts the row, not the quantity, so a key or gift that has been used up still counts as
        // collected. With 6 of 8 obtained the result is 75 percent.
        held += db_.QueryInt("SELECT 1 FROM items WHERE userkey = ? AND item_id = ?", user, int64_t(id)).has_value();
      }
    percent = total ? 100.0 * held / total : 0;
  } else if (type == "allAbilityClear") {
    int total = 0, open = 0;
    // Tests the other ability rules afresh, whether or not their episodes were unlocked. The
    // recursion ends after one level, because it enters "ability" rules alone and those do not
    // call back.
    for (auto& other : sample_->sideUnlocks)
      if (other.value("unlock_type", "") == "ability") {
        ++total;
        open += SideRuleMet(user, other);
      }
    percent = total ? 100.0 * open / total : 0;
  } else {
    return false;
  }
  return percent >= rule.value("target_percent", 100);
}

// Builds the large reply a client starts from. It takes a copy of the language's story detail,
// marks the rows with what this player has cleared, opened or obtained, and then adds the lists
// that exist only for the player. The lists come from the same helpers that later replies use, so
// both have the same shape.
Json Game::ProjectDetail(const Request& r) {
  Json detail = sample_->Detail(r.lang);
  int64_t user = r.user;
  // Every statement passed here must have the userkey as its first parameter, followed by the
  // given values in order.
  auto has = [&](const char* sql, auto... values) { return db_.QueryInt(sql, user, values...).has_value(); };
  for (auto& row : detail["episodes"]) {
    int64_t id = row.value("episode_id", 0);
    row["is_clear"] = has("SELECT 1 FROM cleared WHERE userkey = ? AND episode_id = ?", id) ? 1 : 0;
    if (row.value("episode_type", "") == "ending")
      row["ending_open"] = has("SELECT 1 FROM endings WHERE userkey = ? AND episode_id = ?", id) ? 1 : 0;
  }
  // Filled from the unlock rules and read in the loop over the side episodes, so the rules have to
  // be handled first. An episode is open when one of its rules has been unlocked.
  std::set<int> openSides;
  for (auto& rule : detail["sideUnlock"]) {
    bool open = has("SELECT 1 FROM side_unlocks WHERE userkey = ? AND unlock_id = ?", int64_t(rule.value("id", 0)));
    rule["is_unlock"] = open ? 1 : 0;
    if (open) openSides.insert(rule.value("episode_id", 0));
  }
  for (auto& row : detail["sides"]) {
    int id = row.value("episode_id", 0);
    row["is_open"] = openSides.count(id) ? 1 : 0;
    row["is_clear"] = has("SELECT 1 FROM cleared WHERE userkey = ? AND episode_id = ?", int64_t(id)) ? 1 : 0;
    // The client reads every episode row's flags; a side episode is never an ending.
    if (!row.contains("ending_open")) row["ending_open"] = 0;
  }
  detail["ability"] = AbilityNode(user, r.lang);
  for (auto& row : detail["items"]) {
    int count = ItemCount(user, row.value("id", 0));
    bool held = has("SELECT 1 FROM items WHERE userkey = ? AND item_id = ?", int64_t(row.value("id", 0)));
    row["has_item"] = count > 0 ? 1 : 0;
    row["has_item_count"] = count;
    row["is_unlock"] = held ? 1 : 0;  // obtained at some time, even if used since
  }
  for (auto& row : detail["visualCollection"])
    row["has_collection"] = has("SELECT 1 FROM gallery WHERE userkey = ? AND visual_type = ? AND resource_id = ?",
                                row.value("visual_type", ""), int64_t(row.value("resource_id", 0)))
                                ? 1
                                : 0;
  for (auto& row : detail["dlc"])
    row["has_dlc"] =
        has("SELECT 1 FROM packs WHERE userkey = ? AND dlc_id = ?", int64_t(row.value("dlc_id", 0))) ? 1 : 0;
  // The episodes of the packs are left out of this reply; DlcDetail sends them pack by pack.
  detail.erase("dlcEpisodes");
  Json userDress = Json::array();
  auto dress = db_.Prepare("SELECT speaker, dress_id, is_main FROM dresses WHERE userkey = ? ORDER BY rowid");
  dress.BindAll(user);
  while (dress.Step())
    userDress.push_back({{"speaker", dress.Text(0)}, {"dress_id", dress.Int(1)}, {"is_main", dress.Int(2)}});
  detail["userDress"] = userDress;
  detail["projectCurrent"] = ProjectCurrent(user, -1);
  auto claims = db_.Prepare("SELECT timer_count, ad_count FROM timer_claims WHERE userkey = ? AND day = ?");
  claims.BindAll(user, Today(r));
  // No row means that nothing was claimed today. Reading does not create one; the claim requests
  // do.
  bool claimed = claims.Step();
  detail["timerReward"] = {{"ad_reward_count", claimed ? claims.Int(1) : 0},
                           {"timer_reward_count", claimed ? claims.Int(0) : 0}};
  detail["episodeHistory"] = UserIds("SELECT episode_id FROM episode_history WHERE userkey = ? ORDER BY rowid", user);
  detail["episodeProgress"] = EpisodeProgress(user);
  detail["sceneHistory"] = UserIds("SELECT scene_id FROM scene_history WHERE userkey = ? ORDER BY rowid", user);
  detail["sceneProgress"] = SceneProgress(user);
  detail["selectionProgress"] = SelectionProgress(user);
  // Paid choices, grouped under the episode id as text. They outlast a replay, as
  // ForgetEpisodePlay does not delete them.
  Json purchases = Json::object();
  auto bought = db_.Prepare(
      "SELECT episode_id, selection_group, selection_no, script_text FROM bought_choices WHERE userkey = ? ORDER BY "
      "rowid");
  bought.BindAll(user);
  while (bought.Step())
    purchases[std::to_string(bought.Int(0))].push_back({{"episode_id", bought.Int(0)},
                                                        {"selection_group", bought.Int(1)},
                                                        {"selection_no", bought.Int(2)},
                                                        {"script_text", bought.Text(3)}});
  detail["selectionPurchase"] = purchases;
  detail["rawStoryAbility"] = RawStoryAbility(user);
  return Ok(detail);
}

// The part of a pack's reply that is about this player: the position in it and its episodes with
// their flags. A pack without an entry in dlcEpisodes gives an empty list. Ownership is not
// checked here, so callers that need it check it themselves.
Json Game::DlcDetail(int64_t user, int dlcId, const std::string& lang) {
  Json episodes = sample_->Detail(lang).at("dlcEpisodes").value(std::to_string(dlcId), Json::array());
  for (auto& row : episodes) {
    int64_t id = row.value("episode_id", 0);
    row["is_clear"] = db_.QueryInt("SELECT 1 FROM cleared WHERE userkey = ? AND episode_id = ?", user, id) ? 1 : 0;
    if (row.value("episode_type", "") == "ending")
      row["ending_open"] = db_.QueryInt("SELECT 1 FROM endings WHERE userkey = ? AND episode_id = ?", user, id) ? 1 : 0;
  }
  return {{"dlcCurrent", ProjectCurrent(user, dlcId)}, {"dlcEpisodes", episodes}};
}

// ---------------------------------------------------------------------------------------------
// Texts, errors, the story and its scripts

Json Game::TextList(const Request&) { return Ok(sample_->texts); }

Json Game::ReportError(const Request& r) {
  // The report is the client's: shown on the server's console, cut short and with its control
  // characters blanked so that it cannot rewrite the console; never run or stored.
  auto printable = [](std::string text, size_t limit) {
    text = text.substr(0, limit);
    // The cast keeps bytes from 0x80 up out of the comparison where char is signed, so UTF-8 text
    // comes through. The limit above counts bytes, not characters.
    for (char& c : text)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return text;
  };
  std::fprintf(stderr, "client report: %s | %s\n", printable(ReadText(r.body, "message"), 500).c_str(),
               printable(ReadText(r.body, "rawData"), 2000).c_str());
  return Ok();
}

Json Game::StoryInfo(const Request& r) {
  int64_t project = ReadInt(r.body, "project_id");
  if (project != sample_->projectId) Deny(refusal::kNotFound, fmt::format("no project {}", project));
  Json detail = ProjectDetail(r);
  // A client that holds this version of the bubble set completes the detail from its own copy.
  int64_t held = ReadInt(r.body, "userBubbleVersion");
  // The set is left out when the client's version equals the server's. A version of 0 or less
  // never matches, so such a client gets the whole set.
  if (held > 0 && held == ReadInt(detail["bubbleMaster"], "bubble_ver")) detail.erase("bubbleSet");
  return detail;
}

// Returns a reply the sample has ready for the episode and language. An episode of a pack is given
// to owners of that pack; the main story needs no such check.
const std::string& Game::GameScript(const Request& r) {
  const EpisodeInfo& episode = NeedEpisode(r.body);
  if (episode.dlcId > 0 &&
      !db_.QueryInt("SELECT 1 FROM packs WHERE userkey = ? AND dlc_id = ?", r.user, int64_t(episode.dlcId)))
    Deny(refusal::kNotAllowed, "the pack of this episode is not owned");
  const std::string* reply = sample_->PageReply(episode.id, r.lang);
  if (!reply) Deny(refusal::kNotFound, fmt::format("episode {} has no script", episode.id));
  return *reply;
}

// Records a scene twice on purpose: scenes is the present play, which a reset wipes, and
// scene_history is what the player has ever seen, which stays until the account is deleted.
// Reporting the same scene again changes nothing.
Json Game::UpdateScene(const Request& r) {
  const EpisodeInfo& episode = NeedEpisode(r.body);
  int64_t scene = NeedInt(r.body, "scene_id");
  db_.Run("INSERT OR IGNORE INTO scenes VALUES (?, ?, ?)", r.user, int64_t(episode.id), scene);
  db_.Run("INSERT OR IGNORE INTO scene_history VALUES (?, ?)", r.user, scene);
  return Ok();
}

// Forgets which scenes of the episode were played but leaves its choices and ability grants;
// ForgetEpisodePlay removes all three.
Json Game::DeleteSceneProgress(const Request& r) {
  const EpisodeInfo& episode = NeedEpisode(r.body);
  db_.Run("DELETE FROM scenes WHERE userkey = ? AND episode_id = ?", r.user, int64_t(episode.id));
  return Ok({{"sceneProgress", SceneProgress(r.user)}});
}

// Stores the place in the main story where the player stopped, as the client reports it. Whether
// it lies in an ending is read from the episode's type, not from the request.
Json Game::UpdateProject(const Request& r) {
  const EpisodeInfo& episode = NeedEpisode(r.body);
  SetCurrent(r.user, -1, episode.id, static_cast<int>(ReadInt(r.body, "scene_id")), ReadInt(r.body, "script_no"), false,
             episode.type == "ending");
  return Ok(ProjectCurrent(r.user, -1));
}

// Remembers the last choice made in each selection group of an episode: picking 2 after 1 in the
// same group leaves only 2.
Json Game::UpdateSelection(const Request& r) {
  const EpisodeInfo& episode = NeedEpisode(r.body);
  int64_t group = ReadInt(r.body, "selection_group"), number = ReadInt(r.body, "selection_no");
  int64_t target = ReadInt(r.body, "target_scene_id");
  std::string data = ReadText(r.body, "selection_data");
  db_.Run("INSERT OR REPLACE INTO choices VALUES (?, ?, ?, ?, ?, ?)", r.user, int64_t(episode.id), group, number,
          target, data);
  return Ok({{"episode_id", episode.id},
             {"target_scene_id", target},
             {"selection_data", data},
             {"selection_group", group},
             {"selection_no", number}});
}

// Sells a priced choice. The price comes from the sample under episode, group and number, and a
// choice without one there is refused.
Json Game::PurchaseSelection(const Request& r) {
  const EpisodeInfo& episode = NeedEpisode(r.body);
  int group = static_cast<int>(NeedInt(r.body, "selection_group"));
  int number = static_cast<int>(NeedInt(r.body, "selection_no"));
  auto price = sample_->choicePrices.find({episode.id, group, number});
  if (price == sample_->choicePrices.end()) Deny(refusal::kNotFound, "this choice has no price");
  std::string text = ReadText(r.body, "script_text");
  // Whether the row was new decides whether to charge, so a resent request costs nothing and still
  // gets a full reply. If the energy is short, ChangeEnergy refuses and the row just inserted is
  // rolled back with the rest.
  bool bought = db_.Run("INSERT OR IGNORE INTO bought_choices VALUES (?, ?, ?, ?, ?)", r.user, int64_t(episode.id),
                        int64_t(group), int64_t(number), text) > 0;
  if (bought) ChangeEnergy(r.user, -price->second);
  return Ok({{"episode_id", episode.id},
             {"selection_group", group},
             {"selection_no", number},
             {"script_text", text},
             {"price", price->second},
             {"prime_currency", Energy(r.user)}});
}

// What the end of a play leaves, in the main story and in a pack alike: its last scene and the clear.
void Game::RecordClear(int64_t user, int episodeId, int64_t lastScene) {
  // A scene id of 0 or less means there is no last scene to record; the episode still counts as
  // cleared.
  if (lastScene > 0) {
    db_.Run("INSERT OR IGNORE INTO scenes VALUES (?, ?, ?)", user, int64_t(episodeId), lastScene);
    db_.Run("INSERT OR IGNORE INTO scene_history VALUES (?, ?)", user, lastScene);
  }
  // The clear is kept once however often the episode is played, while the history gains a row with
  // the time for each play.
  db_.Run("INSERT OR IGNORE INTO cleared VALUES (?, ?)", user, int64_t(episodeId));
  db_.Run("INSERT INTO episode_history VALUES (?, ?, ?)", user, int64_t(episodeId), int64_t(std::time(nullptr)));
}

// Ends a play: records the clear, opens the ending if that comes next, and moves the main story's
// position.
Json Game::ClearEpisode(const Request& r) {
  const EpisodeInfo& episode = NeedEpisode(r.body);
  // A request that does not mention useRecord counts as one that wants its position recorded.
  bool record = !r.body.contains("useRecord") || ReadFlag(r.body, "useRecord");
  RecordClear(r.user, episode.id, ReadInt(r.body, "scene_id"));
  int64_t nextId = ReadInt(r.body, "next_episode_id");
  auto next = sample_->episodes.find(static_cast<int>(nextId));
  // An ending is opened as soon as it is named as the next episode, even when the position is not
  // recorded. No reset takes it back.
  if (next != sample_->episodes.end() && next->second.type == "ending")
    db_.Run("INSERT OR IGNORE INTO endings VALUES (?, ?)", r.user, nextId);
  if (record && episode.type != "side") {
    // The position moves to the start of the next episode when it belongs to the same story.
    // Otherwise it stays on this one and is marked final. Side episodes never move it.
    if (next != sample_->episodes.end() && next->second.dlcId == episode.dlcId)
      SetCurrent(r.user, -1, next->first, 0, 0, false, next->second.type == "ending");
    else
      SetCurrent(r.user, -1, episode.id, 0, 0, true, episode.type == "ending");
  }
  return Ok({{"episode_id", episode.id}, {"projectCurrent", ProjectCurrent(r.user, -1)}});
}

// What one play of an episode left behind: its scenes, its choices and its ability grants.
void Game::ForgetEpisodePlay(int64_t user, int episodeId) {
  // The statements share one shape, userkey then episode. Items received, choices bought, opened
  // endings and both histories are left alone, so a replay neither pays nor charges for them
  // again. The cleared mark is also left, and callers that want it gone delete it themselves.
  for (const char* sql : {"DELETE FROM scenes WHERE userkey = ? AND episode_id = ?",
                          "DELETE FROM choices WHERE userkey = ? AND episode_id = ?",
                          "DELETE FROM ability_grants WHERE userkey = ? AND episode_id = ?"})
    db_.Run(sql, user, int64_t(episodeId));
}

// Takes the main story back to a chapter. The price is charged before anything is deleted, and a
// refusal leaves the progress as it was. The reply carries every list that the reset can have
// changed, so the client can replace its own.
Json Game::ResetGameProgress(const Request& r) {
  const EpisodeInfo& target = NeedEpisode(r.body);
  if (target.dlcId > 0 || target.type != "chapter") Deny(refusal::kNotAllowed, "only a chapter can be played again");
  // The first chapter is free to restart; any later one costs what the story sets, whatever the request says.
  if (target.chapterNumber > 1) ChangeEnergy(r.user, -kResetPrice);
  for (auto& [id, episode] : sample_->episodes) {
    // Packs and side episodes keep their progress.
    if (episode.dlcId > 0 || episode.type == "side") continue;
    // For a return to chapter 3, chapters 1 and 2 are kept and chapters 3 and up are wiped.
    // Episodes that are not chapters get past this test, so the endings are wiped whichever
    // chapter is chosen.
    if (episode.type == "chapter" && episode.chapterNumber < target.chapterNumber) continue;
    ForgetEpisodePlay(r.user, id);
    db_.Run("DELETE FROM cleared WHERE userkey = ? AND episode_id = ?", r.user, int64_t(id));
  }
  SetCurrent(r.user, -1, target.id, 0, 0, false, false);
  return Ok({{"episodeProgress", EpisodeProgress(r.user)},
             {"sceneProgress", SceneProgress(r.user)},
             {"projectCurrent", ProjectCurrent(r.user, -1)},
             {"selectionProgress", SelectionProgress(r.user)},
             {"rawStoryAbility", RawStoryAbility(r.user)},
             {"ability", AbilityNode(r.user, r.lang)},
             {"prime_currency", Energy(r.user)},
             {"property", PropertyNode(r.user)}});
}

// Starts one episode over at no cost. Unlike the larger resets it keeps the cleared mark. For an
// episode of a pack, the pack's position is the one that moves, while the reply still shows the
// main story's.
Json Game::ResetPlayingEpisode(const Request& r) {
  const EpisodeInfo& episode = NeedEpisode(r.body);
  ForgetEpisodePlay(r.user, episode.id);
  if (episode.type != "side")
    SetCurrent(r.user, episode.dlcId > 0 ? episode.dlcId : -1, episode.id, 0, 0, false, episode.type == "ending");
  return Ok({{"sceneProgress", SceneProgress(r.user)},
             {"projectCurrent", ProjectCurrent(r.user, -1)},
             {"selectionProgress", SelectionProgress(r.user)},
             {"rawStoryAbility", RawStoryAbility(r.user)},
             {"ability", AbilityNode(r.user, r.lang)}});
}

Json Game::AddAbilityPoint(const Request& r) {
  const EpisodeInfo& episode = NeedEpisode(r.body);
  std::string speaker = ReadText(r.body, "speaker"), name = ReadText(r.body, "ability");
  int64_t scene = ReadInt(r.body, "scene_id");
  const AbilityInfo* ability = sample_->FindAbility(speaker, name);
  if (!ability) Deny(refusal::kNotFound, "no ability " + name + " of " + speaker);
  // The amount is the script's: the grant must be one that the episode's rows make.
  int64_t value = 0;
  bool found = false;
  // The English script serves for all languages here, since just the speaker, the ability and the
  // amount are read from it.
  for (auto& row : sample_->Page(episode.id, "EN")->at("script")) {
    if (row.value("template", "") != "ability" || row.value("speaker", "") != speaker) continue;
    std::string data = row.value("script_data", "");
    // The data has the form of a name, a colon and an amount. Without its spaces, "love : 5"
    // becomes "love:5", the name is what precedes the colon and atoll reads 5; "-3" would read as
    // a loss.
    data.erase(std::remove(data.begin(), data.end(), ' '), data.end());
    auto colon = data.find(':');
    if (colon == std::string::npos || data.substr(0, colon) != name) continue;
    int64_t rowValue = std::atoll(data.c_str() + colon + 1);
    // An episode may grant the same ability in several rows. The first match is the fallback, and
    // a later row replaces it when its scene or its amount agrees with the request. With 5 in
    // scene 1 and 10 in scene 2, a request for scene 2 gets 10. An amount that no row has cannot
    // get in, because only rowValue is ever stored.
    if (!found || row.value("scene_id", 0) == scene || rowValue == ReadInt(r.body, "add_value")) value = rowValue;
    found = true;
  }
  if (!found) Deny(refusal::kNotAllowed, "the episode grants no " + name);
  // One grant per scene, speaker and ability: sending it again changes nothing until a reset has
  // removed the row.
  db_.Run("INSERT OR IGNORE INTO ability_grants VALUES (?, ?, ?, ?, ?, ?, ?, ?)", r.user, int64_t(episode.id), scene,
          speaker, name, value, int64_t(episode.dlcId), int64_t(episode.chapterNumber));
  return Ok({{"rawStoryAbility", RawStoryAbility(r.user)}, {"ability", AbilityNode(r.user, r.lang)}});
}

// The row in item_grants is written first and decides whether the item is given. It outlasts a
// replay. One piece is granted whatever quantity the request names, and a repeat is answered with
// the count already held.
Json Game::GetItem(const Request& r) {
  int itemId = static_cast<int>(NeedInt(r.body, "item_id"));
  int64_t episode = ReadInt(r.body, "episode_id");
  if (!sample_->items.count(itemId)) Deny(refusal::kNotFound, fmt::format("no item {}", itemId));
  // A script gives its item once per episode, however often the episode is played.
  if (db_.Run("INSERT OR IGNORE INTO item_grants VALUES (?, ?, ?)", r.user, episode, int64_t(itemId)) > 0)
    Grant(r.user, itemId, static_cast<int>(std::clamp<int64_t>(ReadInt(r.body, "quantity", 1), 1, 1)));
  return Ok({{"item_id", itemId}, {"current_quantity", ItemCount(r.user, itemId)}});
}

// Using a key that is not held is no error: nothing is taken and the reply shows 0. The test
// before the update also keeps the quantity from breaking the table's check against negative
// values. The row stays at 0, which still marks the item as obtained.
Json Game::UseKeyItem(const Request& r) {
  int itemId = static_cast<int>(NeedInt(r.body, "item_id"));
  if (!sample_->items.count(itemId)) Deny(refusal::kNotFound, fmt::format("no item {}", itemId));
  if (ItemCount(r.user, itemId) > 0)
    db_.Run("UPDATE items SET quantity = quantity - 1 WHERE userkey = ? AND item_id = ?", r.user, int64_t(itemId));
  return Ok({{"item_id", itemId}, {"current_quantity", ItemCount(r.user, itemId)}});
}

Json Game::AddGalleryIllust(const Request& r) {
  int64_t id = NeedInt(r.body, "resource_id");
  std::string type = ReadText(r.body, "visual_type");
  // Entries are known by type and id together, since the same id may occur under two types.
  if (!sample_->gallery.count({type, static_cast<int>(id)})) Deny(refusal::kNotFound, "no such gallery entry");
  db_.Run("INSERT OR IGNORE INTO gallery VALUES (?, ?, ?)", r.user, type, id);
  return Ok({{"resource_id", id}, {"visual_type", type}});
}

// The client asks, but the rule is worked out again from the stored progress. Unlocking twice does
// no harm, and once stored the episode stays open even if a reset lowers the ability behind it.
Json Game::UnlockSideEpisode(const Request& r) {
  int64_t id = NeedInt(r.body, "unlock_id");
  for (auto& rule : sample_->sideUnlocks)
    if (rule.value("id", 0) == id) {
      if (!SideRuleMet(r.user, rule)) Deny(refusal::kNotAllowed, "the side episode is not open yet");
      db_.Run("INSERT OR IGNORE INTO side_unlocks VALUES (?, ?)", r.user, id);
      return Ok({{"unlock_id", id}, {"episode_id", rule.value("episode_id", 0)}});
    }
  Deny(refusal::kNotFound, fmt::format("no unlock rule {}", id));
}

Json Game::UserAbility(const Request& r) { return Ok({{"ability", AbilityNode(r.user, r.lang)}}); }

Json Game::AdRewardExists(const Request& r) {
  const EpisodeInfo& episode = NeedEpisode(r.body);
  // The reply's 1 means that the reward was already taken, not that one is waiting.
  bool taken =
      db_.QueryInt("SELECT 1 FROM episode_ad_rewards WHERE userkey = ? AND episode_id = ?", r.user, int64_t(episode.id))
          .has_value();
  return Ok({{"isExists", taken ? 1 : 0}});
}

// Pays once per episode. A second request is answered with an added value of 0 and the present
// balance, not refused.
Json Game::EpisodeAdReward(const Request& r) {
  const EpisodeInfo& episode = NeedEpisode(r.body);
  int value = 0;
  if (db_.Run("INSERT OR IGNORE INTO episode_ad_rewards VALUES (?, ?)", r.user, int64_t(episode.id)) > 0) {
    value = sample_->episodeAdRewardEnergy;
    ChangeEnergy(r.user, value);
  }
  return Ok({{"add_value", value}, {"prime_currency", Energy(r.user)}});
}

// ---------------------------------------------------------------------------------------------
// Mail

Json Game::MailList(const Request& r) { return Ok(MailReply(r.user, r.lang)); }

// Three cases: an unread mail is marked and its item given; one already received gives nothing but
// still gets the normal reply, so a resent request does no harm; an id that is not among this
// player's mails is refused.
Json Game::ReceiveMail(const Request& r) {
  int64_t id = NeedInt(r.body, "id");
  auto mail = db_.Prepare("SELECT item_id, quantity FROM mail WHERE id = ? AND userkey = ? AND received = 0");
  mail.BindAll(id, r.user);
  if (mail.Step()) {
    int item = static_cast<int>(mail.Int(0)), quantity = static_cast<int>(mail.Int(1));
    db_.Run("UPDATE mail SET received = 1 WHERE id = ?", id);
    Grant(r.user, item, quantity);
  } else if (!db_.QueryInt("SELECT 1 FROM mail WHERE id = ? AND userkey = ?", id, r.user)) {
    Deny(refusal::kNotFound, fmt::format("no mail {}", id));
  }
  Json reply = MailReply(r.user, r.lang);
  reply["prime_currency"] = Energy(r.user);
  reply["property"] = PropertyNode(r.user);
  return Ok(reply);
}

// Takes all unread mails that have not expired. They share the request's transaction, so if one
// item cannot be granted, none of the mails is marked.
Json Game::ReceiveAllMail(const Request& r) {
  auto mail = db_.Prepare("SELECT id, item_id, quantity FROM mail WHERE userkey = ? AND received = 0 AND expires > ?");
  mail.BindAll(r.user, int64_t(std::time(nullptr)));
  // The rows are gathered before any is changed, because updating the mail table while a query is
  // still stepping through it makes it uncertain which rows the query returns.
  std::vector<std::tuple<int64_t, int, int>> pending;
  while (mail.Step()) pending.emplace_back(mail.Int(0), static_cast<int>(mail.Int(1)), static_cast<int>(mail.Int(2)));
  for (auto [id, item, quantity] : pending) {
    db_.Run("UPDATE mail SET received = 1 WHERE id = ?", id);
    Grant(r.user, item, quantity);
  }
  Json reply = MailReply(r.user, r.lang);
  reply["prime_currency"] = Energy(r.user);
  reply["property"] = PropertyNode(r.user);
  return Ok(reply);
}

Json Game::DeleteAccount(const Request& r) {
  // Every table with player data has to be in this list; a new one in the schema must be added, or
  // its rows would outlive the account. The names are put into the SQL as text because SQLite does
  // not bind table names, which is possible since they are constants here.
  for (const char* table : {"items",           "item_grants",  "ability_grants",
                            "ability_bonus",   "current",      "cleared",
                            "episode_history", "endings",      "scenes",
                            "scene_history",   "choices",      "bought_choices",
                            "gallery",         "side_unlocks", "mail",
                            "coupons_used",    "packs",        "dresses",
                            "timer_claims",    "missions",     "episode_ad_rewards",
                            "accounts"})
    db_.Run(fmt::format("DELETE FROM {} WHERE userkey = ?", table), r.user);
  return Ok();
}

// ---------------------------------------------------------------------------------------------
// Extra story packs

Json Game::PackageDlc(const Request& r) {
  // A copy of the language's list of packs, with a mark on those the player owns.
  Json rows = sample_->Detail(r.lang).at("dlc");
  for (auto& row : rows)
    row["has_dlc"] =
        db_.QueryInt("SELECT 1 FROM packs WHERE userkey = ? AND dlc_id = ?", r.user, int64_t(row.value("dlc_id", 0)))
            ? 1
            : 0;
  return Ok({{"dlc", rows}});
}

// Open to players who do not own the pack as well, so its episodes can be shown before a purchase.
Json Game::DetailDlc(const Request& r) {
  int dlc = static_cast<int>(NeedInt(r.body, "dlc_id"));
  if (!sample_->dlcs.count(dlc)) Deny(refusal::kNotFound, fmt::format("no pack {}", dlc));
  return Ok(DlcDetail(r.user, dlc, r.lang));
}

// The counterpart of UpdateProject for a pack. The episode must belong to the named pack and the
// pack must be owned; the position is stored under the pack's own id.
Json Game::UpdateDlcCurrent(const Request& r) {
  int dlc = static_cast<int>(NeedInt(r.body, "dlc_id"));
  const EpisodeInfo& episode = NeedEpisode(r.body);
  if (episode.dlcId != dlc) Deny(refusal::kNotAllowed, "the episode is not in this pack");
  if (!db_.QueryInt("SELECT 1 FROM packs WHERE userkey = ? AND dlc_id = ?", r.user, int64_t(dlc)))
    Deny(refusal::kNotAllowed, "the pack is not owned");
  SetCurrent(r.user, dlc, episode.id, static_cast<int>(ReadInt(r.body, "scene_id")), ReadInt(r.body, "script_no"),
             false, episode.type == "ending");
  return Ok({{"dlcCurrent", ProjectCurrent(r.user, dlc)}});
}

// The counterpart of ClearEpisode for a pack, with the position kept under the pack's id.
Json Game::CompleteDlcEpisode(const Request& r) {
  int dlc = static_cast<int>(NeedInt(r.body, "dlc_id"));
  const EpisodeInfo& episode = NeedEpisode(r.body);
  if (episode.dlcId != dlc) Deny(refusal::kNotAllowed, "the episode is not in this pack");
  RecordClear(r.user, episode.id, ReadInt(r.body, "scene_id"));
  auto next = sample_->episodes.find(static_cast<int>(ReadInt(r.body, "next_episode_id")));
  // The position moves on only to an episode of the same pack. Without one the pack is marked
  // final at this episode, and the client's is_next_ending can mark it as an ending too.
  if (r.body.contains("next_episode_id") && next != sample_->episodes.end() && next->second.dlcId == dlc) {
    if (next->second.type == "ending")
      db_.Run("INSERT OR IGNORE INTO endings VALUES (?, ?)", r.user, int64_t(next->first));
    SetCurrent(r.user, dlc, next->first, 0, 0, false, next->second.type == "ending");
  } else {
    SetCurrent(r.user, dlc, episode.id, 0, 0, true, episode.type == "ending" || ReadFlag(r.body, "is_next_ending"));
  }
  return Ok({{"episode_id", episode.id}, {"dlcCurrent", ProjectCurrent(r.user, dlc)}});
}

// Buys a pack with energy. Packs of any type but "paid" are refused here, as those come through
// Coupon.
Json Game::PurchaseDlc(const Request& r) {
  int dlc = static_cast<int>(NeedInt(r.body, "dlc_id"));
  auto pack = sample_->dlcs.find(dlc);
  if (pack == sample_->dlcs.end()) Deny(refusal::kNotFound, fmt::format("no pack {}", dlc));
  if (pack->second.type != "paid") Deny(refusal::kNotAllowed, "this pack opens with a coupon");
  // A new row means a new purchase, which is charged and starts at the first chapter. For a pack
  // already owned, neither the balance nor the position changes. If the energy is short, the
  // refusal takes the row away again.
  if (db_.Run("INSERT OR IGNORE INTO packs VALUES (?, ?)", r.user, int64_t(dlc)) > 0) {
    ChangeEnergy(r.user, -pack->second.salePrice);
    SetCurrent(r.user, dlc, FirstChapter(dlc), 0, 0, false, false);
  }
  Json reply = DlcDetail(r.user, dlc, r.lang);
  reply["prime_currency"] = Energy(r.user);
  return Ok(reply);
}

// Starts a whole pack over, free of charge. Choices bought in it and endings opened in it remain.
Json Game::ResetDlc(const Request& r) {
  int dlc = static_cast<int>(NeedInt(r.body, "dlc_id"));
  auto pack = sample_->dlcs.find(dlc);
  if (pack == sample_->dlcs.end()) Deny(refusal::kNotFound, fmt::format("no pack {}", dlc));
  if (!db_.QueryInt("SELECT 1 FROM packs WHERE userkey = ? AND dlc_id = ?", r.user, int64_t(dlc)))
    Deny(refusal::kNotAllowed, "the pack is not owned");
  for (int id : pack->second.episodes) {
    ForgetEpisodePlay(r.user, id);
    db_.Run("DELETE FROM cleared WHERE userkey = ? AND episode_id = ?", r.user, int64_t(id));
  }
  SetCurrent(r.user, dlc, FirstChapter(dlc), 0, 0, false, false);
  return Ok({{"episodeProgress", EpisodeProgress(r.user)},
             {"sceneProgress", SceneProgress(r.user)},
             {"selectionProgress", SelectionProgress(r.user)},
             {"rawStoryAbility", RawStoryAbility(r.user)},
             {"ability", AbilityNode(r.user, r.lang)},
             {"dlcCurrent", ProjectCurrent(r.user, dlc)}});
}

// ---------------------------------------------------------------------------------------------
// Lobby

Json Game::SetMainCharacter(const Request& r) {
  std::string speaker = ReadText(r.body, "speaker");
  if (!db_.QueryInt("SELECT 1 FROM dresses WHERE userkey = ? AND speaker = ?", r.user, speaker))
    Deny(refusal::kNotFound, "no costume for " + speaker);
  // The comparison yields 1 for the chosen speaker and 0 for the others, so a single update sets
  // the new main character and clears the old one. The check above keeps an unknown speaker from
  // leaving the lobby with none.
  db_.Run("UPDATE dresses SET is_main = (speaker = ?) WHERE userkey = ?", speaker, r.user);
  return Ok({{"speaker", speaker}});
}

// Dresses a character. The costume must be one of that speaker's, and unless it is a default one,
// its item must be held.
Json Game::SetCharacterDress(const Request& r) {
  std::string speaker = ReadText(r.body, "speaker");
  int dressId = static_cast<int>(NeedInt(r.body, "dress_id"));
  auto dress = sample_->dresses.find(dressId);
  if (dress == sample_->dresses.end() || dress->second.value("speaker", "") != speaker)
    Deny(refusal::kNotFound, fmt::format("{} has no costume {}", speaker, dressId));
  int item = dress->second.value("item_id", 0);
  if (!dress->second.value("is_default", 0) && ItemCount(r.user, item) <= 0)
    Deny(refusal::kNotAllowed, "the costume is not owned");
  // A speaker without a row gets one that is not the main character. For an existing row only the
  // costume changes, so is_main survives.
  db_.Run(
      "INSERT INTO dresses VALUES (?, ?, ?, 0) ON CONFLICT (userkey, speaker) DO UPDATE SET dress_id = "
      "excluded.dress_id",
      r.user, speaker, int64_t(dressId));
  return Ok({{"speaker", speaker}, {"dress_id", dressId}});
}

// Sells a costume, which is an item of type "standing", for the price in the sample. A price of 0
// or less marks one that cannot be bought.
Json Game::BuyCostume(const Request& r) {
  int itemId = static_cast<int>(NeedInt(r.body, "item_id"));
  auto item = sample_->items.find(itemId);
  if (item == sample_->items.end() || item->second.type != "standing")
    Deny(refusal::kNotFound, fmt::format("no costume item {}", itemId));
  if (item->second.price <= 0) Deny(refusal::kNotAllowed, "this costume is not for sale");
  // A costume already held is not charged again; the reply then simply shows the present state.
  if (ItemCount(r.user, itemId) == 0) {
    ChangeEnergy(r.user, -item->second.price);
    Grant(r.user, itemId, 1);
    // The source "costume:" with the item id gives each costume its own bonus row, so bonuses from
    // several costumes add up and none counts twice.
    if (item->second.abilityId > 0)
      db_.Run("INSERT OR IGNORE INTO ability_bonus VALUES (?, ?, ?, ?)", r.user, int64_t(item->second.abilityId),
              fmt::format("costume:{}", itemId), int64_t(item->second.addValue));
  }
  return Ok({{"prime_currency", Energy(r.user)}, {"ability", AbilityNode(r.user, r.lang)}});
}

// A gift raises an ability of the character it is given to: the one the gift names when it is that
// character's, else the character's first. Without a known profile, the one the gift names.
int Game::GiftAbility(int namedAbility, int profileId) const {
  std::string speaker;
  for (const auto& profile : sample_->Detail("EN").at("profile"))
    if (profile.value("id", 0) == profileId) speaker = profile.value("speaker", "");
  if (speaker.empty()) return namedAbility;
  auto named = sample_->abilities.find(namedAbility);
  if (named != sample_->abilities.end() && named->second.speaker == speaker) return namedAbility;
  for (const auto& [id, ability] : sample_->abilities)
    if (ability.speaker == speaker) return id;
  return namedAbility;
}

// Spends one gift and raises an ability by what the gift adds, as far as the limit for gifts
// allows. The gift is spent even when the limit leaves nothing to add.
Json Game::UseGift(const Request& r) {
  int itemId = static_cast<int>(NeedInt(r.body, "item_id"));
  auto item = sample_->items.find(itemId);
  if (item == sample_->items.end() || item->second.type != "gift") Deny(refusal::kNotFound, "not a gift");
  if (ItemCount(r.user, itemId) <= 0) Deny(refusal::kNotAllowed, "the gift is not held");
  db_.Run("UPDATE items SET quantity = quantity - 1 WHERE userkey = ? AND item_id = ?", r.user, int64_t(itemId));
  auto ability =
      sample_->abilities.find(GiftAbility(item->second.abilityId, static_cast<int>(ReadInt(r.body, "profile_id"))));
  int changed = 0, limit = 0, given = 0;
  if (ability != sample_->abilities.end()) {
    limit = ability->second.giftLimit;
    std::string source = "gift";
    given = static_cast<int>(db_.QueryInt("SELECT value FROM ability_bonus WHERE userkey = ? AND ability_id = ? AND "
                                          "source = ?",
                                          r.user, int64_t(ability->first), source)
                                 .value_or(0));
    // With a limit of 20, 18 already given and a gift worth 5, the room is 2, so 2 is added and
    // the total becomes 20. A total at or above the limit adds 0.
    changed = std::clamp(limit - given, 0, item->second.addValue);
    given += changed;
    // All gifts for an ability share the one "gift" row, which holds the running total, so the new
    // total replaces the old. Costume bonuses have other sources and are not touched or counted
    // towards the limit.
    db_.Run("INSERT OR REPLACE INTO ability_bonus VALUES (?, ?, ?, ?)", r.user, int64_t(ability->first), source,
            int64_t(given));
  }
  return Ok({{"ability_value", changed},
             {"ability_id", ability != sample_->abilities.end() ? ability->first : item->second.abilityId},
             {"gift_limit_value", limit},
             {"current_gift_value", given},
             {"ability", AbilityNode(r.user, r.lang)},
             {"property", PropertyNode(r.user)}});
}

// Redeems a code once per account. Items arrive as mail rather than directly, and a coupon may
// also open a pack.
Json Game::Coupon(const Request& r) {
  std::string code = ReadText(r.body, "coupon_code");
  // The code is compared in upper case, so a code in the sample must be in upper case to be found.
  std::transform(code.begin(), code.end(), code.begin(), ::toupper);
  auto coupon = sample_->coupons.find(code);
  if (coupon == sample_->coupons.end()) Deny(refusal::kCouponInvalid, "unknown coupon");
  // The use is recorded before anything is given, and a row that exists already means a repeat.
  // The mark and the rewards are committed together.
  if (db_.Run("INSERT OR IGNORE INTO coupons_used VALUES (?, ?)", r.user, code) == 0)
    Deny(refusal::kCouponUsed, "the coupon was used already");
  for (auto& reward : coupon->second.rewards)
    db_.Run("INSERT INTO mail (userkey, item_id, quantity, mail_type, text_id, expires) VALUES (?, ?, ?, ?, ?, ?)",
            r.user, int64_t(reward.itemId), int64_t(reward.quantity), "general", coupon->second.mailTextId,
            int64_t(std::time(nullptr)) + 7 * 24 * 3600);
  std::string dlcName;
  // A coupon that names no known pack skips this part and leaves dlcName empty.
  if (auto pack = sample_->dlcs.find(coupon->second.dlcId); pack != sample_->dlcs.end()) {
    db_.Run("INSERT OR IGNORE INTO packs VALUES (?, ?)", r.user, int64_t(pack->first));
    SetCurrent(r.user, pack->first, FirstChapter(pack->first), 0, 0, false, false);
    for (auto& row : sample_->Detail(r.lang).at("dlc"))
      if (row.value("dlc_id", 0) == pack->first) dlcName = row.value("title", "");
  }
  return Ok({{"unreadMailCount", MailReply(r.user, r.lang)["unreadMailCount"]}, {"dlcName", dlcName}});
}

Json Game::UpdateName(const Request& r) {
  std::string name = ReadText(r.body, "nickname");
  // The limit counts characters, not bytes, so 20 Korean syllables pass although they take 60
  // bytes.
  size_t length = Utf8Length(name);
  // Without the cast, the bytes of non-Latin letters would be negative where char is signed, and
  // would be taken for control characters.
  bool control = std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  if (length == 0 || length > kMaxNicknameLength || control)
    Deny(refusal::kBadNickname, fmt::format("a name has 1 to {} characters", kMaxNicknameLength));
  db_.Run("UPDATE accounts SET nickname = ? WHERE userkey = ?", name, r.user);
  return Ok({{"nickname", name}});
}

Json Game::Mission(const Request& r) {
  std::string mission = ReadText(r.body, "mission");
  // Also guards the lookup below, since indexing a const Json by a missing key is undefined.
  if (!sample_->missions.contains(mission)) Deny(refusal::kNotFound, "no mission " + mission);
  int energy = 0;
  // The reward is paid once. A repeat is answered with an added energy of 0.
  if (db_.Run("INSERT OR IGNORE INTO missions VALUES (?, ?)", r.user, mission) > 0) {
    energy = sample_->missions[mission].get<int>();
    ChangeEnergy(r.user, energy);
    // The account has two flags, which login reports: "twitter" sets its own and any other mission
    // sets the review flag.
    db_.Run(mission == "twitter" ? "UPDATE accounts SET twitter_mission = 1 WHERE userkey = ?"
                                 : "UPDATE accounts SET review_mission = 1 WHERE userkey = ?",
            r.user);
  }
  return Ok({{"mission", mission}, {"add_energy", energy}, {"prime_currency", Energy(r.user)}});
}

// Pays the timer rewards that have fallen due today and were not yet claimed. The client says how
// many it wants, and the device's time sets the most it can get.
Json Game::TimerReward(const Request& r) {
  std::string day = Today(r);
  // Makes sure the day has a row, since the update further down would otherwise change nothing. A
  // row made by the ad rewards is left as it is.
  db_.Run("INSERT OR IGNORE INTO timer_claims (userkey, day) VALUES (?, ?)", r.user, day);
  int64_t taken =
      db_.QueryInt("SELECT timer_count FROM timer_claims WHERE userkey = ? AND day = ?", r.user, day).value_or(0);
  // What is due follows the clock, not the count asked for; a resent claim finds nothing left.
  int64_t due = DueTimerRewards(ReadText(r.body, "localTime")) - taken;
  // At 13:00 three rewards are due; with 1 taken, 2 remain, so a request for 5 gets 2. If the
  // clock was set back, due can be negative, and the inner max keeps the clamp's upper bound from
  // falling below 0.
  int64_t count = std::clamp<int64_t>(ReadInt(r.body, "request_count"), 0, std::max<int64_t>(0, due));
  int64_t energy = count * sample_->timerRewardEnergy;
  db_.Run("UPDATE timer_claims SET timer_count = timer_count + ? WHERE userkey = ? AND day = ?", count, r.user, day);
  ChangeEnergy(r.user, energy);
  return Ok({{"prime_currency", Energy(r.user)}, {"getPrime", energy}, {"timer_reward_count", taken + count}});
}

// Pays for a watched ad, up to five times a day. The count sits in the same daily row as the timer
// rewards but in its own column, so neither uses up the other.
Json Game::TimerAdReward(const Request& r) {
  std::string day = Today(r);
  db_.Run("INSERT OR IGNORE INTO timer_claims (userkey, day) VALUES (?, ?)", r.user, day);
  int64_t taken =
      db_.QueryInt("SELECT ad_count FROM timer_claims WHERE userkey = ? AND day = ?", r.user, day).value_or(0);
  if (taken >= kAdRewardsPerDay) Deny(refusal::kNotAllowed, "the ad rewards of today are used up");
  db_.Run("UPDATE timer_claims SET ad_count = ad_count + 1 WHERE userkey = ? AND day = ?", r.user, day);
  ChangeEnergy(r.user, sample_->adRewardEnergy);
  return Ok(
      {{"prime_currency", Energy(r.user)}, {"getPrime", sample_->adRewardEnergy}, {"ad_reward_count", taken + 1}});
}

// Lists the shop's products with titles in the request's language. A translation is stored beside
// the plain field, as in "title@KO"; when it is missing, the plain title stays.
Json Game::ProductList(const Request& r) {
  Json products = Json::array();
  for (auto& product : sample_->products) {
    Json row = product;
    if (auto localized = product.find("title@" + r.lang); localized != product.end()) row["title"] = *localized;
    // Removes every key with an @, so that the client sees the plain fields alone. erase returns
    // the next position, so the loop steps on itself only when it keeps a key.
    for (auto it = row.begin(); it != row.end();)
      it = it.key().find('@') != std::string::npos ? row.erase(it) : std::next(it);
    products.push_back(row);
  }
  return Ok({{"product", products}});
}

Json Game::PurchaseHistory(const Request&) {
  // Products are sold by the app store, which this server does not stand in for: nobody has bought any.
  return Ok({{"history", Json::array()}});
}

}  // namespace server
