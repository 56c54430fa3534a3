#pragma once

#include "engine/scene/Component.h"

namespace Vorlane {

// A coin counter on screen. It registers itself with UserManager::AddCoinIndicator when it starts; the
// account calls it whenever the amount changes.
class CoinIndicator : public engine::Component {
 public:
  virtual void RefreshCoin(int newCount) = 0;
};

// A prime-currency counter on screen, registered with UserManager::AddGemIndicator.
class GemIndicator : public engine::Component {
 public:
  virtual void RefreshGem(int newCount) = 0;
};

}  // namespace Vorlane
