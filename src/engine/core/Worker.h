#pragma once

#include <any>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// A thread of its own for work that would hold up a frame (decoding a large picture). Pieces run one
// at a time, in the order posted. What a piece makes waits for its owner's Collect, which hands it to
// the piece's `done` on the owner's thread, with the lines the work logged said first: sinks hear
// every line on the thread that owns them. A worker that goes lets the piece under way finish and
// drops the rest; their `done` never runs.
class Worker {
 public:
  Worker();
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // `work` must touch nothing that the owner's thread changes meanwhile. An exception that leaves it
  // is logged as an error line, and `done` is given an empty value.
  void Post(std::function<std::any()> work, std::function<void(std::any)> done);
  // Runs the `done` of every finished piece, in the order posted.
  void Collect();
  // Waits until a piece is ready for Collect or none is left to run, for at most that many seconds of
  // real time; false when the time ran out. What a frame on a manual clock waits for, so that its
  // frames do not outrun the worker.
  bool Wait(double seconds);
  // Pieces posted whose `done` has not run yet.
  size_t pending() const;

 private:
  struct Piece {
    std::function<std::any()> work;
    std::function<void(std::any)> done;
    std::any made;
    std::vector<log::HeldLine> lines;
  };
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finishedOne_;
  std::deque<Piece> waiting_;
  std::deque<Piece> finished_;
  size_t underWay_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
