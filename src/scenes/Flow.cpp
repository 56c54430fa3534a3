#include "scenes/Flow.h"

#include "engine/gfx/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Popups.h"
#include "engine/ui/Signals.h"
#include "engine/ui/View.h"
#include "game/core/AdManager.h"
#include "game/core/BillingManager.h"
#include "game/core/CentralControl.h"
#include "game/core/NetworkLoader.h"
#include "game/core/PackageSettings.h"
#include "game/core/SystemManager.h"
#include "game/core/UserManager.h"
#include "game/core/views/SystemListener.h"
#include "game/story/DLCManager.h"
#include "game/story/StoryManager.h"
#include "scenes/Builders.h"
#include "scenes/Words.h"
#include "scenes/game/GameViews.h"
#include "scenes/kit/Kit.h"
#include "scenes/lobby/LobbyViews.h"
#include "scenes/story/StoryViews.h"

namespace Vorlane::scenes {
namespace {

constexpr int kPopupCanvasOrder = 100;
constexpr const char* kMainLobbyScene = "MainLobby";

// Shows the first view once the scene is awake, so that its signal finds the flow listening.
class FirstView : public engine::Component {
 public:
  std::string view;

 protected:
  void Start() override {
    if (auto found = engine::ui::View::Find(view)) found->Show(true);
  }
};

// Loads a scene when one of that name exists: the lobby and the story scene come with their own views.
engine::Action<const engine::ui::Signal&> LoadSceneIfThere(const char* scene) {
  return engine::Action<const engine::ui::Signal&>::Free([scene](const engine::ui::Signal&) {
    auto& runtime = engine::Runtime::Current();
    if (runtime.HasScene(scene)) runtime.LoadScene(scene);
  });
}

}  // namespace

void BuildSystemObjects(engine::Node& root) {
  if (SystemManager::main) return;
  engine::Node& system = root.AddChild("SystemManager");
  auto manager = system.Add<SystemManager>();
  manager->packageProjectID = PackageSettings::Current().projectID;
  // The language is known before any view is built, so that the views are built in it.
  manager->SetCurrentLanguageCode();
  kit::SetLanguage(manager->currentAppLanguageCode);
  // The ads come first: the system object and the account hand them their hooks when they start.
  system.AddChild("AdManager").Add<AdManager>();
  system.AddChild("NetworkLoader").Add<NetworkLoader>();
  system.AddChild("UserManager").Add<UserManager>();
  system.AddChild("StoryManager").Add<StoryManager>();
  system.AddChild("DLCManager").Add<DLCManager>();
  system.AddChild("CentralControl").Add<CentralControl>();
  system.AddChild("SystemListener").Add<SystemListener>();
  system.AddChild("BillingManager").Add<BillingManager>();
}

namespace {

void BuildTitleScene(engine::Node& root) {
  BuildSystemObjects(root);
  engine::Node& canvasNode = root.AddChild("Canvas");
  canvasNode.Add<engine::gfx::Canvas>();
  BuildViewBeginning(canvasNode);
  BuildViewTitle(canvasNode);
  BuildViewSystemLoading(canvasNode);
  BuildViewStoryLoading(canvasNode);

  auto flow = root.AddChild("Flow").Add<engine::ui::Flow>();
  flow->steps = {
      {.category = "OSTRA", .name = "moveTitle", .show = {"ViewTitle"}, .hide = {"ViewBeginning"}},
      {.category = "OSTRA", .name = "moveStoryLoading", .show = {"ViewStoryLoading"}},
      // The lobby follows once the story loading screen has its downloads.
      {.category = "OSTRA", .name = "moveMain", .then = LoadSceneAfterStoryDownloads(root, kMainLobbyScene)},
      {.category = "Common", .name = "LobbyBegin", .then = LoadSceneIfThere(kMainLobbyScene)},
      {.category = "Common", .name = "GameBegin", .then = LoadSceneIfThere(kIntermissionScene)},
  };
  root.AddChild("FirstView").Add<FirstView>()->view = "ViewBeginning";
}

}  // namespace

void InstallGame(engine::Runtime& runtime) {
  kit::SetTextResolver([](std::string_view id) {
    // The interface's words follow the language as soon as it is chosen, like the texts of the table.
    if (words::IsWord(id)) return words::Word(id, SystemManager::CurrentLanguage());
    return SystemManager::GetLocalizedText(id);
  });
  // Views and popups take the fonts and the direction of the language current when they are built: the
  // confirm of a change of language is already in the new one, and what the lobby builds after it too.
  kit::FollowLanguage([] { return SystemManager::CurrentLanguage(); });
  // A restart runs the launch again from the title, from whichever scene asked for it.
  engine::ui::Signals::AddListener(engine::Action<const engine::ui::Signal&>::Free([](const engine::ui::Signal& s) {
    if (s.category != "Common" || s.name != "Restart") return;
    if (SystemManager::main) SystemManager::main->givenStoryData = nullptr;
    engine::Runtime::Current().LoadScene(kTitleScene);
  }));

  {
    engine::BuildScope scope;
    engine::Node& canvasNode = runtime.keptRoot().AddChild("PopupCanvas");
    canvasNode.Add<engine::gfx::Canvas>()->SetSortOrder(kPopupCanvasOrder);
    engine::Node& layer = canvasNode.AddChild("Popups");
    layer.Stretch();
    engine::ui::Popups::SetLayer(layer);
  }
  RegisterSystemPopups();
  InstallAdPlaceholders(runtime, kPopupCanvasOrder - 1);
  runtime.RegisterScene(kTitleScene, BuildTitleScene);
  RegisterGameScene(runtime);
  RegisterLobbyScene(runtime);
}

}  // namespace Vorlane::scenes
