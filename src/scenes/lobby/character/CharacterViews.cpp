/*
 * Builds the character data view: a row of character toggles, a pair of tabs and a scrolling list
 * that holds the two tab bodies. The builder makes the nodes, hands references to them to
 * ViewSimpleData, and leaves names, ages, counts and chart data for that component to fill.
 * Presses come back the other way, through callbacks bound to its OnClick methods and to each
 * SpeakerToggle. Memory and ending slots are not built here: the view gets two make functions that
 * add a slot when called, using the slot builders of the gallery. Sides are chosen once, while
 * building, from kit::RightToLeft().
 */
#include "scenes/lobby/character/CharacterViews.h"

#include "engine/gfx/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Toggle.h"
#include "game/core/CommonConst.h"
#include "game/lobby/character/ViewSimpleData.h"
#include "game/lobby/wardrobe/ViewCostume.h"
#include "game/story/StoryManager.h"
#include "scenes/Words.h"
#include "scenes/kit/Kit.h"
#include "scenes/lobby/LobbyViews.h"
#include "scenes/lobby/gallery/GalleryViews.h"

namespace Vorlane::scenes {
namespace {

using engine::Node;
using engine::Ref;
namespace ui = engine::ui;
namespace gfx = engine::gfx;
using engine::text::HAlign;
using TextLabel = engine::text::Label;

// Width and height of a character pill. Half of the height is also its corner radius, 84 / 2 = 42,
// which gives the round ends.
constexpr glm::vec2 kToggleCell{150, 84};
// Besides being the default height of a line, this is the limit above which Line lets its value
// wrap.
constexpr float kRowHeight = 56;
constexpr float kSectionHeight = 100;
constexpr float kChartHeight = 380;

// Makes a label that stays on one line: text too long for the width shrinks from the style's size
// down to min instead of wrapping. An empty id leaves the text for the view to set.
Ref<TextLabel> Fitted(Node& parent, const theme::TextStyle& style, std::string_view id, const char* name, float height,
                      float min) {
  auto label = kit::Label(parent, style, id, name);
  kit::Height(label->node(), height);
  label->SetWrap(false);
  label->SetOverflow(engine::text::Overflow::Shrink);
  label->SetSizeRange(min, style.size);
  return label;
}

// A line of the profile card: its word at the start and its value at the end.
void Line(Node& parent, const char* name, std::string_view wordId, Ref<TextLabel>* word, Ref<TextLabel>& value,
          float height = kRowHeight) {
  Node& row = parent.AddChild(name);
  kit::Height(row, height);
  auto label = kit::Label(row, {.size = 28, .color = theme::kOnNightSoft}, wordId, "word");
  // The insets run left, bottom, right, top. The word keeps clear of the far end of the row, and
  // the same figure moves to the left side when the language reads right to left.
  label->node().Stretch(kit::RightToLeft() ? glm::vec4(420, 0, 0, 0) : glm::vec4(0, 0, 420, 0));
  label->SetWrap(false);
  label->SetOverflow(engine::text::Overflow::Shrink);
  label->SetSizeRange(16, 28);
  // Only lines whose word the view sets itself pass a place for it; the others pass null and keep
  // the word given by wordId.
  if (word) *word = label;
  auto text = kit::Label(row, {.size = 30, .color = theme::kOnNight, .bold = true}, {}, "value");
  text->node().Stretch(kit::RightToLeft() ? glm::vec4(0, 0, 280, 0) : glm::vec4(280, 0, 0, 0));
  // A free section may run to two lines.
  text->SetWrap(height > kRowHeight);
  text->SetOverflow(engine::text::Overflow::Shrink);
  text->SetSizeRange(18, 30);
  value = text;
}

// Builds one character's pill and joins it to the group. The component's speaker, frame, name and
// toggle are filled in while the node is inactive, and it is switched on as the last step, so keep
// new fields above that.
Ref<SpeakerToggle> DataToggle(Node& grid, ui::ToggleGroup& group, const std::string& speaker) {
  Node& node = grid.AddChild("SpeakerToggle");
  node.SetActive(false);
  kit::Panel(node, theme::kNightRaised, kToggleCell.y / 2);
  auto toggle = node.Add<SpeakerToggle>();
  toggle->speaker = speaker;
  toggle->isCostume = false;
  Node& frame = node.AddChild("onFrame");
  frame.Stretch();
  // The chosen character's pill wears a white ring.
  auto look = frame.Add<gfx::Image>();
  look->SetSprite(art::Ring(0.05f));
  look->SetRaycastTarget(false);
  // The ring is there from the start but transparent, so no pill looks chosen before its colour is
  // changed.
  look->SetColor(CommonConst::COLOR_IMAGE_TRANSPARENT);
  toggle->onFrame = look;
  auto name =
      kit::Label(node, {.size = 26, .color = theme::kOnNight, .bold = true, .align = HAlign::Center}, {}, "textName");
  name->node().Stretch({12, 0, 12, 0});
  name->SetWrap(false);
  name->SetOverflow(engine::text::Overflow::Shrink);
  name->SetSizeRange(14, 26);
  // Without a story manager there is no name to look up, so the raw speaker key is shown.
  name->SetText(StoryManager::main ? StoryManager::main->GetNametagName(speaker) : speaker);
  toggle->textName = name;
  auto ui = node.Add<ui::Toggle>();
  ui->SetGroup(&group);
  // The toggle's one signal is split in two: true goes to OnToggle and false to OffToggle. The
  // reference is tested first because the component may be gone by the time the signal arrives.
  ui->onValueChanged.Add(engine::Action<bool>(node, [toggle](bool on) {
    if (toggle) on ? toggle->OnToggle() : toggle->OffToggle();
  }));
  toggle->uiToggle = ui;
  node.SetActive(true);
  return toggle;
}

}  // namespace

// Builds the whole view under the canvas and returns its root. The order of AddChild calls
// matters, since the body, the list and both tabs stack their children in a column: toggles, tabs,
// then the list.
Ref<Node> BuildViewSimpleData(Node& canvas) {
  auto view = kit::Screen(canvas, "ViewSimpleData", ui::ViewAnimation::Fade);
  Node& root = view->node();
  auto data = root.Add<ViewSimpleData>();
  data->BindToView();
  Node& body = root.AddChild("body");
  // The bottom inset clears the tab bar plus a gap, while the top one is 80 less than the lobby's
  // top height, so the body reaches that far into the room left for the top bar.
  body.Stretch({theme::kMargin, kLobbyTabHeight + theme::kGap, theme::kMargin, kLobbyTopHeight - 80});
  auto& column = *body.Add<ui::VerticalLayoutGroup>();
  column.spacing = theme::kSmallGap;
  column.expandChildWidth = true;

  // One toggle a character, so every character can be looked at.
  Node& toggles = body.AddChild("listSpeakerToggle");
  kit::Height(toggles, kToggleCell.y);
  kit::Grid(toggles, kToggleCell, {8, 8}).childAlignment = ui::Alignment::MiddleCenter;
  auto group = toggles.Add<ui::ToggleGroup>();
  // Both pointers are tested, as either may be null; the row then stays empty. Each entry of the
  // dictionary gives one toggle from its key, and the costume beside it is not used.
  if (StoryManager::main && StoryManager::main->DictLobbyCostume)
    for (auto& [speaker, costume] : *StoryManager::main->DictLobbyCostume)
      data->listSpeakerToggle.push_back(DataToggle(toggles, *group, speaker));

  // The order of the entries sets the index passed to the callback: 0 opens the data tab and any
  // other index the memory tab. Adding a tab means changing the callback too.
  kit::TabBar(body,
              {{"OnClickDataTab", words::kCharacter, art::Icon::Empty},
               {"OnClickMemoryTab", words::kMemories, art::Icon::Empty}},
              engine::Action<int>(*data, [d = data](int tab) {
                if (!d) return;
                tab == 0 ? d->OnClickDataTab() : d->OnClickMemoryTab();
              }));

  auto list = kit::ScrollList(body, words::kNothingYet, 800, "rect");
  // The toggles have a fixed height, so this flexible share lets the list take up what the column
  // has left.
  list.scroll->node().Get<ui::LayoutElement>()->flexibleHeight = 1;
  list.content->Get<ui::VerticalLayoutGroup>()->spacing = theme::kSmallGap;
  // The list's own note for an empty list is turned off for good here, because the content holds
  // the two tab bodies.
  if (list.empty) list.empty->SetActive(false);
  Node& content = *list.content;

  // --- the data tab
  Node& dataTab = content.AddChild("dataTab");
  // The tab stacks its lines and the fitter below sizes it to their total height, which is what
  // the scrolling content has to measure.
  auto& dataColumn = *dataTab.Add<ui::VerticalLayoutGroup>();
  dataColumn.spacing = 4;
  dataColumn.expandChildWidth = true;
  dataTab.Add<ui::ContentSizeFitter>()->vertical = ui::ContentSizeFitter::Fit::PreferredSize;
  data->textName = Fitted(dataTab, {.size = 44, .color = theme::kOnNight, .bold = true}, {}, "textName", 72, 24);
  // Markup characters in a name are shown as they are instead of being read as formatting.
  data->textName->SetRichText(false);
  Line(dataTab, "age", words::kAge, nullptr, data->textAge);
  Line(dataTab, "height", words::kHeight, nullptr, data->textHight);
  Line(dataTab, "birthday", words::kBirthday, nullptr, data->textBirthDate);
  // The four sections have no fixed word: the view receives both labels and can title each section
  // per character. At 100 high they pass the 56 limit in Line, so their values may wrap.
  Line(dataTab, "section1", {}, &data->textSection1Label, data->textSection1Value, kSectionHeight);
  Line(dataTab, "section2", {}, &data->textSection2Label, data->textSection2Value, kSectionHeight);
  Line(dataTab, "section3", {}, &data->textSection3Label, data->textSection3Value, kSectionHeight);
  Line(dataTab, "section4", {}, &data->textSection4Label, data->textSection4Value, kSectionHeight);

  Node& gauge = dataTab.AddChild("gauge");
  kit::Height(gauge, 60);
  data->textAbilityName =
      kit::Label(gauge, {.size = 30, .color = theme::kOnNight, .bold = true}, {}, "textAbilityName");
  data->textAbilityName->node().Stretch(kit::RightToLeft() ? glm::vec4(400, 0, 0, 0) : glm::vec4(0, 0, 400, 0));
  data->textAbilityName->SetWrap(false);
  // An ability's name comes in the reader's language; the taller Arabic and Japanese lines shrink to fit.
  data->textAbilityName->SetOverflow(engine::text::Overflow::Shrink);
  data->textAbilityName->SetSizeRange(20, 30);
  data->textAbilityState = kit::Label(
      gauge,
      {.size = 28, .color = theme::kGold, .bold = true, .align = kit::RightToLeft() ? HAlign::Left : HAlign::Right}, {},
      "textAbilityState");
  data->textAbilityState->node().Stretch(kit::RightToLeft() ? glm::vec4(0, 0, 360, 0) : glm::vec4(360, 0, 0, 0));
  data->textAbilityState->SetWrap(false);
  data->textAbilityState->SetOverflow(engine::text::Overflow::Shrink);
  // State and percentage are one and the same label, so whichever text the view writes last is the
  // one shown.
  data->textAbilityPercentage = data->textAbilityState;
  auto bar = kit::ProgressBar(dataTab, "abilityProgressor");
  bar->node().Get<ui::LayoutElement>()->preferredHeight = bar->node().Get<ui::LayoutElement>()->minHeight = 24;
  data->abilityProgressor = bar;
  // The bar may come without a fill. The image then stays null and so does the sprite taken from
  // it below.
  if (bar->fill) data->abilityForegroundImage = bar->fill->Get<gfx::Image>();
  auto fillSprite = data->abilityForegroundImage ? data->abilityForegroundImage->sprite() : nullptr;
  // All four moods use the fill's own sprite, so the colours set next are what tells them apart.
  data->spriteSadProgressor = data->spriteNorqmalProgressor = data->spriteHappyProgressor = data->spriteLoveProgressor =
      fillSprite;
  data->colorSad = theme::Rgb(0x8C93C8);
  data->colorNormal = theme::Rgb(0xA9C8E8);
  data->colorHappy = theme::kGold;
  data->colorLove = theme::kRose;

  Node& bonus = dataTab.AddChild("dressAbilityIndicator");
  kit::Height(bonus, kRowHeight);
  auto bonusWord = kit::Label(bonus, {.size = 26, .color = theme::kOnNightSoft}, words::kCostumeBonus, "word");
  bonusWord->node().Stretch(kit::RightToLeft() ? glm::vec4(200, 0, 0, 0) : glm::vec4(0, 0, 200, 0));
  bonusWord->SetWrap(false);
  data->textDressAbilityPercentage =
      kit::Label(bonus, {.size = 28, .color = theme::kRose, .bold = true, .align = HAlign::Center}, {},
                 "textDressAbilityPercentage");
  // The percentage is a strip 180 wide at the far end of the row. The anchors span the full
  // height, so a height delta of 0 means as tall as the row.
  data->textDressAbilityPercentage->node().SetAnchors({kit::RightToLeft() ? 0.0f : 1.0f, 0},
                                                      {kit::RightToLeft() ? 0.0f : 1.0f, 1});
  data->textDressAbilityPercentage->node().SetPivot({kit::RightToLeft() ? 0.0f : 1.0f, 0.5f});
  data->textDressAbilityPercentage->node().SetSizeDelta({180, 0});
  data->textDressAbilityPercentage->SetRightToLeft(false);
  bonus.SetActive(false);
  data->dressAbilityIndicator = Ref<Node>(bonus);

  data->textChartTitle =
      Fitted(dataTab, {.size = 30, .color = theme::kOnNight, .bold = true}, {}, "textChartTitle", 56, 18);
  auto chart = kit::Chart(dataTab, "chart", kChartHeight);
  chart->verticalViewSize = 100;
  // Chapter 1 at the left edge and the last chapter at the right, on the grid lines.
  chart->horizontalViewOrigin = 1;
  data->chart = chart;
  Node& chartNode = chart->node();
  Node& line = chartNode.AddChild("chartLineImageObject");
  // Anchored along the left edge at full height with a centred pivot, so the x position set later
  // is the middle of the 2 wide line.
  line.SetAnchors({0, 0}, {0, 1});
  line.SetPivot({0.5f, 0.5f});
  line.SetSizeDelta({2, 0});
  line.Add<gfx::Image>()->SetColor(theme::Rgb(0x2B2440, 0.12f));
  data->chartLineImageObject = Ref<Node>(line);
  Ref<Node> chartRef(chartNode);
  // Makes a further chapter line on demand, built from scratch and not cloned, so its anchors,
  // width and colour must be kept equal to those of the line above. It returns an empty reference
  // once the chart is gone.
  data->copyChartLine = [chartRef]() -> Ref<Node> {
    if (!chartRef) return {};
    Node& copy = chartRef->AddChild("chartLine");
    copy.SetAnchors({0, 0}, {0, 1});
    copy.SetPivot({0.5f, 0.5f});
    copy.SetSizeDelta({2, 0});
    copy.Add<gfx::Image>()->SetColor(theme::Rgb(0x2B2440, 0.12f));
    return Ref<Node>(copy);
  };
  Node& last = chartNode.AddChild("LastPoint");
  last.SetSizeDelta({34, 34});
  auto dot = last.Add<gfx::Image>();
  dot->SetSprite(art::Ring(0.25f));
  dot->SetColor(theme::kRose);
  last.SetActive(false);
  data->LastPoint = Ref<Node>(last);
  Node& marker = chartNode.AddChild("LastPointMarker");
  marker.SetSizeDelta({140, 56});
  data->textEpisodeNumber = kit::Label(
      marker, {.size = 24, .color = theme::kInk, .bold = true, .align = HAlign::Center}, {}, "textEpisodeNumber");
  data->textEpisodeNumber->node().Stretch();
  data->textEpisodeNumber->SetRightToLeft(false);
  data->textEpisodeNumber->SetWrap(false);
  data->textEpisodeNumber->SetOverflow(engine::text::Overflow::Shrink);
  data->textEpisodeNumber->SetSizeRange(14, 24);
  data->LastPointMarker = Ref<Node>(marker);

  auto special = kit::Button(dataTab, "OnClickSpecialStory", words::kSpecialStory,
                             engine::Bind(data, &ViewSimpleData::OnClickSpecialStory), kit::ButtonStyle::Secondary);
  data->buttonSpecialStory = special->node().Get<gfx::Image>();
  // The button's filled sprite is remembered next to the hollow one below, so the view has both
  // looks at hand when it swaps them.
  data->spriteSpecialStory = data->buttonSpecialStory ? data->buttonSpecialStory->sprite() : nullptr;
  auto complete = kit::Button(dataTab, "OnClickCompleteStory", words::kCompleteStory,
                              engine::Bind(data, &ViewSimpleData::OnClickCompleteStory), kit::ButtonStyle::Secondary);
  data->buttonCompleteStory = complete->node().Get<gfx::Image>();
  data->spriteCompleteStory = data->buttonCompleteStory ? data->buttonCompleteStory->sprite() : nullptr;
  // A story not yet open shows as a hollow button.
  data->spriteLockSpecial = art::RoundedOutline(theme::kControlHeight / 2, 3);
  // Their words read on night as well as on the filled look.
  for (auto* button : {special.Get(), complete.Get()}) {
    if (auto label = button->node().GetInChildren<engine::text::Label>(true)) label->SetColor(theme::kOnNight);
    // Both story buttons start hidden and stay so until the view switches them on.
    button->node().SetActive(false);
  }
  data->dataTab = Ref<Node>(dataTab);

  // --- the memory tab
  Node& memoryTab = content.AddChild("memoryTab");
  auto& memoryColumn = *memoryTab.Add<ui::VerticalLayoutGroup>();
  memoryColumn.spacing = theme::kSmallGap;
  memoryColumn.expandChildWidth = true;
  memoryTab.Add<ui::ContentSizeFitter>()->vertical = ui::ContentSizeFitter::Fit::PreferredSize;
  data->memoryCountFormat = kit::CountFormat(words::kMemories);
  data->endingCountFormat = kit::CountFormat(words::kEndings);
  data->textMemoryCount =
      Fitted(memoryTab, {.size = 30, .color = theme::kOnNight, .bold = true}, {}, "textMemoryCount", 56, 18);
  Node& memories = memoryTab.AddChild("listMemory");
  kit::Grid(memories, {260, 260});
  Ref<Node> memoriesRef(memories);
  // Each call adds one more slot to the grid, or returns an empty reference if the grid no longer
  // exists. The node is captured as a reference of its own because the function outlives this
  // builder.
  data->listMemory.make = [memoriesRef]() -> Ref<MemoryColCtrl> {
    return memoriesRef ? MemorySlot(*memoriesRef) : Ref<MemoryColCtrl>();
  };
  data->textEndingCount =
      Fitted(memoryTab, {.size = 30, .color = theme::kOnNight, .bold = true}, {}, "textEndingCount", 56, 18);
  Node& endings = memoryTab.AddChild("listEnding");
  kit::Grid(endings, {396, 250});
  Ref<Node> endingsRef(endings);
  data->listEnding.make = [endingsRef]() -> Ref<EndingColCtrl> {
    return endingsRef ? EndingSlot(*endingsRef) : Ref<EndingColCtrl>();
  };
  // Only the data tab is left active, which matches the first entry of the tab bar.
  memoryTab.SetActive(false);
  data->memoryTab = Ref<Node>(memoryTab);
  return Ref<Node>(root);
}

}  // namespace Vorlane::scenes
