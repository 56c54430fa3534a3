// The sample story is whole in every language that the game offers: a row or a member that a reader
// sees and that lacks a language would silently fall back to English for that reader.
#include <fstream>
#include <iterator>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "server/Sample.h"
#include "server/Tsv.h"
#include "support/Sample.h"

namespace vorlane::test {
namespace {

namespace fs = std::filesystem;
using engine::Json;

// The templates whose script_data is text on the screen; every other row carries names and numbers.
const std::set<std::string> kReaderTemplates = {
    "talk",         "whisper",      "yell",          "feeling",    "speech",         "monologue",
    "narration",    "flow_time",    "game_message",  "selection",  "selection_info", "message_partner",
    "message_self", "message_call", "phone_partner", "phone_self", "move_in"};

std::vector<std::string> OtherLanguages() {
  std::vector<std::string> out;
  for (auto& lang : server::kLanguages)
    if (lang != "EN") out.push_back(lang);
  return out;
}

TEST(SampleLanguages, EveryLineOfEveryScriptIsInEveryLanguage) {
  fs::path scripts = BuiltSample() / "story" / "scripts";
  int files = 0, lines = 0;
  for (auto& entry : fs::directory_iterator(scripts)) {
    if (entry.path().extension() != ".tsv") continue;
    ++files;
    for (auto& row : server::ReadTsv(entry.path())) {
      const std::string& english = row.Get("script_data");
      if (english.empty() || !kReaderTemplates.count(row.Get("template"))) continue;
      // A background that slides in carries text only when it is labelled.
      if (row.Get("template") == "move_in" && english.find("라벨=") == std::string::npos) continue;
      ++lines;
      for (auto& lang : OtherLanguages()) {
        const std::string& text = row.Get("script_data@" + lang);
        EXPECT_FALSE(text.empty()) << entry.path().filename() << ":" << row.line << " has no " << lang;
        // A picture's label is text, but the picture and its placement before it are not.
        if (row.Get("template") == "move_in")
          EXPECT_EQ(text.substr(0, text.find("라벨=")), english.substr(0, english.find("라벨=")))
              << entry.path().filename() << ":" << row.line << " " << lang;
      }
    }
  }
  EXPECT_GE(files, 9);
  EXPECT_GE(lines, 100);
}

// Any member of a source that has a language form has it in every language.
void ExpectWhole(const Json& value, const std::string& where, int& checked) {
  if (value.is_array()) {
    for (size_t i = 0; i < value.size(); ++i) ExpectWhole(value[i], where + "[" + std::to_string(i) + "]", checked);
    return;
  }
  if (!value.is_object()) return;
  std::set<std::string> localized;
  for (auto& [key, member] : value.items())
    if (auto at = key.find('@'); at != std::string::npos) localized.insert(key.substr(0, at));
  for (auto& base : localized) {
    ++checked;
    for (auto& lang : OtherLanguages()) {
      auto it = value.find(base + "@" + lang);
      EXPECT_TRUE(it != value.end() && it->is_string() && !it->get<std::string>().empty())
          << where << "." << base << " has no " << lang;
    }
  }
  for (auto& [key, member] : value.items()) ExpectWhole(member, where + "." + key, checked);
}

TEST(SampleLanguages, EveryTranslatedMemberIsInEveryLanguage) {
  int checked = 0;
  for (const char* name : {"characters.json", "episodes.json", "lobby.json", "project.json", "resources.json"}) {
    std::ifstream in(BuiltSample() / "story" / name, std::ios::binary);
    ASSERT_TRUE(in) << name;
    Json source = Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    ExpectWhole(source, name, checked);
  }
  EXPECT_GE(checked, 100);
}

// What the reader reads about an episode: its title and its summary.
TEST(SampleLanguages, EveryEpisodeHasATitleAndASummaryInEveryLanguage) {
  std::ifstream in(BuiltSample() / "story" / "episodes.json", std::ios::binary);
  ASSERT_TRUE(in);
  Json episodes = Json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
  std::vector<Json> rows;
  for (const char* list : {"episodes", "sides"})
    for (auto& row : episodes[list]) rows.push_back(row);
  for (auto& pack : episodes["dlc"]) {
    rows.push_back(pack);
    for (auto& row : pack["episodes"]) rows.push_back(row);
  }
  ASSERT_GE(rows.size(), 10u);
  for (auto& row : rows)
    for (const char* field : {"title", "summary"})
      for (auto& lang : OtherLanguages())
        EXPECT_FALSE(row.value(std::string(field) + "@" + lang, "").empty())
            << row.value("title", "") << " has no " << field << " in " << lang;
}

}  // namespace
}  // namespace vorlane::test
