#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Node;
namespace text {
class Label;
}
}  // namespace engine

namespace Vorlane {

// The price badge of a paid choice: the price with the energy mark, or the mark of a choice already
// bought.
class PayChoice : public engine::Component {
 public:
  engine::Ref<engine::text::Label> textPrice;
  engine::Ref<engine::Node> alreadyPurchaseIcon;
  engine::Ref<engine::Node> heartIcon;

  void InitPayChoice(int price, bool isPurchased);
  void Hide();
};

}  // namespace Vorlane
