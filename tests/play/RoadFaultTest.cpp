// The main road under a bad network: each request in turn dropped, reset, held past the time-out,
// answered 500, answered with garbage or answered late, once and again and again, or done by the server
// with its reply lost on the way. Whatever happens the
// reader either goes on or reads a message with a button that leads on, and the episode's progress
// that the server confirmed is all there at the end.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "play/support/Road.h"
#include "support/LogGuard.h"

namespace {

using vorlane::test::Fault;
using vorlane::test::FaultProxy;
using vorlane::test::Road;

// What one case breaks: the requests of a func (or the downloads under a path), how, and how many
// times in a row. Five in a row is the client's limit of resends, so a persistent fault is given up.
struct Case {
  const char* target;
  Fault fault;
  int times;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.target << " " << vorlane::test::ToString(c.fault) << " x" << c.times;
}

std::string Name(const testing::TestParamInfo<Case>& info) {
  std::string name = std::string(info.param.target) + "_" + vorlane::test::ToString(info.param.fault) + "_" +
                     std::to_string(info.param.times);
  for (char& c : name)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

bool Targets(const FaultProxy::Seen& seen, const std::string& target) {
  if (target.front() == '/') return seen.func.empty() && seen.path.starts_with(target);
  return seen.func == target;
}

TEST(Road, ACleanRoadEndsInTheLobbyWithTheEpisodeClearedAndNoErrorLine) {
  vorlane::test::LogCapture log;
  Road road;
  ASSERT_TRUE(road.PlayRoad()) << road.screen.dump() << testing::PrintToString(road.popupsAnswered);
  std::vector<std::string> funcs;
  for (auto& seen : road.proxy->Log()) funcs.push_back(seen.func.empty() ? seen.path : seen.func);
  for (const char* target : {"loginClient", "getGameScript", "updateUserSelectionProgress", "clearEpisode"})
    EXPECT_NE(std::find(funcs.begin(), funcs.end(), target), funcs.end()) << target << testing::PrintToString(funcs);
  EXPECT_EQ(road.ServerProgress(), Road::FirstEpisodeProgress());
  EXPECT_TRUE(road.errors.empty()) << testing::PrintToString(road.errors);
}

class RoadFault : public testing::TestWithParam<Case> {};

TEST_P(RoadFault, TheReaderGoesOnOrIsToldAndNothingConfirmedIsLost) {
  const Case c = GetParam();
  Road::Progress expected = Road::FirstEpisodeProgress();

  vorlane::test::LogCapture log;
  Road road;
  int hits = 0;
  road.proxy->SetRule([&, target = std::string(c.target)](const FaultProxy::Seen& seen) {
    if (!Targets(seen, target) || hits >= c.times) return Fault::None;
    ++hits;
    return c.fault;
  });
  road.proxy->stallSeconds = 16;
  bool done = road.PlayRoad();
  EXPECT_TRUE(done) << "stuck on " << road.screen.dump() << "\npopups: " << testing::PrintToString(road.popupsAnswered);
  EXPECT_GT(hits, 0) << c.target << " was never asked for";
  // A record the client gave up on never reached the server: it alone may be missing, and then the
  // reader was told. A refusal or a broken reply is never sent again, so it is always told; a dropped
  // request may be mended by a resend once another reply came in between.
  Road::Progress progress = road.ServerProgress();
  // The scene record is sent without a reader of its reply: only its transport is checked.
  bool replyRead = c.target[0] != '/' && c.target != std::string("updateUserScene");
  bool mustTell = replyRead && (c.fault == Fault::Status500 || c.fault == Fault::Garbage);
  if (c.times >= 5 && c.fault != Fault::Late)
    for (auto [func, field] : {std::pair{"updateUserSelectionProgress", &Road::Progress::choices},
                               {"addAbilityPoint", &Road::Progress::abilityGrants},
                               {"getItem", &Road::Progress::itemGrants},
                               {"addGalleryIllust", &Road::Progress::gallery}})
      if (c.target == std::string(func)) {
        EXPECT_LE(progress.*field, expected.*field);
        mustTell |= progress.*field < expected.*field;
        progress.*field = expected.*field;
      }
  EXPECT_EQ(progress, expected);
  if (mustTell) {
    bool told = road.retries > 0;
    for (auto& popup : road.popupsAnswered) told |= popup.starts_with("QuillPopupOneButton");
    EXPECT_TRUE(told) << "given up without a word: " << testing::PrintToString(road.popupsAnswered);
  }
}

// The requests of the road, from the launch through the episode to the lobby.
const char* const kRoad[] = {
    "getPackageClientTextList",
    "initializePackageClient",
    "loginClient",
    "getPackageStoryInfo",
    "/assets/",
    "updateUserProject",
    "deleteUserSceneProgress",
    "getGameScript",
    "updateUserScene",
    "updateUserSelectionProgress",
    "addAbilityPoint",
    "getItem",
    "addGalleryIllust",
    "clearEpisode",
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const char* target : kRoad) {
    for (Fault fault : {Fault::Drop, Fault::Refuse, Fault::Status500, Fault::Garbage, Fault::Late})
      cases.push_back({target, fault, fault == Fault::Late ? 1 : 5});
    cases.push_back({target, Fault::Stall, 1});
    cases.push_back({target, Fault::Lost, 1});
  }
  // A request held past the time-out five times is given up like any other: a minute and a half of
  // real time, so once, for the request the episode cannot start without.
  cases.push_back({"getGameScript", Fault::Stall, 5});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Road, RoadFault, testing::ValuesIn(Cases()), Name);

}  // namespace

namespace {

// The server goes down in the middle of the episode and comes back a while later: briefly, and for
// long enough that every request in the meantime is given up.
class ServerDown : public testing::TestWithParam<double> {};

TEST_P(ServerDown, TheServerStoppedInMidEpisodeAndStartedAgain) {
  vorlane::test::LogCapture log;
  Road road;
  ASSERT_TRUE(road.PlayUntil([&] { return road.Showing("views", "ViewGame") && road.Node("ViewGame"); }, 300))
      << road.screen.dump();
  for (int i = 0; i < 10; ++i) road.Advance();
  road.proxy->StopListening();
  double until = road.Now() + GetParam();
  while (road.Now() < until) road.Advance();
  road.proxy->Resume();
  EXPECT_TRUE(road.PlayRoad()) << "stuck on " << road.screen.dump() << "\n"
                               << testing::PrintToString(road.popupsAnswered);
  EXPECT_TRUE(road.ServerProgress().cleared);
}

INSTANTIATE_TEST_SUITE_P(Road, ServerDown, testing::Values(5.0, 40.0));

}  // namespace
