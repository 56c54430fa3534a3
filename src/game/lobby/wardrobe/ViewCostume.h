#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/gfx/Image.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Toggle.h"
#include "game/core/views/CommonView.h"
#include "game/lobby/gallery/GalleryGrid.h"
#include "game/story/StoryManager.h"

namespace Vorlane {

class DressData;
class ImageRequireDownload;
class ItemData;
class LobbyCostumeData;
class ProfileData;

// One costume of the wardrobe: its icon, a mark while it is worn and a lock while it is not owned.
// A tap on an owned costume puts it on; on a locked one it offers the costume for sale.
class CustomDressItem : public engine::Component {
 public:
  std::shared_ptr<DressData> dressData;
  std::shared_ptr<ItemData> itemData;
  engine::Ref<ImageRequireDownload> iconImage;
  engine::Ref<engine::Node> activeBox;
  engine::Ref<engine::Node> lockBox;
  // The costume's name under its icon, when the slot has a place for it.
  engine::Ref<engine::text::Label> textName;

  void SetDress(std::shared_ptr<DressData> dress, bool currentDress);
  void SetActiveBox(bool flag);
  void SetLockBoxActive(bool isActive);
  void OnClickDressItem();
};

// The wardrobe: the costumes of the character who stands in the lobby, and a button that makes that
// character the lobby's main one. It follows every change of the standing character while it is open.
class ViewCostume : public CommonView {
 public:
  static inline engine::Action<const std::string&> ActionChangeSpeaker;

  ViewCostume();

  engine::Ref<engine::Node> canvas;
  std::vector<engine::Ref<class SpeakerToggle>> listSpeakerToggle;
  SlotGrid<CustomDressItem> listCostume;
  std::string currentSpeaker;
  SharedList<DressData> currentDressList;
  std::shared_ptr<LobbyCostumeData> currentLobbyCostume;
  std::string currentMainSpeaker;

  void OnStartView() override;
  void ChangeCostumeList(const std::string& speaker);
  void OnClickSetMain();

 private:
  void InitCostumeList();
  void SetCostumeList(const std::string& speaker);
  // The wardrobe opened while the standing character was still coming fills once it has come.
  engine::Routine FillWhenStandingReady();
  void FillForStanding();
};

// A toggle that stands for one character, in the wardrobe's form (an outline that lights) or the
// character data view's (a frame that shows). Switching it on changes the standing character.
class SpeakerToggle : public engine::Component {
 public:
  bool isCostume = true;
  bool isInited = false;
  std::string speaker;
  std::shared_ptr<ProfileData> profile;
  engine::Ref<ImageRequireDownload> icon;
  engine::Ref<engine::text::Label> textName;
  engine::Ref<engine::gfx::Image> onFrame;
  engine::Ref<engine::gfx::Image> outLine;
  engine::gfx::SpritePtr commonLine, selectedOutLine;
  engine::Ref<engine::ui::Toggle> uiToggle;
  bool isToggleOn = false;

  void OnToggle();
  void OffToggle();
  void SetActiveToggle(bool flag);

 protected:
  void OnEnable() override;
};

// The costume purchase popup: the costume's picture, name, price and ability bonus, and a buy button
// that pays in energy through the game server.
class PopupBuyDress : public engine::Component {
 public:
  // The wardrobe slot tapped; set before the popup opens.
  static inline engine::Ref<CustomDressItem> selectedDress;

  engine::Ref<ImageRequireDownload> previewImage, thumbnailImage;
  engine::Ref<engine::text::Label> textPrice;
  engine::Ref<engine::Node> priceIcon;
  engine::Ref<engine::Node> textCantPurchase;
  engine::Ref<engine::text::Label> textName;
  engine::Ref<engine::Node> groupAbility;
  engine::Ref<engine::text::Label> textAbilityPercent;
  bool isPurchasable = false;
  bool isWaitingResponse = false;

  void InitPopup();
  void OnClickBuy();
  void OnCompleteBuy(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);

 protected:
  void OnEnable() override { InitPopup(); }

 private:
  std::shared_ptr<ItemData> Item() const;
  engine::Ref<CustomDressItem> slot_;
};

// A popup of speaker toggles; its main button makes the chosen character the lobby's main one.
class PopupCharacterChange : public engine::Component {
 public:
  static constexpr std::string_view kPopupKey = "QuillPopupCharacterChange";

  std::vector<engine::Ref<SpeakerToggle>> listToggle;

  std::string SelectedSpeaker() const;
  void ChangeMainCharacter();
  void ChangeDataCharacter() {}

 protected:
  // The toggles wake after the popup that holds them, so the first switching on waits for Start.
  void OnEnable() override;
  void Start() override;

 private:
  void SwitchOnMain();
  bool started_ = false;
};

// Tells the server and the story's records that a character is the lobby's main one, and says so.
void SetMainLobbyCharacter(const std::string& speaker);

}  // namespace Vorlane
