#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Event.h"
#include "engine/ui/Events.h"

namespace engine::gfx {
struct Sprite;
class Image;
}  // namespace engine::gfx
namespace engine::text {
class Label;
}

namespace engine::ui {

class Button;
class View;

// What one call hands its popup: texts, pictures and button actions, each in the popup's own order
// (the first action is the positive button's).
struct PopupCall {
  std::vector<std::string> texts;
  std::vector<std::shared_ptr<const gfx::Sprite>> pictures;
  std::vector<Callback> actions;
};

// The script on a popup's root. The root also carries a View, whose hiding closes the popup: a popup
// closes by hiding its container. Texts go to `labels`, pictures to `images` and actions to the buttons
// added with AddButton, in order; a popup with a script of its own overrides Fill.
class Popup : public Component, public BackHandler {
 public:
  std::string key;
  std::vector<Ref<text::Label>> labels;
  std::vector<Ref<gfx::Image>> images;
  // Called once the popup has gone, before it is destroyed.
  Event<> closed;
  // An alert that closes by itself this long after it shows; 0 stays until answered.
  float autoCloseSeconds = 0;

  // The call's data; kept for the popup's whole life, so a queued popup shows what it was called with.
  const PopupCall& call() const { return call_; }
  // A button of the popup: a tap closes the popup (unless `closes` is false), then runs the call's action
  // of that index. By default buttons take the actions in the order they are added; a close button
  // may take none. The back key taps the button named "close", else "negative", else the popup's only
  // button; a popup with several answers and none of those keeps the key.
  static constexpr int kNextAction = -1;
  static constexpr int kNoAction = -2;
  void AddButton(Ref<Button> button, bool closes = true, int action = kNextAction);
  const std::vector<Ref<Button>>& buttons() const { return buttons_; }

  View& view();
  void Close();
  bool IsClosing() const;

  bool OnBack() override;

 protected:
  friend class Popups;
  virtual void Fill(const PopupCall& call);
  // Starts the auto close; a script that overrides it calls this one.
  void OnEnable() override;

 private:
  void Tap(int action, bool closes);
  PopupCall call_;
  int nextAction_ = 0;
  std::vector<Ref<Button>> buttons_;
};

// The popups of the game, fetched by key from the builders registered for them. A call builds its
// popup at once and fills it with the call's data; it then shows at once, or waits in a queue (the
// queue "Default" unless named) until the popups before it have closed. Popups hang under the layer
// node, the last shown in front.
class Popups {
 public:
  // Builds a popup's tree under the parent and returns its root; the root gets a Popup and a View when
  // the builder gave it none.
  using Builder = std::function<Ref<Node>(Node& parent)>;
  static constexpr const char* kDefaultQueue = "Default";

  static void Register(const std::string& key, Builder builder);
  static bool Has(const std::string& key);
  // Where popups go: a node that fills a canvas in front of the views.
  static void SetLayer(Node& layer);
  static Node* layer();

  // Empty, with an error line, for an unknown key or without a layer.
  static Ref<Popup> Show(const std::string& key, PopupCall call = {});
  static Ref<Popup> Enqueue(const std::string& key, PopupCall call = {}, const std::string& queue = kDefaultQueue);
  // Drops the popups still waiting in the queue (not the one showing).
  static void ClearQueue(const std::string& queue = kDefaultQueue);

  // Every popup made and not yet closed, waiting ones included.
  static std::vector<Ref<Popup>> Active();
  // The popups on screen, back to front.
  static std::vector<Ref<Popup>> Visible();
  // Closes every visible popup.
  static void HideAll();

 private:
  friend class Popup;
  static Ref<Popup> Make(const std::string& key, PopupCall call);
  static void Present(Popup& popup);
  static void Closed(Popup& popup);
};

}  // namespace engine::ui
