#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Vorlane {

// Letterboxes the stage cameras into a centred 9:16 picture on screens too wide for it, with black bars
// drawn by two cameras of their own. The interface canvas keeps 9:16 by itself; this is for the
// cameras that draw the stage. It acts once, when created; cameras made later are not fitted.
class ScissorCtrl : public engine::Component {
 public:
  // Screens up to this width-to-height ratio (a little above 9:16) keep their full picture.
  static constexpr float kLetterBoxRatio = 0.57f;
  static inline bool isLetterBoxUse = false;

  bool _needChange = true;
  // Makes the node of one bar; the default is a child with a camera that clears to black and draws
  // nothing else.
  std::function<engine::Node&(engine::Node& parent)> m_objBackScissor;

  void UpdateResolution();

 protected:
  void Awake() override;
};

}  // namespace Vorlane
