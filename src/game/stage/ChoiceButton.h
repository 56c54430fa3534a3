#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"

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
};

}  // namespace Vorlane
