/*
 * Keeps late tweens and replies from finishing the wrong row. Copies share one Play: Begin opens
 * it under a new number, operator() closes it, and Later ties a step to the number current when
 * the step was made.
 */
#include "game/script/rows/RowCompletion.h"

#include "game/script/ScriptPage.h"
#include "game/script/ScriptRow.h"
#include "game/stage/GameManager.h"

namespace Vorlane {
namespace {

// Outside an episode (a command run on its own) every play is current.
bool RowIsPlaying(const ScriptRow* row) {
  auto* game = GameManager::main.Get();
  if (!game || !game->currentPage) return true;
  return game->currentRow().get() == row;
}

}  // namespace

RowCompletion::RowCompletion(const ScriptRow& row) : play(std::make_shared<Play>()) { play->row = &row; }

void RowCompletion::Begin(engine::Callback callback) {
  play->callback = std::move(callback);
  play->done = false;
  ++play->number;
}

void RowCompletion::operator()() const {
  if (!IsCurrent()) return;
  // Closed first, and the callback copied, because the callback may Begin this same play again and
  // replace the stored one.
  play->done = true;
  auto callback = play->callback;
  if (callback) callback();
}

std::function<void()> RowCompletion::Later(std::function<void(const RowCompletion&)> step) const {
  return [self = *this, number = play->number, step = std::move(step)] {
    // A step made in play 1 is dropped once Begin has raised the number to 2, even though play 2
    // is open.
    if (number == self.play->number && self.IsCurrent()) step(self);
  };
}

std::function<void()> RowCompletion::Later() const {
  return Later([](const RowCompletion& done) { done(); });
}

bool RowCompletion::IsCurrent() const { return !play->done && RowIsPlaying(play->row); }

}  // namespace Vorlane
