#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/gfx/Image.h"
#include "engine/net/Http.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/core/views/CommonView.h"
#include "game/lobby/gallery/EndingColCtrl.h"
#include "game/lobby/gallery/GalleryGrid.h"
#include "game/lobby/gallery/MemoryColCtrl.h"
#include "game/story/StoryManager.h"

namespace Vorlane {

class DlcMasterData;
class ImageRequireDownload;

// One pack of the pack list: its banner, locked until owned, marked when not offered to the player.
class DLCBannerCtrl : public engine::Component {
 public:
  std::shared_ptr<DlcMasterData> masterData;
  engine::Ref<ImageRequireDownload> bannerImage;
  engine::Ref<engine::Node> lockFrame;
  engine::Ref<engine::Node> signNotAvailable;
  engine::Ref<engine::ui::Button> button;

  void Init(std::shared_ptr<DlcMasterData> data);
  void SetUI(bool hasDLC);
  // A pack offered to the player asks for its detail and opens it; any other says it is not open.
  void OnClickBanner();
  void CallbackDetail(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);

 private:
  bool IsOffered() const;
};

// The list of the project's extra story packs, with the title and summary of the banner in front.
class ViewDLC : public CommonView {
 public:
  std::shared_ptr<DlcMasterData> dlcData;
  std::vector<engine::Ref<DLCBannerCtrl>> listDLC;
  engine::Ref<engine::text::Label> dlcTitle, dlcSummary, dlcEtc;
  // Makes one more banner slot when the packs outnumber those laid out.
  std::function<engine::Ref<DLCBannerCtrl>()> makeElement;

  void OnStartView() override;
  void OnBannerChanged(int currentIndex, int previousIndex);
  void InitBanners();

 protected:
  void Start() override;
};

// One pack: title, summary, the chapter reached, banner, cast, and the button that buys, plays or
// restarts it.
class ViewDLCDetail : public CommonView {
 public:
  std::shared_ptr<DlcMasterData> masterData;
  engine::Ref<engine::text::Label> textTitle, textProgress, textSummary, textPlayInfo, textPrice;
  engine::Ref<ImageRequireDownload> bannerImage;
  engine::Ref<engine::Node> groupPrice;
  std::array<engine::Ref<engine::gfx::Image>, 4> listPortrait;
  engine::gfx::SpritePtr spCast1, spCast2, spCast3, spCast4;
  engine::Ref<engine::Node> buttonReset;

  void OnStartView() override;
  void OnHideView() override;
  void OnContainerShow();
  void OnClickResetDLC();
  void PlayDLC();

 protected:
  void Start() override;

 private:
  void SetCastSprite(engine::gfx::Image* target, const std::string& name);
  void HideContainer();
};

// One pack's gallery entries and endings, with their counters. It shows all of the pack's: each slot is
// handed its own entry's character.
class ViewDLCMemory : public CommonView {
 public:
  // The memory grid's height for up to three entries, up to six, and more.
  static constexpr float kGridHeights[3] = {280, 580, 860};

  std::shared_ptr<DlcMasterData> masterData;
  RecordList<VisualCollectionData> dlcMemeory;
  SlotGrid<MemoryColCtrl> listMemory;
  SlotGrid<EndingColCtrl> listEnding;
  engine::Ref<engine::Node> memoryGrid;
  engine::Ref<engine::text::Label> textTitle, textMemoryCount, textSingleMemoryCount, textEndingCount;
  // The counters' texts, {0} opened of {1}; the scene gives them in the player's language.
  std::string memoryCountFormat = "Memory {0} / {1}", endingCountFormat = "Ending {0} / {1}";
  engine::Ref<engine::Node> verticalLine;
  engine::Ref<engine::ui::ScrollView> rect;

  void OnStartView() override;
  void OnContainerShow();
  // The memory grid's height for m entries.
  static float GridHeight(size_t m);

 private:
  void SetScrollContentPosition();
};

}  // namespace Vorlane
