/*
 * Keeps ListActiveViews in step with the events of the views: a start adds the view, a hide
 * removes it.
 */
#include "game/core/views/CommonView.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/View.h"

namespace Vorlane {

void CommonView::OnStartView() {
  auto found = std::find_if(ListActiveViews.begin(), ListActiveViews.end(),
                            [this](const engine::Ref<CommonView>& view) { return view.Get() == this; });
  if (found == ListActiveViews.end()) ListActiveViews.emplace_back(this);
}

void CommonView::OnHideView() {
  std::erase_if(ListActiveViews, [this](const engine::Ref<CommonView>& view) { return view.Get() == this; });
}

void CommonView::DeleteDumpViews() {
  // Goes backward, so an erase moves only entries already checked.
  for (size_t i = ListActiveViews.size(); i-- > 0;)
    if (!ListActiveViews[i]) ListActiveViews.erase(ListActiveViews.begin() + static_cast<std::ptrdiff_t>(i));
}

// Call it once per view, since every call adds the handlers again. The handlers call the virtual
// operations, so overrides run.
void CommonView::BindToView() {
  auto view = Get<engine::ui::View>();
  if (!view) view = node().Add<engine::ui::View>();
  view->startShow.Add(engine::Callback(*this, [this] { OnStartView(); }));
  view->shown.Add(engine::Callback(*this, [this] { OnView(); }));
  view->hidden.Add(engine::Callback(*this, [this] { OnHideView(); }));
}

}  // namespace Vorlane
