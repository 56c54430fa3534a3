// The game killed at random moments while it downloads and saves, and its files cut short: each time
// it starts again and the reader goes on to the end of the episode, with everything the server
// confirmed still there.
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "play/support/Road.h"
#include "support/LogGuard.h"

namespace {

namespace fs = std::filesystem;
using vorlane::test::Road;

// Kills at moments drawn from the seed: the number of the reader's moves before each kill. The
// moments are repeatable; how far a download has come by then follows real time.
// The game's statics live as long as the process: each case plays in a process of its own, and only
// its last game runs in this one.
class Killed : public testing::TestWithParam<uint64_t> {};

TEST_P(Killed, KilledAtRandomMomentsTheGameStartsAgainAndGoesOn) {
  {
    const uint64_t seed = GetParam();
    vorlane::test::LogCapture log;
    Road road(seed, false);
    std::mt19937 random(static_cast<uint32_t>(seed));
    for (int kill = 0; kill < 3; ++kill) {
      auto& process = road.LaunchProcess();
      int moves = std::uniform_int_distribution<int>(5, 160)(random);
      for (int i = 0; i < moves && road.Advance(); ++i) {
      }
      process.Kill();
    }
    road.Launch();
    EXPECT_TRUE(road.PlayRoad()) << "stuck on " << road.screen.dump() << "\n"
                                 << testing::PrintToString(road.popupsAnswered);
    EXPECT_EQ(road.ServerProgress(), Road::FirstEpisodeProgress());
  }
}

INSTANTIATE_TEST_SUITE_P(RoadDamage, Killed, testing::Values(11, 12, 13));

// What of the data folder a case cuts short.
struct Damage {
  const char* what;
  std::vector<const char*> under;  // paths under the data folder; a folder stands for all its files
};

void Truncate(const fs::path& file, std::mt19937& random) {
  auto size = fs::file_size(file);
  fs::resize_file(file, size == 0 ? 0 : std::uniform_int_distribution<uintmax_t>(0, size - 1)(random));
}

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.what; }

class CutShort : public testing::TestWithParam<Damage> {};

TEST_P(CutShort, FilesCutShortAreSetAsideAndTheGameGoesOn) {
  {
    const Damage& damage = GetParam();
    vorlane::test::LogCapture log;
    Road road(1, false);
    // Into the episode in a process of its own: the catalogue has come down and the texts, bubbles and
    // pictures are kept. Then it closes as a window does.
    road.LaunchProcess();
    ASSERT_TRUE(road.PlayUntil([&] { return road.Showing("views", "ViewGame"); }, 300)) << road.screen.dump();
    road.Close();
    std::mt19937 random(7);
    int cut = 0;
    for (const char* under : damage.under) {
      fs::path path = road.data.path() / under;
      if (fs::is_regular_file(path)) {
        Truncate(path, random);
        ++cut;
      } else if (fs::is_directory(path)) {
        for (auto& entry : fs::recursive_directory_iterator(path))
          if (entry.is_regular_file()) {
            Truncate(entry.path(), random);
            ++cut;
          }
      }
    }
    EXPECT_GT(cut, 0) << "nothing to cut";
    road.Launch();
    EXPECT_TRUE(road.PlayRoad()) << "stuck on " << road.screen.dump() << "\n"
                                 << testing::PrintToString(road.popupsAnswered);
    EXPECT_EQ(road.ServerProgress(), Road::FirstEpisodeProgress());
  }
}

INSTANTIATE_TEST_SUITE_P(RoadDamage, CutShort,
                         testing::Values(Damage{"store", {"store.db", "store.db-wal", "store.db-journal"}},
                                         Damage{"files", {"files"}},
                                         Damage{"all", {"store.db", "files", "catalog", "device-id"}}),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.what); });

}  // namespace
