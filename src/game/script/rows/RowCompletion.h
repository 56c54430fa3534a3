#pragma once

#include <functional>
#include <memory>

#include "engine/core/Action.h"

namespace Vorlane {

class ScriptRow;

// The completion callback of one play of a row. It reaches the driver at most once, and only while
// that play is still the row the episode is on: a tween, reply or delay that ends after the reader
// skipped ahead, or after the row was played again, falls on the floor instead of finishing a later
// row. A command keeps one and begins it in each DoAction; copies share the play.
class RowCompletion {
 public:
  explicit RowCompletion(const ScriptRow& row);

  // A new play with its callback; what the earlier play left pending goes stale.
  void Begin(engine::Callback callback);
  // Completes the current play, once.
  void operator()() const;
  // For a tween or a delayed call: runs the step, which may complete the play, only while the play
  // begun last is still current. It holds no command, so it may outlive one.
  std::function<void()> Later(std::function<void(const RowCompletion&)> step) const;
  // The same, completing the play.
  std::function<void()> Later() const;
  // The play has not completed and its row is the one being played.
  bool IsCurrent() const;

 private:
  struct Play {
    const ScriptRow* row = nullptr;
    engine::Callback callback;
    int number = 0;
    bool done = true;
  };
  std::shared_ptr<Play> play;
};

}  // namespace Vorlane
