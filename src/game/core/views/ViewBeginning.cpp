/*
 * Asks for the title by signal when the first view is shown, unless SystemManager already holds a
 * story with a positive project id. The story list handler only logs a reply that passed
 * validation.
 */
#include "game/core/views/ViewBeginning.h"

#include "engine/core/Log.h"
#include "engine/ui/Signals.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/story/records/StoryData.h"

namespace Vorlane {

void ViewBeginning::OnView() {
  CommonView::OnView();
  // Holding a story object is not enough: with a projectID of 0 the title still opens.
  if (SystemManager::main && SystemManager::main->givenStoryData &&
      SystemManager::main->givenStoryData->projectID > 0) {
    engine::log::Info("##### Go Detail From Begining");
    return;
  }
  engine::log::Info("Go Title From Begining");
  engine::ui::Signals::Send("OSTRA", "moveTitle", "open!");
}

void ViewBeginning::OnRequestStoryList(const engine::net::RequestPtr& request,
                                       const engine::net::ResponsePtr& response) {
  if (!NetworkLoader::CheckResponseValidation(request, response)) return;
  engine::log::Info(">> OnRequestStoryList : {}", response->Text());
}

}  // namespace Vorlane
