#pragma once

#include <initializer_list>

#include "game/stage/GameManager.h"

namespace Vorlane {

// Whether the row that plays next has a template containing any of the texts: the phone screens and
// the chat stay open over the rows that belong with them.
inline bool NextRowContainsAny(std::initializer_list<const char*> texts) {
  GameManager* game = GameManager::main.Get();
  if (!game) return false;
  auto next = game->nextRow();
  for (const char* text : texts)
    if (game->IsSameTemplate(next.get(), text)) return true;
  return false;
}

}  // namespace Vorlane
