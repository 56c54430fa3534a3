/*
 * Posts pieces of work to a Worker and checks on which thread the work, its end and its log lines
 * run, in what order, and what shutdown leaves undone. A piece is a callable returning std::any
 * that runs off the test's thread, paired with an end that receives the value during Collect. Ends
 * and log sinks write plain locals without a lock, which relies on both running on the collecting
 * thread; what the work itself writes sits behind a mutex or an atomic.
 */
#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Worker.h"
#include "support/LogGuard.h"

namespace vorlane::test {
namespace {

using namespace std::chrono_literals;

// Collects until `done` holds or two seconds have passed.
void CollectUntil(engine::Worker& worker, const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + 2s;
  // The deadline turns an end that never comes into a failed expectation in the caller instead of
  // a hang.
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    worker.Wait(0.05);
    worker.Collect();
  }
}

TEST(WorkerTest, WorkRunsOffTheThreadAndItsEndsComeBackInOrderOnTheCollector) {
  engine::Worker worker;
  const auto here = std::this_thread::get_id();
  std::vector<int> ended;
  std::vector<std::thread::id> workedOn, endedOn;
  std::vector<std::thread::id> heardOn;
  int sink = engine::log::AddSink([&](engine::log::Level, std::string_view line) {
    if (line.find("piece") != std::string_view::npos) heardOn.push_back(std::this_thread::get_id());
  });
  std::mutex mutex;
  for (int i = 0; i < 3; ++i)
    worker.Post(
        [&, i]() -> std::any {
          {
            std::lock_guard lock(mutex);
            workedOn.push_back(std::this_thread::get_id());
          }
          engine::log::Info("piece {} made", i);
          return i * 10;
        },
        [&](std::any made) {
          endedOn.push_back(std::this_thread::get_id());
          ended.push_back(std::any_cast<int>(made));
        });
  // Nothing ends before Collect, however long the work has had.
  std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(ended.empty());
  // A piece counts as pending until its end has run, not just until its work is done.
  EXPECT_EQ(worker.pending(), 3u);
  CollectUntil(worker, [&] { return ended.size() == 3; });
  // The sink holds references to locals of this test, so it must go before they do.
  engine::log::RemoveSink(sink);

  EXPECT_EQ(ended, (std::vector<int>{0, 10, 20}));
  EXPECT_EQ(worker.pending(), 0u);
  for (auto id : workedOn) EXPECT_NE(id, here);
  for (auto id : endedOn) EXPECT_EQ(id, here);
  // The work's lines are heard by the sinks on the collecting thread, not on the worker.
  ASSERT_EQ(heardOn.size(), 3u);
  for (auto id : heardOn) EXPECT_EQ(id, here);
}

TEST(WorkerTest, WorkThatThrowsIsLoggedAndEndsEmpty) {
  engine::Worker worker;
  LogCapture log;
  bool ended = false, empty = false;
  worker.Post([]() -> std::any { throw std::runtime_error("undecodable"); },
              [&](std::any made) {
                ended = true;
                empty = !made.has_value();
              });
  CollectUntil(worker, [&] { return ended; });
  EXPECT_TRUE(ended);
  EXPECT_TRUE(empty);
  EXPECT_TRUE(log.Contains("undecodable"));
}

TEST(WorkerTest, AWorkerThatGoesFinishesThePieceUnderWayAndDropsTheRest) {
  std::atomic<int> started{0};
  bool ended = false;
  {
    // The inner scope destroys the worker before the checks, while the counters its pieces refer
    // to are still alive.
    engine::Worker worker;
    for (int i = 0; i < 20; ++i)
      worker.Post(
          [&]() -> std::any {
            ++started;
            // Twenty pieces of 20 ms need about 400 ms one after another, so most still wait when
            // the destructor runs.
            std::this_thread::sleep_for(20ms);
            return {};
          },
          [&](std::any) { ended = true; });
    while (started == 0) std::this_thread::yield();
  }
  // One piece, perhaps two, ran, not all twenty; and no end was called.
  EXPECT_LT(started.load(), 20);
  EXPECT_FALSE(ended);
}

}  // namespace
}  // namespace vorlane::test
