/*
 * Switches a badge between two exclusive looks by activating and deactivating its nodes.
 */
#include "game/stage/PayChoice.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "game/core/SystemManager.h"

namespace Vorlane {

void PayChoice::InitPayChoice(int price, bool isPurchased) {
  node().SetActive(true);
  if (textPrice) textPrice->node().SetActive(!isPurchased);
  if (heartIcon) heartIcon->SetActive(!isPurchased);
  if (alreadyPurchaseIcon) alreadyPurchaseIcon->SetActive(isPurchased);
  // A bought choice keeps its old text, which the switch above has hidden anyway.
  if (!isPurchased) SystemManager::SetText(textPrice.Get(), std::to_string(price));
}

void PayChoice::Hide() { node().SetActive(false); }

}  // namespace Vorlane
