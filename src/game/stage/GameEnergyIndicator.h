#pragma once

#include "engine/core/Ref.h"
#include "game/core/CurrencyIndicator.h"

namespace engine::text {
class Label;
}

namespace Vorlane {

// The energy balance of the story scene's top bar: the account refreshes it after every reply that
// carries a new balance, so a bought choice shows what is left.
class GameEnergyIndicator : public GemIndicator {
 public:
  engine::Ref<engine::text::Label> count;
  void RefreshGem(int newCount) override;

 protected:
  void Start() override;
};

}  // namespace Vorlane
