// The story as the client reads it: the project detail, the script pages, and faults in the sources.
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <tuple>

#include "ServerFixture.h"
#include "server/SampleError.h"

namespace vorlane::test {
namespace {

// Every test here gets its own fixture object from GoogleTest and logs in as a new reader before
// its body runs, so each can assume a story that stands at its beginning: episode 101 is current,
// no pack is owned and nothing is cleared. The tests then talk to the server through Call and
// check the JSON that comes back. Later calls in a test build on what earlier ones changed, so
// their order matters.
class Story : public ServerTest {
 protected:
  void SetUp() override {
    // Overriding SetUp replaces the base version, so it has to be called by hand, and before the
    // login that builds on it.
    ServerTest::SetUp();
    LoginNew();
  }
};

TEST_F(Story, DetailHoldsEveryNodeTheStoreBuildsFrom) {
  // A userBubbleVersion of 0 matches no version the server hands out, so the reply includes the
  // whole bubble set.
  Json detail = Call({{"func", "getPackageStoryInfo"}, {"userBubbleVersion", 0}});
  ASSERT_EQ(detail["result"], 1);
  for (const char* node : {"project",
                           "notice",
                           "episodes",
                           "sides",
                           "bubbleMaster",
                           "bubbleSet",
                           "bubbleSprite",
                           "nametag",
                           "models",
                           "liveIllusts",
                           "liveObjects",
                           "illusts",
                           "minicuts",
                           "backgrounds",
                           "visualCollection",
                           "profile",
                           "ability",
                           "profileLine",
                           "items",
                           "dress",
                           "userDress",
                           "projectCurrent",
                           "sideUnlock",
                           "loading",
                           "loadingDetail",
                           "dlc",
                           "timerReward",
                           "episodeHistory",
                           "episodeProgress",
                           "sceneHistory",
                           "sceneProgress",
                           "selectionProgress",
                           "selectionPurchase",
                           "rawStoryAbility"})
    EXPECT_TRUE(detail.contains(node)) << node;
  EXPECT_EQ(detail["project"]["project_id"], 1);
  // The detail lists the episodes of the main story; -1 is the value for an episode that belongs
  // to no pack.
  for (auto& episode : detail["episodes"]) EXPECT_EQ(episode["dlc_id"], -1) << episode["episode_id"];
  EXPECT_EQ(detail["projectCurrent"]["episode_id"], 101);
  for (const char* speaker : {"Noreth", "Pelo", "Kessrin", "Vanthe", "Morix"}) {
    EXPECT_TRUE(detail["models"].contains(speaker)) << speaker;
    EXPECT_TRUE(detail["ability"].contains(speaker)) << speaker;
  }
  // A full bubble set: six templates, four variations, four sizes in eight positions.
  for (const char* tmpl : {"talk", "whisper", "feeling", "yell", "monologue", "speech"})
    for (const char* variation : {"normal", "emoticon", "reverse_emoticon", "double"}) {
      // A template or variation that is absent reads as null here and yields no entries, so the
      // count below reports 0 instead of 32 and the loop goes on to the next pair.
      const Json& group = detail["bubbleSet"][tmpl][variation];
      std::set<std::pair<int, int>> slots;
      // The set drops duplicates, so 32 means that all 4 x 8 pairs of size and position are there;
      // 32 entries with one pair given twice would count as 31.
      for (auto& entry : group) slots.insert({entry["size"].get<int>(), entry["pos"].get<int>()});
      EXPECT_EQ(slots.size(), 32u) << tmpl << "/" << variation;
    }
  // A client that holds the set's version is not sent it again.
  int version = detail["bubbleMaster"]["bubble_ver"];
  // The version just received is sent back, and equality is what suppresses the set.
  EXPECT_FALSE(Call({{"func", "getPackageStoryInfo"}, {"userBubbleVersion", version}}).contains("bubbleSet"));
  // A higher number than the server's also brings the set: the versions are compared for being the
  // same, not for being newer.
  EXPECT_TRUE(Call({{"func", "getPackageStoryInfo"}, {"userBubbleVersion", version + 1}}).contains("bubbleSet"));
}

// Every bubble of the sample stays inside the 900-unit-wide screen with its tail on its body; a line
// by the left face stands left of one by the centre, which stands left of one by the right face; and
// the smallest bubbles by the two side faces stand clear of each other.
TEST_F(Story, SampleBubblesStayOnScreenAndBesideTheirSpeakersFace) {
  Json set = Call({{"func", "getPackageStoryInfo"}, {"userBubbleVersion", 0}})["bubbleSet"];
  ASSERT_TRUE(set.is_object());
  for (auto& [tmpl, variations] : set.items())
    for (auto& [variation, group] : variations.items()) {
      // Entries by size and position, since the checks below compare particular slots with each
      // other. The pointers lead into the set itself, which must stay alive and unchanged while
      // the map is in use.
      std::map<std::pair<int, int>, const Json*> at;
      for (auto& entry : group) {
        double x = entry["pos_x"].get<double>(), half = entry["custom_size_x"].get<double>() / 2;
        // Positions are measured from the middle of the screen, so each side has 450 of the 900
        // units. A bubble 500 wide at x = 200 reaches 200 + 250 = 450 and just fits; at x = 201 it
        // fails. Taking the absolute value checks the left edge with the same sum.
        EXPECT_LE(std::abs(x) + half, 450) << tmpl << "/" << variation << " " << entry["pos"];
        // The tail's position is relative to the middle of its own bubble, so it is compared with
        // half the bubble's width and not with the screen.
        EXPECT_LE(std::abs(entry["tail_pos_x"].get<double>()), half) << tmpl << "/" << variation;
        at[{entry["size"].get<int>(), entry["pos"].get<int>()}] = &entry;
      }
      for (int size = 1; size <= 4; ++size) {
        // Positions 1, 2 and 3 are the slots by the left, centre and right faces; the order must
        // hold in each of the four sizes.
        double left = (*at[{size, 1}])["pos_x"], centre = (*at[{size, 2}])["pos_x"], right = (*at[{size, 3}])["pos_x"];
        EXPECT_LT(left, centre) << tmpl << "/" << variation << " size " << size;
        EXPECT_LT(centre, right) << tmpl << "/" << variation << " size " << size;
      }
      const Json& small1 = *at[{1, 1}];
      const Json& small3 = *at[{1, 3}];
      // The right edge of the left bubble must lie before the left edge of the right one. With
      // widths of 300 at x = -200 and x = 200 the edges are -50 and 50, which passes; touching
      // edges fail, as the comparison is strict.
      EXPECT_LT(small1["pos_x"].get<double>() + small1["custom_size_x"].get<double>() / 2,
                small3["pos_x"].get<double>() - small3["custom_size_x"].get<double>() / 2)
          << tmpl << "/" << variation;
    }
}

// A line whose speaker has no name in the reader's language is tagged in the colours of the name tag
// "default": its name must stand out from its tag.
TEST_F(Story, TheDefaultNameTagReadsLightOnDark) {
  Json detail = Call({{"func", "getPackageStoryInfo"}, {"userBubbleVersion", 0}});
  // Weighs red, green and blue by how bright they look to the eye. The colour is six hex digits
  // with no leading "#", each pair read at offset 0, 2 or 4. The weights add up to 1, so "000000"
  // gives 0, "FFFFFF" gives 1 and "808080" gives 128 / 255, about 0.5.
  auto luminance = [](const std::string& hex) {
    auto channel = [&](int at) { return std::stoi(hex.substr(at, 2), nullptr, 16) / 255.0; };
    return 0.2126 * channel(0) + 0.7152 * channel(2) + 0.0722 * channel(4);
  };
  const Json* tag = nullptr;
  for (auto& row : detail["nametag"])
    if (row["speaker"] == "default") tag = &row;
  // Stops the test when there is no "default" row, because the next line follows the pointer.
  ASSERT_TRUE(tag);
  // The difference keeps its sign: a dark name on a light tag gives a negative number and fails,
  // however strong the contrast.
  EXPECT_GT(luminance((*tag)["sub_color"]) - luminance((*tag)["main_color"]), 0.6);
}

// The bubble sprites carry the server's address: a client's kept copy of the set from a server at
// another address must not match the version, or its sprites point nowhere.
TEST_F(Story, TheBubbleSetVersionFollowsTheServersAddress) {
  // Kept from before the restart, to tell afterwards whether the address really changed.
  int port = server_->port();
  Json before = Call({{"func", "getPackageStoryInfo"}, {"userBubbleVersion", 0}});
  Restart();
  LoginNew();
  Json after = Call({{"func", "getPackageStoryInfo"}, {"userBubbleVersion", 0}});
  // With the same port the address is the same too, and an equal version would then be right, so
  // there is nothing to compare.
  if (server_->port() == port) GTEST_SKIP() << "the restart took the same port";
  EXPECT_NE(before["bubbleMaster"]["bubble_ver"], after["bubbleMaster"]["bubble_ver"]);
  // Callers send 0 to ask for the set. If 0 were a real version, such a request would count as
  // already up to date and the set would be left out.
  EXPECT_GT(after["bubbleMaster"]["bubble_ver"].get<int64_t>(), 0);
}

TEST_F(Story, ScriptPageFollowsTheReadersLanguage) {
  Json korean = Call({{"func", "getGameScript"}, {"episode_id", 101}, {"lang", "KO"}});
  Json spanish = Call({{"func", "getGameScript"}, {"episode_id", 101}, {"lang", "ES"}});
  Json english = Call({{"func", "getGameScript"}, {"episode_id", 101}, {"lang", "EN"}});
  ASSERT_EQ(korean["result"], 1);
  for (const char* list : {"script", "background", "image", "illust", "emoticon", "bgm", "voice", "se"})
    EXPECT_TRUE(korean[list].is_array()) << list;
  // The third row is the first line of talk that these checks use; the row at index 0 carries
  // command data instead.
  const Json& first = korean["script"][2];
  EXPECT_EQ(first["template"], "talk");
  EXPECT_EQ(first["speaker"], "Pelo");
  EXPECT_EQ(english["script"][2]["script_data"].get<std::string>().substr(0, 7), "Noreth!");
  // Nine bytes for eight characters: the opening "¡" takes two bytes in UTF-8, "Noreth" six and
  // "!" one.
  EXPECT_EQ(spanish["script"][2]["script_data"].get<std::string>().substr(0, 9), "¡Noreth!");
  EXPECT_NE(first["script_data"], english["script"][2]["script_data"]) << "Korean has its own chapter 1";
  // A row that carries command data reads the same in every language.
  EXPECT_EQ(spanish["script"][0]["script_data"], "harbour_theme");
  EXPECT_EQ(korean["script"][0]["script_data"], "harbour_theme");
  // Chapter 1 reaches a free text choice within twenty rows that wait for a tap.
  int taps = 0;
  for (auto& row : korean["script"]) {
    if (row["template"] == "selection") {
      // A choice with no control value is the plain text kind, and a missing column counts as
      // empty. The loop ends at the first choice, so rows after it do not add to the taps.
      EXPECT_EQ(row.value("control", ""), "");
      break;
    }
    // A row without autoplay_row reads as 0 and counts as one tap; a row with any other number
    // there moves on by itself and adds nothing.
    taps += row.value("autoplay_row", 0) == 0;
  }
  EXPECT_LE(taps, 20);
  // A row leaves out the columns that say nothing: the client reads them as empty or 0 all the same.
  for (auto& row : korean["script"])
    for (auto& [key, value] : row.items())
      if (key != "scene_id") EXPECT_TRUE(value != "" && value != 0) << key << " in " << row.dump();
  // Every voice that a row names is in the page's voice list, with an address that answers.
  std::set<std::string> voices;
  // Collected first, so that each voice named by a row can be looked up whatever the order of the
  // list.
  for (auto& voice : korean["voice"]) voices.insert(voice["sound_name"]);
  for (auto& row : korean["script"])
    if (row.contains("voice")) EXPECT_TRUE(voices.count(row["voice"])) << row["voice"];
  std::string url = korean["voice"][0]["sound_url"];
  auto clip = client_->Get(url.substr(server_->url().size() - 1).c_str());
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->status, 200);
}

// What a reader sees of the story comes in their language: the abilities of the detail and of the
// replies that carry them, and the story packs.
TEST_F(Story, AbilitiesAndPacksFollowTheReadersLanguage) {
  // Naming the type of the first element lets the compiler deduce the list's type; the others can
  // then be bare braces.
  for (auto [lang, courage, pack] : {std::tuple{"JA", "勇気", "冬の連絡船"},
                                     {"RU", "Смелость", "Зимний паром"},
                                     {"EN", "Courage", "The Winter Ferry"}}) {
    Json detail = Call({{"func", "getPackageStoryInfo"}, {"lang", lang}});
    EXPECT_EQ(detail["ability"]["Noreth"][0]["localized_ability_name"], courage) << lang;
    EXPECT_EQ(detail["dlc"][0]["title"], pack) << lang;
    // The ability comes back through a second call as well, which has to pick the same language as
    // the detail does.
    Json ability = Call({{"func", "requestUserAbility"}, {"lang", lang}});
    EXPECT_EQ(ability["ability"]["Noreth"][0]["localized_ability_name"], courage) << lang;
  }
}

TEST_F(Story, PackEpisodesNeedThePack) {
  // The same request is made before and after the purchase, so the purchase alone accounts for the
  // change from refusal to a page.
  EXPECT_EQ(Call({{"func", "getGameScript"}, {"episode_id", 401}})["messageID"], "80208");
  EXPECT_EQ(Call({{"func", "purchaseDLC"}, {"dlc_id", 1}})["result"], 1);
  EXPECT_EQ(Call({{"func", "getGameScript"}, {"episode_id", 401}})["result"], 1);
}

TEST_F(Story, ClearingChaptersLeadsThroughAnEnding) {
  Json cleared = Call({{"func", "clearEpisode"},
                       {"episode_id", 101},
                       {"next_episode_id", 102},
                       {"is_next_ending", false},
                       {"scene_id", 10108},
                       {"useRecord", true}});
  EXPECT_EQ(cleared["episode_id"], 101);
  EXPECT_EQ(cleared["projectCurrent"]["episode_id"], 102);
  // Episode 102 is skipped on purpose of the data here: the client names both the cleared episode
  // and the next one, and the server follows what it is told.
  cleared = Call({{"func", "clearEpisode"},
                  {"episode_id", 103},
                  {"next_episode_id", 201},
                  {"is_next_ending", true},
                  {"useRecord", true}});
  EXPECT_EQ(cleared["projectCurrent"]["episode_id"], 201);
  EXPECT_EQ(cleared["projectCurrent"]["is_ending"], 1);
  // Clearing the ending names no next episode, and the reader's place is then marked as final.
  cleared = Call({{"func", "clearEpisode"}, {"episode_id", 201}, {"useRecord", true}});
  EXPECT_EQ(cleared["projectCurrent"]["is_final"], 1);
  Json detail = Call({{"func", "getPackageStoryInfo"}});
  for (auto& episode : detail["episodes"])
    if (episode["episode_id"] == 201) EXPECT_EQ(episode["ending_open"], 1);
  // The whole array is compared, so order and content both count: 102 was named as a next episode
  // but never cleared, and must not appear.
  EXPECT_EQ(detail["episodeProgress"], Json::array({101, 103, 201}));
}

TEST_F(Story, APackKeepsItsOwnPlacePlaysToItsEndingAndStartsOver) {
  ASSERT_EQ(Call({{"func", "purchaseDLC"}, {"dlc_id", 1}})["dlcCurrent"]["episode_id"], 401);
  // Moves the place inside the pack away from its start, so that the checks on the main story and
  // on the reset have something to tell apart.
  Json saved = Call({{"func", "updateUserDLC_Current"},
                     {"dlc_id", 1},
                     {"episodeID", 401},
                     {"episode_id", 401},
                     {"scene_id", 40102},
                     {"script_no", 401009}});
  EXPECT_EQ(saved["dlcCurrent"]["scene_id"], 40102);
  EXPECT_EQ(Call({{"func", "getPackageStoryInfo"}})["projectCurrent"]["episode_id"], 101) << "the main story stays";

  // Finishing 401 with an ending as the next episode does two things checked below: it moves the
  // pack's place to 402 and opens the ending in the pack's episode list.
  Json done = Call({{"func", "requestCompleteDLC_Episode"},
                    {"dlc_id", 1},
                    {"episode_id", 401},
                    {"is_next_ending", 1},
                    {"next_episode_id", 402},
                    {"scene_id", 40102}});
  EXPECT_EQ(done["episode_id"], 401);
  EXPECT_EQ(done["dlcCurrent"]["episode_id"], 402);
  Json detail = Call({{"func", "getDetailDLC"}, {"dlc_id", 1}});
  EXPECT_EQ(detail["dlcEpisodes"][1]["ending_open"], 1);
  EXPECT_EQ(detail["dlcEpisodes"][0]["is_clear"], 1);

  // Starting over must undo all that was built up above: the place returns to 401, the scene to 0
  // and the list of cleared episodes to empty.
  Json reset = Call({{"func", "resetDLC"}, {"dlc_id", 1}, {"episode_id", 401}});
  EXPECT_EQ(reset["dlcCurrent"]["episode_id"], 401);
  EXPECT_EQ(reset["dlcCurrent"]["scene_id"], 0);
  EXPECT_EQ(reset["episodeProgress"], Json::array());
  // Pack 2 was never bought, and the refusal carries the same message as reading a script without
  // its pack.
  EXPECT_EQ(Call({{"func", "resetDLC"}, {"dlc_id", 2}, {"episode_id", 501}})["messageID"], "80208") << "not owned";
}

TEST_F(Story, ScriptsUseEveryTemplateAndEveryScreenEffect) {
  const std::set<std::string> templates = {"talk",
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
  const std::set<std::string> effects = {
      "틴트스크린", "틴트",   "틴트인물", "흑백",         "흑백배경", "흑백인물",  "깨짐",   "미정",   "울렁임",
      "블러",       "출혈",   "글리치",   "글리치스크린", "회상",     "흔들기",    "반짝이", "안개",   "스크린안개",
      "불",         "집중선", "폭설",     "눈",           "비",       "폭우",      "줌인",   "줌아웃", "렌즈플레어",
      "육각형빛",   "원형빛", "플래시",   "비눗방울",     "타격",     "웨이브라인"};
  // Filled from all the pages together: a template or effect needs to appear in just one of the
  // episodes to count.
  std::set<std::string> usedTemplates, usedEffects, exits;
  for (int episode : {101, 102, 103, 201, 202, 301, 501}) {
    // Episode 501 belongs to a pack that this reader does not own yet. The coupon has to be
    // redeemed before the page is asked for, or the result check below stops the test.
    if (episode == 501) Call({{"func", "requestSingleGameCoupon"}, {"coupon_code", "LANTERN"}});
    Json page = Call({{"func", "getGameScript"}, {"episode_id", episode}});
    ASSERT_EQ(page["result"], 1) << episode;
    for (auto& row : page["script"]) {
      usedTemplates.insert(row["template"]);
      std::string data = row.value("script_data", "");
      // The effect's name ends at the first colon, so "name:rest" gives "name". Without a colon
      // find returns npos, and substr then takes the whole text.
      if (row["template"] == "screen_effect") usedEffects.insert(data.substr(0, data.find(':')));
      if (row["template"] == "exit" && episode == 103) exits.insert(row["target_scene_id"]);
    }
  }
  // Checked in one direction: a listed name that no script uses fails, while a used name that is
  // not listed passes. A new template has to be added to the list to be covered.
  for (auto& name : templates) EXPECT_TRUE(usedTemplates.count(name)) << name;
  for (auto& name : effects) EXPECT_TRUE(usedEffects.count(name)) << name;
  // Compared as a whole set, so an exit to any third scene fails as well as a missing one.
  EXPECT_EQ(exits, (std::set<std::string>{"#201", "#202"})) << "the last chapter leaves through both endings";
}

// A copy of the sample whose story can be spoiled, with the built assets beside it.
class BrokenSample : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(); }
  // Puts an unspoiled copy in place, and can be called again within a test. The old story and link
  // must go first: the copy does not overwrite existing files, and a link cannot be made where one
  // exists. On the first call there is nothing to remove, which is no error.
  void Fresh() {
    fs::remove_all(dir_.path() / "story");
    // Removes the link itself; the built assets it leads to stay.
    fs::remove(dir_.path() / "assets");
    fs::copy(BuiltSample() / "story", dir_.path() / "story", fs::copy_options::recursive);
    // Linked and not copied, as the tests change only the story. The target is made absolute
    // because a relative one would be looked up from the temporary folder.
    fs::create_directory_symlink(fs::absolute(BuiltSample() / "assets"), dir_.path() / "assets");
  }
  // Tries to start a server on the copy and returns the message of the SampleError it throws, or
  // an empty string when it starts. Other exceptions pass through and fail the test.
  std::string StartError() {
    // Declared before the server, so it is destroyed after it: the server is gone by the time its
    // data folder is.
    TempDir data;
    try {
      server::LocalServer local({data.path(), dir_.path(), 0});
    } catch (const server::SampleError& error) {
      return error.what();
    }
    return "";
  }
  // Spoils one place in a story file: only the first occurrence is replaced. When the text is not
  // there, the assertion fails the test and leaves the function before anything is written.
  void Replace(const std::string& file, const std::string& from, const std::string& to) {
    fs::path path = dir_.path() / "story" / file;
    std::ifstream in(path);
    // The extra parentheses round the first iterator keep this from being read as the declaration
    // of a function.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    // The temporary stream is closed at the end of the statement, so the full text is on disk
    // before a server reads it.
    std::ofstream(path) << text;
  }
  TempDir dir_;
};

// The control for the test below: as the untouched copy starts, an error there comes from the
// replaced text.
TEST_F(BrokenSample, StartsCleanWhenNothingIsSpoiled) { EXPECT_EQ(StartError(), ""); }

TEST_F(BrokenSample, AFaultStopsTheStartNamingFileAndLine) {
  struct Case {
    // The expected text is a part of the message, not all of it, and carries the line number where
    // the case pins one down.
    std::string file, from, to, expected;
  };
  for (auto& c :
       {Case{"scripts/101.tsv", "\tselection_info\t", "\tselection_infox\t", "101.tsv:12: unknown template"},
        Case{"scripts/102.tsv", "\tlantern_blue\t", "\tlantern_green\t", "102.tsv:45: unknown choice picture"},
        Case{"scripts/101.tsv", "\t10102\t", "\t10999\t", "101.tsv:13: jumps to the unknown scene"},
        Case{"characters.json", "\"nametag\": [", "\"nametag\": [,", "characters.json:2: not valid JSON"},
        Case{"texts.tsv", "\n6173\t", "\n61x3\t", "texts.tsv:"}}) {
    // Each case starts from an unspoiled copy. Otherwise an earlier fault would still be there and
    // could be reported in place of the one under test.
    Fresh();
    Replace(c.file, c.from, c.to);
    std::string error = StartError();
    EXPECT_NE(error.find(c.expected), std::string::npos) << error << " / wanted " << c.expected;
  }
}

}  // namespace
}  // namespace vorlane::test
