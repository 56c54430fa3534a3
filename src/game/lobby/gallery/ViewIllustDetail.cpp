/*
 * Shows one gallery entry full screen and takes it down again. The entry arrives through the
 * static vcData; a live one plays the model the lobby manager already holds, while a still one is
 * loaded by an image mount whose callback puts the picture up or falls back to a download. Showing
 * an entry turns the lobby's touch effect off and hiding the view turns it on again, so the two
 * belong together.
 */
#include "game/lobby/gallery/ViewIllustDetail.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/core/SystemManager.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/lobby/widgets/LobbyWidgets.h"
#include "game/script/mounts/ScriptImageMount.h"
#include "game/script/mounts/ScriptLiveMount.h"
#include "game/story/records/VisualCollectionData.h"

namespace Vorlane {

void ViewIllustDetail::OnStartView() {
  CommonView::OnStartView();
  // Hidden before the data check, so a start without an entry leaves no texts or frame of the
  // previous one on screen.
  for (auto* part : {minicutFrame.Get(), illustContents.Get(), topGroup.Get()})
    if (part) part->SetActive(false);
  if (!vcData) {
    engine::log::Error("Visual Collectio 데이터 없음");
    return;
  }
  auto* lobby = StoryLobbyManager::main.Get();
  if (IsLiveVisual(vcData->visual_type)) {
    bool object = vcData->visual_type == "live_object";
    if (illustImage) illustImage->node().SetActive(false);
    if (liveRenderTexture) {
      liveRenderTexture->node().SetActive(true);
      glm::vec2 room = viewRect ? viewRect->Size() : glm::vec2(0);
      // The live picture is a square sized by one side of viewRect: the width for an object, the
      // height for an illustration. A room of 1080 by 1920 gives 1080 by 1080 or 1920 by 1920.
      float side = object ? room.x : room.y;
      liveRenderTexture->node().SetSizeDelta({side, side});
    }
    if (lobby) {
      auto& mount = object ? lobby->currentLiveObject : lobby->currentLiveIllust;
      if (mount) mount->PlayCubismAnimation();
    }
    SystemManager::SetText(illustTitle.Get(), vcData->public_name);
    SystemManager::SetText(illustSummary.Get(), vcData->summary);
    if (topGroup) topGroup->SetActive(true);
    if (illustContents) illustContents->SetActive(true);
    SetScrollContentPosition();
  } else {
    if (liveRenderTexture) liveRenderTexture->node().SetActive(false);
    // Kept in a member because OnCompleteImageLoad takes the sprite from it and OnHideView
    // releases it.
    imageMount = std::make_shared<ScriptImageMount>(vcData->visual_type, vcData->resource_name,
                                                    engine::Callback(*this, [this] { OnCompleteImageLoad(); }));
    SystemManager::SetText(illustTitle.Get(), vcData->public_name);
    SystemManager::SetText(illustSummary.Get(), vcData->summary);
    if (illustContents) illustContents->SetActive(true);
    SetScrollContentPosition();
    if (topGroup) topGroup->SetActive(true);
  }
  if (lobby && lobby->touchEffect) lobby->touchEffect->SetEnabled(false);
}

void ViewIllustDetail::OnView() {
  CommonView::OnView();
  SystemManager::HideNetworkLoading();
}

void ViewIllustDetail::OnCompleteImageLoad() {
  if (!illustImage || !vcData) return;
  illustImage->node().SetActive(true);
  bool minicut = vcData->visual_type == "minicut";
  // A picture the mount found (catalogue, cache or its own download) shows at once; otherwise the
  // entry's own address is tried.
  if (imageMount && imageMount->isMounted && imageMount->CreateRealtimeSprite() && image) {
    image->SetColor({1, 1, 1, 1});
    image->SetSprite(imageMount->sprite);
    image->SetNativeSize();
    minicut ? MinicutResize() : IllustResize();
    return;
  }
  // The resize is hooked up before the download is requested, so it is in place however soon the
  // picture arrives.
  illustImage->OnDownloadImage =
      engine::Callback(*this, [this, minicut] { minicut ? MinicutResize() : IllustResize(); });
  illustImage->SetDownloadURL(vcData->image_url, vcData->image_key, true);
}

void ViewIllustDetail::MinicutResize() {
  if (!image) return;
  image->SetNativeSize();
  // The scale is put back to 1 because the same node may still carry the smaller scale of an
  // illustration shown earlier.
  image->node().SetLocalScale({1, 1, 1});
}

void ViewIllustDetail::IllustResize() {
  // Scales the node and leaves its size alone: a picture 1000 wide appears 760 wide.
  if (image) image->node().SetLocalScale({kIllustScale, kIllustScale, kIllustScale});
}

void ViewIllustDetail::SetScrollContentPosition() {
  if (rect) rect->SetNormalizedPosition({0, 1});
}

void ViewIllustDetail::OnHideView() {
  CommonView::OnHideView();
  auto* lobby = StoryLobbyManager::main.Get();
  if (lobby && lobby->touchEffect) lobby->touchEffect->SetEnabled(true);
  if (minicutFrame) minicutFrame->SetActive(false);
  // Only a still picture that is on display and came from a mounted asset is released here; live
  // entries have illustImage switched off. A thrown exception is logged and goes no further, so
  // the sprite, the mount and the live models are still cleaned up below.
  try {
    if (illustImage && illustImage->node().activeSelf() && imageMount && imageMount->isMounted)
      imageMount->DestroyAddressable();
  } catch (const std::exception& e) {
    engine::log::Error("Exception in ViewIllustDetail OnHideView: {}", e.what());
  }
  // The image lets go of the sprite before the mount is dropped, so it is not left holding a
  // picture that belonged to the mount.
  if (image) image->SetSprite(nullptr);
  imageMount.reset();
  if (lobby) lobby->CleanMemoryIllust();
}

void ViewIllustDetail::OnHideFinished() {
  // OnHideView has already asked for this same cleanup, so CleanMemoryIllust has to cope with
  // being called when nothing is left to clean.
  if (StoryLobbyManager::main) StoryLobbyManager::main->CleanMemoryIllust();
}

}  // namespace Vorlane
