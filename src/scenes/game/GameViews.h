#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/gfx/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/Flow.h"

namespace engine {
class Runtime;
}
namespace Vorlane {
class BubbleManager;
class GameManager;
class OstraGameSelectionCtrl;
class ScreenEffectManager;
class ViewGame;
}  // namespace Vorlane

// The builders of the story scene: the scene itself and its views, one builder per view family. Each
// family declares its builder here; the scene's builder calls them in drawing order.
namespace Vorlane::scenes {

inline constexpr const char* kGameScene = "Game";
inline constexpr const char* kIntermissionScene = "Intermission";

// Registers the story scene and the intermission before it with the runtime.
void RegisterGameScene(engine::Runtime& runtime);

// What the scene's builder has made when it calls the families' builders: the scene components, the
// cameras and the empty places where each family hangs its objects. Later siblings draw in front, so a
// family that needs its own order inside a place adds children in that order.
//
// Drawing order, back to front: the model cameras paint the three character layers into
// `view->modelRenders` (off screen); `mainCam` draws the stage (backgrounds, illustrations, live
// pictures); `characterCam` draws `stageCanvas` (the character renders and what stands with them);
// `generalCam` draws the layer "Particles" and filters all of that; then `canvas`, the interface.
struct GameSceneParts {
  engine::Node* root = nullptr;
  // --- the scene components, each on a node of its own name
  engine::Ref<GameManager> game;
  engine::Ref<ViewGame> view;
  engine::Ref<BubbleManager> bubbles;
  engine::Ref<ScreenEffectManager> effects;
  // The game's own navigation; a family adds the lines of its signals.
  engine::Ref<engine::ui::Flow> flow;

  // --- cameras
  engine::Ref<engine::gfx::Camera> mainCam, characterCam, generalCam;
  // Left, centre, right: the cameras of the layers "Model-L", "Model-C", "Model-R".
  std::array<engine::Ref<engine::gfx::Camera>, 3> modelCams;

  // --- places in the world (units, y up; a 900 x 1600 picture at 100 pixels a unit fills the stage)
  engine::Ref<engine::Node> sounds;        // under the driver: the three sound channels
  engine::Ref<engine::Node> stage;         // backgrounds, pictures; seen by mainCam
  engine::Ref<engine::Node> illustPillar;  // live illustrations and live objects (GameManager::illustPillar)
  engine::Ref<engine::Node> modelPillar;   // character wrappers (GameManager::modelPillar)
  engine::Ref<engine::Node> particles;     // particle effects, on the layer "Particles"

  // --- places in the interface (canvas units)
  // Drawn by characterCam, inside the letterbox: the character renders and their parents are made by
  // the scene; families may add in front of them.
  engine::Ref<engine::Node> stageCanvas;
  // The interface canvas; the story view fills it.
  engine::Ref<engine::Node> canvas;
  // Inside the story view, back to front.
  engine::Ref<engine::Node> talkPlace;         // the ring of talk bubbles and the measuring bubbles
  engine::Ref<engine::Node> phoneBubblePlace;  // the two phone bubbles, over the call screen
  engine::Ref<engine::Node> choicePlace;       // both choice panels
  engine::Ref<engine::Node> tintPlace;         // screen tints, in front of the story, behind the menu
  engine::Ref<engine::Node> menuPlace;         // the game menu, the top bar and the back log
  // Over the story view: the episode loading view and the end view.
  engine::Ref<engine::Node> viewPlace;
};

// The story view's own screens: input surface, narration, captions, phone, messenger, key item,
// microphone, fade and input blocker (StoryView*.cpp).
void BuildStoryView(GameSceneParts& scene);

// Both choice panels, the first-time hint and the energy balance, in the choices' place
// (ChoiceViews.cpp).
void BuildChoicePanels(engine::Node& place, ViewGame& view);
// One text choice button of that panel, hidden, under the panel's node (the developer scenes show
// test choices on these).
engine::Ref<OstraGameSelectionCtrl> BuildTextChoiceButton(engine::Node& panel);
// The game menu and the back log, in the menu's place (MenuViews.cpp).
void BuildGameMenu(engine::Node& place, ViewGame& view);

// The talk bubbles (BubbleViews.cpp): the bubble manager with its built-in art and its measuring
// bubbles, and the ring of talk bubbles in front of the characters. The view gets the ring.
void BuildTalkBubbles(engine::Node& parent, ViewGame& view);
// The two bubbles of a phone call, to stand in front of the call screen.
void BuildPhoneBubbles(engine::Node& parent, ViewGame& view);

// --- characters (CharacterStage.cpp)
// Beside the model pillar: the measuring boxes of the characters' heights; and the driver's placeholder
// picture and label for a character whose model cannot be drawn.
void BuildCharacterStage(engine::Node& modelPillar, GameManager& game);

// --- screen effects (EffectLayers.cpp)
// The screen-effect manager (made under the root when the scene has none yet), the filters on the
// cameras (the stage's own grayscale and glitch on mainCam, the screen's on generalCam, the centre
// character's grey on its model camera), and the manager's tints and light dust. A background effect
// stays with mainCam, behind the characters; the screen effects are drawn and filtered by generalCam,
// over them; the interface is drawn after every camera and no effect reaches it.
void BuildEffectLayers(GameSceneParts& scene);

// --- the stage (StageViews.cpp)
// Where the stage's objects go. The stage camera draws `stage`; `pictures` is an interface node over
// the characters, inside the letterbox, that the live-object picture, the minicut and the cover of an
// illustration fill back to front; the three sound channels go under `sounds`, and the camera of the
// live objects under `cameras`.
struct StagePlaces {
  engine::Node* stage = nullptr;
  engine::Node* pictures = nullptr;
  engine::Node* sounds = nullptr;
  engine::Node* cameras = nullptr;
  // The stage camera: live objects leave its layers, as their own camera draws them into a picture.
  engine::Ref<engine::gfx::Camera> mainCam;
};
// The background ring and the default background, the illustration pool, the cover, the minicut, the
// live-object picture and the sound channels, set on the driver.
void BuildStageViews(const StagePlaces& places, GameManager& game);

// The episode loading view, over the story until ("Game", "gameLoadingComplete") (EpisodeLoadingView.cpp).
void BuildEpisodeLoadingView(GameSceneParts& scene);
// The view after an episode, shown on ("Game", "showEpisodeEnd") (EndView.cpp).
void BuildEndView(GameSceneParts& scene);

}  // namespace Vorlane::scenes
