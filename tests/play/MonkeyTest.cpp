// A monkey over the whole game: random taps, drags and back keys over the lobby and the episodes,
// seeded, so a run that finds something runs the same way again. After it a reader must still find
// the way home and on. VORLANE_MONKEY_INPUTS sets the number of inputs (a few thousand by default);
// VORLANE_MONKEY_SEED the seed.
#include <cstdlib>
#include <deque>
#include <iostream>
#include <map>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "play/support/Road.h"
#include "support/LogGuard.h"

namespace {

using vorlane::test::Road;

constexpr int kWidth = 540, kHeight = 960;

long FromEnvironment(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

// Error lines a monkey may rightly cause: leaving an episode before its first row (its position is
// then left as it was), and a scene's ability point that a replay does not grant twice.
bool Expected(const std::string& line) {
  for (const char* known : {"CurrentRow is Null in SaveCurrentPlayPosition", "RowActionAbility already done #4"})
    if (line.find(known) != std::string::npos) return true;
  return false;
}

TEST(Monkey, RandomTapsDragsAndBackKeysNeverBreakTheGame) {
  const long inputs = FromEnvironment("VORLANE_MONKEY_INPUTS", 3000);
  const auto seed = static_cast<uint64_t>(FromEnvironment("VORLANE_MONKEY_SEED", 7));
  vorlane::test::LogCapture log;
  Road road(seed);
  std::mt19937_64 random(seed);
  auto chance = [&](double p) { return std::uniform_real_distribution<double>(0, 1)(random) < p; };
  auto x = [&] { return std::uniform_int_distribution<int>(0, kWidth - 1)(random); };
  auto y = [&] { return std::uniform_int_distribution<int>(0, kHeight - 1)(random); };

  // The newcomer first names themselves and opens the first episode, as a player would; from there on
  // anything goes.
  ASSERT_TRUE(road.PlayUntil([&] { return road.Showing("views", "ViewGame"); }, 300)) << road.screen.dump();
  std::map<std::string, int> scenes;
  bool quitAsked = false;
  // The last inputs, printed with any unexpected error line they led to, so that a finding can be
  // played again by hand.
  std::deque<std::string> recent;
  auto input = [&](const std::string& line) {
    road.Do(line);
    recent.push_back(line);
    if (recent.size() > 100) recent.pop_front();
  };
  for (long i = 0; i < inputs; ++i) {
    if (chance(0.72)) {
      input("tap " + std::to_string(x()) + " " + std::to_string(y()));
    } else if (chance(0.5)) {
      input("drag " + std::to_string(x()) + " " + std::to_string(y()) + " " + std::to_string(x()) + " " +
            std::to_string(y()));
    } else if (chance(0.7)) {
      input("key Escape");
    } else {
      input("step 1.5");  // a reader who stops to read
    }
    road.Step(1.0 / 60);
    if (i % 50 == 0) {
      road.Look();
      ++scenes[road.screen["scene"].get<std::string>()];
      bool unexpected = false;
      for (auto& line : road.screen["errors"]) unexpected |= !Expected(line.get<std::string>());
      if (unexpected) {
        std::cout << "monkey seed " << seed << ": errors after input " << i << " in " << road.screen["scene"] << ": "
                  << road.screen["errors"].dump() << "\n  after:";
        for (auto& line : recent) std::cout << " | " << line;
        std::cout << std::endl;
      }
    }
    if (i > 0 && i % 10000 == 0) std::cout << "monkey seed " << seed << ": " << i << " inputs" << std::endl;
    // The monkey may say yes to quitting. The driver plays on, as a window that stayed open would; the
    // game's statics live as long as the process, so it is not started again in this one.
    quitAsked |= road.game->QuitAsked();
  }
  std::cout << "monkey seed " << seed << ": " << inputs << " inputs, quit asked " << quitAsked << ", scenes "
            << testing::PrintToString(scenes) << "\n";

  // Whatever the monkey left, a reader finds the way on: to the end of an episode and back.
  road.Look();
  EXPECT_TRUE(road.PlayRoad(1200)) << "stuck on " << road.screen.dump() << "\n"
                                   << testing::PrintToString(road.popupsAnswered);
  std::vector<std::string> unexpected;
  for (auto& line : log.errors())
    if (!Expected(line)) unexpected.push_back(line);
  EXPECT_TRUE(unexpected.empty()) << testing::PrintToString(unexpected);
}

}  // namespace
