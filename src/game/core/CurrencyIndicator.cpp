/*
 * Shows a coin or gem amount and animates its changes. Each indicator finds its label in Start and
 * registers with UserManager; amounts then arrive through RefreshCoin or RefreshGem and end in the
 * shared Refresh, which either writes the number at once or tweens to it from the last amount.
 */
#include "game/core/CurrencyIndicator.h"

#include <cmath>
#include <string>

#include "engine/tween/Tween.h"
#include "game/core/UserManager.h"

namespace Vorlane {

namespace tween = engine::tween;

std::string CurrencyCounter::Grouped(int value) {
  // Widened before negating, since the negative of the lowest int does not fit an int.
  std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever a multiple of three digits is left: 1234567 gets one at index 1
    // (six left) and at index 4 (three left).
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

void CurrencyCounter::FindText() {
  if (!textCount) textCount = node().GetInChildren<engine::text::Label>(true);
}

void CurrencyCounter::Refresh(int newCount) {
  nextValue = newCount;
  if (numberingEffectUse && node().activeInHierarchy() && currentValue != nextValue && isInit && textCount) {
    auto label = textCount;
    // Copied here because currentValue is overwritten below, while the tween may still ask for its
    // start.
    float from = static_cast<float>(currentValue);
    tween::KillTweensOf(*textCount);
    tween::To<float>(
        *textCount, [from] { return from; },
        [label](float value) {
          if (label) label->SetText(Grouped(static_cast<int>(std::lround(value))));
        },
        static_cast<float>(nextValue), kCountSeconds);
    if (icon) {
      tween::KillTweensOf(*icon);
      icon->SetLocalScale({1, 1, 1});
      tween::Scale(*icon, kBounceScale, kBounceSeconds).SetLoops(kBounceLoops, tween::LoopType::Yoyo);
    }
  } else {
    if (textCount) {
      tween::KillTweensOf(*textCount);
      textCount->SetText(Grouped(newCount));
    }
    if (icon) icon->SetLocalScale({1, 1, 1});
  }
  // Set only after the branch, so the first call takes the direct path.
  isInit = true;
  currentValue = nextValue;
}

void CoinIndicator::Start() {
  FindText();
  coinButton = Get<engine::ui::Button>();
  if (UserManager::main) UserManager::main->AddCoinIndicator(engine::Ref<CoinIndicator>(this));
}

void GemIndicator::Start() {
  FindText();
  if (UserManager::main) UserManager::main->AddGemIndicator(engine::Ref<GemIndicator>(this));
}

}  // namespace Vorlane
