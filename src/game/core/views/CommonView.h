#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Vorlane {

// The base of every view. The interface calls the three operations through the view's events:
// OnStartView when it begins to show, OnView when it is shown, OnHideView when it has hidden. An
// override calls the base operation first.
class CommonView : public engine::Component {
 public:
  // The views that have begun to show and not hidden since, each once.
  static inline std::vector<engine::Ref<CommonView>> ListActiveViews;

  virtual void OnStartView();
  virtual void OnView() {}
  virtual void OnHideView();

  // Empties the list (between scenes).
  static void ClearActiveViews() { ListActiveViews.clear(); }
  // Drops the entries whose view has gone, last first.
  static void DeleteDumpViews();

  // Binds the three operations to the events of the view on the same node (a builder calls this).
  void BindToView();
};

}  // namespace Vorlane
