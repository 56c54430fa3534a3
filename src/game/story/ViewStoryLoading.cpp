/*
 * Runs the loading screen of a story: starting the view resets flags and widgets, showing it
 * starts a routine that takes the asset groups one by one, and hiding it clears isDownloading. The
 * group routine reports through isCompleteCurrentDownload and hasDownloadBundle, which the outer
 * routine reads to decide on another run and on the closing bar animation. Progress lives in the
 * bar alone, and Update turns its value into the percent text. isDownloading drops after the last
 * group, while assetLoadComplete rises later, once the bubble sprites are counted down too.
 */
#include "game/story/ViewStoryLoading.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/core/NetworkLoader.h"
#include "game/core/SystemManager.h"
#include "game/core/views/ImageRequireDownload.h"
#include "game/stage/BubbleManager.h"
#include "game/story/StoryManager.h"
#include "game/story/records/StoryData.h"

namespace Vorlane {
namespace {

// The member pointer lets one helper serve both JSON stores of StoryManager. The static node
// outlives the call, so the returned reference stays valid without a manager.
const engine::Json& StoreNode(const engine::Json StoryManager::* field) {
  static const engine::Json none;
  return StoryManager::main ? (*StoryManager::main).*field : none;
}

// Anything but an array counts as empty, so a caller that checks the size first can index without
// testing the node's kind.
int ArraySize(const engine::Json& node) { return node.is_array() ? static_cast<int>(node.size()) : 0; }

}  // namespace

std::vector<std::string> ViewStoryLoading::GroupKeys(int projectID) {
  std::vector<std::string> keys;
  for (const auto& group : kGroups) keys.push_back(fmt::format("{}{}", projectID, group.suffix));
  return keys;
}

std::string_view ViewStoryLoading::GroupTextId(std::string_view key) {
  // substr(1) drops the underscore, so "12_sound" is found by "sound" and gives "6481".
  for (const auto& group : kGroups)
    if (key.find(group.suffix.substr(1)) != std::string_view::npos) return group.textId;
  return {};
}

// A fill of 0.125 is 12.5 and becomes "12%", while 0.375 is 37.5 and becomes "38%".
std::string ViewStoryLoading::FormatPercentage(float fill) {
  // nearbyint rounds halves to the even neighbour in the default rounding mode.
  return fmt::format("{}%", static_cast<int>(std::nearbyint(fill * 100.0f)));
}

float ViewStoryLoading::Fill() const { return loadingBar ? loadingBar->value() : 0; }

void ViewStoryLoading::SetFill(float fill) {
  if (loadingBar) loadingBar->SetValue(fill);
}

std::string ViewStoryLoading::GetFillAmountPercentage() const { return FormatPercentage(Fill()); }

void ViewStoryLoading::ShowTip(int index) {
  const engine::Json& tips = StoreNode(&StoryManager::loadingDetailJson);
  // With no tips even index 0 is out of range, and the label keeps what it shows.
  if (index >= ArraySize(tips) || !textInfo) return;
  SystemManager::SetText(textInfo.Get(), SystemManager::GetJsonNodeString(tips[index], "loading_text"));
}

void ViewStoryLoading::OnStartView() {
  CommonView::OnStartView();
  SystemManager::HideNetworkLoading();
  hasDownloadBundle = false;
  // Both this flag and isDownloading are static, so they still hold the result of the previous
  // showing until they are set here.
  assetLoadComplete = false;
  isDownloading = true;
  // Its last wait is for the lobby's bubble sprites, which load from now on.
  if (StoryManager::main) StoryManager::main->LoadProfileBubbleSprite();
  // SetText leaves a label alone for an empty text; these two are emptied themselves.
  if (textTitle) textTitle->SetText("");
  if (textInfo) textInfo->SetText("");
  if (textPercentage) SystemManager::SetText(textPercentage.Get(), "0%");
  SetFill(0);
  if (textAddressable) SystemManager::SetText(textAddressable.Get(), SystemManager::GetLocalizedText(kCheckingTextId));

  const engine::Json& pictures = StoreNode(&StoryManager::loadingJson);
  if (loadingImage) {
    // Only the first picture of the list is ever shown.
    if (ArraySize(pictures) > 0)
      loadingImage->SetDownloadURL(SystemManager::GetJsonNodeString(pictures[0], "image_url"),
                                   SystemManager::GetJsonNodeString(pictures[0], "image_key"), true);
    else
      loadingImage->SetDownloadURL("", "", false);
  }
  loadingTextIndex = 0;
  ShowTip(0);
}

void ViewStoryLoading::OnView() {
  CommonView::OnView();
  if (!StoryManager::main) {
    // No routine will run to clear the flag in this case, so it is dropped here; otherwise
    // whatever waits for it would go on waiting.
    isDownloading = false;
    return;
  }
  auto& story = *StoryManager::main;
  engine::log::Info("### Current Loading Story :: {}", story.CurrentProject ? story.CurrentProject->title : "");
  if (BubbleManager::main) BubbleManager::main->ShowFakeBubbles(true);
  StartRoutine(DownloadingAddressable(story.CurrentProjectID));
}

void ViewStoryLoading::OnHideView() {
  CommonView::OnHideView();
  isDownloading = false;
}

void ViewStoryLoading::OnPointerClick(engine::ui::PointerEventData&) {
  int count = ArraySize(StoreNode(&StoryManager::loadingDetailJson));
  if (count == 0) return;
  // With three tips the index runs 0, 1, 2, 0. The return above also keeps this from being a
  // remainder by zero.
  loadingTextIndex = (loadingTextIndex + 1) % count;
  ShowTip(loadingTextIndex);
}

void ViewStoryLoading::Update() {
  // Reading the bar here means that neither the download loop nor the tween has to touch the
  // percent label.
  if (textPercentage) SystemManager::SetText(textPercentage.Get(), GetFillAmountPercentage());
}

void ViewStoryLoading::SetAddressableDownloadText(const std::string& groupName) {
  std::string_view id = GroupTextId(groupName);
  // A key that matches no group leaves the previous text standing.
  if (id.empty() || !textAddressable) return;
  SystemManager::SetText(textAddressable.Get(), SystemManager::GetLocalizedText(id));
}

void ViewStoryLoading::FillProgressorOnly() {
  engine::log::Info("### FillProgressorOnly ###");
  if (!loadingBar) return;
  // The tween calls the lambdas on later frames, so each holds its own Ref and tests it before
  // use.
  auto bar = loadingBar;
  engine::tween::To<float>(
      *loadingBar, [bar] { return bar ? bar->value() : 0.0f; },
      [bar](float value) {
        if (bar) bar->SetValue(value);
      },
      1.0f, kFillOnlySeconds);
}

engine::Routine ViewStoryLoading::DownloadingAddressable(int projectID) {
  engine::log::Info("START DownloadingAddressable : {}", projectID);
  auto keys = GroupKeys(projectID);
  co_await engine::NextFrame();
  for (const auto& key : keys) {
    // Only a missing catalogue leads to another run. After the last one the loop moves on to the
    // next key, so one group cannot hold up the rest.
    for (int run = 0; run < kMaxGroupRuns; ++run) {
      co_await DownloadingAddressableGroup(key);
      if (isCompleteCurrentDownload) break;
    }
  }
  isDownloading = false;
  co_await engine::NextFrame();
  // The flag covers all groups: a single download is enough to skip this animation, because the
  // bar has moved already.
  if (!hasDownloadBundle) FillProgressorOnly();
  // The manager is looked up again at each check, so the wait also ends if it goes away meanwhile.
  co_await engine::Until([] { return !StoryManager::main || StoryManager::main->LoadingBubbleCount <= 0; });
  engine::log::Info("#### Addressable Check donn! ####");
  assetLoadComplete = true;
}

// The name is taken by value because the coroutine keeps using it after it has been suspended.
engine::Routine ViewStoryLoading::DownloadingAddressableGroup(std::string groupName) {
  engine::log::Info(">> DownloadingAddressableGroup : {}", groupName);
  // Cleared before the first wait, so the answer of the previous group is not taken for this one.
  isCompleteCurrentDownload = false;
  // The catalogue answers where a key's assets are and how much is missing at once; without one the
  // queries fail and the group is tried again.
  co_await engine::NextFrame();
  if (!engine::catalog::Catalog::Exists()) {
    engine::log::Error("[{}] : [{}]", engine::catalog::ToString(engine::catalog::Status::Failed), "no catalogue");
    co_return;
  }
  auto& catalog = engine::catalog::Catalog::Current();
  // A key without assets counts as complete, so a project that lacks a group is not asked again.
  if (catalog.Locations(groupName).empty()) {
    engine::log::Info("No Group : {}", groupName);
    isCompleteCurrentDownload = true;
    co_return;
  }
  // Set before the transfer starts: a download that fails is reported below but not run again.
  isCompleteCurrentDownload = true;
  downloadSize = catalog.DownloadSize(groupName);
  if (downloadSize <= 0) co_return;

  engine::log::Info("{} need to be downloaded ###", groupName);
  // Files are cached under their hash, so an older version never stands in the way of a new one: the
  // cache is not cleared first, and what is already here is not fetched again.
  SetFill(0);
  hasDownloadBundle = true;
  SetAddressableDownloadText(groupName);
  downloadHandle = catalog.Download(groupName);
  while (!downloadHandle.IsDone()) {
    SetFill(downloadHandle.PercentComplete());
    co_await engine::NextFrame();
  }
  // The loop ends without writing the last progress, so it is read once more.
  SetFill(downloadHandle.PercentComplete());
  if (downloadHandle.status() != engine::catalog::Status::Succeeded) {
    std::string message = downloadHandle.error();
    engine::log::Error("[{}] : [{}]", engine::catalog::ToString(downloadHandle.status()), message);
    NetworkLoader::ReportRequestError(message, "DownloadingAddressableGroup");
  }
  // Status and error are read before this point, and success and failure both pass through it.
  downloadHandle.Release();
}

}  // namespace Vorlane
