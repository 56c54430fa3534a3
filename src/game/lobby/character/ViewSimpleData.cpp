/*
 * Fills the character view from the story data of the lobby's current speaker. Opening the view,
 * switching a speaker toggle and clicking a tab lead to InitSpeaker, which stores the profile it
 * finds in currentProfile and then fills just the tab that isProfile selects. The profile tab's
 * steps share currentProfile and rely on that lookup having come first. The chart finishes through
 * a callback: its redraw calls SetChartLastPoint, which moves the marks onto the last drawn point.
 */
#include "game/lobby/character/ViewSimpleData.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Layout.h"
#include "game/core/CommonConst.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/lobby/frame/ViewCommonTop.h"
#include "game/lobby/wardrobe/ViewCostume.h"
#include "game/story/records/AbilityData.h"
#include "game/story/records/EpisodeData.h"
#include "game/story/records/ItemData.h"
#include "game/story/records/ProfileData.h"
#include "game/story/records/SideUnlockData.h"
#include "game/story/records/VisualCollectionData.h"

namespace Vorlane {

namespace {

// Gives an empty name while there is no lobby manager, so callers need no null check of their own.
std::string CurrentSpeaker() { return StoryLobbyManager::main ? StoryLobbyManager::main->currentSpeaker : ""; }

}  // namespace

ViewSimpleData::ViewSimpleData() {
  // The action is static, so the view built last is the one that answers it.
  ActionChangeSpeaker = engine::Action<const std::string&>(*this, [this](const std::string& s) { InitSpeaker(s); });
}

void ViewSimpleData::Start() { EnsureChart(); }

// The view may fill before its first frame (it shows, and the toggle it switches on refills it at once),
// so the chart is readied by whichever comes first.
void ViewSimpleData::EnsureChart() {
  // With no chart the flag stays false, so a later call can still ready it. Once set, it keeps the
  // redraw callback from being added twice and the grid lines from being copied again.
  if (chartReady_ || !chart) return;
  chartReady_ = true;
  chart->onRedraw.Add(engine::Callback(*this, [this] { SetChartLastPoint(); }));
  InitAbilityChart();
}

void ViewSimpleData::OnStartView() {
  CommonView::OnStartView();
  // Until the user's data has been read, only the base class's start runs and nothing is filled.
  if (!UserManager::main || !UserManager::main->completeReadUserData) return;
  // Hides the top bar's left group while this view is open; ViewLobby shows it again when it
  // starts.
  if (ViewCommonTop::ActionControlLobbyOnOffGroup) ViewCommonTop::ActionControlLobbyOnOffGroup(false);
  std::string current = CurrentSpeaker();
  for (auto& toggle : listSpeakerToggle)
    if (toggle && toggle->speaker == current && toggle->uiToggle) {
      // The toggle fills the view itself, so returning here avoids a second fill. This path leaves
      // isProfile as it was, while the fallback below, for a speaker with no toggle, goes to the
      // profile tab.
      toggle->uiToggle->SetIsOn(true, true, true);
      return;
    }
  isProfile = true;
  InitSpeaker(current);
}

void ViewSimpleData::InitSpeaker(const std::string& target) {
  // A view that is not on screen is not filled. An unset canvas does not count as hidden.
  if (!node().activeInHierarchy() || (canvas && !canvas->activeInHierarchy())) return;
  engine::log::Info("### InitSpeaker : {}", target);
  // Replaced before the check, so a failed lookup leaves it null; the tabs and texts then stay as
  // they were.
  currentProfile = StoryManager::main ? StoryManager::main->GetSpeakerProfile(target) : nullptr;
  if (!currentProfile) {
    engine::log::Error("No profile data : {} ", target);
    return;
  }
  ShowTab();
  if (isProfile) {
    SetProfileText(target);
    SetAbilityProgress();
    SetAbilityChart();
    InitSpecialStoryButton();
  } else {
    InitMemoryCols(target);
    InitEndings(target);
  }
}

void ViewSimpleData::ShowTab() {
  if (dataTab) dataTab->SetActive(isProfile);
  if (memoryTab) memoryTab->SetActive(!isProfile);
}

void ViewSimpleData::OnClickDataTab() {
  // Set before the call, because InitSpeaker reads it to choose the tab.
  isProfile = true;
  InitSpeaker(CurrentSpeaker());
}

void ViewSimpleData::OnClickMemoryTab() {
  isProfile = false;
  InitSpeaker(CurrentSpeaker());
}

// The section headings come from the profile as well as their values, so each character can have
// its own.
void ViewSimpleData::SetProfileText(const std::string& target) {
  if (!currentProfile || !StoryManager::main) return;
  SystemManager::SetText(textName.Get(), StoryManager::main->GetNametagName(target));
  SystemManager::SetText(textAge.Get(), std::to_string(currentProfile->profile_age));
  SystemManager::SetText(textHight.Get(), std::to_string(currentProfile->profile_height));
  SystemManager::SetText(textBirthDate.Get(), currentProfile->profile_birth_mmdd);
  SystemManager::SetText(textSection1Label.Get(), currentProfile->profile_section1_label);
  SystemManager::SetText(textSection2Label.Get(), currentProfile->profile_section2_label);
  SystemManager::SetText(textSection3Label.Get(), currentProfile->profile_section3_label);
  SystemManager::SetText(textSection4Label.Get(), currentProfile->profile_section4_label);
  SystemManager::SetText(textSection1Value.Get(), currentProfile->profile_section1);
  SystemManager::SetText(textSection2Value.Get(), currentProfile->profile_section2);
  SystemManager::SetText(textSection3Value.Get(), currentProfile->profile_section3);
  SystemManager::SetText(textSection4Value.Get(), currentProfile->profile_section4);
}

// A bound belongs to the band above it: p = 0.25 is band 1, "101268" for affinity and "6532"
// otherwise. Values below 0 fall in band 0 and values above 1 in band 3. SetAbilityProgress
// repeats these cuts, so both places must change together.
std::string ViewSimpleData::MoodTextId(float p, bool affinity) {
  int band = p < 0.25f ? 0 : p < 0.5f ? 1 : p < 0.75f ? 2 : 3;
  static constexpr const char* kAffinity[] = {"101267", "101268", "101269", "101270"};
  static constexpr const char* kOther[] = {"6531", "6532", "6533", "6534"};
  return affinity ? kAffinity[band] : kOther[band];
}

std::string ViewSimpleData::DressBonusText(int value, int maxValue) {
  // A bonus of 37 with a maximum of 250 is 14.8 percent and is cut to 14. A maximum of zero gives
  // 0 instead of dividing.
  float percent = maxValue != 0 ? std::floor(static_cast<float>(value) / static_cast<float>(maxValue) * 100.0f) : 0.0f;
  return fmt::format("+{}%", percent);
}

void ViewSimpleData::SetAbilityProgress() {
  if (!currentProfile || !currentProfile->mainAbility || !StoryManager::main) return;
  const auto& ability = *currentProfile->mainAbility;
  // The ability is recognised by its displayed name, so the name must equal the localized text
  // exactly.
  bool affinity = ability.abilityName == SystemManager::GetLocalizedText("70001");
  float p = ability.abilityPercent;
  if (abilityProgressor) abilityProgressor->SetValue(p);

  // These sums are members, so they start from zero on each fill; otherwise the last character's
  // costumes would be added in. Only owned items that carry an ability count, and with no item
  // list the bonus stays 0.
  _currentSpeakerDressAbilityValue = 0;
  _currentSpeakerDressAbilityPercentage = 0;
  std::string current = CurrentSpeaker();
  if (auto items = StoryManager::main->GetSpeakerItems(current))
    for (auto& item : *items)
      if (item && item->hasItem && item->hasAbility) {
        _currentSpeakerDressAbilityValue += item->ability_value;
        _currentSpeakerDressAbilityPercentage += item->ability_percent;
      }
  if (textDressAbilityPercentage)
    textDressAbilityPercentage->SetText(DressBonusText(_currentSpeakerDressAbilityValue, ability.maxValue));
  if (dressAbilityIndicator) dressAbilityIndicator->SetActive(_currentSpeakerDressAbilityValue > 0);

  // These texts were already written by SetProfileText. This pass runs later, so its name is the
  // one that stays: for the playable character it is looked up by the player's game name, not by
  // the speaker's.
  std::string nameKey = current == PLAYABLE_CHARACTER_NAME && UserManager::main ? UserManager::main->gameName : current;
  SystemManager::SetText(textName.Get(), StoryManager::main->GetNametagName(nameKey));
  SystemManager::SetText(textAge.Get(), std::to_string(currentProfile->profile_age));
  SystemManager::SetText(textBirthDate.Get(), currentProfile->profile_birth_mmdd);
  SystemManager::SetText(textHight.Get(), std::to_string(currentProfile->profile_height));

  // The cuts match MoodTextId, so icon, bar, colour and text agree. The arrays below must run from
  // lowest band to highest: p = 0.3 takes index 1, the normal set.
  int band = p < 0.25f ? 0 : p < 0.5f ? 1 : p < 0.75f ? 2 : 3;
  const engine::gfx::SpritePtr fills[] = {spriteSadProgressor, spriteNorqmalProgressor, spriteHappyProgressor,
                                          spriteLoveProgressor};
  const engine::gfx::SpritePtr icons[] = {spriteSadEmoji, spriteNorqmalEmoji, spriteHappyEmoji, spriteLoveEmoji};
  const glm::vec4 colors[] = {colorSad, colorNormal, colorHappy, colorLove};
  if (abilityStateIcon) abilityStateIcon->SetSprite(icons[band]);
  if (abilityForegroundImage) abilityForegroundImage->SetSprite(fills[band]);
  if (textAbilityPercentage) textAbilityPercentage->SetColor(colors[band]);
  if (textAbilityPercentage2) textAbilityPercentage2->SetColor(colors[band]);
  SystemManager::SetLocalizedText(textAbilityState.Get(), MoodTextId(p, affinity));
}

void ViewSimpleData::InitAbilityChart() {
  int n = StoryManager::main ? StoryManager::main->regularEpisodeCount : 0;
  // Chapters 1 to n lie n - 1 steps apart: ten regular episodes give a view size of 9 and nine
  // grid lines. The count is read only once, when the chart is readied.
  if (chart) chart->horizontalViewSize = static_cast<float>(n - 1);
  if (!chart || !copyChartLine || n <= 1) return;
  for (int i = 1; i <= n - 1; ++i)
    if (auto line = copyChartLine()) chartLines_.push_back(line);
  PlaceChartLines();
}

void ViewSimpleData::PlaceChartLines() {
  // Anchored at i / (n - 1) of the width: the place w / (n - 1) x i whatever the width turns out to be.
  float n = static_cast<float>(chartLines_.size() + 1);
  for (size_t i = 0; i < chartLines_.size(); ++i)
    if (chartLines_[i]) {
      // With nine lines n is 10, so the first stands at 1/9 of the width and the ninth at 9/9, the
      // right edge.
      float at = static_cast<float>(i + 1) / (n - 1);
      chartLines_[i]->SetAnchors({at, 0}, {at, 1});
      chartLines_[i]->SetAnchoredPosition({0, 0});
    }
}

void ViewSimpleData::SetAbilityChart() {
  if (!currentProfile || !currentProfile->mainAbility || !StoryManager::main) return;
  const auto& ability = *currentProfile->mainAbility;
  SystemManager::SetText(textAbilityName.Get(), ability.abilityName);
  SystemManager::SetText(textChartTitle.Get(), ability.abilityName);
  // The marks go back to their start so that the last character's point does not linger.
  // SetChartLastPoint shows the point again once the chart has one to place.
  if (LastPoint) LastPoint->SetActive(false);
  if (LastPointMarker) LastPointMarker->SetAnchoredPosition(kMarkerStart);
  if (!chart) return;
  // Must come before the batch ends, since it adds the redraw callback that places the marks.
  EnsureChart();
  PlaceChartLines();
  chart->StartBatch();
  chart->ClearCategory(kChartCategory);

  auto target = StoryManager::main->CurrentEpisodeData;
  // An episode that is not a chapter is swapped for the one it depends on, whose number then sets
  // how far the chart runs. If that one is not found or not valid, the episode's own number is
  // used.
  if (target && target->episodeType != EpisodeType::Chapter) {
    auto depend = StoryManager::main->FindEpisode(target->dependEpisode);
    if (depend && depend->isValidData()) target = depend;
  }
  int last = 1;
  int chapters = target ? target->episodeNumber : 0;
  for (int c = 1; c <= chapters; ++c) {
    int s = UserManager::main ? UserManager::main->GetOtomeAbilitySumValue(currentProfile->speaker, c, -1) : 0;
    // A chapter with no value gets no point, except the first, which counts as 0 so that the line
    // has a start. If chapters 1 to 4 give none, 5, none and 8, points are drawn at 1, 2 and 4,
    // and last ends at 4.
    if (s <= kNoValue) {
      if (c > 1) continue;
      s = 0;
    }
    // A sum of 30 with an itemValue of 10 and a maximum of 200 gives y = 20. The casts keep the
    // division from cutting to whole numbers.
    float y = static_cast<float>(s + ability.itemValue) / static_cast<float>(ability.maxValue) * 100.0f;
    chart->AddPoint(kChartCategory, {.x = static_cast<float>(c), .y = y, .size = -1});
    engine::log::Info("SetAbilityChart : [{}] / [{}]", c, y);
    last = c;
  }
  // The marks go where the last point lies on screen: the chart needs its rectangle first, also when
  // the view fills before its first layout.
  engine::ui::LayoutEngine::Rebuild(node());
  chart->EndBatch();
  // With no points drawn, last keeps its starting value and the label reads "EP 1".
  if (textEpisodeNumber) textEpisodeNumber->SetText(fmt::format("EP {}", last));
}

// Runs on chart redraws. If there is no last point, or it has no world position, the marks stay as
// SetAbilityChart left them.
void ViewSimpleData::SetChartLastPoint() {
  if (!chart) return;
  auto point = chart->LastPoint(kChartCategory);
  if (!point) return;
  auto world = chart->PointToWorld(*point);
  if (!world || !LastPoint) return;
  LastPoint->SetWorldPosition(*world);
  LastPoint->SetActive(true);
  if (LastPointMarker) {
    // The marker follows the point sideways only and keeps its own height.
    glm::vec3 at = LastPointMarker->WorldPosition();
    LastPointMarker->SetWorldPosition({world->x, at.y, 0});
  }
}

void ViewSimpleData::InitMemoryCols(const std::string& target) {
  engine::log::Info("### Start MemoryCols Init");
  if (textMemoryCount) textMemoryCount->SetText("");
  listCollection = StoryManager::main ? StoryManager::main->listVisualCollection : RecordList<VisualCollectionData>{};
  listMemory.Reserve(listCollection.size());
  listMemory.HideAll();
  int count = 0, opened = 0;
  // The grid may hold fewer slots than there are records; a record without a slot is neither shown
  // nor counted.
  for (size_t i = 0; i < std::min(listCollection.size(), listMemory.size()); ++i) {
    auto* slot = listMemory[i];
    if (!slot) continue;
    // Must precede the tests below, which read the slot's speaker and illustOpen for this record.
    slot->InitMemoryData(listCollection[i], target);
    if (slot->speaker != target) continue;
    ++count;
    if (slot->illustOpen) ++opened;
  }
  // The format is only known at run time, hence fmt::runtime; a malformed one throws. With 3 of 12
  // opened, the default gives "Memory 3 / 12".
  if (textMemoryCount) textMemoryCount->SetText(fmt::format(fmt::runtime(memoryCountFormat), opened, count));
}

void ViewSimpleData::InitEndings(const std::string& target) {
  engine::log::Info("### Start EndingCols Init");
  if (textEndingCount) textEndingCount->SetText("");
  listEndingEpisode = StoryManager::main ? StoryManager::main->GetRegularEnding() : RecordList<EpisodeData>{};
  listEnding.Reserve(listEndingEpisode.size());
  listEnding.HideAll();
  int count = 0, opened = 0;
  for (size_t i = 0; i < listEndingEpisode.size(); ++i) {
    auto& ending = listEndingEpisode[i];
    // Unlike the memories, endings are counted from their records, so one without a slot still
    // counts. Each slot is given its ending whoever it belongs to, but the totals take only the
    // target's.
    if (i < listEnding.size())
      if (auto* slot = listEnding[i]) slot->InitEnding(ending, target);
    if (ending->connectedSpeaker != target) continue;
    ++count;
    if (ending->endingOpen) ++opened;
  }
  if (textEndingCount) textEndingCount->SetText(fmt::format(fmt::runtime(endingCountFormat), opened, count));
}

void ViewSimpleData::InitSpecialStoryButton() {
  // Both buttons start hidden, so one whose rule is missing or not valid does not keep the last
  // character's look.
  if (buttonSpecialStory) buttonSpecialStory->node().SetActive(false);
  if (buttonCompleteStory) buttonCompleteStory->node().SetActive(false);
  if (!StoryManager::main || !currentProfile) return;
  currentSpeakerSideUnlock = StoryManager::main->FindSpeakerSideUnlock(currentProfile->mainAbility);
  allClearSideUnlock = StoryManager::main->GetAllClearSideUnlock();
  auto apply = [this](const std::shared_ptr<SideUnlockData>& rule, engine::gfx::Image* button,
                      const engine::gfx::SpritePtr& open) {
    if (!rule || !rule->IsValidData() || !button) return;
    // The buttons keep the size their layout gives them; only their look changes.
    button->SetSprite(rule->is_unlock ? open : spriteLockSpecial);
    button->node().SetActive(true);
  };
  apply(currentSpeakerSideUnlock, buttonSpecialStory.Get(), spriteSpecialStory);
  apply(allClearSideUnlock, buttonCompleteStory.Get(), spriteCompleteStory);
}

void ViewSimpleData::OnClickSpecialStory() {
  // The sprite set by InitSpecialStoryButton doubles as the lock state, so the open pictures must
  // differ from spriteLockSpecial or the click does nothing.
  if (buttonSpecialStory && buttonSpecialStory->sprite() != spriteLockSpecial)
    SystemManager::ShowSimpleAlertLocalize("6294", false);
}

void ViewSimpleData::OnClickCompleteStory() {
  if (buttonCompleteStory && buttonCompleteStory->sprite() != spriteLockSpecial)
    SystemManager::ShowSimpleAlertLocalize("6294", false);
}

}  // namespace Vorlane
