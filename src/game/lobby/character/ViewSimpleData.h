#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/LineChart.h"
#include "engine/ui/Slider.h"
#include "game/core/views/CommonView.h"
#include "game/lobby/gallery/EndingColCtrl.h"
#include "game/lobby/gallery/GalleryGrid.h"
#include "game/lobby/gallery/MemoryColCtrl.h"
#include "game/story/StoryManager.h"

namespace Vorlane {

class ProfileData;
class SideUnlockData;
class SpeakerToggle;

// The character data view: one character's profile card, its main ability as a gauge with a mood
// band and the bonus of its owned costumes, a chart of that ability over the chapters read, and a
// second tab with its memories and endings. It follows the lobby's standing character.
class ViewSimpleData : public CommonView {
 public:
  // The playable heroine: her name is the player's own nickname.
  static constexpr const char* PLAYABLE_CHARACTER_NAME = "Noreth";
  static constexpr const char* kChartCategory = "Ability";
  static constexpr glm::vec2 kMarkerStart{-275, 85};
  // A chapter sum at or below this stands for "no value".
  static constexpr int kNoValue = -1000;

  static inline engine::Action<const std::string&> ActionChangeSpeaker;

  ViewSimpleData();

  engine::Ref<engine::Node> canvas;
  std::shared_ptr<ProfileData> currentProfile;
  std::string speaker;
  bool isProfile = true;
  engine::Ref<engine::text::Label> textAbilityName;
  std::vector<engine::Ref<SpeakerToggle>> listSpeakerToggle;
  engine::Ref<engine::Node> changeButtonsGroup, btnMemory, btnTalk;
  std::shared_ptr<SideUnlockData> currentSpeakerSideUnlock, allClearSideUnlock;
  engine::Ref<engine::gfx::Image> buttonSpecialStory, buttonCompleteStory;
  engine::gfx::SpritePtr spriteLockSpecial, spriteCompleteStory, spriteSpecialStory;
  SlotGrid<MemoryColCtrl> listMemory;
  SlotGrid<EndingColCtrl> listEnding;
  RecordList<VisualCollectionData> listCollection;
  RecordList<EpisodeData> listEndingEpisode;
  engine::Ref<engine::text::Label> textMemoryCount, textEndingCount;
  // The counters' texts, {0} opened of {1}; the scene gives them in the player's language.
  std::string memoryCountFormat = "Memory {0} / {1}", endingCountFormat = "Ending {0} / {1}";
  engine::Ref<engine::text::Label> textName, textBirthDate, textHight, textAge;
  engine::Ref<engine::text::Label> textSection1Label, textSection2Label, textSection3Label, textSection4Label;
  engine::Ref<engine::text::Label> textSection1Value, textSection2Value, textSection3Value, textSection4Value;
  engine::Ref<engine::text::Label> textChartTitle;
  engine::Ref<engine::ui::LineChart> chart;
  engine::Ref<engine::Node> LastPoint, LastPointMarker;
  engine::Ref<engine::text::Label> textEpisodeNumber;
  engine::Ref<engine::Node> chartLineImageObject;
  // Makes a copy of the grid line under the line's parent (the scene's builder sets it).
  std::function<engine::Ref<engine::Node>()> copyChartLine;
  engine::Ref<engine::ui::ProgressBar> abilityProgressor;
  engine::Ref<engine::gfx::Image> abilityStateIcon, abilityForegroundImage;
  engine::Ref<engine::text::Label> textAbilityState, textAbilityPercentage, textAbilityPercentage2;
  engine::Ref<engine::Node> dressAbilityIndicator;
  engine::Ref<engine::text::Label> textDressAbilityPercentage;
  engine::gfx::SpritePtr spriteLoveProgressor, spriteHappyProgressor, spriteNorqmalProgressor, spriteSadProgressor;
  engine::gfx::SpritePtr spriteLoveEmoji, spriteHappyEmoji, spriteNorqmalEmoji, spriteSadEmoji;
  glm::vec4 colorLove{1, 1, 1, 1}, colorHappy{1, 1, 1, 1}, colorNormal{1, 1, 1, 1}, colorSad{1, 1, 1, 1};
  int _currentSpeakerDressAbilityValue = 0;
  float _currentSpeakerDressAbilityPercentage = 0;
  // The data tab and the memory tab, shown as isProfile says (the scene's builder sets them).
  engine::Ref<engine::Node> dataTab, memoryTab;

  void OnStartView() override;
  void InitSpeaker(const std::string& speaker);
  void OnClickDataTab();
  void OnClickMemoryTab();
  void SetProfileText(const std::string& speaker);
  void SetAbilityProgress();
  void InitMemoryCols(const std::string& speaker);
  void InitEndings(const std::string& speaker);
  void OnClickSpecialStory();
  void OnClickCompleteStory();
  // The mood band's text id of an ability percent p (0 to 1), in the family of the affinity ability
  // (text "70001") or of any other.
  static std::string MoodTextId(float p, bool affinity);
  // The dress bonus label: "+" and floor(value / max x 100) in single precision, then "%".
  static std::string DressBonusText(int value, int maxValue);

 protected:
  void Start() override;

 private:
  void InitAbilityChart();
  void SetAbilityChart();
  void SetChartLastPoint();
  void InitSpecialStoryButton();
  void ShowTab();
  void PlaceChartLines();
  void EnsureChart();
  std::vector<engine::Ref<engine::Node>> chartLines_;
  bool chartReady_ = false;
};

}  // namespace Vorlane
