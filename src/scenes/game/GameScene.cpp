// The story scene and the intermission before it: the cameras in drawing order, the scene components,
// the interface canvas, the places where each view family hangs its objects, and the scene's navigation.
#include <algorithm>
#include <cmath>

#include "engine/gfx/Camera.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Layers.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Signals.h"
#include "game/core/CommonConst.h"
#include "game/core/SystemManager.h"
#include "game/core/views/NetworkLoadingScreen.h"
#include "game/core/views/ScissorCtrl.h"
#include "game/script/expression/ScriptExpressionParser.h"
#include "game/stage/BubbleManager.h"
#include "game/stage/GameManager.h"
#include "game/stage/ScreenEffectManager.h"
#include "game/stage/ViewGame.h"
#include "game/story/IntermissionManager.h"
#include "scenes/Builders.h"
#include "scenes/Words.h"
#include "scenes/game/GameViews.h"
#include "scenes/kit/Kit.h"
#include "scenes/theme/Theme.h"

namespace Vorlane::scenes {
namespace {

using engine::Node;
using engine::Ref;
using engine::gfx::Camera;
using engine::gfx::Layers;

constexpr float kStageOrthographicSize = 8;
// Cameras by depth: the character layers first (into their textures), then the stage, the character
// renders over it, and the effects camera that filters all of them.
constexpr float kModelCameraDepth = -10;
constexpr float kMainCameraDepth = 0;
constexpr float kCharacterCameraDepth = 1;
constexpr float kGeneralCameraDepth = 2;
constexpr const char* kModelLayers[3] = {"Model-L", "Model-C", "Model-R"};
constexpr const char* kModelCameraNames[3] = {"ModelRenderCamL", "ModelRenderCamC", "ModelRenderCamR"};
// The layer of the canvas that characterCam draws; the interface canvas is an overlay and has none.
constexpr const char* kStageCanvasLayer = "UI";

Ref<Camera> StageCamera(Node& parent, const char* name, float depth, uint32_t mask) {
  Node& node = parent.AddChild(name);
  auto camera = node.Add<Camera>();
  camera->SetOrthographicSize(kStageOrthographicSize);
  camera->SetDepth(depth);
  camera->SetCullingMask(mask);
  return camera;
}

// Pixels of the square character renders: as many as the screen shows of a canvas unit, times the
// square's side.
int ModelRenderPixels(const engine::DeviceInfo& device) {
  float w = static_cast<float>(std::max(device.screenWidth, 1)),
        h = static_cast<float>(std::max(device.screenHeight, 1));
  float canvasHeight = engine::gfx::Canvas::SizeFor({w, h}).y;
  float side = ViewGame::ModelRenderSide(device.screenWidth, device.screenHeight);
  return std::max(16, static_cast<int>(std::lround(side * h / canvasHeight)));
}

// A character camera films as much more of the world as its render is larger than the 9:16 stage, and
// keeps the stage's floor at the render's bottom edge. So on a tall screen the characters keep the
// size they have on a 9:16 one, standing on the bottom of the screen, and the side ones stay on it.
void FrameCharacterCamera(Camera& camera, float side) {
  float size = kStageOrthographicSize * side / ViewGame::kModelRenderMinSide;
  camera.SetOrthographicSize(size);
  camera.node().SetLocalPosition({0, size - kStageOrthographicSize, 0});
}

// Back to the lobby once the failure's message has been read; a failure that came with no message
// gets one of its own.
class LoadingFailure : public engine::Component {
 public:
  void OnFailed(const engine::ui::Signal&) {
    if (running) return;
    running = true;
    StartRoutine(BackToLobby());
  }

 private:
  engine::Routine BackToLobby() {
    co_await engine::NextFrame();
    if (engine::ui::Popups::Active().empty())
      SystemManager::ShowOneButtonMessagePopup(kit::Text(words::kEpisodeLoadingFailed));
    co_await engine::NextFrame();
    co_await engine::While([] { return !engine::ui::Popups::Active().empty(); });
    SystemManager::LoadLobbyScene();
  }
  bool running = false;
};

engine::Action<const engine::ui::Signal&> LoadScene(std::string_view scene) {
  return engine::Action<const engine::ui::Signal&>::Free([scene = std::string(scene)](const engine::ui::Signal&) {
    auto& runtime = engine::Runtime::Current();
    if (runtime.HasScene(scene)) runtime.LoadScene(scene);
  });
}

void BuildGameScene(Node& root) {
  GameSceneParts scene;
  scene.root = &root;
  const auto& device = engine::Runtime::Current().device();

  // --- the driver and the managers
  Node& driver = root.AddChild("GameManager");
  scene.game = driver.Add<GameManager>();
  // The conditions of jumps and choices are evaluated by the scene's own parser.
  driver.Add<ScriptExpressionParser>();
  scene.sounds = driver.AddChild("Sounds");
  scene.effects = root.AddChild("ScreenEffectManager").Add<ScreenEffectManager>();

  // --- the world: the stage and its characters
  scene.stage = root.AddChild("Stage");
  scene.illustPillar = scene.stage->AddChild("IllustPillar");
  scene.modelPillar = root.AddChild("ModelPillar");
  scene.particles = root.AddChild("Particles");
  scene.particles->SetLayer(Layers::Add("Particles"));
  scene.game->modelPillar = scene.modelPillar;
  scene.game->illustPillar = scene.illustPillar;

  // --- cameras, letterboxed together; the character cameras draw into their textures and keep them
  Node& cameras = root.AddChild("Cameras");
  scene.mainCam = StageCamera(cameras, "MainCamera", kMainCameraDepth, Layers::Mask({"Default", "ILLUST", "LiveObj"}));
  scene.mainCam->SetMain(true);
  scene.mainCam->SetClearColor(theme::kNight);
  scene.characterCam =
      StageCamera(cameras, "CharacterCamera", kCharacterCameraDepth, Layers::Mask({kStageCanvasLayer}));
  scene.characterCam->SetClearColor(std::nullopt);
  scene.generalCam = StageCamera(cameras, "GeneralCamera", kGeneralCameraDepth, Layers::Mask({"Particles"}));
  scene.generalCam->SetClearColor(std::nullopt);
  int renderPixels = ModelRenderPixels(device);
  for (int i = 0; i < 3; ++i) {
    Layers::Add(kModelLayers[i]);
    scene.modelCams[i] =
        StageCamera(cameras, kModelCameraNames[i], kModelCameraDepth + i, Layers::Mask({kModelLayers[i]}));
    scene.modelCams[i]->SetClearColor(glm::vec4(0, 0, 0, 0));
    FrameCharacterCamera(*scene.modelCams[i], ViewGame::ModelRenderSide(device.screenWidth, device.screenHeight));
    scene.modelCams[i]->SetTargetTexture(
        engine::gfx::RenderTexture::Create({renderPixels, renderPixels}, kModelCameraNames[i]));
  }
  root.AddChild("Letterbox").Add<ScissorCtrl>();

  // --- the canvas of the character renders, drawn by characterCam inside the letterbox
  Node& stageCanvas = root.AddChild("StageCanvas");
  stageCanvas.SetLayer(Layers::Index(kStageCanvasLayer));
  stageCanvas.Add<engine::gfx::Canvas>()->SetCamera(scene.characterCam);
  scene.stageCanvas = stageCanvas;

  // --- the interface
  Node& canvas = root.AddChild("Canvas");
  canvas.Add<engine::gfx::Canvas>();
  scene.canvas = canvas;

  auto flow = root.AddChild("Flow").Add<engine::ui::Flow>();
  scene.flow = flow;
  auto failure = root.AddChild("LoadingFailure").Add<LoadingFailure>();
  flow->steps = {
      // Start over, or the next episode: the handed episode begins again through the intermission.
      {.category = "Common", .name = "GameBegin", .then = LoadScene(kIntermissionScene)},
      {.category = "Common", .name = "LobbyBegin", .then = LoadScene(CommonConst::SCENE_MAIN_LOBBY)},
      {.category = "Game", .name = "gameLoadingFailed", .then = engine::Bind(failure, &LoadingFailure::OnFailed)},
  };

  BuildStoryView(scene);
  for (int i = 0; i < 3; ++i) {
    // Each render shows its camera's texture.
    if (scene.view->modelRenders[i]) scene.view->modelRenders[i]->SetTexture(scene.modelCams[i]->targetTexture());
  }

  // Each family's builder, in drawing order.
  BuildStageViews({.stage = scene.stage.Get(),
                   .pictures = scene.stageCanvas.Get(),
                   .sounds = scene.sounds.Get(),
                   .cameras = &cameras,
                   .mainCam = scene.mainCam},
                  *scene.game);
  BuildEffectLayers(scene);
  BuildCharacterStage(*scene.modelPillar, *scene.game);
  BuildTalkBubbles(*scene.talkPlace, *scene.view);
  if (Node* bubbles = scene.talkPlace->FindDeep("BubbleManager")) scene.bubbles = bubbles->Get<BubbleManager>();
  BuildPhoneBubbles(*scene.phoneBubblePlace, *scene.view);
  BuildChoicePanels(*scene.choicePlace, *scene.view);
  BuildGameMenu(*scene.menuPlace, *scene.view);

  Node& views = canvas.AddChild("Views");
  views.Stretch();
  scene.viewPlace = views;
  BuildEpisodeLoadingView(scene);
  BuildEndView(scene);

  // The network-wait overlay covers everything, the views included.
  scene.game->gameNetworkLoadingScreen = BuildNetworkLoading(canvas, NetworkLoadingScreen::Scene::Game);
}

void BuildIntermissionScene(Node& root) {
  // A quiet night screen while the lobby's pictures and sounds go.
  Node& canvas = root.AddChild("Canvas");
  canvas.Add<engine::gfx::Canvas>();
  Node& backdrop = canvas.AddChild("Backdrop");
  backdrop.Stretch();
  backdrop.Add<engine::gfx::Image>()->SetColor(theme::kNight);
  root.AddChild("Intermission").Add<IntermissionManager>();
}

}  // namespace

void RegisterGameScene(engine::Runtime& runtime) {
  runtime.RegisterScene(kGameScene, BuildGameScene);
  runtime.RegisterScene(kIntermissionScene, BuildIntermissionScene);
}

}  // namespace Vorlane::scenes
