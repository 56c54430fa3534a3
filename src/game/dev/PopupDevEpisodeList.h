#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/ScrollView.h"

namespace Vorlane {

class DevEpisodeRow;

// The developer episode list ("QuillPopupDevEpisode"): one row for every episode of the project, in
// the store's order. Nothing in the game opens it.
class PopupDevEpisodeList : public engine::Component {
 public:
  std::vector<engine::Ref<DevEpisodeRow>> listRow;
  // Makes one more row when the project has more episodes than the popup has rows; set by the
  // builder, so that every episode can be reached.
  std::function<engine::Ref<DevEpisodeRow>()> makeRow;
  engine::Ref<engine::ui::ScrollView> scroll;

  // Hides every row, then fills row i with episode i.
  void InitEpisodeFlowList();

 protected:
  void Start() override { InitEpisodeFlowList(); }
};

}  // namespace Vorlane
