/*
 * Offers its grade to the nearest GameModelCtrl above the touching box, and does nothing when no
 * ancestor has one.
 */
#include "game/stage/HeightHitBox.h"

#include "engine/scene/Node.h"
#include "game/stage/GameModelCtrl.h"

namespace Vorlane {

void HeightHitBox::OnTriggerEnter(engine::gfx::BoxTrigger& other) {
  for (engine::Node* n = other.node().parent(); n; n = n->parent()) {
    if (auto character = n->Get<GameModelCtrl>()) {
      character->SetTall(tallGrade);
      return;
    }
  }
}

}  // namespace Vorlane
