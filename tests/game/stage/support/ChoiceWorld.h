/*
 * Builds a small stage on which the choice panels and the back log can be tried without playing a
 * whole episode. The constructor sets up managers, popups, the view and the fixture project, in
 * that order. A test then makes rows with Choice, turns them into the current page with Page, and
 * opens a panel with OpenText or OpenImages. From there it steps frames with Run or Until and
 * reads the buttons, the recorded popups and ChoiceLog. The button lists belong to the button
 * classes, not to this object, so they are shared by whatever worlds exist in the process.
 */
#pragma once

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Runtime.h"
#include "engine/text/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Popups.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/View.h"
#include "game/core/CoreWorld.h"
#include "game/core/PopupKeys.h"
#include "game/core/UserManager.h"
#include "game/script/ScriptPage.h"
#include "game/script/ScriptRow.h"
#include "game/script/expression/ScriptExpressionParser.h"
#include "game/stage/GameLogCtrl.h"
#include "game/stage/GameManager.h"
#include "game/stage/ImageSelectionButton.h"
#include "game/stage/OstraGameSelectionCtrl.h"
#include "game/stage/PayChoice.h"
#include "game/stage/ViewGame.h"
#include "game/story/StoryManager.h"
#include "game/support/GameWorld.h"

namespace vorlane::test {

// The story view's choice panels and back log on a canvas, beside the game's managers and a loopback
// game server, with the fixture project built and its episode 102 being played. Buttons are made by
// the view as its panels need them; popups are recorded, not drawn.
class ChoiceWorld {
 public:
  ChoiceWorld() {
    using namespace Vorlane;
    {
      engine::BuildScope scope;
      auto& root = core.frames.root();
      story = root.AddChild("Story").Add<StoryManager>();
      game = root.AddChild("Game").Add<GameManager>();
      parser = root.AddChild("Parser").Add<ScriptExpressionParser>();
      canvas = &root.AddChild("Canvas");
      canvas->Add<engine::gfx::Canvas>();
      engine::Node& popups = canvas->AddChild("Popups");
      popups.Stretch();
      engine::ui::Popups::SetLayer(popups);
      // Each popup is reduced to a node with one message label, and its key is noted when it is
      // made. A test can therefore check which popups came up and in what order.
      for (auto key : {popup_key::kAutoDestroy, popup_key::kConfirm, popup_key::kOneButton})
        engine::ui::Popups::Register(std::string(key), [this, key](engine::Node& parent) {
          engine::Node& node = parent.AddChild(std::string(key));
          auto popup = node.Add<engine::ui::Popup>();
          popup->labels.push_back(node.AddChild("message").Add<engine::text::Label>());
          shownPopups.emplace_back(key);
          return engine::Ref<engine::Node>(node);
        });
      BuildView();
    }
    core.AddText("101275", "Not enough stars for this choice.");
    core.AddText("6749", "Not enough stars for this picture.");
    core.AddText("6102", "Make your choice first, then you can skip.");
    GameWorld::InstallTexts();
    // The project without the pictures that its build would download.
    engine::Json detail = GameWorld::Fixture();
    for (const char* key : {"bubbleMaster", "bubbleSet", "bubbleSprite", "notice"}) detail.erase(key);
    story->ReceiveProjectDetail(std::move(detail));
    // Gives the project a few frames to take in the detail before an episode of it is made
    // current.
    for (int i = 0; i < 5; ++i) core.frames.Step();
    story->CurrentEpisodeID = 102;
    // Enough for ordinary paid choices. A test of a refusal needs a price above 100 or a smaller
    // sum set here.
    core.user->primeCurrency = 100;
    core.user->isSelectionTutorialClear = true;
  }

  // Lets every transfer end, so that no request reaches the server while the world goes away.
  ~ChoiceWorld() {
    // Exists is asked first, so a test that sent no request ends at once without touching a
    // client. This runs before the members are destroyed, while the frames in core can still be
    // stepped.
    Until([] { return !engine::net::Client::Exists() || !engine::net::Client::Current().Busy(); });
  }

  // A page of these rows and a first row of every scene they lead to that the page lacks, current in the
  // driver but not played.
  Vorlane::ScriptPage& Page(engine::Json rows) {
    // Two sets, so several choices with one target add only one row, and a scene the page already
    // has gets none. With two choices in scene 0 that both lead to 7, a single row with script
    // number 7 and scene 7 is added.
    std::set<int> scenes, targets;
    for (auto& row : rows) {
      scenes.insert(row.value("scene_id", 0));
      // Searching for the word inside the name catches "selection" and "image_selection" alike.
      // The target is read as text, the way Choice writes it; text that is not a number becomes 0,
      // and 0 is passed over below.
      if (row.value("template", "").find("selection") != std::string::npos)
        targets.insert(std::atoi(row.value("target_scene_id", "0").c_str()));
    }
    for (int target : targets)
      if (target > 0 && !scenes.contains(target))
        rows.push_back({{"script_no", target}, {"scene_id", target}, {"template", "talk"}});
    // Each call adds another page node and makes it the current one. Earlier pages stay in the
    // scene.
    auto page = core.frames.root().AddChild("Page").Add<Vorlane::ScriptPage>();
    page->InitPage({{"script", std::move(rows)}});
    game->currentPage = page;
    return *page;
  }
  // Stacks the page's choice rows as their command would, the last opening the panel.
  void OpenText(Vorlane::ScriptPage& page) { Open(page, "selection"); }
  void OpenImages(Vorlane::ScriptPage& page) { Open(page, "image_selection"); }
  void Open(Vorlane::ScriptPage& page, const std::string& template_) {
    // The rows are collected first because the view has to be told which one is the last. Names
    // are compared whole here, so opening the text choices does not pick up image choices on the
    // same page.
    std::vector<Vorlane::ScriptRow*> rows;
    for (auto& row : page.ListRows)
      if (row->template_ == template_) rows.push_back(row.get());
    // Three rows are stacked with false, false and true. A page without matching rows stacks
    // nothing, and no panel opens.
    for (size_t i = 0; i < rows.size(); ++i)
      if (template_ == "selection")
        view->StackSelection(*rows[i], i + 1 == rows.size());
      else
        view->StackImageSelection(*rows[i], i + 1 == rows.size());
  }
  // Returns a copy of the list, so a test can keep hold of the buttons while the view changes its
  // own.
  std::vector<engine::Ref<Vorlane::OstraGameSelectionCtrl>> TextButtons() const {
    return Vorlane::OstraGameSelectionCtrl::ListStacks;
  }
  std::vector<engine::Ref<Vorlane::ImageSelectionButton>> ImageButtons() const {
    return Vorlane::ImageSelectionButton::ListStacks;
  }
  void Run(double seconds) { core.frames.Run(seconds); }
  // Frames until `done`. Only a hang fails it: on a loaded machine a frame may take long, and the
  // panels move in game time, which the frames count whatever they cost.
  bool Until(const std::function<bool()>& done, double seconds = 40) { return StepUntil(core.frames, done, seconds); }
  // The log's choice entries as (text, picked).
  std::vector<std::pair<std::string, bool>> ChoiceLog() const {
    // Keeps the order of the log, so the pairs can be compared with the choices as they were
    // offered.
    std::vector<std::pair<std::string, bool>> found;
    for (auto& entry : log->listActiveLog)
      if (entry.type == Vorlane::GameLogType::choice) found.emplace_back(entry.text, entry.isActive);
    return found;
  }

  static engine::Json Choice(const std::string& text, int target, const std::string& control = "",
                             const std::string& requisite = "", int no = 1) {
    // Numbers from 1001 up keep the choices apart from the rows Page adds, whose script number is
    // their scene id, as long as those ids stay below 1000. Choices on one page need different
    // values of no, since it gives both the script number and the place in the group.
    return {{"script_no", 1000 + no},
            {"scene_id", 0},
            {"template", "selection"},
            {"script_data", text},
            {"target_scene_id", std::to_string(target)},
            {"control", control},
            {"requisite", requisite},
            {"selection_group", 1},
            {"selection_no", no}};
  }

  // Declared first and so destroyed last: the references below point to nodes in the scene that
  // core holds.
  CoreWorld core;
  engine::Ref<Vorlane::StoryManager> story;
  engine::Ref<Vorlane::GameManager> game;
  engine::Ref<Vorlane::ScriptExpressionParser> parser;
  engine::Ref<Vorlane::ViewGame> view;
  engine::Ref<Vorlane::GameLogCtrl> log;
  engine::Node* canvas = nullptr;
  engine::Node* textPanel = nullptr;
  engine::Node* imagePanel = nullptr;
  // Holds views of the key constants, not copies of their text.
  std::vector<std::string_view> shownPopups;
  // Every look has a sprite of its own, so a test can tell a button's state by comparing sprites.
  engine::gfx::SpritePtr normal = Named("normal"), pay = Named("pay"), unselect = Named("unselect"),
                         lock = Named("lock"), unlock = Named("unlock"), fallback = Named("default");

 private:
  // Only a name and a 16 by 16 area are set; these sprites are there to be told apart, not looked
  // at.
  static engine::gfx::SpritePtr Named(const char* name) {
    auto sprite = std::make_shared<engine::gfx::Sprite>();
    sprite->name = name;
    sprite->rect = {0, 0, 16, 16};
    return sprite;
  }

  // Used by both kinds of button, so price, energy mark and bought mark are found in the same way
  // on either.
  engine::Ref<Vorlane::PayChoice> Badge(engine::Node& parent) {
    engine::Node& node = parent.AddChild("price");
    auto badge = node.Add<Vorlane::PayChoice>();
    badge->textPrice = node.AddChild("amount").Add<engine::text::Label>();
    badge->heartIcon = engine::Ref<engine::Node>(node.AddChild("energy"));
    badge->alreadyPurchaseIcon = engine::Ref<engine::Node>(node.AddChild("bought"));
    return badge;
  }

  void BuildView() {
    using namespace Vorlane;
    engine::Node& node = canvas->AddChild("ViewGame");
    node.Stretch();
    view = node.Add<ViewGame>();
    view->screenInputBlocker = engine::Ref<engine::Node>(node.AddChild("blocker"));
    // The blocker, like the dimmed background, the hint and the top bar below, starts hidden. A
    // test that finds one of them active knows the view has switched it on.
    view->screenInputBlocker->SetActive(false);
    view->selectionBackground = node.AddChild("dim").Add<engine::gfx::Image>();
    view->selectionBackground->node().SetActive(false);
    engine::Node& hint = node.AddChild("hint");
    view->selectionTutorialText = hint.Add<engine::gfx::Image>();
    // No field of the view refers to this label; it can be reached only as a child of the hint.
    hint.AddChild("words").Add<engine::text::Label>();
    hint.SetActive(false);
    engine::Node& info = node.AddChild("info");
    view->selectionInfo = info.Add<engine::gfx::CanvasGroup>();
    view->selectionInfoText = info.AddChild("text").Add<engine::text::Label>();
    engine::Node& imageInfo = node.AddChild("imageInfo");
    view->imageSelectionInfo = imageInfo.Add<engine::gfx::CanvasGroup>();
    view->imageSelectionInfoText = imageInfo.AddChild("text").Add<engine::text::Label>();
    engine::Node& top = node.AddChild("top");
    view->commonTop = top.Add<engine::ui::View>();
    top.SetActive(false);
    textPanel = &node.AddChild("texts");
    imagePanel = &node.AddChild("images");
    // The view calls this when a panel needs one more button. The function keeps a pointer to this
    // world, so the world must stay where it was built and must outlive the calls.
    view->newSelectionButton = [this] {
      engine::Node& b = textPanel->AddChild("OnClickButton");
      auto button = b.Add<OstraGameSelectionCtrl>();
      button->canvasGroup = b.Add<engine::gfx::CanvasGroup>();
      button->imageSelection = b.Add<engine::gfx::Image>();
      button->textSelection = b.AddChild("text").Add<engine::text::Label>();
      button->spriteLockBase = engine::Ref<engine::Node>(b.AddChild("lock"));
      button->illustIcon = engine::Ref<engine::Node>(b.AddChild("illust"));
      button->payChoice = Badge(b);
      button->spriteNormalBase = normal;
      button->spritePayBase = pay;
      button->spriteUnselect = unselect;
      // Handed over inactive; showing the button is left to the view.
      b.SetActive(false);
      return button;
    };
    view->newImageSelectionButton = [this] {
      engine::Node& b = imagePanel->AddChild("OnClickImageSelection");
      auto button = b.Add<ImageSelectionButton>();
      button->canvasGroup = b.Add<engine::gfx::CanvasGroup>();
      // The picture has a child node of its own here, while a text button carries its image on the
      // button node itself.
      button->imageSelection = b.AddChild("picture").Add<engine::gfx::Image>();
      button->lockIcon = b.AddChild("lock").Add<engine::gfx::Image>();
      button->payChoice = Badge(b);
      button->spriteLock = lock;
      button->spriteUnlock = unlock;
      button->defaultSprite = fallback;
      b.SetActive(false);
      return button;
    };
    engine::Node& panel = node.AddChild("GameLog");
    panel.Stretch();
    log = panel.Add<GameLogCtrl>();
    engine::Node& viewport = panel.AddChild("viewport");
    viewport.Stretch({0, 100, 0, 100});
    viewport.Add<engine::gfx::RectMask>();
    engine::Node& content = viewport.AddChild("content");
    // The content hangs from the top edge of the viewport and has its pivot there, so it grows
    // downwards as entries are added. It takes its width from the viewport.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto scroll = panel.Add<engine::ui::ScrollView>();
    scroll->viewport = engine::Ref<engine::Node>(viewport);
    scroll->content = engine::Ref<engine::Node>(content);
    log->scrollRect = scroll;
    log->parentTransform = engine::Ref<engine::Node>(content);
    auto row = [](GameLogType type) {
      // The type is copied into the inner function, because the outer call has long returned when
      // the log makes an entry.
      return [type](engine::Node& parent) {
        engine::Node& entry = parent.AddChild("entry");
        auto text = entry.Add<GameLogText>();
        text->gamelogType = type;
        text->rect = engine::Ref<engine::Node>(entry);
        auto column = entry.Add<engine::ui::VerticalLayoutGroup>();
        column->padding = {24, 24, 12, 12};
        // Makes the entry as tall as its text and padding, so that a long line gets more room than
        // a short one.
        entry.Add<engine::ui::ContentSizeFitter>()->vertical = engine::ui::ContentSizeFitter::Fit::PreferredSize;
        // Added before the line itself, since the column places its children in order and the
        // speaker belongs above the words. Other types leave textSpeaker unset, and only a choice
        // gets a background.
        if (type == GameLogType::talk) text->textSpeaker = entry.AddChild("speaker").Add<engine::text::Label>();
        if (type == GameLogType::choice) text->backgroundImage = entry.Add<engine::gfx::Image>();
        text->textLog = entry.AddChild("line").Add<engine::text::Label>();
        return text;
      };
    };
    log->talkTemplate = row(GameLogType::talk);
    log->narrationTemplate = row(GameLogType::narration);
    log->choiceTemplate = row(GameLogType::choice);
    log->blankTemplate = row(GameLogType::blank);
    view->gameLog = log;
    // Closed last, once its parts are built and linked, so that a test starts with the log shut.
    panel.SetActive(false);
  }
};

}  // namespace vorlane::test
