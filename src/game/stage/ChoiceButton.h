#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"

namespace engine::gfx {
class CanvasGroup;
}

namespace Vorlane {

class PayChoice;
class ScriptRow;

// What the text and the image choice buttons share: the row a button offers, its price and lock, and
// the purchase of a paid choice. There is no confirmation step: a tap on an unbought paid choice buys
// it at once when the energy suffices. The client deducts nothing itself; the new balance comes with
// the reply.
class ChoiceButton : public engine::Component {
 public:
  bool isPurchasable = false;       // paid and not yet bought
  bool isAlreadyPurchased = false;  // paid and bought, or the user has the premium pass
  std::shared_ptr<ScriptRow> scriptRow;
  int selectionIndex = 0;
  engine::Ref<engine::gfx::CanvasGroup> canvasGroup;  // the button, faded as a whole
  engine::Ref<PayChoice> payChoice;
  int originPrice = 0;  // in energy; 0 or less is free
  int salePrice = 0;    // kept for the record format; nothing reads it
  bool isLock = false;  // the row's condition does not hold
  bool selectionPurchaseStart = false;
  std::string requisite;
  int targetSceneID = 0;

  // Buys the choice; the reply decides whether it proceeds.
  void PurchaseSelection();
  void CallbackPurchaseSelection(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);

 protected:
  static constexpr float kOutSeconds = 0.4f;
  // The button and the panel's info line fade out; `gone` runs once the button has.
  void FadeOut(engine::gfx::CanvasGroup* info, std::function<void()> gone);
  // Hidden and opaque again, ready for the next panel.
  void PutAway();
  // Every button of the panel but the selected one enters the state.
  template <class Button, class State>
  static void SetOthers(const std::vector<engine::Ref<Button>>& stacks, const Button* selected, State state,
                        void (Button::*set)(State));
  // Takes the row's price and shows the badge: hidden for a free choice, the price or the bought mark
  // for a paid one. Returns whether the choice is paid.
  bool InitPrice(const ScriptRow& row);
  // A free or bought choice proceeds; an unbought paid one is bought first.
  void ProceedOrPurchase();

  virtual void ProceedSelection() = 0;
  // The alert of too little energy has been shown; nothing was sent.
  virtual void OnEnergyShort() {}
  // A refused or failed purchase: every choice of the panel can be tapped again.
  virtual void OnPurchaseFailed() = 0;
  virtual std::string_view EnergyShortTextId() const = 0;
  // The panel's choice has been made meanwhile, so a late purchase reply does not make a second one.
  virtual bool PanelDecided() const = 0;

 private:
  static void LogPassItself();
};

template <class Button, class State>
void ChoiceButton::SetOthers(const std::vector<engine::Ref<Button>>& stacks, const Button* selected, State state,
                             void (Button::*set)(State)) {
  auto copy = stacks;  // a state may change the list
  for (auto& button : copy) {
    if (!button) continue;
    if (button.Get() == selected) {
      LogPassItself();
      continue;
    }
    ((*button).*set)(state);
  }
}

}  // namespace Vorlane
