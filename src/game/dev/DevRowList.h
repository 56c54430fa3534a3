#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/ScrollView.h"

namespace Vorlane {

class DevRowCtrl;
class ScriptRow;

// The developer script row list: one entry for every row of the page being played, in page order,
// filled when it starts. Outside the story scene it stays empty.
class DevRowList : public engine::Component {
 public:
  std::vector<engine::Ref<DevRowCtrl>> listRow;
  // Makes one more entry when the page has more rows than the list has entries; set by the builder.
  std::function<engine::Ref<DevRowCtrl>()> makeRow;
  engine::Ref<engine::ui::ScrollView> scroll;

  // Hides every entry, then fills entry i with row i of the running episode's page, and shows the
  // row being played at the top of the list.
  void InitRowList();
  // The same with the given rows; the current one (may be null) is scrolled to.
  void InitRowList(const std::vector<std::shared_ptr<ScriptRow>>& rows, const ScriptRow* current);

 protected:
  void Start() override { InitRowList(); }
};

}  // namespace Vorlane
