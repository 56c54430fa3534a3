#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/stage/GameLogText.h"

namespace engine {
class Node;
namespace ui {
class ScrollView;
}
}  // namespace engine

namespace Vorlane {

// The back log: a scrolling transcript of this play of the episode, talk lines with their speaker,
// narration, and the choices offered with the picked one marked.
//
// An episode may log thousands of lines (a resume passes them all in a moment), so an entry is kept as
// what it says, and rows on screen are made only for the entries in view: the scene's pre-made rows of
// each kind first, then rows from the kind's template, each handed to another entry once it scrolls
// away. A row is measured when it first shows; until then an entry counts with an estimate.
class GameLogCtrl : public engine::Component {
 public:
  struct Entry {
    GameLogType type = GameLogType::talk;
    std::string text;
    std::string speaker;
    bool isActive = false;
  };

  // Entries of each kind, and in all, added since the play began.
  int narrationIndex = 0, talkIndex = 0, choiceIndex = 0, blankIndex = 0;
  int logIndex = 0;
  engine::Ref<engine::Node> parentTransform;  // the scroll content; rows hang from its top
  engine::Ref<engine::ui::ScrollView> scrollRect;
  // Make one row of a kind under the content; set by the builder.
  using Template = std::function<engine::Ref<GameLogText>(engine::Node& parent)>;
  Template narrationTemplate, talkTemplate, choiceTemplate, blankTemplate;
  // Rows of each kind that the scene made beforehand, hidden until used.
  std::vector<engine::Ref<GameLogText>> listNarrations, listTalk, listChoice, listBlank;
  // Every entry in the order it was added.
  std::vector<Entry> listActiveLog;
  // Says that nothing has been logged yet.
  engine::Ref<engine::Node> emptyNotice;
  // Room between rows, and above the first and below the last.
  float spacing = 16;
  float padding = 32;

  void InitGameLog();
  // Opens the panel at its newest entry.
  void ShowGameLog();
  void HideGameLog();
  bool IsOpen() const;

  // A talk line without a speaker or a text is a script fault: logged, not added.
  void AddTalkLog(const std::string& __speaker, const std::string& __data);
  void AddNarrationLog(const std::string& __data);
  void AddChoiceLog(const std::string& __data, bool __isActive);
  void AddBlankLog();

  // The rows that show entries now, by entry index.
  const std::map<int, engine::Ref<GameLogText>>& ShownRows() const { return shown_; }
  // The top of an entry, from the top of the content.
  float EntryTop(int index);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Add(Entry entry);
  // Shows the rows of the entries in view and places them; keeps the view still when rows above it
  // turn out taller or shorter than estimated.
  void Refresh();
  void LayOutTops();
  void Bind(int index);
  void Release(int index);
  engine::Ref<GameLogText> TakeRow(GameLogType type);
  std::vector<engine::Ref<GameLogText>>& PreMade(GameLogType type);
  const Template& TemplateOf(GameLogType type) const;
  float Estimate(const Entry& entry) const;
  float Viewport() const;

  std::vector<float> heights_;
  std::vector<bool> measured_;
  std::vector<float> tops_;  // one more than the entries: the last is the content's height
  bool topsDirty_ = true;
  std::map<int, engine::Ref<GameLogText>> shown_;
  std::map<GameLogType, std::vector<engine::Ref<GameLogText>>> free_;
};

}  // namespace Vorlane
