/*
 * Fills one gallery slot from a collection entry and opens that entry on a tap. The fill copies
 * the fields the tap needs, and the tap then takes one of two routes: a still picture asks for the
 * detail view by signal, while a live one goes to the lobby manager by its resource name and
 * scale.
 */
#include "game/lobby/gallery/MemoryColCtrl.h"

#include "engine/core/Log.h"
#include "engine/ui/Signals.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/lobby/gallery/ViewIllustDetail.h"
#include "game/story/records/VisualCollectionData.h"

namespace Vorlane {

bool IsLiveVisual(const std::string& visualType) { return visualType == "live_illust" || visualType == "live_object"; }

void MemoryColCtrl::InitMemoryData(std::shared_ptr<VisualCollectionData> vc, const std::string& target) {
  engine::log::Info("메모리 이닛 시작");
  if (!vc) return;
  vcData = std::move(vc);
  speaker = vcData->speaker;
  // An entry of another speaker stops here, before the node is activated, so callers hide their
  // slots before filling them.
  if (speaker != target) return;

  illustName = vcData->resource_name;
  illustPublicName = vcData->public_name;
  visualType = vcData->visual_type;
  illustOpen = vcData->has_collection;
  dlc_id = vcData->dlc_id;

  node().SetActive(true);
  if (thumbnail) thumbnail->SetDownloadURL(vcData->thumbnail_url, vcData->thumbnail_key, true);
  SetLockedUI(illustOpen);
  // Main-story entries carry 0 or less; a pack's id is above 0.
  if (dlcSign) dlcSign->SetActive(dlc_id > 0);
}

void MemoryColCtrl::SetLockedUI(bool flag) {
  if (lockCover) lockCover->SetActive(!flag);
  if (thumbnailImage) thumbnailImage->SetGrey(!flag);
}

void MemoryColCtrl::OnClickMemory() {
  engine::log::Info("Click Memory");
  if (!vcData || !illustOpen) {
    engine::log::Warning("대상 일러스트가 해금되지 않았습니다");
    return;
  }
  // Set before either route is taken, because the detail view reads this static when it starts and
  // shows nothing without it.
  ViewIllustDetail::vcData = vcData;
  if (!IsLiveVisual(visualType)) {
    engine::log::Info("이미지!");
    engine::ui::Signals::Send("OSTRA", "showIllustDetail", "");
    return;
  }
  engine::log::Info("라이브 리소스 일러스트");
  if (StoryLobbyManager::main)
    StoryLobbyManager::main->SetGalleryLiveIllust(illustName, vcData->game_scale, visualType == "live_object");
}

}  // namespace Vorlane
