/*
 * Edits one line of UTF-8 text while the EventSystem has this field in focus. Focus and Blur only
 * ask the EventSystem for a change; OnFocus and OnBlur switch editing_ and the platform's text
 * input. Each frame Update runs text events through Insert and Filter, then handles keys, and
 * reports at most one change. Committed text lives in text_ and unfinished input in composition_;
 * ApplyLook joins them for the label, so it must follow a change to either.
 */
#include "engine/ui/TextField.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/gfx/Canvas.h"
#include "engine/gfx/Graphic.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/text/Label.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {
namespace {

// Length in bytes of the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t SequenceLength(unsigned char lead) {
  // 0xE2 gives 3; bytes from 0xF8 up start no valid sequence and fall through to 1.
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

template <class F>
void ForEachCharacter(const std::string& text, F&& visit) {
  for (size_t i = 0; i < text.size();) {
    // Cut to the bytes that remain, so a sequence broken off at the end is not read past; n is at
    // least 1, so the loop advances.
    size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    visit(std::string_view(text).substr(i, n));
    i += n;
  }
}

// std::isalnum is undefined for negative values, which a plain char above 0x7F can have.
bool IsAsciiAlnum(std::string_view c) { return c.size() == 1 && std::isalnum(static_cast<unsigned char>(c[0])); }
bool IsDigit(std::string_view c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

constexpr const char* kPasswordMark = "\u2022";

}  // namespace

size_t CharacterCount(const std::string& text) {
  size_t count = 0;
  ForEachCharacter(text, [&](std::string_view) { ++count; });
  return count;
}

// Rejected characters do not use up the limit: with a limit of 5, 3 existing characters and
// alphanumeric content, "a b c" yields "ab".
std::string TextField::Filter(const std::string& typed, size_t existing) const {
  std::string kept;
  size_t count = existing;
  // Looks at the text already in the field: after "1.5", typing ".2" adds only "2".
  bool hasPoint = text_.find('.') != std::string::npos;
  ForEachCharacter(typed, [&](std::string_view c) {
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) return;
    // One line: no line breaks, tabs or other control characters.
    if (c.size() == 1 && static_cast<unsigned char>(c[0]) < 0x20) return;
    bool ok = true;
    // A minus is accepted only as the very first character of the whole text.
    bool atStart = existing == 0 && kept.empty();
    switch (contentType) {
      case ContentType::Alphanumeric:
        ok = IsAsciiAlnum(c);
        break;
      case ContentType::IntegerNumber:
        ok = IsDigit(c) || (c == "-" && atStart);
        break;
      case ContentType::DecimalNumber:
        ok = IsDigit(c) || (c == "-" && atStart) || (c == "." && !hasPoint);
        if (c == ".") hasPoint = true;
        break;
      case ContentType::Email:
        ok = c != " ";
        break;
      default:
        break;
    }
    if (!ok) return;
    kept += c;
    ++count;
  });
  return kept;
}

void TextField::SetText(const std::string& text, bool notify) {
  std::string filtered;
  std::swap(text_, filtered);  // the filter counts from an empty field
  std::string next = Filter(text, 0);
  // After the swap `filtered` holds the old text; it goes back so that the comparison below sees
  // what the field really contained.
  text_ = std::move(filtered);
  if (next == text_) return;
  text_ = std::move(next);
  ApplyLook();
  if (notify) onValueChanged.Invoke(text_);
}

bool TextField::focused() const {
  auto* events = EventSystem::Current();
  return events && events->focused() == this;
}

void TextField::Focus() {
  if (!IsInteractable()) return;
  if (auto* events = EventSystem::Current()) events->SetFocus(this);
}

void TextField::Blur() {
  // focused() is true only when there is a current EventSystem, so the pointer needs no second
  // check.
  if (focused()) EventSystem::Current()->SetFocus(nullptr);
}

void TextField::OnPointerClick(PointerEventData&) { Focus(); }

void TextField::OnFocus() {
  editing_ = true;
  blink_ = 0;
  Input& input = Input::Current();
  input.textInputWanted = true;
  // The input method puts its window beside the field: its rectangle in window pixels.
  Rect r = gfx::CanvasRectOf(node());
  if (auto* canvas = node().GetInParent<gfx::Canvas>().Get()) {
    glm::vec2 a = canvas->CanvasToScreen(r.Min()), b = canvas->CanvasToScreen(r.Max());
    input.textInputRect = {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  ApplyLook();
}

void TextField::OnBlur() {
  // Makes a repeated blur harmless: onEndEdit fires once for each editing session.
  if (!editing_) return;
  editing_ = false;
  // An unfinished composition is dropped, not committed, so onEndEdit receives text_ alone.
  composition_.clear();
  Input::Current().textInputWanted = false;
  ApplyLook();
  onEndEdit.Invoke(text_);
}

bool TextField::OnBack() {
  if (!focused()) return false;
  Blur();
  return true;
}

void TextField::OnDisable() {
  Selectable::OnDisable();
  Blur();
}

void TextField::Update() {
  Selectable::Update();
  if (!focused()) return;
  const Input& input = Input::Current();
  bool changed = false;
  // Text comes before keys, so characters that arrive in the same frame as Return are in the field
  // before editing ends.
  for (const TextEvent& e : input.textEvents()) {
    if (e.kind == TextEvent::Kind::Composition) {
      composition_ = e.text;
    } else {
      composition_.clear();
      std::string before = text_;
      Insert(e.text);
      // Compared rather than assumed, since the filter may have rejected everything typed.
      changed = changed || before != text_;
    }
    ApplyLook();
  }
  for (const KeyEvent& key : input.keyEvents()) {
    if (!key.pressed) continue;
    // During a composition Backspace belongs to the input method, and committed text must stay as
    // it is.
    if (key.name == "Backspace" && composition_.empty()) {
      std::string before = text_;
      DeleteBack();
      changed = changed || before != text_;
    } else if (key.name == "Return" || key.name == "Keypad Enter") {
      Blur();
      break;
    }
  }
  if (changed) onValueChanged.Invoke(text_);
  blink_ += static_cast<float>(Time().unscaledDeltaTime);
  if (caret) {
    // Visible for the first half of each 1.06 s cycle: off at 0.6 s, on again at 1.2 s.
    bool on = std::fmod(blink_, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
    glm::vec4 c = caret->color();
    if ((c.a > 0) != on) caret->SetColor({glm::vec3(c), on ? 1.0f : 0.0f});
  }
}

void TextField::Insert(const std::string& typed) {
  text_ += Filter(typed, CharacterCount(text_));
  ApplyLook();
}

void TextField::DeleteBack() {
  if (text_.empty()) return;
  // Steps back over continuation bytes (10xxxxxx) to the lead byte, so a three-byte character such
  // as the euro sign goes as a whole.
  size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  text_.erase(i);
  ApplyLook();
}

void TextField::ApplyLook() {
  std::string shown;
  if (contentType == ContentType::Password)
    for (size_t i = 0, n = CharacterCount(text_); i < n; ++i) shown += kPasswordMark;
  else
    shown = text_;
  shown += composition_;
  if (textLabel) {
    // What the player types is shown as typed, never read as markup.
    textLabel->SetRichText(false);
    textLabel->SetText(shown);
  }
  if (placeholder) placeholder->node().SetActive(shown.empty() && !editing_);
  if (focusMark && focusMark->activeSelf() != editing_) focusMark->SetActive(editing_);
  if (caret) {
    caret->node().SetActive(editing_);
    // Comes after the label has its new text, because the caret's place is measured from the
    // label.
    PlaceCaret();
  }
}

void TextField::PlaceCaret() {
  if (!caret || !textLabel || !caret->node().HasRect()) return;
  float width = textLabel->text().empty() ? 0 : textLabel->PreferredWidth();
  float room = textLabel->node().Size().x;
  Node& c = caret->node();
  // The caret follows the end of the text: at its right, or its left in a right-to-left language.
  float x = std::min(width, room) + 2;
  // Text 50 wide in a label 200 wide puts the caret at 52, or at -52 from the right edge; text 300
  // wide holds it at 202.
  bool rtl = textLabel->rightToLeft();
  c.SetAnchors({rtl ? 1.0f : 0.0f, 0.5f}, {rtl ? 1.0f : 0.0f, 0.5f});
  c.SetAnchoredPosition({rtl ? -x : x, 0});
}

}  // namespace engine::ui
