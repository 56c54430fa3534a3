#pragma once

#include "engine/net/Http.h"
#include "game/core/views/CommonView.h"

namespace Vorlane {

// The first view: it sends the player on to the title unless a story project is already loaded.
class ViewBeginning : public CommonView {
 public:
  void OnView() override;
  void OnRequestStoryList(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);
};

// A view with nothing of its own.
class ViewSystemLoading : public CommonView {
 public:
  void OnView() override { CommonView::OnView(); }
};

}  // namespace Vorlane
