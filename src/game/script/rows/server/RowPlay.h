#pragma once

#include <utility>

#include "engine/core/Action.h"

namespace Vorlane {

// The completion of one play of a row whose command waits for a server reply. The game-server client
// may deliver a reply more than once (it resends after a transport failure), and in skip mode the
// episode loop moves on without waiting, so a reply can land while a later row plays. Complete only
// calls back for the play that is still current, and only once.
class RowPlay {
 public:
  // Starts a new play with its completion; an earlier play can no longer complete. Returns its ticket.
  int Begin(engine::Callback completion) {
    callback_ = std::move(completion);
    done_ = false;
    return ++play_;
  }
  // Whether the play of that ticket is the current one and still waits for its completion.
  bool IsCurrent(int ticket) const { return ticket == play_ && !done_; }
  // Completes the play of that ticket once; nothing for an earlier or finished play.
  void Complete(int ticket) {
    if (!IsCurrent(ticket)) return;
    done_ = true;
    auto callback = callback_;
    callback();
  }
  // The row has ended: whatever is still on its way completes nothing.
  void End() { done_ = true; }
  int ticket() const { return play_; }

 private:
  engine::Callback callback_;
  int play_ = 0;
  bool done_ = true;
};

}  // namespace Vorlane
