/*
 * Turns a folder of JSON and TSV sources into one read-only Sample that the server looks
 * everything up in. Load runs a Loader, whose steps go in a fixed order because the later ones
 * check names against the sets and maps that the earlier ones fill. What the client reads gathers
 * in one JSON object, base, with its "@LANG" members still inside, and is split into one copy per
 * language near the end. Scripts become one page per episode and language, together with the
 * finished reply text. A check that fails throws SampleError with the source file, and the line
 * where one is known, so Load hands out a finished sample or none.
 */
#include "server/Sample.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/core/Sha256.h"
#include "server/BubbleSet.h"
#include "server/SampleError.h"
#include "server/Tsv.h"

namespace server {
namespace fs = std::filesystem;
namespace {

// The command names that a script row may carry.
const std::set<std::string> kTemplates = {"talk",
                                          "whisper",
                                          "yell",
                                          "feeling",
                                          "speech",
                                          "monologue",
                                          "narration",
                                          "flow_time",
                                          "game_message",
                                          "selection",
                                          "image_selection",
                                          "selection_info",
                                          "message_image",
                                          "message_end",
                                          "message_partner",
                                          "message_self",
                                          "message_receive",
                                          "message_call",
                                          "phonecall",
                                          "phone_self",
                                          "phone_partner",
                                          "background",
                                          "move_in",
                                          "move_out",
                                          "angle_move",
                                          "clear_screen",
                                          "bgm",
                                          "bgm_remove",
                                          "illust",
                                          "live_illust",
                                          "image",
                                          "image_remove",
                                          "live_object",
                                          "live_object_remove",
                                          "screen_effect",
                                          "screen_effect_remove",
                                          "ability",
                                          "item_get",
                                          "item_remove",
                                          "dress",
                                          "exit",
                                          "mission"};
// In rows of these templates a character_expression must be one that the speaker's model lists; in
// other rows the column is copied unchecked.
const std::set<std::string> kTalkTemplates = {"talk", "whisper", "yell", "feeling", "speech", "monologue"};
// An emoticon_expression is looked up, and its picture added to the page, just in rows of these
// templates; elsewhere the column is copied as it stands.
const std::set<std::string> kEmoticonTemplates = {
    "talk",      "whisper",         "yell",         "feeling",       "speech",
    "monologue", "message_partner", "message_self", "phone_partner", "phone_self"};
// Columns that go into a script row as text, under the same name. ReadScript leaves out the empty
// ones.
const char* const kTextColumns[] = {"template",
                                    "speaker",
                                    "direction",
                                    "script_data",
                                    "target_scene_id",
                                    "requisite",
                                    "character_expression",
                                    "emoticon_expression",
                                    "in_effect",
                                    "out_effect",
                                    "voice",
                                    "sound_effect",
                                    "control"};
// Columns that go into a script row as integers. Text that is not a number reads as 0, and a 0 is
// left out like an empty text.
const char* const kNumberColumns[] = {"bubble_size",  "bubble_pos",      "bubble_hold", "bubble_reverse",
                                      "autoplay_row", "selection_group", "selection_no"};

std::string ReadBytes(std::ifstream& in) {
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lower-case hexadecimal, as the catalogue manifest states a file's hash.
std::string FileSha256(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes = ReadBytes(in);
  return engine::Sha256::Hex({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

Json ReadJsonFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SampleError(file, 0, "cannot be read");
  std::string text = ReadBytes(in);
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& error) {
    size_t end = std::min<size_t>(error.byte, text.size());
    int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + end, '\n'));
    throw SampleError(file, line, "not valid JSON");
  }
}

// A member "key@LANG" overrides "key" in that language; every such member is dropped from the result.
Json Localize(const Json& value, const std::string& lang) {
  if (value.is_array()) {
    Json out = Json::array();
    for (auto& element : value) out.push_back(Localize(element, lang));
    return out;
  }
  if (!value.is_object()) return value;
  Json out = Json::object();
  // Plain members go in first and overrides second, so an override wins wherever it stands in the
  // source. For EN, {"title":"A","title@EN":"B"} gives {"title":"B"}; for another language it
  // gives {"title":"A"}. An override replaces the whole member, even an object, and is not merged
  // into it.
  for (auto& [key, member] : value.items())
    if (key.find('@') == std::string::npos) out[key] = Localize(member, lang);
  for (auto& [key, member] : value.items()) {
    auto at = key.find('@');
    // An empty override counts as not translated yet and leaves the plain member in place.
    if (at != std::string::npos && key.substr(at + 1) == lang &&
        !(member.is_string() && member.get<std::string>().empty()))
      out[key.substr(0, at)] = Localize(member, lang);
  }
  return out;
}

// Fills a Sample and holds the lookup tables that are needed only while loading. It writes through
// a reference and reads root, assets and baseUrl, so these must be set before Run. It serves for
// one run: a second one on the same Sample would meet its own ids as duplicates.
class Loader {
 public:
  Loader(Sample& sample) : s_(sample), story_(sample.root / "story") {}

  void Run() {
    ReadCentral();
    ReadTexts();
    Json project = Read("project.json");
    // Members read with at() must be present, or the load ends in an exception; those read with
    // value() have a default.
    s_.projectId = project.at("project").value("project_id", 0);
    if (s_.projectId <= 0) throw SampleError(story_ / "project.json", 0, "project.project_id must be above 0");
    s_.startingEnergy = project.value("starting_energy", 0);
    s_.timerRewardEnergy = project.value("timer_reward_energy", 5);
    s_.adRewardEnergy = project.value("ad_reward_energy", 3);
    s_.episodeAdRewardEnergy = project.value("episode_ad_reward_energy", 2);

    Json characters = Read("characters.json");
    Json resources = Read("resources.json");
    Json episodes = Read("episodes.json");
    Json lobby = Read("lobby.json");
    Json bubbleSource = Read("bubbles.json");
    // The sprites' addresses start with AssetUrl(""), which is the server's address followed by
    // "assets/". Each sprite's picture must exist on disk like any other asset.
    Bubbles bubbles = GenerateBubbles(bubbleSource, story_ / "bubbles.json", AssetUrl(""));
    for (auto& row : bubbles.sprites) NeedAsset(row["image_key"], "bubbles.json");

    Json base = Json::object();
    base["project"] = project.at("project");
    base["notice"] = WithAssets(lobby.value("notice", Json::array()), "lobby.json");
    ReadEpisodes(episodes, base);
    base["bubbleMaster"] = project.at("bubbleMaster");
    // The set's sprites carry this server's address, which may change from one start to the next: a
    // client that keeps a copy of the set must take it as another version.
    {
      // An FNV-1a hash of the address fills the lower six digits and the source's version stands
      // above them. Version 2 gives a number from 2000000 to 2999999, so raising the version in
      // the source gives a higher number whatever the address is. The sum is 64 bits wide because
      // the product soon outgrows 32.
      uint32_t hash = 2166136261u;
      for (unsigned char c : AssetUrl("")) hash = (hash ^ c) * 16777619u;
      int64_t version = base["bubbleMaster"].value("bubble_ver", int64_t{1});
      base["bubbleMaster"]["bubble_ver"] = version * 1000000 + int64_t(hash % 1000000);
    }
    base["bubbleSet"] = bubbles.set;
    base["bubbleSprite"] = bubbles.sprites;
    base["nametag"] = characters.at("nametag");
    for (auto& tag : base["nametag"]) speakers_.insert(tag.value("speaker", ""));
    base["models"] = ReadModels(characters.at("models"));
    base["liveIllusts"] = ReadLive(resources.value("liveIllusts", Json::object()), "live_illust", liveIllusts_);
    base["liveObjects"] = ReadLive(resources.value("liveObjects", Json::object()), "live_object", liveObjects_);
    // Besides going to the client, the names of these three nodes are kept in images_, where
    // ReadScript checks the pictures that a row asks for.
    for (const char* node : {"illusts", "minicuts", "backgrounds"}) {
      base[node] = WithAssets(resources.value(node, Json::array()), "resources.json");
      for (auto& row : base[node]) images_[node].insert(row.value("image_name", ""));
    }
    base["visualCollection"] = WithAssets(resources.value("visualCollection", Json::array()), "resources.json");
    // The pair of type and id identifies a gallery entry, so the same resource_id may stand under
    // two visual types.
    for (auto& row : base["visualCollection"])
      s_.gallery.insert({row.value("visual_type", ""), row.value("resource_id", 0)});
    // Needs base["models"] to be in place, since each costume's model is looked up there.
    ReadCharacters(characters, base);
    base["sideUnlock"] = lobby.value("sideUnlock", Json::array());
    s_.sideUnlocks = base["sideUnlock"];
    // Both loading nodes have to be in base before the scripts are read, because ReadScript copies
    // them into every page.
    base["loading"] = WithAssets(project.value("loading", Json::array()), "project.json");
    base["loadingDetail"] = project.value("loadingDetail", Json::array());
    ReadSounds(resources);
    ReadEmoticons(resources);
    // Comes after the texts and the items, against which the mails are checked.
    ReadLobby(lobby);

    // Main, side and DLC episodes all stand in s_.episodes, so each of them needs a script file.
    // They are read in order of id, which also fixes the ids that newly found voices receive.
    for (auto& [id, info] : s_.episodes) ReadScript(id, base);
    for (auto& lang : kLanguages) s_.detail[lang] = Localize(base, lang);
    // Has to follow the scripts: ReadScript adds voices to sounds_ that no resource list names,
    // and the catalogue covers those too.
    BuildCatalog(resources, base);
  }

 private:
  Json Read(const std::string& name) { return ReadJsonFile(story_ / name); }

  std::string AssetUrl(const std::string& path) { return s_.baseUrl + "assets/" + path; }

  void NeedAsset(const std::string& path, const std::string& source, int line = 0) {
    if (path.empty() || !fs::is_regular_file(s_.assets / path))
      throw SampleError(story_ / source, line, "names the asset '" + path + "', which the build did not make");
  }

  // A row's "file" becomes the address and the storage key that the client reads, under the given prefix.
  Json WithAssets(Json rows, const std::string& source) {
    for (auto& row : rows) {
      // Each field that is present turns into two: "file": "image/bg/a.png" becomes "image_key"
      // with that path and "image_url" with the address in front of it, and "file" goes. A field
      // that is absent or not a string is passed over.
      for (auto [field, prefix] : {std::pair{"file", "image"},
                                   {"banner", "banner"},
                                   {"detail", "detail"},
                                   {"thumbnail", "thumbnail"},
                                   {"icon", "icon"}}) {
        if (!row.contains(field) || !row[field].is_string()) continue;
        // Copied out of the row first, because the erase below destroys the member it comes from.
        std::string path = row[field];
        NeedAsset(path, source);
        row[std::string(prefix) + "_url"] = AssetUrl(path);
        row[std::string(prefix) + "_key"] = path;
        row.erase(field);
      }
      // The mark is not for the client. BuildCatalog still finds it, since it reads the source
      // rows and not these copies.
      row.erase("catalog");
    }
    return rows;
  }

  void ReadCentral() {
    Json central = Read("central.json");
    s_.packageId = central.value("package_id", "");
    for (auto& version : central.value("retired_versions", Json::array())) s_.retiredVersions.insert(version);
    s_.clientStatus = central.value("client_status", "live");
    s_.centralLinks = central.value("links", Json::object());
  }

  // Checks the table's header once and then each row, so that each id ends up with a text that is
  // not empty in every language. Text depends on this when it picks a language without looking
  // further.
  void ReadTexts() {
    auto file = story_ / "texts.tsv";
    std::vector<std::string> columns;
    auto rows = ReadTsv(file, &columns);
    for (auto& lang : kLanguages)
      if (std::find(columns.begin(), columns.end(), lang) == columns.end())
        throw SampleError(file, 1, "the text table has no column " + lang);
    s_.texts = Json::object();
    for (auto& row : rows) {
      const std::string& id = row.Get("id");
      if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos)
        throw SampleError(file, row.line, "a text id is a number, not '" + id + "'");
      // Assigning to the object would silently replace the earlier text, so a repeated id is
      // refused first.
      if (s_.texts.contains(id)) throw SampleError(file, row.line, "text id " + id + " is defined twice");
      Json texts = Json::object();
      for (auto& lang : kLanguages) {
        std::string text = row.Get(lang);
        if (text.empty()) throw SampleError(file, row.line, "text " + id + " has no " + lang + " text");
        // Sources write a line break as \n so that a row stays one line.
        for (size_t at; (at = text.find("\\n")) != std::string::npos;) text.replace(at, 2, "\n");
        texts[lang] = text;
      }
      s_.texts[id] = texts;
    }
  }

  void ReadEpisodes(const Json& source, Json& base) {
    // Shared by the main, side and DLC lists. It turns the file fields into addresses, stamps each
    // row with its DLC and enters the episode in s_.episodes. The rows come back changed, and the
    // caller decides which node they belong to.
    auto add = [&](Json rows, int dlcId) {
      rows = WithAssets(rows, "episodes.json");
      for (auto& row : rows) {
        EpisodeInfo info;
        info.id = row.value("episode_id", 0);
        info.dlcId = dlcId;
        info.type = row.value("episode_type", "");
        info.chapterNumber = row.value("chapter_number", 0);
        row["dlc_id"] = dlcId;
        // One map holds all three kinds, so an id must be unique across them: a side episode 5 is
        // refused when the main story already has a 5. Ids above 0 also keep a missing episode_id,
        // read as 0, from passing.
        if (info.id <= 0 || s_.episodes.count(info.id))
          throw SampleError(story_ / "episodes.json", 0, "episode ids must be unique and above 0");
        s_.episodes[info.id] = info;
      }
      return rows;
    };
    // A dlcId of -1 marks an episode that belongs to no DLC.
    base["episodes"] = add(source.at("episodes"), -1);
    base["sides"] = add(source.at("sides"), -1);
    Json dlcRows = Json::array();
    for (auto dlc : source.value("dlc", Json::array())) {
      DlcInfo info;
      info.id = dlc.value("dlc_id", 0);
      info.type = dlc.value("dlc_type", "");
      // The sale price wins; without one the plain price counts, and without either it is 0.
      info.salePrice = dlc.value("sale_price", dlc.value("price", 0));
      info.title = dlc.value("title", "");
      Json episodes = add(dlc.at("episodes"), info.id);
      for (auto& row : episodes) info.episodes.push_back(row.value("episode_id", 0));
      // The episodes leave the DLC's own row and travel in "dlcEpisodes" instead, keyed by the DLC
      // id as text because JSON keys are strings.
      dlc.erase("episodes");
      dlcEpisodes_[info.id] = episodes;
      s_.dlcs[info.id] = info;
      dlcRows.push_back(dlc);
    }
    base["dlc"] = WithAssets(dlcRows, "episodes.json");
    base["dlcEpisodes"] = Json::object();
    for (auto& [id, rows] : dlcEpisodes_) base["dlcEpisodes"][std::to_string(id)] = rows;
  }

  // The files of a rigged model: one row each, the first carrying the model's placement. Until a model's
  // files are drawn, the rows name the files that its motions will have, so that scripts can be checked and
  // the client falls back to its stand-in figure.
  Json ModelRows(const Json& config, const std::string& folder, const std::string& name, const std::string& source) {
    if (folder.empty()) throw SampleError(story_ / source, 0, "model '" + name + "' names no folder");
    fs::path dir = s_.assets / folder;
    std::vector<std::string> keys;
    if (fs::is_directory(dir)) {
      // Keys are paths relative to the assets folder with forward slashes on every platform, so
      // that they also work as the tail of an address.
      for (auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) keys.push_back(fs::relative(entry.path(), s_.assets).generic_string());
    } else {
      std::fprintf(stderr, "vorlane-server: model '%s' has no files in %s yet\n", name.c_str(), folder.c_str());
      std::string base = fs::path(folder).filename().string();
      // For the folder "characters/a" this names "characters/a/a.model3.json". Each motion follows
      // under "motions/"; an expression "smile" stands for two files, "smile.motion3.json" and
      // "smile_M.motion3.json", while an entry of "motions" stands for one. When a model has both
      // lists, "expressions" is the one used.
      keys.push_back(folder + "/" + base + ".model3.json");
      for (auto& motion : config.value("expressions", config.value("motions", Json::array()))) {
        keys.push_back(folder + "/motions/" + motion.get<std::string>() + ".motion3.json");
        if (config.contains("expressions"))
          keys.push_back(folder + "/motions/" + motion.get<std::string>() + "_M.motion3.json");
      }
    }
    auto isModel = [](const std::string& key) { return key.ends_with(".model3.json"); };
    // The model file comes first so that a reader that takes row 0 finds the placement there.
    std::sort(keys.begin(), keys.end(), [&](const std::string& a, const std::string& b) {
      // Within each group the order is alphabetical. A directory walk promises no order, so
      // without this the rows could differ from one start to the next.
      return isModel(a) != isModel(b) ? isModel(a) : a < b;
    });
    // A missing folder is tolerated above, but a folder that exists without a model file is a
    // fault in the sample.
    if (keys.empty() || !isModel(keys[0]))
      throw SampleError(story_ / source, 0, "model '" + name + "' has no .model3.json file in " + folder);
    Json rows = Json::array();
    for (auto& key : keys) {
      Json row = {{"file_key", key}, {"file_url", AssetUrl(key)}};
      std::string filename = fs::path(key).filename().string();
      // The suffix ".motion3.json" has 13 characters, so "smile.motion3.json" gives the motion
      // name "smile".
      if (filename.ends_with(".motion3.json")) row["motion_name"] = filename.substr(0, filename.size() - 13);
      rows.push_back(row);
    }
    // The rest of the model's settings goes into the first row as it stands. The four keys skipped
    // here steer the loader and are not part of the placement.
    for (auto& [key, value] : config.items())
      if (key != "folder" && key != "catalog" && key != "expressions" && key != "motions") rows[0][key] = value;
    return rows;
  }

  // Builds the rows of each character model and notes what later steps need: the models marked for
  // the catalogue and the expressions that scripts may use. The folder defaults to "characters/"
  // and the model's name.
  Json ReadModels(const Json& models) {
    Json out = Json::object();
    for (auto& [name, config] : models.items()) {
      out[name] = ModelRows(config, config.value("folder", "characters/" + name), name, "characters.json");
      if (config.value("catalog", false)) catalogModels_.push_back(name);
      // Scripts look the expressions up by speaker, so a model has to carry its speaker's name. A
      // model that lists just "motions" gets no entry here, and a talk row with an expression is
      // then refused for its speaker.
      for (auto& expression : config.value("expressions", Json::array())) motions_[name].insert(expression);
    }
    return out;
  }

  Json ReadLive(const Json& source, const char* type, std::set<std::string>& names) {
    Json out = Json::object();
    // Ids count files, not models: two illustrations with 3 and 2 files take 1 to 3 and 4 to 5.
    // Objects start at 101, which keeps the two ranges apart as long as the illustrations have at
    // most 100 files. The type is compared as a string because comparing the pointers would not
    // compare the text.
    int id = type == std::string("live_illust") ? 1 : 101;
    for (auto& [name, config] : source.items()) {
      Json rows = ModelRows(config, config.value("folder", ""), name, "resources.json");
      // Unlike a character's placement, which stands in the first row alone, these values are
      // repeated in each row of the live model.
      for (auto& row : rows) {
        row["id"] = id++;
        row["live_type"] = type;
        row["live_name"] = name;
        row["resource_ver"] = config.value("resource_ver", 1);
        row["game_scale"] = config.value("game_scale", 1.0);
        row["offset_x"] = config.value("offset_x", 0.0);
        row["offset_y"] = config.value("offset_y", 0.0);
      }
      out[name] = rows;
      names.insert(name);
    }
    return out;
  }

  // Reads profiles, abilities, items and costumes. Abilities come before items, because an item
  // may name the ability it raises, and the models must already be in base for the costumes. The
  // records kept in s_ serve the game's rules, while the rows in base are what the client sees.
  void ReadCharacters(const Json& source, Json& base) {
    base["profile"] = source.at("profile");
    Json abilities = source.at("ability");
    for (auto& [speaker, rows] : abilities.items()) {
      for (auto& row : rows) {
        AbilityInfo info{row.value("ability_id", 0), speaker, row.value("ability_name", ""),
                         row.value("max_value", 1000), row.value("gift_limit", 0)};
        if (info.id <= 0 || s_.abilities.count(info.id))
          throw SampleError(story_ / "characters.json", 0, "ability ids must be unique and above 0");
        s_.abilities[info.id] = info;
        row["speaker"] = speaker;
        // The client's rows carry value fields that start at 0; the sample itself knows nothing of
        // a user.
        row["current_value"] = 0;
        row["item_value"] = 0;
        // The limit is kept in AbilityInfo and is not sent to the client.
        row.erase("gift_limit");
      }
    }
    base["ability"] = abilities;
    base["profileLine"] = source.value("profileLine", Json::object());
    // Rows are grouped by speaker in the source; writing the speaker into each one lets it be read
    // without its group.
    for (auto& [speaker, rows] : base["profileLine"].items())
      for (auto& row : rows) row["speaker"] = speaker;
    Json items = WithAssets(source.at("items"), "characters.json");
    for (auto& row : items) {
      ItemInfo info;
      info.id = row.value("id", 0);
      info.type = row.value("item_type", "");
      info.originName = row.value("origin_name", "");
      info.speaker = row.value("speaker", "");
      info.price = row.value("sale_price", row.value("price", 0));
      info.abilityId = row.value("ability_id", 0);
      info.addValue = row.value("add_value", 0);
      info.free = row.value("product_type", "") == "free";
      if (info.id <= 0 || s_.items.count(info.id))
        throw SampleError(story_ / "characters.json", 0, "item ids must be unique and above 0");
      // An ability_id of 0 means that the item raises no ability, so only ids above 0 are checked.
      if (info.abilityId > 0 && !s_.abilities.count(info.abilityId))
        throw SampleError(story_ / "characters.json", 0, "item " + info.originName + " names an unknown ability");
      s_.items[info.id] = info;
    }
    base["items"] = items;
    base["dress"] = source.at("dress");
    for (auto& row : base["dress"]) {
      s_.dresses[row.value("dress_id", 0)] = row;
      // Costume names are kept per speaker, since a script's "dress" row gives the speaker and the
      // name but no id.
      dressNames_[row.value("speaker", "")].insert(row.value("dress_name", ""));
      if (!base["models"].contains(row.value("model_name", "")))
        throw SampleError(story_ / "characters.json", 0, "costume " + row.value("dress_name", "") + " has no model");
    }
  }

  // Files each sound under its type and name, which is how script rows ask for it. A second sound
  // of the same type and name replaces the first. The rows later go into the pages whole, so the
  // source's own fields are taken out here.
  void ReadSounds(const Json& resources) {
    for (auto sound : resources.value("sounds", Json::array())) {
      std::string path = sound.value("file", "");
      NeedAsset(path, "resources.json");
      std::string kind = sound.value("sound_type", "");
      sound["sound_url"] = AssetUrl(path);
      sound["sound_key"] = path;
      sound.erase("file");
      // The mark is stored by path rather than by name, because BuildCatalog has the sound's key
      // at hand when it asks.
      catalogued_[path] = sound.value("catalog", false);
      sound.erase("catalog");
      sounds_[kind][sound.value("sound_name", "")] = sound;
    }
  }

  void ReadEmoticons(const Json& resources) {
    for (auto emoticon : resources.value("emoticons", Json::array())) {
      std::string path = emoticon.value("file", "");
      NeedAsset(path, "resources.json");
      emoticon["image_url"] = AssetUrl(path);
      emoticon["image_key"] = path;
      emoticon.erase("file");
      emoticon.erase("catalog");
      // An emoticon belongs to a speaker: the same image_name may stand once for each, and a
      // script finds it only under the speaker of its row.
      emoticons_[{emoticon.value("speaker", ""), emoticon.value("image_name", "")}] = emoticon;
    }
  }

  void ReadLobby(const Json& lobby) {
    for (auto& coupon : lobby.value("coupons", Json::array())) {
      CouponInfo info;
      info.code = coupon.value("code", "");
      info.dlcId = coupon.value("dlc_id", 0);
      info.mailTextId = coupon.value("mail_text_id", "");
      // The title is checked at load, so that a coupon cannot later send a mail whose title has no
      // text.
      if (!s_.texts.contains(info.mailTextId))
        throw SampleError(story_ / "lobby.json", 0, "coupon " + info.code + " names no mail title in the text table");
      for (auto& reward : coupon.value("rewards", Json::array()))
        info.rewards.push_back({reward.value("item_id", 0), reward.value("quantity", 0)});
      s_.coupons[info.code] = info;
    }
    // A mail without "valid_hours" lasts 24 * 7 = 168 hours, a week.
    for (auto& mail : lobby.value("welcome_mail", Json::array()))
      s_.welcomeMail.push_back({{mail.value("item_id", 0), mail.value("quantity", 0)},
                                mail.value("mail_type", "general"),
                                mail.value("text_id", ""),
                                mail.value("valid_hours", 24 * 7)});
    s_.products = WithAssets(lobby.value("products", Json::array()), "lobby.json");
    s_.missions = lobby.value("missions", Json::object());
    for (auto& mail : s_.welcomeMail)
      if (!s_.items.count(mail.reward.itemId) || !s_.texts.contains(mail.textId))
        throw SampleError(story_ / "lobby.json", 0, "a welcome mail carries an unknown item or title");
  }

  // Reads an episode's rows, checks every name that they use and lays out its page in every language.
  void ReadScript(int episodeId, const Json& base) {
    fs::path relative = fs::path("scripts") / (std::to_string(episodeId) + ".tsv");
    fs::path file = story_ / relative;
    std::string source = relative.string();
    auto rows = ReadTsv(file);
    // All scene numbers are gathered before the rows are checked, so that a row may jump forward
    // to a scene further down. A row without a number reads as 0 and adds no scene.
    std::set<int> scenes;
    for (auto& row : rows)
      if (int scene = std::atoi(row.Get("scene_id").c_str()); scene > 0) scenes.insert(scene);

    std::vector<std::string> backgrounds, illusts, images, bgm, voices, effects;
    std::vector<Json> emoticons;
    // Keeps the order of first use and lists a name once, however many rows use it.
    auto addOnce = [](std::vector<std::string>& list, const std::string& name) {
      if (!name.empty() && std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
    };
    std::map<std::string, Json> scripts;
    for (auto& lang : kLanguages) scripts[lang] = Json::array();
    // Row numbers follow from the episode: the first row of episode 12 is 12001 and the second
    // 12002. With up to 1000 rows the last is 13000, still below the 13001 that episode 13 starts
    // with; longer scripts would run into the next episode's numbers.
    int64_t scriptNo = int64_t(episodeId) * 1000;
    for (auto& row : rows) {
      // Always throws, so the code after a failed check is not reached. The emoticon lookup below
      // depends on that when it uses its iterator.
      auto fault = [&](const std::string& message) { throw SampleError(file, row.line, message); };
      const std::string& tmpl = row.Get("template");
      const std::string& speaker = row.Get("speaker");
      const std::string& data = row.Get("script_data");
      if (!kTemplates.count(tmpl)) fault("unknown template '" + tmpl + "'");
      if (kTalkTemplates.count(tmpl) && !row.Get("character_expression").empty()) {
        if (!motions_.count(speaker)) fault("'" + speaker + "' has no model to speak with");
        if (!motions_[speaker].count(row.Get("character_expression")))
          fault("'" + speaker + "' has no expression '" + row.Get("character_expression") + "'");
      }
      if (tmpl == "background") {
        if (!images_["backgrounds"].count(data)) fault("unknown background '" + data + "'");
        addOnce(backgrounds, data);
      }
      // The data of a "move_in" row may hold more than a name, so each known background is
      // searched for inside it. Finding none is no fault. A name that is part of a longer one is
      // listed along with it, which just adds an entry to the page.
      if (tmpl == "move_in")
        for (auto& name : images_["backgrounds"])
          if (!name.empty() && data.find(name) != std::string::npos) addOnce(backgrounds, name);
      if (tmpl == "illust" || tmpl == "live_illust") {
        // Either template may name either kind of picture. Only still ones go into the page's
        // list; the live ones are part of the detail node.
        bool still = images_["illusts"].count(data) > 0, live = liveIllusts_.count(data) > 0;
        if (!still && !live) fault("unknown illustration '" + data + "'");
        if (still) addOnce(illusts, data);
      }
      if (tmpl == "image") {
        if (!images_["minicuts"].count(data)) fault("unknown image '" + data + "'");
        addOnce(images, data);
      }
      if (tmpl == "image_selection") {
        if (!images_["minicuts"].count(data)) fault("unknown choice picture '" + data + "'");
        addOnce(images, data);
      }
      if (tmpl == "message_image") {
        if (!images_["minicuts"].count(data)) fault("unknown chat picture '" + data + "'");
        addOnce(images, data);
      }
      if (tmpl == "live_object" && !liveObjects_.count(data)) fault("unknown live object '" + data + "'");
      if (tmpl == "bgm") {
        if (!sounds_["bgm"].count(data)) fault("unknown music '" + data + "'");
        addOnce(bgm, data);
      }
      if (tmpl == "ability") {
        // The data has the form name, colon, amount: "trust:5" is looked up as the speaker's
        // ability "trust". A row without a colon is a fault, while the amount is not checked here.
        auto colon = data.find(':');
        if (colon == std::string::npos || !s_.FindAbility(speaker, data.substr(0, colon)))
          fault("unknown ability '" + data + "' of '" + speaker + "'");
      }
      if (tmpl == "item_get" || tmpl == "item_remove") {
        // Scripts name items by origin_name, not by id, and the speaker plays no part in the
        // search.
        bool known =
            std::any_of(s_.items.begin(), s_.items.end(), [&](auto& i) { return i.second.originName == data; });
        if (!known) fault("unknown item '" + data + "'");
      }
      if (tmpl == "dress" && !dressNames_[speaker].count(data))
        fault("'" + speaker + "' has no costume '" + data + "'");
      if (const std::string& voice = row.Get("voice"); !voice.empty()) {
        // A voice that no resource list names is accepted when "voice/" holds an .ogg file of that
        // name, and it is entered in sounds_ so that later rows and episodes find the same record.
        // Its id is 5000 plus the number of voices known before it: with none listed, the first
        // gets 5000 and the next 5001.
        if (!sounds_["voice"].count(voice)) {
          std::string path = "voice/" + voice + ".ogg";
          NeedAsset(path, source, row.line);
          sounds_["voice"][voice] = {{"sound_id", 5000 + int(sounds_["voice"].size())},
                                     {"sound_name", voice},
                                     {"sound_url", AssetUrl(path)},
                                     {"sound_key", path},
                                     {"game_volume", 1.0},
                                     {"sound_type", "voice"}};
        }
        addOnce(voices, voice);
      }
      if (const std::string& se = row.Get("sound_effect"); !se.empty()) {
        if (!sounds_["se"].count(se)) fault("unknown sound effect '" + se + "'");
        addOnce(effects, se);
      }
      if (const std::string& emoticon = row.Get("emoticon_expression");
          !emoticon.empty() && kEmoticonTemplates.count(tmpl)) {
        auto it = emoticons_.find({speaker, emoticon});
        if (it == emoticons_.end()) fault("'" + speaker + "' has no emoticon '" + emoticon + "'");
        // The whole records are compared, so two speakers' emoticons with the same picture both
        // stay in the list.
        if (std::find(emoticons.begin(), emoticons.end(), it->second) == emoticons.end())
          emoticons.push_back(it->second);
      }
      if (const std::string& target = row.Get("target_scene_id"); !target.empty()) {
        // A target with # or @ leads to another episode, whose number follows the sign: "#12"
        // needs an episode 12. Only the episode is checked, as its scenes are not known here. A
        // plain "5" must be a scene of this episode.
        if (target.find_first_of("#@") != std::string::npos) {
          int episode = std::atoi(target.substr(target.find_first_of("#@") + 1).c_str());
          if (!s_.episodes.count(episode)) fault("jumps to the unknown episode " + target);
        } else if (!scenes.count(std::atoi(target.c_str()))) {
          fault("jumps to the unknown scene " + target);
        }
      }
      if (tmpl == "selection" || tmpl == "image_selection") {
        auto& control = row.Get("control");
        // A price stands in the control column as "스타=30", possibly among other text. The offset
        // counts bytes, 7 for this UTF-8 mark, and atoi stops at the first character that is not a
        // digit. The price is stored under episode, group and choice number; a choice without the
        // mark gets no entry.
        if (auto star = control.find("스타="); star != std::string::npos) {
          int price = std::atoi(control.c_str() + star + std::string("스타=").size());
          s_.choicePrices[{episodeId, std::atoi(row.Get("selection_group").c_str()),
                           std::atoi(row.Get("selection_no").c_str())}] = price;
        }
      }

      // Counted once per row and outside the language loop, so a row has the same number in every
      // language.
      ++scriptNo;
      for (auto& lang : kLanguages) {
        Json out = {{"project_id", s_.projectId},
                    {"episode_id", episodeId},
                    {"script_no", scriptNo},
                    {"scene_id", std::atoi(row.Get("scene_id").c_str())}};
        // A row carries only the columns that say something: the client reads an absent column as
        // empty text or 0, and most rows leave most columns empty.
        for (const char* column : kTextColumns) {
          std::string text = row.Get(column);
          // Of the text columns only script_data has a variant per language; an empty variant
          // keeps the plain text. The comparison goes through string_view because column is a bare
          // pointer.
          if (std::string_view(column) == "script_data")
            if (auto& localized = row.Get("script_data@" + lang); !localized.empty()) text = localized;
          if (std::string_view(column) == "script_data" || std::string_view(column) == "control")
            for (size_t at; (at = text.find("\\n")) != std::string::npos;) text.replace(at, 2, "\n");
          if (!text.empty()) out[column] = std::move(text);
        }
        for (const char* column : kNumberColumns)
          if (int value = std::atoi(row.Get(column).c_str()); value != 0) out[column] = value;
        scripts[lang].push_back(std::move(out));
      }
    }
    if (rows.empty()) throw SampleError(file, 0, "the episode has no rows");

    // Pictures are listed by name alone, since their full rows are in the detail node under the
    // same names.
    auto imageList = [](const std::vector<std::string>& names) {
      Json list = Json::array();
      for (auto& name : names) list.push_back({{"image_name", name}});
      return list;
    };
    // Sounds go in as whole records with address and volume, because base has no node for them.
    // The names have passed the checks above, so this lookup adds nothing to sounds_.
    auto soundList = [&](const char* kind, const std::vector<std::string>& names) {
      Json list = Json::array();
      for (auto& name : names) list.push_back(sounds_[kind][name]);
      return list;
    };
    Json page = {{"background", imageList(backgrounds)},  {"image", imageList(images)},
                 {"illust", imageList(illusts)},          {"emoticon", Json(emoticons)},
                 {"bgm", soundList("bgm", bgm)},          {"voice", soundList("voice", voices)},
                 {"se", soundList("se", effects)},        {"loading", base["loading"]},
                 {"loadingDetail", base["loadingDetail"]}};
    for (auto& lang : kLanguages) {
      // Only the lists are localized here. The script was laid out per language already and is
      // moved in afterwards, which spares a copy of the largest part.
      Json localized = Localize(page, lang);
      localized["script"] = std::move(scripts[lang]);
      // The page never changes while the server runs: its reply is written once, here.
      s_.pageReplies[episodeId][lang] = OkText(localized);
      // Moved last, because the reply text above is still written from it.
      s_.pages[episodeId][lang] = std::move(localized);
    }
  }

  // Entries for what the source marks as catalogued; everything else is fetched by address only.
  void BuildCatalog(const Json& resources, const Json& base) {
    Json assets = Json::array();
    std::string project = std::to_string(s_.projectId);
    // A key stands once: emoticons, for one, are listed for every speaker under the same key.
    std::set<std::string> keys;
    auto add = [&](const std::string& key, const std::string& group, const std::string& path, const char* type,
                   Json deps = Json::array()) {
      // The first file to claim a key keeps it, and later ones are dropped without a fault.
      if (!keys.insert(key).second) return;
      // Size and hash are taken from the file on disk. A missing file makes file_size throw, so a
      // path that no earlier step has checked still stops the load here.
      assets.push_back({{"key", key},
                        {"group", group},
                        {"path", path},
                        {"size", static_cast<int64_t>(fs::file_size(s_.assets / path))},
                        {"sha256", FileSha256(s_.assets / path)},
                        {"type", type},
                        {"deps", deps}});
    };
    std::map<std::string, std::string> folders = {
        {"backgrounds", "image/bg/"}, {"minicuts", "image/minicut/"}, {"illusts", "image/illust/"}};
    // Reads the source rows and not those in base, where "file" and "catalog" have already been
    // taken out. A background "sea" gets the key "image/bg/sea.spriteatlas", whatever its file is
    // called.
    for (auto& [node, prefix] : folders)
      for (auto& row : resources.value(node, Json::array()))
        if (row.value("catalog", false))
          add(prefix + row.value("image_name", "") + ".spriteatlas", project + "_image", row.value("file", ""),
              "texture");
    for (auto& [kind, byName] : sounds_)
      for (auto& [name, sound] : byName) {
        std::string key = sound.value("sound_key", "");
        // Music and effects need their mark. Voices pass without one, because those found by
        // ReadScript have no source row that could carry it.
        if (!catalogued_[key] && kind != "voice") continue;
        // Every other voice comes by address, so that both roads are in use for voices too.
        if (kind == "voice" && (sound.value("sound_id", 0) % 2 == 1)) continue;
        std::string prefix = kind == "bgm" ? "sound/bgm/" : kind == "se" ? "sound/se/" : "voice/voice/";
        // The key takes the sound's name and the ending of its file: the voice "a1" stored as
        // "voice/a1.ogg" becomes "voice/voice/a1.ogg".
        add(prefix + name + key.substr(key.rfind('.')), project + (kind == "voice" ? "_voice" : "_sound"), key,
            "audio");
      }
    for (auto& emoticon : resources.value("emoticons", Json::array()))
      if (emoticon.value("catalog", false))
        add("image/emoticon/" + emoticon.value("image_name", "") + ".png", project + "_image",
            emoticon.value("file", ""), "texture");
    // Only sprites with an even id are catalogued; the others are reached through the address in
    // their row.
    for (auto& row : base["bubbleSprite"])
      if (row.value("bubble_sprite_id", 0) % 2 == 0)
        add("Bubble/" + std::to_string(row.value("bubble_sprite_id", 0)) + ".png", project + "_image",
            row.value("image_key", ""), "texture");
    for (auto& name : catalogModels_) {
      const Json& rows = base["models"][name];
      // A model that is not drawn yet is fetched by address, where the client falls back to its stand-in.
      bool drawn = std::all_of(rows.begin(), rows.end(),
                               [&](auto& row) { return fs::is_regular_file(s_.assets / row.value("file_key", "")); });
      if (!drawn) continue;
      Json deps = Json::array();
      // Row 0 is the model file itself, so the dependencies start at 1. Each is entered under its
      // own path, and the model follows below under its "model/" key with the list of them.
      for (size_t i = 1; i < rows.size(); ++i) {
        std::string key = rows[i].value("file_key", "");
        deps.push_back(key);
        add(key, project + "_model", key,
            key.ends_with(".png")    ? "texture"
            : key.ends_with(".json") ? "json"
                                     : "bytes");
      }
      add("model/" + name + ".prefab", project + "_model", rows[0].value("file_key", ""), "model", deps);
    }
    // The developer scenes ask for these fixed names: a background atlas in group "57".
    add("111/bg/BG00_크루즈전경_노을.spriteatlas", "57", "image/bg/ferry_deck.png", "texture");
    s_.catalog = {{"version", 1}, {"assets", assets}};
  }

  Sample& s_;
  fs::path story_;
  std::set<std::string> speakers_;
  // The expressions of each model by its name, which scripts match with their speaker.
  std::map<std::string, std::set<std::string>> motions_;
  // Known image names under the resource node they come from: "illusts", "minicuts" or
  // "backgrounds".
  std::map<std::string, std::set<std::string>> images_;
  std::map<std::string, std::set<std::string>> dressNames_;
  std::set<std::string> liveIllusts_, liveObjects_;
  // Sound records by type and then by name. ReadScript still adds voices, so the set is complete
  // only after the last script.
  std::map<std::string, std::map<std::string, Json>> sounds_;
  std::map<std::string, bool> catalogued_;
  std::map<std::pair<std::string, std::string>, Json> emoticons_;
  std::map<int, Json> dlcEpisodes_;
  std::vector<std::string> catalogModels_;
};

}  // namespace

// Sets the three paths that the Loader reads before it runs. baseUrl has to end in a slash,
// because "assets/" is appended directly. The result is handed out as const, so threads that share
// it can read it without a lock.
std::shared_ptr<const Sample> Sample::Load(const fs::path& root, const std::string& baseUrl) {
  auto sample = std::make_shared<Sample>();
  sample->root = root;
  sample->assets = root / "assets";
  sample->baseUrl = baseUrl;
  Loader(*sample).Run();
  return sample;
}

// An unknown id gives an empty text, held in a static so that the returned reference stays valid.
// An unknown language falls back to EN, here as in the lookups below, so EN must stay among
// kLanguages.
const std::string& Sample::Text(const std::string& id, const std::string& lang) const {
  static const std::string empty;
  auto it = texts.find(id);
  if (it == texts.end()) return empty;
  auto text = it->find(lang);
  return text == it->end() ? it->at("EN").get_ref<const std::string&>() : text->get_ref<const std::string&>();
}

const Json& Sample::Detail(const std::string& lang) const {
  auto it = detail.find(lang);
  return it == detail.end() ? detail.at("EN") : it->second;
}

// Null means that there is no such episode; an unknown language is not a failure and gets the EN
// page. The pointer leads into the sample and is valid as long as the sample lives.
const Json* Sample::Page(int episodeId, const std::string& lang) const {
  auto it = pages.find(episodeId);
  if (it == pages.end()) return nullptr;
  auto page = it->second.find(lang);
  return page == it->second.end() ? &it->second.at("EN") : &page->second;
}

// The same lookup as Page, but for the finished text of the reply, which can go out without being
// written again.
const std::string* Sample::PageReply(int episodeId, const std::string& lang) const {
  auto it = pageReplies.find(episodeId);
  if (it == pageReplies.end()) return nullptr;
  auto reply = it->second.find(lang);
  return reply == it->second.end() ? &it->second.at("EN") : &reply->second;
}

// Searches the abilities in order of id and returns the first match, since a name is distinct only
// together with its speaker. ReadScript uses it to check "ability" rows, where null is a fault.
const AbilityInfo* Sample::FindAbility(const std::string& speaker, const std::string& name) const {
  for (auto& [id, ability] : abilities)
    if (ability.speaker == speaker && ability.name == name) return &ability;
  return nullptr;
}

}  // namespace server
