#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/catalog/Catalog.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/text/Label.h"
#include "engine/ui/Events.h"
#include "engine/ui/Slider.h"
#include "game/core/views/CommonView.h"

namespace Vorlane {

class ImageRequireDownload;

// The story loading screen: shown once the store has built the project, it shows the project's
// loading picture and a tip that changes on every tap, and downloads the project's five asset groups
// one after another with a bar and a percent.
class ViewStoryLoading : public CommonView {
 public:
  // The groups in the order they download: the project id followed by each suffix, with the text
  // shown while it downloads.
  struct Group {
    std::string_view suffix;
    std::string_view textId;
  };
  static constexpr std::array<Group, 5> kGroups = {
      {{"_model", "6478"}, {"_live", "6479"}, {"_image", "6480"}, {"_sound", "6481"}, {"_voice", "6482"}}};
  static constexpr std::string_view kCheckingTextId = "6215";
  // A group whose catalogue query failed is tried this many times in all.
  static constexpr int kMaxGroupRuns = 3;
  static constexpr float kFillOnlySeconds = 1;

  // Set when the whole routine has finished; cleared when the view starts.
  static inline bool assetLoadComplete = false;
  // From the moment the view starts showing until its groups have downloaded (or it hides): what
  // follows the view waits for it.
  static inline bool isDownloading = false;

  int64_t downloadSize = 0;  // of the current group, as the catalogue last answered
  engine::catalog::Operation downloadHandle;
  bool hasDownloadBundle = false;          // some group of this showing needed a download
  bool isCompleteCurrentDownload = false;  // the last run of a group: true = not run again
  engine::Ref<ImageRequireDownload> loadingImage;
  engine::Ref<engine::ui::ProgressBar> loadingBar;
  engine::Ref<engine::text::Label> textTitle, textInfo, textAddressable, textPercentage;
  int loadingTextIndex = 0;

  void OnStartView() override;
  void OnView() override;
  void OnHideView() override;
  // A tap on the view shows the next tip; the view's tap area calls it.
  void OnPointerClick(engine::ui::PointerEventData& data);

  engine::Routine DownloadingAddressable(int projectID);
  engine::Routine DownloadingAddressableGroup(std::string groupName);
  void SetAddressableDownloadText(const std::string& groupName);
  // The bar's fill times 100, rounded half to even, followed by "%".
  std::string GetFillAmountPercentage() const;
  static std::string FormatPercentage(float fill);
  // With nothing to download the bar still fills, over a second.
  void FillProgressorOnly();

  static std::vector<std::string> GroupKeys(int projectID);
  // The text id of a key by containment, in the order of kGroups; empty for none.
  static std::string_view GroupTextId(std::string_view key);

 protected:
  void Update() override;

 private:
  float Fill() const;
  void SetFill(float fill);
  void ShowTip(int index);
};

}  // namespace Vorlane
