#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/net/Http.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/core/views/CommonView.h"

namespace Vorlane {

class ItemData;
class ProfileData;
class SideUnlockData;
class ImageRequireDownload;

// Names of the gift confirm popup's request fields.
struct PopupPresentConfirm {
  static constexpr std::string_view ITEM_ID = "item_id";
  static constexpr std::string_view PROFILE_ID = "profile_id";
};

// One collectable item: its icon, how many are held, grey while never found. A tap tells of a key
// item, or offers a gift to the character who stood in the lobby when the list was built.
class ItemElement : public engine::Component {
 public:
  std::shared_ptr<ItemData> itemData;
  engine::Ref<engine::text::Label> textQuntity;
  engine::Ref<ImageRequireDownload> thumbnailImage;
  std::shared_ptr<ProfileData> targetProfile;
  engine::Ref<engine::ui::Button> button;

  void Init(std::shared_ptr<ItemData> data);
  void setItemUI();
  void OnClickItem();
  void Callback(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);

 private:
  void RequestUseGiftItem();
};

// The story's key items and gifts, how many have been collected, and the special episode's button.
class ViewItemList : public CommonView {
 public:
  static inline engine::Callback RefreshItemList;

  std::vector<engine::Ref<ItemElement>> itemList;
  engine::Ref<engine::text::Label> textCollectionStatus;
  engine::Ref<engine::ui::ProgressBar> special_gauge;
  engine::Ref<engine::Node> btnSpecialEpisode;
  std::shared_ptr<SideUnlockData> itemCollectSideUnlock;
  // Makes one more slot when the items outnumber those laid out.
  std::function<engine::Ref<ItemElement>()> makeElement;

  void OnStartView() override;
  void OnClickSpecialEpisode();

 private:
  void InitItemList();
  void InitSpeicalStory();
};

}  // namespace Vorlane
