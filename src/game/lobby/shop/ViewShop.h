#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Image.h"
#include "engine/net/Http.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/core/views/CommonView.h"
#include "game/lobby/shop/ProductPackCtrl.h"

namespace Vorlane {

class ProductData;

// One tab of the shop: "package" (packs with a purchase limit) or "general" (energy packs).
class ShopTabButtonCtrl : public engine::Component {
 public:
  engine::Ref<engine::Node> selectedCover;
  bool isSelected = false;
  std::string tabType = "package";

  void OnClickButton();
  void SetSelected(bool flag);
};

// A one-time reward for visiting the game's page on a social network ("twitter") or the app's store
// page ("review").
class MissionBanner : public engine::Component {
 public:
  std::string missionType;
  engine::Ref<engine::text::Label> textState;
  engine::Ref<engine::gfx::Image> stateIcon;
  int progress = 0;
  std::string stringIncomplete, stringComplete;
  glm::vec4 colorIncomplete{1, 1, 1, 1}, colorComplete{1, 1, 1, 1};

  void InitMissionBanner();
  void OnClickMissionBanner();
  void UpdateMissionProgress();
  void OnCompleteUpdateMission(const engine::net::RequestPtr& request, const engine::net::ResponsePtr& response);
};

// The shop: the store catalogue against the user's purchase history, in two tabs, with the package
// panel and the mission banners. Nothing is sold here: the shop lists products and their prices.
class ViewShop : public CommonView {
 public:
  // While the shop shows, the top bar's back button leaves the story scene alone.
  static inline bool isShopActive = false;
  static inline engine::Callback RefreshShop;
  static inline engine::Action<ShopTabButtonCtrl*> ActionTabButton;
  static inline engine::Callback RefreshMissionBanner;

  std::vector<engine::Ref<ProductPackCtrl>> listPackageProducts, listGeneralProducts;
  std::vector<engine::Ref<MissionBanner>> listMissionBanner;
  std::vector<engine::Ref<ShopTabButtonCtrl>> tabButtons;
  engine::Ref<engine::text::Label> textPackageName, textPackageInfo;
  engine::Ref<engine::Node> packageScrollView, generalScrollView;
  std::vector<std::shared_ptr<ProductData>> _listGeneralProductsData, listPurchasable, listSoldOut;
  std::shared_ptr<ProductData> currentPanelProduct;
  // Copies the first control of a list under the same parent (the catalogue outgrew the list).
  std::function<engine::Ref<ProductPackCtrl>(ProductPackCtrl& first)> copyControl;

  void OnStartView() override;
  void OnView() override;
  void OnHideView() override;
  void SetPackagePanel();
  void RefreshShopByButton(ShopTabButtonCtrl* button);
  void InitShop();
  void OnBannerChanged(int currentIndex, int previousIndex);
  void OnClickPackageInfo();
  void InitMissionBanner() {}

 protected:
  void Awake() override;

 private:
  // The packages shown, in the order of their controls: the panel shows the one in front.
  std::vector<std::shared_ptr<ProductData>> shownPackages_;
};

}  // namespace Vorlane
