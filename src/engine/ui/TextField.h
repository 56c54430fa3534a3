#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::gfx {
class Graphic;
}
namespace engine::text {
class Label;
}

namespace engine::ui {

// One line of text entry. A tap focuses it: the platform's text entry (and input method) turns on, the
// caret blinks at the end, and committed text arrives through the Input's text events; a composition
// in progress shows in place after the text until it is committed. Backspace deletes a character,
// Return or the back key ends the editing, and so does a press anywhere else.
class TextField : public Selectable, public ClickHandler, public FocusHandler, public BackHandler {
 public:
  enum class ContentType { Standard, Alphanumeric, IntegerNumber, DecimalNumber, Email, Password, Name };
  static constexpr float kCaretBlinkSeconds = 0.53f;

  Ref<text::Label> textLabel;
  Ref<text::Label> placeholder;
  Ref<gfx::Graphic> caret;
  // Shown while the field is being edited (a ring around it).
  Ref<Node> focusMark;
  ContentType contentType = ContentType::Standard;
  // In characters; 0 for no limit.
  int characterLimit = 0;
  Event<const std::string&> onValueChanged;
  // The editing ended (blur), with the text as it stands.
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Set by code: filtered and cut to the limit like typed text; fires onValueChanged on a change.
  void SetText(const std::string& text, bool notify = true);
  const std::string& composition() const { return composition_; }
  bool focused() const;
  void Focus();
  void Blur();

  void OnPointerClick(PointerEventData& data) override;
  void OnFocus() override;
  void OnBlur() override;
  bool OnBack() override;

  // The part of the text that the content type accepts, cut to the limit after `existing` characters.
  std::string Filter(const std::string& typed, size_t existing) const;

 protected:
  void Awake() override { ApplyLook(); }
  void Update() override;
  void OnDisable() override;

 private:
  void Insert(const std::string& typed);
  void DeleteBack();
  void ApplyLook();
  void PlaceCaret();
  std::string text_;
  std::string composition_;
  float blink_ = 0;
  bool editing_ = false;
};

// Characters in a UTF-8 text (code points; invalid bytes count as one each).
size_t CharacterCount(const std::string& text);

}  // namespace engine::ui
