/*
 * Keeps the transcript as plain entries and lends a small set of row objects to those near the
 * viewport. The Add methods append an entry with an estimated height and mark the tops as out of
 * date. Refresh, run on opening and after each frame's updates, lays out the tops, releases rows
 * outside the window, binds rows to the entries inside it and places them. Binding measures a row,
 * which can move everything below it, so Refresh repeats a few times. InitGameLog comes before a
 * play's first entry: it empties the log and fills the pools with the pre-made rows.
 */
#include "game/stage/GameLogCtrl.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

namespace Vorlane {

namespace {

// Rows above and below the viewport that are kept ready, as a share of its height.
constexpr float kOverscan = 0.5f;
// A first guess of an unmeasured entry's height: a line and a half, and more for long texts.
constexpr float kLineHeight = 44;
constexpr float kCharactersPerLine = 28;
constexpr float kSpeakerHeight = 40;
constexpr float kChoiceHeight = 96;
constexpr float kBlankHeight = 40;
// Passes of measuring and placing in one frame: a row that changes height moves the rows below it.
constexpr int kLayoutPasses = 3;

}  // namespace

void GameLogCtrl::Awake() {
  for (auto type : {GameLogType::talk, GameLogType::narration, GameLogType::choice, GameLogType::blank})
    for (auto& row : PreMade(type))
      if (row) row->node().SetActive(false);
}

std::vector<engine::Ref<GameLogText>>& GameLogCtrl::PreMade(GameLogType type) {
  switch (type) {
    case GameLogType::talk:
      return listTalk;
    case GameLogType::narration:
      return listNarrations;
    case GameLogType::choice:
      return listChoice;
    case GameLogType::blank:
      break;
  }
  return listBlank;
}

const GameLogCtrl::Template& GameLogCtrl::TemplateOf(GameLogType type) const {
  switch (type) {
    case GameLogType::talk:
      return talkTemplate;
    case GameLogType::narration:
      return narrationTemplate;
    case GameLogType::choice:
      return choiceTemplate;
    case GameLogType::blank:
      break;
  }
  return blankTemplate;
}

void GameLogCtrl::InitGameLog() {
  // Rows made from a template are in none of the pre-made lists, so they have to be hidden here,
  // before shown_ forgets them.
  for (auto& [index, row] : shown_)
    if (row) row->node().SetActive(false);
  shown_.clear();
  free_.clear();
  for (auto type : {GameLogType::talk, GameLogType::narration, GameLogType::choice, GameLogType::blank})
    for (auto& row : PreMade(type))
      if (row) {
        row->node().SetActive(false);
        free_[type].push_back(row);
      }
  narrationIndex = talkIndex = choiceIndex = blankIndex = logIndex = 0;
  listActiveLog.clear();
  heights_.clear();
  measured_.clear();
  topsDirty_ = true;
  if (emptyNotice) emptyNotice->SetActive(true);
}

bool GameLogCtrl::IsOpen() const { return node().activeSelf(); }

void GameLogCtrl::ShowGameLog() {
  node().SetActive(true);
  Refresh();
  if (!scrollRect) return;
  // Measure from the newest entry upwards until the viewport is full, then rest at the bottom.
  float room = Viewport() * (1 + kOverscan);
  for (int i = static_cast<int>(listActiveLog.size()) - 1; i >= 0 && room > 0; --i) {
    Bind(i);
    // Bind has just replaced the estimate, so the measured height is what counts.
    room -= heights_[i] + spacing;
  }
  // The content needs its new height before the scroll position is set, or the bottom would be
  // worked out from the estimates.
  LayOutTops();
  scrollRect->StopMovement();
  scrollRect->SetNormalizedPosition({0, 0});
  Refresh();
}

void GameLogCtrl::HideGameLog() { node().SetActive(false); }

void GameLogCtrl::AddTalkLog(const std::string& __speaker, const std::string& __data) {
  if (__speaker.empty() || __data.empty()) {
    engine::log::Error("빈 Talk 데이터, 스크립트 확인 필요");
    return;
  }
  ++talkIndex;
  Add({GameLogType::talk, __data, __speaker});
}

void GameLogCtrl::AddNarrationLog(const std::string& __data) {
  ++narrationIndex;
  Add({GameLogType::narration, __data});
}

void GameLogCtrl::AddChoiceLog(const std::string& __data, bool __isActive) {
  ++choiceIndex;
  Add({GameLogType::choice, __data, {}, __isActive});
}

void GameLogCtrl::AddBlankLog() {
  ++blankIndex;
  Add({GameLogType::blank});
}

void GameLogCtrl::Add(Entry entry) {
  // The estimate reads the text, so it comes before the entry is moved away. The entry, its height
  // and its measured flag share one index in three lists, which have to grow together.
  heights_.push_back(Estimate(entry));
  measured_.push_back(false);
  listActiveLog.push_back(std::move(entry));
  ++logIndex;
  topsDirty_ = true;
  if (emptyNotice) emptyNotice->SetActive(false);
}

float GameLogCtrl::Estimate(const Entry& entry) const {
  switch (entry.type) {
    case GameLogType::choice:
      return kChoiceHeight;
    case GameLogType::blank:
      return kBlankHeight;
    case GameLogType::talk:
    case GameLogType::narration:
      break;
  }
  // A first guess until the entry is measured: about two bytes of text a character.
  size_t characters = entry.text.size() / 2;
  // A talk text of 168 bytes counts as 84 characters, so 4 lines: 4 * 44 + 40 = 216.
  float lines = 1 + static_cast<float>(characters) / kCharactersPerLine;
  return lines * kLineHeight + (entry.type == GameLogType::talk ? kSpeakerHeight : 0);
}

float GameLogCtrl::Viewport() const {
  if (scrollRect && scrollRect->viewport) return scrollRect->viewport->Size().y;
  return node().Size().y;
}

float GameLogCtrl::EntryTop(int index) {
  LayOutTops();
  // The index just past the last entry is accepted too and gives the content's height; anything
  // else out of range gives 0.
  return index >= 0 && index < static_cast<int>(tops_.size()) ? tops_[index] : 0;
}

void GameLogCtrl::LayOutTops() {
  if (!topsDirty_) return;
  tops_.resize(heights_.size() + 1);
  float y = padding;
  for (size_t i = 0; i < heights_.size(); ++i) {
    tops_[i] = y;
    y += heights_[i] + spacing;
  }
  // The spacing after the last row is taken back and the bottom padding added. With padding 32,
  // spacing 16 and heights 88 and 40, the tops are 32 and 136 and the content is 192 - 16 + 32 =
  // 208 high. An empty log gives 64.
  tops_.back() = y - (heights_.empty() ? 0 : spacing) + padding;
  if (parentTransform) parentTransform->SetSizeDelta({parentTransform->rect().sizeDelta.x, tops_.back()});
  topsDirty_ = false;
}

engine::Ref<GameLogText> GameLogCtrl::TakeRow(GameLogType type) {
  auto& pool = free_[type];
  // Rows whose object is gone are dropped from the pool on the way.
  while (!pool.empty()) {
    auto row = pool.back();
    pool.pop_back();
    if (row) return row;
  }
  const Template& make = TemplateOf(type);
  if (!make || !parentTransform) return {};
  auto row = make(*parentTransform);
  // Release reads this type to choose the pool the row goes back to.
  if (row) row->gamelogType = type;
  return row;
}

void GameLogCtrl::Bind(int index) {
  if (shown_.contains(index)) return;
  const Entry& entry = listActiveLog[index];
  auto row = TakeRow(entry.type);
  // Without a row the entry stays out of shown_, so the next Refresh tries it again.
  if (!row) return;
  engine::Node& rowNode = row->node();
  if (parentTransform && rowNode.parent() != parentTransform.Get()) rowNode.SetParent(*parentTransform);
  // The row stretches across the content and hangs by its top edge, so its position is simply
  // minus the entry's top.
  rowNode.SetAnchors({0, 1}, {1, 1});
  rowNode.SetPivot({0.5f, 1});
  rowNode.SetSizeDelta({0, heights_[index]});
  switch (entry.type) {
    case GameLogType::talk:
      row->SetTalkLog(entry.text, entry.speaker);
      break;
    case GameLogType::choice:
      row->SetChoiceLog(entry.text, entry.isActive);
      break;
    case GameLogType::narration:
    case GameLogType::blank:
      row->SetLog(entry.text);
      break;
  }
  // The layout is rebuilt at once because the height is read on the next line.
  engine::ui::LayoutEngine::Rebuild(rowNode);
  float height = rowNode.Size().y;
  if (!measured_[index] || height != heights_[index]) {
    // Rows above the view that change size would push what the reader looks at: keep it still.
    if (scrollRect && !tops_.empty() && index < static_cast<int>(tops_.size()) && tops_[index] < scrollRect->offset())
      scrollRect->SetOffset(scrollRect->offset() + height - heights_[index]);
    // The scroll correction above needs the old height, so it is replaced only now. An estimate of
    // 88 that measures 132 moves the offset by 44.
    heights_[index] = height;
    measured_[index] = true;
    topsDirty_ = true;
  }
  shown_[index] = row;
}

void GameLogCtrl::Release(int index) {
  auto found = shown_.find(index);
  if (found == shown_.end()) return;
  if (auto& row = found->second) {
    row->node().SetActive(false);
    free_[row->gamelogType].push_back(row);
  }
  shown_.erase(found);
}

void GameLogCtrl::Refresh() {
  for (int pass = 0; pass < kLayoutPasses; ++pass) {
    LayOutTops();
    float view = Viewport();
    float offset = scrollRect ? scrollRect->offset() : 0;
    // With a view of 1000 at offset 3000, the window runs from 2500 to 4500.
    float from = offset - view * kOverscan, to = offset + view * (1 + kOverscan);
    int count = static_cast<int>(listActiveLog.size());
    // The first entry whose bottom lies below the window's top.
    int first = static_cast<int>(std::upper_bound(tops_.begin(), tops_.begin() + count, from) - tops_.begin()) - 1;
    // The search gives -1 when the window starts above the first top, and also for an empty log,
    // where no row is then bound.
    first = std::max(first, 0);
    int last = first;
    while (last < count && tops_[last] < to) ++last;

    for (auto it = shown_.begin(); it != shown_.end();) {
      // The iterator steps on before Release erases the element it stood on.
      int index = (it++)->first;
      if (index < first || index >= last) Release(index);
    }
    for (int i = first; i < last; ++i) Bind(i);
    // Read before LayOutTops clears the flag: it tells whether binding changed a height in this
    // pass. If so, the window may now cover other entries and another pass is due; what is left
    // after the last pass waits for the next frame.
    bool settled = !topsDirty_;
    LayOutTops();
    for (auto& [index, row] : shown_)
      if (row) {
        row->node().SetAnchoredPosition({0, -tops_[index]});
        row->node().SetSizeDelta({0, heights_[index]});
      }
    if (settled) break;
  }
}

void GameLogCtrl::LateUpdate() { Refresh(); }

}  // namespace Vorlane
