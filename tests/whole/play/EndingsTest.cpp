// The sample read from the first launch to each of its endings, as a reader reads it: by taps, on auto
// play, and by skipping what was read before.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "support/LogGuard.h"
#include "whole/play/support/Reader.h"

namespace {

using vorlane::test::Pace;
using vorlane::test::Reader;
using vorlane::test::Reading;
using vorlane::test::Route;

// Chapter 3's choices decide the ending: Vanthe's song lights the lantern gold. The quiet route walks
// out of the clock shop, so that on it the three chapters use all 42 templates.
const Route kHappyRoute{{"Ask Vanthe to play"}, 1};
const Route kQuietRoute{{"Climb alone", "Walk out"}, 0};

struct Ending {
  const char* name;
  Route route;
  Pace pace;
  int ending;
  size_t templates;  // how many of the templates the route meets
};

// Whether a row of the template waits for the reader once its command is done; absent: not checked.
const std::map<std::string, bool> kTapWaits = {{"talk", true},
                                               {"whisper", true},
                                               {"yell", true},
                                               {"feeling", true},
                                               {"speech", true},
                                               {"monologue", true},
                                               {"narration", true},
                                               {"flow_time", false},
                                               {"game_message", false},
                                               {"selection", false},
                                               {"image_selection", false},
                                               {"selection_info", false},
                                               {"message_receive", true},
                                               {"message_end", false},
                                               {"message_partner", true},
                                               {"message_self", true},
                                               {"message_image", true},
                                               {"message_call", false},
                                               {"phone_self", true},
                                               {"phone_partner", true},
                                               {"illust", true},
                                               {"image", true},
                                               {"live_object", true},
                                               {"image_remove", false},
                                               {"live_object_remove", false}};

// Every row that the reading played by taps completed, and waited for a tap where its template does
// (a row without a text of its own has nothing to wait on).
void ExpectEveryRowCompleted(const std::vector<vorlane::test::Played>& journal, size_t templates) {
  std::set<std::string> met;
  for (auto& played : journal) {
    if (played.skipping) continue;
    met.insert(played.template_);
    std::string where =
        std::to_string(played.episode) + " row " + std::to_string(played.scriptNo) + " " + played.template_;
    EXPECT_TRUE(played.passed) << where;
    auto wait = kTapWaits.find(played.template_);
    if (wait != kTapWaits.end()) EXPECT_EQ(played.tapWait, wait->second && played.hasText && !played.autoplay) << where;
  }
  EXPECT_EQ(met.size(), templates) << testing::PrintToString(met);
}

// Reads chapter by chapter through the end views' "next episode" until an ending's end view.
std::vector<Reading> ReadToTheEnding(Reader& reader, const Ending& ending) {
  std::vector<Reading> readings;
  reader.Play();
  for (int chapter = 0; chapter < 5; ++chapter) {
    if (ending.pace == Pace::Auto) {
      EXPECT_TRUE(reader.Menu("OnClickAutoPlay"));
      EXPECT_TRUE(Reader::Game()->isAutoPlay) << readings.size();
    }
    readings.push_back(reader.Read(ending.route, ending.pace));
    if (!readings.back().ended || readings.back().episode >= 200) break;
    if (!reader.Press("OnClickNextEpisodePlay")) break;
    reader.WaitForStory();
  }
  return readings;
}

void PrintTo(const Ending& value, std::ostream* out) { *out << value.name; }

class Endings : public testing::TestWithParam<Ending> {};

TEST_P(Endings, FromTheFirstLaunchToTheEndViewAndBackInTheLobby) {
  vorlane::test::LogCapture log;
  Reader reader;
  reader.Arrive();
  auto readings = ReadToTheEnding(reader, GetParam());
  std::vector<int> episodes;
  for (auto& reading : readings) episodes.push_back(reading.episode);
  ASSERT_EQ(episodes, (std::vector<int>{101, 102, 103, GetParam().ending}));
  for (size_t i = 0; i < readings.size(); ++i) {
    EXPECT_TRUE(readings[i].ended) << i;
    EXPECT_EQ(readings[i].cards.size(), 1u) << "one card closes each episode";
  }
  EXPECT_EQ(readings[0].episode, 101);
  EXPECT_EQ(readings[1].episode, 102);
  EXPECT_EQ(readings[2].episode, 103);
  EXPECT_EQ(readings[3].episode, GetParam().ending);
  ASSERT_FALSE(readings[2].choices.empty());
  EXPECT_EQ(readings[2].choices.back().substr(0, 5), GetParam().ending == 201 ? "Ask V" : "Climb");
  if (GetParam().pace == Pace::Taps) ExpectEveryRowCompleted(reader.journal, GetParam().templates);

  // The ending's end view offers the lobby and a new reading, and no next episode, once its ad has gone.
  reader.ClosePopups();
  reader.Shot(std::string("ending-") + GetParam().name);
  EXPECT_FALSE(reader.Find("OnClickNextEpisodePlay"));
  EXPECT_TRUE(reader.Find("OnClickRetryEpisode"));
  ASSERT_TRUE(reader.Press("OnClickReturnLobby")) << reader.screen.dump();
  reader.Settle();
  // Every chapter and the ending are read; the home knows.
  for (int episode : {101, 102, 103, GetParam().ending})
    EXPECT_TRUE(Vorlane::StoryManager::main->CheckEpisodeProgress(episode)) << episode;
  EXPECT_FALSE(Vorlane::StoryManager::main->CheckEpisodeProgress(GetParam().ending == 201 ? 202 : 201));
  EXPECT_TRUE(vorlane::test::Unexpected(log.errors()).empty()) << testing::PrintToString(log.errors());
}

INSTANTIATE_TEST_SUITE_P(Sample, Endings,
                         testing::Values(Ending{"HarbourOfLightsByTaps", kHappyRoute, Pace::Taps, 201, 41},
                                         Ending{"TheQuietSeaByTaps", kQuietRoute, Pace::Taps, 202, 42},
                                         Ending{"HarbourOfLightsOnAutoPlay", kHappyRoute, Pace::Auto, 201, 41}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
