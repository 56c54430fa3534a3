/*
 * Builds popups from registered builders, shows them at once or one at a time through named
 * queues, and destroys them once their View has hidden. Show and Enqueue both go through Make,
 * which fills an inactive popup and lists it as active; Present then brings it to the front. Close
 * hides the View, whose hidden event calls Closed, and Closed destroys the popup and presents the
 * next in its queue.
 */
#include "engine/ui/Popups.h"

#include <algorithm>
#include <deque>
#include <map>

#include "engine/core/Log.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/TreeOrder.h"
#include "engine/ui/View.h"

namespace engine::ui {
namespace {

struct Queue {
  std::deque<Ref<Popup>> waiting;
  Ref<Popup> showing;
};

struct State {
  std::map<std::string, Popups::Builder> builders;
  Ref<Node> layer;
  std::vector<Ref<Popup>> active;
  std::map<std::string, Queue> queues;
};

State& state() {
  static State s;
  return s;
}

void Prune(std::vector<Ref<Popup>>& popups) {
  std::erase_if(popups, [](const Ref<Popup>& p) { return !p; });
}

// The queue that popup is showing or waiting in, or null.
Queue* QueueOf(const Popup& popup, bool showingOnly) {
  for (auto& [name, queue] : state().queues) {
    if (queue.showing.Get() == &popup) return &queue;
    if (!showingOnly)
      for (auto& p : queue.waiting)
        if (p.Get() == &popup) return &queue;
  }
  return nullptr;
}

}  // namespace

// --- Popup

View& Popup::view() {
  if (auto v = Get<View>()) return *v;
  auto v = node().Add<View>();
  v->showAnimation = v->hideAnimation = ViewAnimation::Scale;
  return *v;
}

void Popup::AddButton(Ref<Button> button, bool closes, int action) {
  // Only kNextAction advances the counter: buttons added as default, kNoAction, default take
  // action 0, none and action 1. An empty button still uses up its number.
  if (action == kNextAction) action = nextAction_++;
  buttons_.push_back(button);
  if (button) button->onClick.Add(Callback(*this, [this, action, closes] { Tap(action, closes); }));
}

// Taps on a closing popup are dropped, so a double tap on a closing button runs its action once.
// The action is copied out before Close, so it does not depend on call_ afterwards.
void Popup::Tap(int index, bool closes) {
  if (IsClosing()) return;
  // Close first: an action that opens the next popup finds this one on its way out, not in front.
  Callback action = index >= 0 && size_t(index) < call_.actions.size() ? call_.actions[index] : Callback();
  if (closes) Close();
  action();
}

void Popup::Fill(const PopupCall& call) {
  for (size_t i = 0; i < call.texts.size() && i < labels.size(); ++i)
    if (labels[i]) labels[i]->SetText(call.texts[i]);
  // A picture that is not there (a failed download, an unknown item) leaves its place empty rather
  // than drawing a blank white square.
  for (size_t i = 0; i < call.pictures.size() && i < images.size(); ++i)
    if (images[i]) {
      images[i]->SetSprite(call.pictures[i]);
      images[i]->SetEnabled(call.pictures[i] != nullptr);
    }
  if (call.texts.size() > labels.size())
    log::Warning("popup {}: {} texts for {} labels", key, call.texts.size(), labels.size());
}

void Popup::Close() { view().Hide(); }

// The popup is built inactive, so the time counts from when it wakes, not from Enqueue.
void Popup::OnEnable() {
  if (autoCloseSeconds > 0) Invoke(autoCloseSeconds, Callback(*this, [this] { Close(); }));
}

bool Popup::IsClosing() const {
  auto v = Get<View>();
  return v && (v->state() == View::State::Hiding || v->state() == View::State::Hidden);
}

// A hidden or closing popup does not take the key. Otherwise all buttons are searched for "close"
// before any for "negative", whatever order they were added in.
bool Popup::OnBack() {
  if (!view().IsVisible() || IsClosing()) return false;
  auto shown = [](const Ref<Button>& button) { return button && button->node().activeInHierarchy(); };
  for (const char* name : {"close", "negative"})
    for (auto& button : buttons_)
      if (shown(button) && button->node().name() == name) {
        button->Click();
        return true;
      }
  // A popup with one answer (an alert's "OK") gives it, as a tap on that button would.
  if (std::ranges::count_if(buttons_, shown) == 1) {
    (*std::ranges::find_if(buttons_, shown))->Click();
    return true;
  }
  // A popup that must be answered keeps the key: it does not fall through to the screen behind.
  return true;
}

// --- Popups

void Popups::Register(const std::string& key, Builder builder) { state().builders[key] = std::move(builder); }
bool Popups::Has(const std::string& key) { return state().builders.contains(key); }
void Popups::SetLayer(Node& layer) { state().layer = Ref<Node>(layer); }
Node* Popups::layer() { return state().layer.Get(); }

Ref<Popup> Popups::Make(const std::string& key, PopupCall call) {
  auto found = state().builders.find(key);
  if (found == state().builders.end()) {
    log::Error("no popup {}", key);
    return {};
  }
  Node* parent = layer();
  if (!parent) {
    log::Error("popup {}: no popup layer", key);
    return {};
  }
  Ref<Popup> popup;
  {
    // Built inactive: its components wake when it shows, so a queued popup reads its inputs then.
    BuildScope scope;
    Ref<Node> root = found->second(*parent);
    if (!root) {
      log::Error("popup {}: the builder made nothing", key);
      return {};
    }
    root->SetActive(false);
    popup = root->Get<Popup>();
    if (!popup) popup = root->Add<Popup>();
    popup->key = key;
    View& view = popup->view();
    view.hidden.Add(Callback(*popup, [p = popup.Get()] { Closed(*p); }));
    // Stored before Fill runs, so an override that reads call() finds the data.
    popup->call_ = std::move(call);
    popup->Fill(popup->call_);
  }
  Prune(state().active);
  state().active.push_back(popup);
  return popup;
}

Ref<Popup> Popups::Show(const std::string& key, PopupCall call) {
  Ref<Popup> popup = Make(key, std::move(call));
  if (popup) Present(*popup);
  return popup;
}

Ref<Popup> Popups::Enqueue(const std::string& key, PopupCall call, const std::string& queueName) {
  Ref<Popup> popup = Make(key, std::move(call));
  if (!popup) return popup;
  Queue& queue = state().queues[queueName];
  if (queue.showing) {
    queue.waiting.push_back(popup);
  } else {
    // Set before Present, so an Enqueue made while the popup wakes joins the waiting ones.
    queue.showing = popup;
    Present(*popup);
  }
  return popup;
}

void Popups::Present(Popup& popup) {
  // A popup that waited moves in front of those made after it but shown earlier.
  popup.node().SetAsLastSibling();
  popup.view().Show();
}

void Popups::Closed(Popup& popup) {
  // Fired while the queue still counts this popup as showing: an Enqueue into that queue from a
  // handler waits behind the others, and the loop below presents it in turn.
  popup.closed.Invoke();
  std::erase_if(state().active, [&](const Ref<Popup>& p) { return !p || p.Get() == &popup; });
  popup.node().Destroy();
  if (Queue* queue = QueueOf(popup, true)) {
    queue->showing.Reset();
    // A waiting popup destroyed meanwhile leaves an empty Ref. With an empty Ref and then B
    // waiting, the first pass takes the empty one and the second takes B.
    while (!queue->waiting.empty() && !queue->showing) {
      queue->showing = queue->waiting.front();
      queue->waiting.pop_front();
    }
    if (queue->showing) Present(*queue->showing);
  }
}

void Popups::ClearQueue(const std::string& queueName) {
  auto found = state().queues.find(queueName);
  if (found == state().queues.end()) return;
  // Waiting popups are already built and listed as active, so both the entry and the node must go.
  // Their closed event does not fire.
  for (auto& popup : found->second.waiting) {
    if (!popup) continue;
    std::erase_if(state().active, [&](const Ref<Popup>& p) { return p == popup; });
    popup->node().Destroy();
  }
  found->second.waiting.clear();
}

std::vector<Ref<Popup>> Popups::Active() {
  Prune(state().active);
  std::vector<Ref<Popup>> out;
  // A Ref can still hold a popup whose node is being destroyed, so pruning alone is not enough.
  for (auto& p : state().active)
    if (!p->node().IsDestroying()) out.push_back(p);
  return out;
}

std::vector<Ref<Popup>> Popups::Visible() {
  std::vector<Ref<Popup>> out;
  for (auto& p : Active())
    if (p->view().IsVisible() && p->node().activeInHierarchy()) out.push_back(p);
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return DrawsBehind(a->node(), b->node()); });
  return out;
}

void Popups::HideAll() {
  // Visible returns its own list, so the loop holds even if Closed changes the active one. Waiting
  // popups are left to come up in turn.
  for (auto& popup : Visible()) popup->Close();
}

}  // namespace engine::ui
