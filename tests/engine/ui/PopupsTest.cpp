/*
 * Runs popups through their queue, the immediate way of showing them, the back key and the failure
 * cases. Popups is reached through static calls, so the fixture sets a layer and registers a
 * builder before a test enqueues or shows anything. A builder makes the node tree, and the texts,
 * pictures and actions of a call go to its labels, images and buttons by position. Opening,
 * closing and moving on in the queue take frames, so tests run half a second before they read what
 * is visible.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/Popups.h"
#include "engine/ui/View.h"
#include "support/LogGuard.h"

namespace {

using engine::Node;
using engine::Ref;
using engine::ui::Button;
using engine::ui::Popup;
using engine::ui::Popups;
using vorlane::test::Ui;

// A confirm popup: a message label, and the buttons positive and negative.
Ref<Node> BuildConfirm(Node& parent) {
  Node& root = parent.AddChild("QuillPopupConfirm");
  root.Stretch();
  auto popup = root.Add<Popup>();
  popup->labels.push_back(root.AddChild("message").Add<engine::text::Label>());
  popup->images.push_back(root.AddChild("picture").Add<engine::gfx::Image>());
  // The order matters, because actions are matched by position: positive is button 0 and negative
  // is button 1.
  for (const char* name : {"positive", "negative"}) {
    Node& node = Ui::Box(root, name, {100, 100, 300, 100});
    popup->AddButton(node.Add<Button>());
  }
  return Ref<Node>(root);
}

// Needs a popup with at least one label, so it does not fit those from BuildButtons.
std::string MessageOf(const Ref<Popup>& popup) { return popup->labels[0]->text(); }

struct Fixture {
  Ui ui;
  Fixture() {
    Node& layer = ui.root().AddChild("Popups");
    layer.Stretch();
    // Each fixture has a Ui of its own, so the layer has to be set again for each test.
    Popups::SetLayer(layer);
    Popups::Register("QuillPopupConfirm", BuildConfirm);
  }
  std::vector<std::string> VisibleMessages() {
    std::vector<std::string> out;
    for (auto& p : Popups::Visible()) out.push_back(MessageOf(p));
    return out;
  }
};

TEST(Popups, QueuedPopupsShowOneAfterAnotherEachWithItsOwnCall) {
  Fixture f;
  std::vector<std::string> ran;
  // The tag is copied into the callback, which runs after this lambda has returned. ran is held by
  // reference and has to outlive the popups.
  auto action = [&](std::string tag) { return engine::Callback::Free([&ran, tag] { ran.push_back(tag); }); };
  auto first = Popups::Enqueue("QuillPopupConfirm", {.texts = {"first"}, .actions = {action("yes1"), action("no1")}});
  // One action for two buttons: the negative one is left without a call.
  auto second = Popups::Enqueue("QuillPopupConfirm", {.texts = {"second"}, .actions = {action("yes2")}});
  f.ui.frames.Run(0.5);
  EXPECT_EQ(f.VisibleMessages(), (std::vector<std::string>{"first"}));
  // Active counts the waiting popup as well, while Visible lists only what is shown.
  EXPECT_EQ(Popups::Active().size(), 2u);
  EXPECT_FALSE(second->node().activeSelf()) << "a waiting popup is built but not yet awake";

  first->buttons()[1]->Click();  // negative
  f.ui.frames.Run(0.5);
  EXPECT_EQ(ran, (std::vector<std::string>{"no1"}));
  // The reference turns false once the popup it points to is gone.
  EXPECT_FALSE(first);
  EXPECT_EQ(f.VisibleMessages(), (std::vector<std::string>{"second"}));

  second->buttons()[0]->Click();
  second->buttons()[0]->Click();  // a second tap on a closing popup does nothing
  f.ui.frames.Run(0.5);
  EXPECT_EQ(ran, (std::vector<std::string>{"no1", "yes2"}));
  EXPECT_TRUE(Popups::Active().empty());
}

TEST(Popups, APictureThatIsNotThereLeavesItsPlaceEmpty) {
  Fixture f;
  engine::gfx::Bitmap white;
  white.width = white.height = 4;
  // Four bytes for each of the 4 × 4 pixels, all at 255, which is opaque white.
  white.pixels.assign(4 * 4 * 4, 255);
  auto sprite = engine::gfx::MakeSprite(engine::gfx::Texture::FromBitmap(white));
  auto with = Popups::Show("QuillPopupConfirm", {.texts = {"with"}, .pictures = {sprite}});
  f.ui.frames.Run(0.5);
  EXPECT_TRUE(with->images[0]->enabled());
  EXPECT_EQ(with->images[0]->sprite(), sprite);
  Popups::HideAll();
  // Gives the first popup time to close, so only the next one is on screen when its image is
  // checked.
  f.ui.frames.Run(0.5);
  // The null entry stands for a picture that was asked for but is missing. It switches the image
  // off instead of leaving it enabled without a sprite.
  auto without = Popups::Show("QuillPopupConfirm", {.texts = {"without"}, .pictures = {nullptr}});
  f.ui.frames.Run(0.5);
  EXPECT_FALSE(without->images[0]->enabled()) << "no blank square where the picture would be";
}

TEST(Popups, AtOncePopupsShowInFrontOfTheQueueAndHideAllClosesWhatIsVisible) {
  Fixture f;
  Popups::Enqueue("QuillPopupConfirm", {.texts = {"queued"}});
  Popups::Enqueue("QuillPopupConfirm", {.texts = {"waiting"}});
  Popups::Show("QuillPopupConfirm", {.texts = {"now"}});
  f.ui.frames.Run(0.5);
  // "queued" heads the queue and is shown, "now" joins it without waiting its turn, and "waiting"
  // stays hidden until the head has closed.
  EXPECT_EQ(f.VisibleMessages(), (std::vector<std::string>{"queued", "now"}));
  EXPECT_TRUE(engine::ui::View::Visible().empty()) << "popups are not listed among the views";

  Popups::HideAll();
  f.ui.frames.Run(0.5);
  EXPECT_EQ(f.VisibleMessages(), (std::vector<std::string>{"waiting"})) << "the queue goes on";
  // The first HideAll did not touch the waiting popup, so the one that has come up since needs a
  // second call.
  Popups::HideAll();
  f.ui.frames.Run(0.5);
  EXPECT_TRUE(Popups::Visible().empty());
}

TEST(Popups, TheBackKeyTapsTheNegativeButtonOfTheFrontPopup) {
  Fixture f;
  int no = 0;
  // The empty first action holds the place of positive, so that the counter lands on negative.
  Popups::Show("QuillPopupConfirm", {.texts = {"quit?"}, .actions = {{}, engine::Callback::Free([&] { ++no; })}});
  f.ui.frames.Run(0.5);
  f.ui.Key("Escape");
  f.ui.frames.Run(0.5);
  EXPECT_EQ(no, 1);
  EXPECT_TRUE(Popups::Visible().empty());
}

// An alert with one button, "positive", and a choice of two positive answers with no way out.
Ref<Node> BuildButtons(Node& parent, std::vector<const char*> names) {
  Node& root = parent.AddChild("QuillPopupButtons");
  root.Stretch();
  auto popup = root.Add<Popup>();
  // Steps of 120 for buttons 100 high leave a gap of 20, so they do not overlap.
  for (size_t i = 0; i < names.size(); ++i)
    popup->AddButton(Ui::Box(root, names[i], {100, 100 + 120.0f * i, 300, 100}).Add<Button>());
  return Ref<Node>(root);
}

TEST(Popups, TheBackKeyGivesTheOnlyAnswerOfAOneButtonPopupAndKeepsAnUnansweredChoice) {
  Fixture f;
  for (const auto& [names, closes] : {std::pair{std::vector<const char*>{"positive"}, true},
                                      {std::vector<const char*>{"positive", "other"}, false}}) {
    // Registering the key again replaces the builder of the round before. names is copied into the
    // lambda because Popups keeps the builder beyond this statement.
    Popups::Register("QuillPopupButtons", [names](Node& parent) { return BuildButtons(parent, names); });
    int answered = 0;
    auto count = engine::Callback::Free([&] { ++answered; });
    auto popup = Popups::Show("QuillPopupButtons", {.actions = {count, count}});
    f.ui.frames.Run(0.5);
    // Neither set of names has a "negative" button. With a single button the key gives that
    // answer, and with two it picks none and the popup stays.
    f.ui.Key("Escape");
    f.ui.frames.Run(0.5);
    EXPECT_EQ(answered, closes ? 1 : 0) << names.size() << " buttons";
    EXPECT_EQ(Popups::Visible().empty(), closes) << names.size() << " buttons";
    // The two-button popup is still open here and has to be closed by hand.
    Popups::HideAll();
    f.ui.frames.Run(0.5);
  }
}

TEST(Popups, AnUnknownKeyOrNoLayerIsAnErrorAndNoPopup) {
  Fixture f;
  // Has to exist before the failing Show, so that the logged error lands in it.
  vorlane::test::LogCapture capture;
  EXPECT_FALSE(Popups::Show("QuillPopupNowhere"));
  EXPECT_TRUE(capture.Contains("QuillPopupNowhere"));
  Popups::ClearQueue();
  Popups::Enqueue("QuillPopupConfirm", {.texts = {"a"}});
  Popups::Enqueue("QuillPopupConfirm", {.texts = {"b"}});
  // No frame has run yet, but "a" has already left the waiting part of the queue, so only "b" is
  // dropped.
  Popups::ClearQueue();
  f.ui.frames.Run(0.5);
  EXPECT_EQ(f.VisibleMessages(), (std::vector<std::string>{"a"})) << "clearing drops only the waiting ones";
}

}  // namespace

namespace {

TEST(Popups, APopupThatSwitchesItsContainerOffHasClosedAndTheQueueGoesOn) {
  Fixture f;
  auto first = Popups::Enqueue("QuillPopupConfirm", {.texts = {"first"}});
  Popups::Enqueue("QuillPopupConfirm", {.texts = {"second"}});
  f.ui.frames.Run(0.5);
  // Closes the popup behind the service's back, with neither a button nor HideAll. The queue has
  // to notice this by itself, or "second" would wait for ever.
  first->node().SetActive(false);
  f.ui.frames.Run(0.5);
  EXPECT_EQ(f.VisibleMessages(), (std::vector<std::string>{"second"}));
  EXPECT_EQ(Popups::Active().size(), 1u);
}

}  // namespace
