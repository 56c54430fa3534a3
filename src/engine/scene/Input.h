#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// What the player did since the last frame, in the order it happened. The window (or the driver)
// feeds it; the interface's event system and the game read it. Positions are window pixels from the
// lower left (y up), like the screen.
struct PointerEvent {
  enum class Kind { Press, Move, Release, Wheel };
  Kind kind;
  glm::vec2 position;
  glm::vec2 wheel{0, 0};  // Wheel only: steps, y positive away from the player
};

struct KeyEvent {
  std::string name;  // the platform's key name: "Escape", "Backspace", "Return", "S"
  bool pressed;
};

struct TextEvent {
  enum class Kind { Commit, Composition };
  Kind kind;
  std::string text;  // UTF-8; a composition is shown in place until committed or cleared
  int cursor = 0;    // within the composition, in characters
};

class Input {
 public:
  // --- fed by the window or the driver
  void Push(PointerEvent event);
  void Push(KeyEvent event);
  void Push(TextEvent event);
  // Starts a new frame's lists; the runtime's input stage does this after everyone has read them.
  void EndFrame();

  // --- read during the frame
  const std::vector<PointerEvent>& pointerEvents() const { return pointer_; }
  const std::vector<KeyEvent>& keyEvents() const { return keys_; }
  const std::vector<TextEvent>& textEvents() const { return text_; }
  bool KeyPressedThisFrame(const std::string& name) const;
  bool pointerDown() const { return down_; }
  glm::vec2 pointerPosition() const { return position_; }
  // Whether text entry (and an input method) is wanted; the window turns it on and off.
  bool textInputWanted = false;
  // Where the text being composed stands, for the input method's window (window pixels, y up).
  glm::vec4 textInputRect{0, 0, 0, 0};

  static Input& Current();

 private:
  std::vector<PointerEvent> pointer_;
  std::vector<KeyEvent> keys_;
  std::vector<TextEvent> text_;
  std::vector<PointerEvent> nextPointer_;
  std::vector<KeyEvent> nextKeys_;
  std::vector<TextEvent> nextText_;
  bool down_ = false;
  glm::vec2 position_{0, 0};
};

}  // namespace engine
