// The game killed at random moments while it downloads and saves, and its files cut short: each time
// it starts again and the reader goes on to the end of the episode, with everything the server
// confirmed still there.
#include <filesystem>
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
TEST(RoadDamage, KilledAtRandomMomentsTheGameStartsAgainAndGoesOn) {
  for (uint64_t seed : {11, 12, 13}) {
    SCOPED_TRACE(seed);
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

// What of the data folder a case cuts short.
struct Damage {
  const char* what;
  std::vector<const char*> under;  // paths under the data folder; a folder stands for all its files
};

void CutShort(const fs::path& file, std::mt19937& random) {
  auto size = fs::file_size(file);
  fs::resize_file(file, size == 0 ? 0 : std::uniform_int_distribution<uintmax_t>(0, size - 1)(random));
}

TEST(RoadDamage, FilesCutShortAreSetAsideAndTheGameGoesOn) {
  const std::vector<Damage> damages = {
      {"the save store", {"store.db", "store.db-wal", "store.db-journal"}},
      {"cached files", {"files"}},
      {"the downloaded catalogue", {"catalog"}},
      {"all of them", {"store.db", "files", "catalog"}},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.what);
    vorlane::test::LogCapture log;
    Road road(1, true);
    // Into the episode: the catalogue has come down and the texts, bubbles and pictures are kept.
    ASSERT_TRUE(road.PlayUntil([&] { return road.Showing("views", "ViewGame"); }, 300)) << road.screen.dump();
    road.Close();
    std::mt19937 random(7);
    int cut = 0;
    for (const char* under : damage.under) {
      fs::path path = road.data.path() / under;
      if (fs::is_regular_file(path)) {
        CutShort(path, random);
        ++cut;
      } else if (fs::is_directory(path)) {
        for (auto& entry : fs::recursive_directory_iterator(path))
          if (entry.is_regular_file()) {
            CutShort(entry.path(), random);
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

}  // namespace
