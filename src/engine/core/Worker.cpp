/*
 * Moves pieces from waiting_ through the worker thread to finished_, and from there to Collect on
 * the owner's thread. The mutex guards both queues, underWay_ and stopping_, but is free while
 * `work` or `done` runs.
 */
#include "engine/core/Worker.h"

#include <chrono>

namespace engine {

Worker::Worker() : thread_([this] { Run(); }) {}

Worker::~Worker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    waiting_.clear();
  }
  wake_.notify_one();
  // Waits for the piece under way, since Run looks at stopping_ only between pieces.
  thread_.join();
}

void Worker::Post(std::function<std::any()> work, std::function<void(std::any)> done) {
  {
    std::lock_guard lock(mutex_);
    waiting_.push_back({std::move(work), std::move(done), {}, {}});
  }
  wake_.notify_one();
}

void Worker::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (stopping_) return;
    Piece piece = std::move(waiting_.front());
    waiting_.pop_front();
    ++underWay_;
    lock.unlock();
    {
      log::Holding holding(piece.lines);
      try {
        piece.made = piece.work();
      } catch (...) {
        log::Exception("work off the main thread", std::current_exception());
      }
    }
    // Frees what the work captured while the lock is not held.
    piece.work = nullptr;
    lock.lock();
    --underWay_;
    finished_.push_back(std::move(piece));
    finishedOne_.notify_all();
  }
}

void Worker::Collect() {
  std::deque<Piece> finished;
  {
    std::lock_guard lock(mutex_);
    // Emptied in one swap, because holding the lock through `done` would deadlock as soon as it
    // called Post.
    finished.swap(finished_);
  }
  for (auto& piece : finished) {
    log::Say(piece.lines);
    if (!piece.done) continue;
    try {
      piece.done(std::move(piece.made));
    } catch (...) {
      log::Exception("the end of work off the main thread", std::current_exception());
    }
  }
}

bool Worker::Wait(double seconds) {
  std::unique_lock lock(mutex_);
  // True at once when nothing is waiting or under way, even with nothing to collect.
  return finishedOne_.wait_for(lock, std::chrono::duration<double>(seconds),
                               [this] { return !finished_.empty() || (waiting_.empty() && underWay_ == 0); });
}

size_t Worker::pending() const {
  std::lock_guard lock(mutex_);
  return waiting_.size() + underWay_ + finished_.size();
}

}  // namespace engine
