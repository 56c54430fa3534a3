#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

namespace Vorlane {

// What the two currency counters do alike: the first refresh shows its value at once; a later change
// counts up (or down) to it, the icon bouncing, when the count-up is on and the counter is on screen.
class CurrencyCounter : public engine::Component {
 public:
  static constexpr float kCountSeconds = 0.5f;
  static constexpr float kBounceScale = 1.2f;
  static constexpr float kBounceSeconds = 0.2f;
  static constexpr int kBounceLoops = 6;

  engine::Ref<engine::text::Label> textCount;
  engine::Ref<engine::Node> icon;
  bool numberingEffectUse = false;
  bool isInit = false;
  int currentValue = 0;
  int nextValue = 0;

  // "1,234,567": the thousands separated by commas, with no decimals.
  static std::string Grouped(int value);

 protected:
  void Refresh(int newCount);
  // The first label below when none was set.
  void FindText();
};

// A coin counter on screen. It registers itself with UserManager::AddCoinIndicator when it starts; the
// account calls it whenever the amount changes.
class CoinIndicator : public CurrencyCounter {
 public:
  engine::Ref<engine::ui::Button> coinButton;
  virtual void RefreshCoin(int newCount) { Refresh(newCount); }
  void OnClickCoin() {}

 protected:
  void Start() override;
};

// A prime-currency counter on screen, registered with UserManager::AddGemIndicator.
class GemIndicator : public CurrencyCounter {
 public:
  virtual void RefreshGem(int newCount) { Refresh(newCount); }

 protected:
  void Start() override;
};

}  // namespace Vorlane
