#include "game/lobby/shop/ViewShop.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/gfx/Image.h"
#include "engine/services/Platform.h"
#include "game/core/BillingManager.h"
#include "game/core/NetworkLoader.h"
#include "game/core/PackageSettings.h"
#include "game/core/SystemManager.h"
#include "game/core/TextFormat.h"
#include "game/core/UserManager.h"
#include "game/lobby/frame/ViewCommonTop.h"
#include "game/story/records/ItemData.h"
#include "game/story/records/ProductData.h"

namespace Vorlane {
namespace {

constexpr std::string_view kPackageTab = "package";
constexpr std::string_view kGeneralTab = "general";
constexpr std::string_view kBaseType = "base";
constexpr std::string_view kTwitter = "twitter";
constexpr std::string_view kReview = "review";
constexpr int kUnlimitedCount = 100;

void OpenPage(const std::string& url) {
  if (engine::services::Installed() && engine::services::Current().links) engine::services::Current().links->Open(url);
}

}  // namespace

// ===== tabs

void ShopTabButtonCtrl::OnClickButton() {
  if (isSelected) return;
  if (ViewShop::ActionTabButton) ViewShop::ActionTabButton(this);
  SetSelected(true);
}

void ShopTabButtonCtrl::SetSelected(bool flag) {
  isSelected = flag;
  if (selectedCover) selectedCover->SetActive(flag);
}

// ===== mission banners

void MissionBanner::InitMissionBanner() {
  if (missionType.empty()) return;
  if (missionType == kTwitter) {
    progress = UserManager::main ? UserManager::main->twitterMissionProgress : 0;
    stringIncomplete = SystemManager::GetLocalizedText("6629");
  } else if (missionType == kReview) {
    progress = UserManager::main ? UserManager::main->reviewMissionProgress : 0;
    stringIncomplete = SystemManager::GetLocalizedText("5159");
  } else {
    return;
  }
  stringComplete = SystemManager::GetLocalizedText("5210");
  bool done = progress != 0;
  if (stateIcon) stateIcon->SetColor(done ? colorComplete : colorIncomplete);
  SystemManager::SetText(textState.Get(), done ? stringComplete : stringIncomplete);
}

void MissionBanner::OnClickMissionBanner() {
  if (missionType == kTwitter) {
    // Without an address of the game's page there is nothing to visit, so nothing to reward.
    const std::string& url = PackageSettings::Current().socialPageURL;
    if (url.empty()) return;
    OpenPage(url);
  } else if (missionType == kReview) {
    std::string url = SystemManager::main ? SystemManager::main->currentInstallURL : "";
    if (url.empty()) return;
    engine::log::Info(">> rewview mission : {}", url);
    OpenPage(url);
  } else {
    return;
  }
  if (progress <= 0) UpdateMissionProgress();
}

void MissionBanner::UpdateMissionProgress() {
  engine::Json body = SystemManager::GetEmptyJSON();
  body["func"] = "rewardPackageMission";
  body["mission"] = missionType;
  NetworkLoader::SendPatch(engine::Bind(this, &MissionBanner::OnCompleteUpdateMission), std::move(body), false, true);
}

void MissionBanner::OnCompleteUpdateMission(const engine::net::RequestPtr& request,
                                            const engine::net::ResponsePtr& response) {
  if (!NetworkLoader::CheckResponseValidation(request, response)) {
    engine::log::Error("Failed Connect Server");
    return;
  }
  if (!NetworkLoader::CheckResponseResult(response->Text(), true).empty()) return;
  const engine::Json& reply = NetworkLoader::checkingResultData;
  std::string mission = SystemManager::GetJsonNodeString(reply, "mission");
  if (UserManager::main) {
    if (mission == kTwitter) UserManager::main->twitterMissionProgress = 1;
    if (mission == kReview) UserManager::main->reviewMissionProgress = 1;
  }
  int energy = SystemManager::GetJsonNodeInt(reply, "add_energy");
  if (energy > 0) {
    SystemManager::ShowResourcePopup(SystemManager::GetLocalizedText("6123"), energy);
    if (UserManager::main) UserManager::main->SetBankInfo(reply);
  }
  InitMissionBanner();
}

// ===== the shop

void ViewShop::Awake() {
  RefreshShop = engine::Bind(this, &ViewShop::InitShop);
  RefreshMissionBanner = engine::Bind(this, &ViewShop::InitMissionBanner);
  ActionTabButton = engine::Bind(this, &ViewShop::RefreshShopByButton);
}

void ViewShop::OnStartView() {
  CommonView::OnStartView();
  if (!UserManager::main || !UserManager::main->completeReadUserData) return;
  if (ViewCommonTop::ActionControlLobbyOnOffGroup) ViewCommonTop::ActionControlLobbyOnOffGroup(false);
  RefreshShopByButton(tabButtons.empty() ? nullptr : tabButtons.front().Get());
  InitShop();
  // The mission banners show the user's progress from the moment the shop opens.
  for (auto& banner : listMissionBanner)
    if (banner) banner->InitMissionBanner();
  isShopActive = true;
}

void ViewShop::OnView() {
  CommonView::OnView();
  OnBannerChanged(0, 0);
}

void ViewShop::OnHideView() {
  CommonView::OnHideView();
  isShopActive = false;
}

void ViewShop::SetPackagePanel() { OnBannerChanged(0, 0); }

void ViewShop::RefreshShopByButton(ShopTabButtonCtrl* button) {
  for (auto& tab : tabButtons)
    if (tab) tab->SetSelected(tab.Get() == button);
  std::string type = button ? button->tabType : "";
  if (packageScrollView) packageScrollView->SetActive(type == kPackageTab);
  if (generalScrollView) generalScrollView->SetActive(type == kGeneralTab);
}

void ViewShop::InitShop() {
  if (!node().activeInHierarchy()) return;
  engine::log::Info("### InitShop ###");
  for (auto& control : listPackageProducts)
    if (control) control->node().SetActive(false);
  shownPackages_.clear();
  const auto* products = BillingManager::main ? &BillingManager::main->availableProducts : nullptr;
  if (!products || products->empty()) {
    engine::log::Error("유효한 게임 유료 상품이 업음");
    return;
  }
  _listGeneralProductsData.clear();
  listPurchasable.clear();
  listSoldOut.clear();
  for (auto& product : *products) {
    if (!product || product->os_type == "iOS") continue;
    int count = BillingManager::main->CheckProductPurchaseCount(product->master_id);
    if (count < product->max_count)
      listPurchasable.push_back(product);
    else if (product->product_type == kBaseType)
      _listGeneralProductsData.push_back(product);
    else
      listSoldOut.push_back(product);
  }
  engine::log::Info("### 구매가능한 패키지 상품 개수 : {}", listPurchasable.size());

  auto extend = [this](std::vector<engine::Ref<ProductPackCtrl>>& controls, size_t wanted) {
    while (copyControl && !controls.empty() && controls.front() && controls.size() < wanted) {
      auto copy = copyControl(*controls.front());
      if (!copy) break;
      controls.push_back(copy);
    }
  };
  extend(listPackageProducts, listPurchasable.size());
  extend(listGeneralProducts, _listGeneralProductsData.size());

  size_t next = 0;
  auto fill = [&](const std::shared_ptr<ProductData>& product) {
    if (next >= listPackageProducts.size()) return;
    if (auto& control = listPackageProducts[next++]) {
      control->InitProduct(product->product_id);
      shownPackages_.push_back(product);
    }
  };
  for (auto& product : listPurchasable)
    if (product->product_type != kBaseType) fill(product);
  for (auto& product : listSoldOut)
    if (product->product_type != kBaseType && product->product_id.find("_offer") == std::string::npos) fill(product);
  for (size_t i = 0; i < _listGeneralProductsData.size() && i < listGeneralProducts.size(); ++i)
    if (listGeneralProducts[i]) listGeneralProducts[i]->InitProduct(_listGeneralProductsData[i]->product_id);
  OnBannerChanged(0, 0);
}

void ViewShop::OnBannerChanged(int currentIndex, int previousIndex) {
  engine::log::Info("OnBannerChanged : {} / {}", currentIndex, previousIndex);
  // The panel tells of the package in front, among those whose controls are still shown.
  std::vector<std::shared_ptr<ProductData>> visible;
  for (size_t i = 0; i < shownPackages_.size() && i < listPackageProducts.size(); ++i)
    if (listPackageProducts[i] && listPackageProducts[i]->node().activeSelf()) visible.push_back(shownPackages_[i]);
  currentPanelProduct =
      currentIndex >= 0 && currentIndex < static_cast<int>(visible.size()) ? visible[currentIndex] : nullptr;
  if (!currentPanelProduct) {
    engine::log::Info("Panel Product is Null");
    return;
  }
  try {
    SystemManager::SetText(textPackageName.Get(), currentPanelProduct->title);
    std::string info;
    if (currentPanelProduct->product_id.find("noads") != std::string::npos)
      info = SystemManager::GetLocalizedText("6750") + "\n";
    std::string lines;
    for (auto& line : currentPanelProduct->details) {
      if (!lines.empty()) lines += " + ";
      lines += (line.item ? line.item->item_name : "") + " " + std::to_string(line.quantity);
    }
    info += lines;
    int limit = currentPanelProduct->max_count;
    if (limit > 0 && limit < kUnlimitedCount) info += "\n" + FormatText(SystemManager::GetLocalizedText("6740"), limit);
    SystemManager::SetText(textPackageInfo.Get(), info);
  } catch (const std::exception& e) {
    engine::log::Error("package panel: {}", e.what());
  }
}

void ViewShop::OnClickPackageInfo() { SystemManager::ShowSimpleAlertLocalize("4020", false); }

}  // namespace Vorlane
