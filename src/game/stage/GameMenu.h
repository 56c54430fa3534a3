#pragma once

#include "engine/core/Ref.h"
#include "engine/gfx/Sprite.h"
#include "game/core/views/CommonView.h"

namespace engine {
namespace gfx {
class Image;
}
namespace ui {
class View;
}
}  // namespace engine

namespace Vorlane {

// The in-game menu: skip a scene already read, step auto play, open the back log, start over, leave,
// and switch music and voice. It keeps no state of its own: it reads and writes the driver's play state.
class GameMenu : public CommonView {
 public:
  // The latest instance; empty outside the story scene.
  static inline engine::Ref<GameMenu> main;

  engine::Ref<engine::ui::View> menuContainer;  // the menu's buttons, shown and hidden as a whole
  engine::Ref<engine::gfx::Image> skipButtonIcon;
  engine::gfx::SpritePtr spriteUnskipable, spriteSkipable;
  engine::Ref<engine::gfx::Image> autoPlayButton;
  engine::gfx::SpritePtr spriteNonAutoPlay, spriteAutoPlayStep1, spriteAutoPlayStep2;
  engine::Ref<engine::gfx::Image> soundButton, voiceButton;
  engine::gfx::SpritePtr spriteSoundOFF, spriteSoundOn, spriteVoiceOn, spriteVoiceOff;

  void OnStartView() override;
  void OnHideView() override;

  void OnClickMenuButton();
  // Runs the rest of a scene already read without waiting; an administrator may skip anywhere.
  void SkipScene();
  void ChangeSkipIcon(bool skipable);
  // Off, slow, fast, off.
  void OnClickAutoPlay();
  void StopAutoPlay();
  void OpenLog();
  void ExitGameByMenu();
  void OnClickReplay();
  // Asks the game server to forget this play of the episode; its reply starts it again.
  void ProceedStartOver();
  void OnClickSoundButton();
  void OnClickVoiceButton();
  void SetSoundButtonSprite();
  void SetVoiceButtonSprite();
  void OnInputEscape() {}
  void OpenDevRowJump() {}

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetAutoPlaySprite();
};

}  // namespace Vorlane
