/*
 * Keeps the bubble set of the story project and turns it into lookups from sprite id to URL and
 * from URL to storage key. The set comes from the save file or from the project detail, and a set
 * taken from the detail is written back to the save file with its version. SetBubbles then points
 * the six groups into the set held and fills the dictionaries from their rows, so it has to run
 * after InitGameBubble to see a new set. The lobby loader and the group lookup work from what
 * SetBubbles left.
 */
#include <array>
#include <utility>

#include "engine/core/Log.h"
#include "game/core/CommonConst.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SaveFile.h"
#include "game/core/SystemManager.h"
#include "game/core/TextParse.h"
#include "game/script/mounts/ScriptBubbleMount.h"
#include "game/story/StoryManager.h"

namespace Vorlane {
namespace {

// Names the three members of a bubble row that describe one sprite. One row can yield up to seven
// sprites, one for each entry of kSpriteColumns.
struct SpriteColumns {
  std::string_view id, url, key;
};

// In the order they are collected. The reverse tail's URL and key columns begin with "reversed_".
constexpr std::array<SpriteColumns, 7> kSpriteColumns{{
    {"bubble_sprite_id", "bubble_sprite_url", "bubble_sprite_key"},
    {"outline_sprite_id", "outline_sprite_url", "outline_sprite_key"},
    {"tail_sprite_id", "tail_sprite_url", "tail_sprite_key"},
    {"tail_outline_sprite_id", "tail_outline_sprite_url", "tail_outline_sprite_key"},
    {"reverse_tail_sprite_id", "reversed_tail_sprite_url", "reversed_tail_sprite_key"},
    {"reverse_tail_outline_sprite_id", "reverse_tail_outline_sprite_url", "reverse_tail_outline_sprite_key"},
    {"tag_sprite_id", "tag_sprite_url", "tag_sprite_key"},
}};

constexpr std::string_view kNoSprite = "-1";

// The member, or null.
const engine::Json* GetJsonData(const engine::Json& node, std::string_view key) {
  return SystemManager::GetJsonNode(node, key);
}

// The member as text; "" when it is missing or null.
std::string GetNodeValue(const engine::Json& node, std::string_view column) {
  return SystemManager::GetJsonNodeString(node, column);
}

const engine::Json& OrNone(const engine::Json* node) { return node ? *node : StoryManager::NoBubbles(); }

}  // namespace

// Reads the cached set and its version. The version is kept only when the text parses, so a
// version above 0 is not paired with an unreadable cache.
void StoryManager::LoadBubbleSetLocalInfo() {
  currentBubbleSetVersion = 0;
  engine::log::Info("LoadBubbleSetLocalInfo, [{}]/[{}]", KEY_BUBBLE_DETAIL_PREFIX, KEY_BUBBLE_VER_PREFIX);
  std::string text = SaveFile::HasKey(KEY_BUBBLE_DETAIL_PREFIX) ? SaveFile::GetString(KEY_BUBBLE_DETAIL_PREFIX) : "";
  int version = SaveFile::HasKey(KEY_BUBBLE_VER_PREFIX) ? SaveFile::GetInt(KEY_BUBBLE_VER_PREFIX) : 0;
  if (text.empty()) {
    // No cache: an empty set, so every group is none and no sprite is collected.
    currentBubbleSetVersion = 0;
    currentBubbleSetJson = std::make_shared<const engine::Json>(engine::Json::object());
    return;
  }
  std::string error;
  auto set = engine::ParseJson(text, &error);
  // The set held before the call stays in place here; if there was none, readers get the none
  // value through OrNone.
  if (!set) {
    engine::log::Warning("the saved bubble set does not read: {}", error);
    currentBubbleSetVersion = 0;
    return;
  }
  currentBubbleSetJson = std::make_shared<const engine::Json>(std::move(*set));
  currentBubbleSetVersion = version;
}

void StoryManager::InitGameBubble() {
  // Without this node the id and version already held stay, and a set that follows is saved under
  // that version.
  if (auto* master = Node(NODE_BUBBLE_MASTER)) {
    currentBubbleMasterJson = *master;
    currentBubbleSetID = SystemManager::GetJsonNodeInt(*master, "bubbleID");
    currentBubbleSetVersion = SystemManager::GetJsonNodeInt(*master, "bubble_ver");
  }
  // The detail hands its set over to the one held, which every later reader asks for (GetNodeBubbleSet):
  // the reply's set, or the cache when the reply had none.
  const std::string key(CommonConst::NODE_BUBBLE_SET);
  auto found = ProjectDetailJson.is_object() ? ProjectDetailJson.find(key) : ProjectDetailJson.end();
  if (found != ProjectDetailJson.end()) {
    if (found->is_object()) {
      // The set is moved out of the detail, not copied. The version has to be set by now, because
      // the save below writes it beside the text.
      currentBubbleSetJson = std::make_shared<const engine::Json>(std::move(*found));
      SaveBubbleSetLocalInfo();
    } else if (!found->is_null()) {
      // A set of another shape would replace a good cache; the set held stands in for it.
      NetworkLoader::ReportRequestError("\"bubbleSet\" is not an object", "wrong node [bubbleSet]");
    }
    // Runs for a null or misshapen node too, so the detail holds no second set beside the one
    // held.
    ProjectDetailJson.erase(found);
  }
  engine::log::Info("### EnteringStory : Loading bubble json done");
}

void StoryManager::SaveBubbleSetLocalInfo() {
  SaveFile::SetInt(KEY_BUBBLE_VER_PREFIX, currentBubbleSetVersion);
  // Non-ASCII as it is.
  SaveFile::SetString(KEY_BUBBLE_DETAIL_PREFIX,
                      engine::DumpJson(currentBubbleSetJson ? *currentBubbleSetJson : NoBubbles()));
}

void StoryManager::SetBubbles() {
  // The group pointers below point inside this set. Sharing its ownership keeps them valid when a
  // later load replaces currentBubbleSetJson.
  bubbleSetJson = currentBubbleSetJson;
  const engine::Json* sprites = Node(CommonConst::NODE_BUBBLE_SPRITE);
  if (!sprites) throw std::runtime_error("the project detail has no \"bubbleSprite\"");
  bubbleSpriteJson = *sprites;

  const engine::Json& set = OrNone(bubbleSetJson.get());
  talkBubbleJson = &OrNone(GetJsonData(set, BUBBLE_TALK));
  whisperBubbleJson = &OrNone(GetJsonData(set, BUBBLE_WHISPER));
  feelingBubbleJson = &OrNone(GetJsonData(set, BUBBLE_FEELING));
  yellBubbleJson = &OrNone(GetJsonData(set, BUBBLE_YELL));
  monologueBubbleJson = &OrNone(GetJsonData(set, BUBBLE_MONOLOGUE));
  speechBubbleJson = &OrNone(GetJsonData(set, BUBBLE_SPEECH));

  // Emptied before collecting, because the first entry for an id wins and entries of an earlier
  // build would block the new ones.
  bubbleID_Dictionary.Clear();
  bubbleURL_Dictionary.Clear();
  bubbleID_DictionaryForLobby.Clear();
  bubbleURL_DictionaryForLobby.Clear();
  CollectBubbleImages();
}

void StoryManager::LoadProfileBubbleSprite() {
  ListProfileBubbleMount.clear();
  LoadingBubbleCount = 0;
  std::vector<std::pair<std::string, std::string>> sprites;
  for (auto& [id, url] : bubbleID_DictionaryForLobby) sprites.emplace_back(id, url);
  // The full count is set before the first mount is made. With three sprites it goes 3, 2, 1, 0;
  // counting up mount by mount could reach 0 after an early completion while others were still to
  // be started.
  LoadingBubbleCount = static_cast<int>(sprites.size());
  for (auto& [id, url] : sprites) {
    const std::string* key = bubbleURL_DictionaryForLobby.Find(url);
    ListProfileBubbleMount.push_back(std::make_shared<ScriptBubbleMount>(
        id, url, key ? *key : std::string(), engine::Callback(*this, [this] { OnCompleteProfileBubbleMountLoad(); })));
  }
}

// The order matters: the talk group's normal rows come first, so their ids enter the lobby
// dictionaries before another group can claim them in the common one.
void StoryManager::CollectBubbleImages() {
  const std::array<const engine::Json*, 6> groups{talkBubbleJson, whisperBubbleJson,   feelingBubbleJson,
                                                  yellBubbleJson, monologueBubbleJson, speechBubbleJson};
  constexpr std::array<std::string_view, 4> variations{BUBBLE_VARIATION_NORMAL, BUBBLE_VARIATION_EMOTICON,
                                                       BUBBLE_VARIATION_REVERSE_EMOTICON, BUBBLE_VARIATION_DOUBLE};
  for (const engine::Json* group : groups) {
    if (!group->is_object()) continue;
    for (std::string_view variation : variations) {
      const engine::Json* rows = GetJsonData(*group, variation);
      if (!rows) continue;
      // Comparing addresses is enough: missing groups share the one none value, but they were
      // skipped above.
      bool forLobby = group == talkBubbleJson && variation == BUBBLE_VARIATION_NORMAL;
      CollectGroupImageInfo(*rows, forLobby);
    }
  }
}

void StoryManager::CollectGroupImageInfo(const engine::Json& rows, bool forLobby) {
  if (!rows.is_array()) return;
  for (auto& row : rows) {
    for (auto& columns : kSpriteColumns) {
      std::string id = GetNodeValue(row, columns.id);
      if (id == kNoSprite) continue;
      AddBubbleDictionary(id, GetNodeValue(row, columns.url), GetNodeValue(row, columns.key), forLobby);
    }
  }
}

// Adds one sprite unless its id is not a number or is negative, or its URL or key is empty.
void StoryManager::AddBubbleDictionary(const std::string& id, const std::string& url, const std::string& key,
                                       bool forLobby) {
  int32_t number = 0;
  if (!text::ParseInt32(id, number)) {
    engine::log::Info("AddBubbleDictionary int parse exception");
    return;
  }
  if (number < 0 || url.empty() || key.empty()) return;
  // This return also skips the lobby dictionaries, so an id first met outside the lobby rows would
  // never reach them.
  if (bubbleID_Dictionary.Contains(id)) return;  // the first row that names an id wins
  bubbleID_Dictionary.Set(id, url);
  bubbleURL_Dictionary.Set(url, key);  // a URL that comes again under another id takes the later key
  if (forLobby && !bubbleID_DictionaryForLobby.Contains(id)) {
    bubbleID_DictionaryForLobby.Set(id, url);
    bubbleURL_DictionaryForLobby.Set(url, key);
  }
}

// Maps a template name to its group and returns that group's rows for the variation. For example,
// "phone_self" with "normal" gives the talk group's normal rows; an unknown template gives null.
const engine::Json* StoryManager::GetBubbleGroupJSON(std::string_view template_, std::string_view variation) const {
  const engine::Json* group = nullptr;
  if (template_ == BUBBLE_TALK || template_ == "phone_self")
    group = talkBubbleJson;
  else if (template_ == BUBBLE_FEELING || template_ == "phone_partner")
    group = feelingBubbleJson;
  else if (template_ == BUBBLE_WHISPER)
    group = whisperBubbleJson;
  else if (template_ == BUBBLE_YELL)
    group = yellBubbleJson;
  else if (template_ == BUBBLE_MONOLOGUE)
    group = monologueBubbleJson;
  else if (template_ == BUBBLE_SPEECH)
    group = speechBubbleJson;
  return group ? GetJsonData(*group, variation) : nullptr;
}

const engine::Json& StoryManager::GetNodeBubbleSet() const { return OrNone(currentBubbleSetJson.get()); }

// One object that lives until the program ends, so group pointers can refer to it from
// construction on and need no null check.
const engine::Json& StoryManager::NoBubbles() {
  static const engine::Json none;
  return none;
}
const engine::Json& StoryManager::GetNodeBubbleSprite() const { return OrNone(Node(CommonConst::NODE_BUBBLE_SPRITE)); }

}  // namespace Vorlane
