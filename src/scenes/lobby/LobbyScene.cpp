#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Layers.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Flow.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerAction.h"
#include "engine/ui/Signals.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/View.h"
#include "game/lobby/StoryLobbyManager.h"
#include "game/lobby/frame/ViewCommonTop.h"
#include "game/lobby/mail/ViewTimer.h"
#include "game/lobby/widgets/LobbyWidgets.h"
#include "game/story/StoryManager.h"
#include "game/story/ViewStoryLoading.h"
#include "scenes/Builders.h"
#include "scenes/Words.h"
#include "scenes/kit/Kit.h"
#include "scenes/lobby/LobbyViews.h"
#include "scenes/lobby/character/CharacterViews.h"
#include "scenes/lobby/gallery/GalleryViews.h"
#include "scenes/lobby/wardrobe/WardrobeViews.h"
#include "scenes/story/StoryViews.h"

namespace Vorlane::scenes {
namespace {

using engine::Node;
using engine::Ref;
namespace ui = engine::ui;
namespace gfx = engine::gfx;

constexpr const char* kTitleScene = "Title";
// The signals of the pages that others lead back to.
constexpr const char* kHome = "RedirectHome";
constexpr const char* kMore = "Setting";
constexpr const char* kPacks = "RedirectDLC";
constexpr const char* kPackDetail = "DLCDetail";
constexpr const char* kIntermissionScene = "Intermission";
constexpr float kTabIconSize = 52;
// The standing character is seen whole from the knees up, between the top bar and the episode card.
constexpr float kStandingCameraSize = 11;
constexpr float kStandingCameraY = -2.5f;
constexpr float kRippleSize = 170;
constexpr float kRippleSeconds = 0.5f;
// A live illustration (9 by 16 units) stands whole in the gallery camera's square.
constexpr float kGalleryCameraSize = 8;
constexpr int kGalleryTextureSize = 1024;
// The timer view's characters stand apart from the standing one, filmed alike by a camera of their own.
constexpr float kTimerStageX = 400;
constexpr const char* kTimerLayer = "Model-Timer";

// One screen of the lobby: the signal that opens it, its view, its tab, and the page that the back key
// and the top bar's back button lead to.
struct LobbyPage {
  const char* signal;
  const char* view;
  Ref<Node> (*build)(Node& canvas);
  // The tab's word and icon; a page without a word has no tab (it opens from elsewhere).
  std::string_view tabWord;
  art::Icon icon;
  const char* back = kHome;
};

const std::vector<LobbyPage>& Pages() {
  static const std::vector<LobbyPage> pages{
      {kHome, "ViewLobby", BuildViewLobby, words::kHome, art::Icon::Home},
      {"EpisodeList", "ViewEpisodeList", BuildViewEpisodeList, words::kStory, art::Icon::Empty},
      {"Talk", "ViewTalk", BuildViewTalk, words::kTalk, art::Icon::Talk},
      {kMore, "ViewCommonSetting", BuildViewCommonSetting, words::kMore, art::Icon::More},
      {"Gallery", "ViewGallery", BuildViewGallery, {}, art::Icon::Empty, kMore},
      {"Memory", "ViewMemory", BuildViewMemory, {}, art::Icon::Empty, kMore},
      {"Costume", "ViewCostume", BuildViewCostume, {}, art::Icon::Empty, kMore},
      {"Character", "ViewSimpleData", BuildViewSimpleData, {}, art::Icon::Empty, kMore},
      {"Mail", "ViewMail", BuildViewMail, {}, art::Icon::Mail},
      {"Timer", "ViewTimer", BuildViewTimer, {}, art::Icon::Gift},
      {"Shop", "ViewShop", BuildViewShop, {}, art::Icon::Gift},
      {kPacks, "ViewDLC", BuildViewDLC, {}, art::Icon::Play, kMore},
      {"ItemList", "ViewItemList", BuildViewItemList, {}, art::Icon::Gift, "Talk"},
      {kPackDetail, "ViewDLCDetail", BuildViewDLCDetail, {}, art::Icon::Play, kPacks},
      {"DLCMemory", "ViewDLCMemory", BuildViewDLCMemory, {}, art::Icon::Empty, kPackDetail},
  };
  return pages;
}

// Keeps a picture covering its parent whatever the screen's shape, cutting off what overflows, as a
// photograph fills a frame: the stage's background on a tall screen.
class CoverParent : public engine::Component {
 public:
  Ref<gfx::Image> image;

 protected:
  void LateUpdate() override {
    if (!image || !image->sprite() || !node().parent()) return;
    glm::vec2 room = node().parent()->Size();
    glm::vec2 picture = image->sprite()->size();
    if (picture.x <= 0 || picture.y <= 0) return;
    float scale = std::max(room.x / picture.x, room.y / picture.y);
    glm::vec2 size = picture * scale;
    if (node().Size() != size) node().SetSizeDelta(size);
  }
};

// Shows of a screen-sized film only the part under the canvas, so that on a window wider than the
// canvas the standing character keeps its proportions instead of being squeezed into the canvas.
class CanvasPart : public engine::Component {
 public:
  Ref<gfx::RawImage> image;

 protected:
  void LateUpdate() override {
    if (!image || !image->texture()) return;
    auto* canvas = node().GetInParent<gfx::Canvas>().Get();
    glm::vec2 pixels = image->texture()->size();
    if (!canvas || pixels.x <= 0 || pixels.y <= 0) return;
    engine::Rect r = canvas->PixelRect();
    engine::Rect uv{r.x / pixels.x, r.y / pixels.y, r.width / pixels.x, r.height / pixels.y};
    const engine::Rect& now = image->uvRect();
    if (now.x != uv.x || now.y != uv.y || now.width != uv.width || now.height != uv.height) image->SetUvRect(uv);
  }
};

// Which page is open: the tab that shows it lights up, and the top bar's back button leads home from
// any page but the home.
class LobbyNavigation : public engine::Component {
 public:
  std::vector<Ref<ui::Toggle>> tabs;  // by page; empty where a page has no tab
  std::vector<Ref<BottomToggle>> looks;
  Ref<Node> backButton;

  void Opened(size_t page) {
    if (page < tabs.size() && tabs[page]) tabs[page]->SetIsOn(true, false, true);
    for (size_t i = 0; i < looks.size(); ++i)
      if (looks[i]) i == page ? looks[i]->OnToggle() : looks[i]->OffToggle();
    bool home = page == 0;
    if (backButton) backButton->SetActive(!home);
    if (home) {
      ViewCommonTop::OnBackAction.Reset();
      return;
    }
    const char* back = page < Pages().size() ? Pages()[page].back : kHome;
    ViewCommonTop::OnBackAction = engine::Callback(*this, [back] { engine::ui::Signals::Send("Common", back); });
  }
};

// After a change of language or account the lobby is built again, in the new language and from the
// new story, once the story has been rebuilt and its downloads have ended.
class LobbyReload : public engine::Component {
 public:
  void Reload(const ui::Signal&) { StartRoutine(WaitThenReload()); }

 private:
  engine::Routine WaitThenReload() {
    co_await engine::NextFrame();
    co_await engine::Until([] { return !StoryManager::main || !StoryManager::main->isBuilding; });
    co_await engine::NextFrame();
    co_await engine::Until([] { return !ViewStoryLoading::isDownloading; });
    engine::Runtime::Current().LoadScene(kLobbyScene);
  }
};

// Shows the first views as the scene wakes, so that they wake with it and are laid out before the
// scene is first drawn.
class FirstViews : public engine::Component {
 public:
  std::vector<std::string> views;
  Ref<LobbyNavigation> navigation;

 protected:
  void Awake() override {
    for (auto& name : views)
      if (auto view = ui::View::Find(name)) view->Show(true);
    if (navigation) navigation->Opened(0);
  }
};

// A soft ring that grows and fades where a finger lifted, and then goes. The tap effect hands over a
// point of the main camera's world; the ring stands on the interface, over the same pixels.
Ref<Node> Ripple(Node& layer, glm::vec3 point) {
  auto* canvas = layer.GetInParent<gfx::Canvas>().Get();
  if (!canvas) return {};
  auto* camera = gfx::Camera::Main();
  glm::vec2 pixels = camera ? camera->WorldToScreen(point) : glm::vec2(point);
  glm::vec2 at = canvas->ScreenToCanvas(pixels);
  Node& ripple = layer.AddChild("touchEffect");
  ripple.SetAnchors({0, 0}, {0, 0});
  ripple.SetAnchoredPosition(at);
  ripple.SetSizeDelta({kRippleSize, kRippleSize});
  ripple.SetLocalScale({0.3f, 0.3f, 1});
  auto image = ripple.Add<gfx::Image>();
  image->SetSprite(art::Ring(0.09f));
  image->SetColor(theme::Rgb(0xFBF3E4, 0.8f));
  image->SetRaycastTarget(false);
  engine::tween::Scale(ripple, 1.0f, kRippleSeconds).SetEase(engine::tween::Ease::OutCubic);
  engine::tween::Fade(*image, 0.0f, kRippleSeconds).OnComplete([node = Ref<Node>(ripple)] {
    if (node) node->Destroy();
  });
  return Ref<Node>(ripple);
}

std::shared_ptr<engine::audio::AudioClip> LobbyMusic() {
  static std::shared_ptr<engine::audio::AudioClip> clip = [] {
    auto path = engine::AssetsFolder() / "sound" / "lobby_theme.ogg";
    if (!std::filesystem::exists(path)) {
      engine::log::Warning("no lobby music at {}", path.string());
      return std::shared_ptr<engine::audio::AudioClip>();
    }
    return engine::audio::AudioClip::FromFile(path.string(), "lobby_theme", engine::audio::AudioClip::Kind::Stream);
  }();
  return clip;
}

// The bottom tab bar: one tab a page that has one; each tab lights its icon and its backing while on.
Ref<Node> BuildTabBar(Node& canvas, LobbyNavigation& navigation) {
  Node& bar = canvas.AddChild("bottomToggleLayout");
  bar.SetAnchors({0, 0}, {1, 0});
  bar.SetPivot({0.5f, 0});
  bar.SetAnchoredPosition({0, 0});
  bar.SetSizeDelta({0, kLobbyTabHeight});
  kit::Surface(bar, theme::kNightRaised, 0, true);
  auto& row = *bar.Add<ui::HorizontalLayoutGroup>();
  row.padding = {theme::kSmallGap, theme::kSmallGap, theme::kSmallGap, theme::kSmallGap + 8};
  row.expandChildWidth = row.expandChildHeight = true;
  row.reverse = theme::IsRightToLeft(kit::Language());
  auto group = bar.Add<ui::ToggleGroup>();
  const auto& pages = Pages();
  navigation.tabs.assign(pages.size(), {});
  navigation.looks.assign(pages.size(), {});
  for (size_t i = 0; i < pages.size(); ++i) {
    if (pages[i].tabWord.empty()) continue;
    Node& tab = bar.AddChild(std::string("tab") + pages[i].view);
    tab.Add<gfx::Image>()->SetColor({0, 0, 0, 0});
    // The tab's look is white on night: the lit tab stands on a frosted pill, the others are dimmed.
    Node& backing = tab.AddChild("activeBG");
    backing.Stretch({10, 4, 10, 4});
    backing.Add<ui::LayoutElement>()->ignoreLayout = true;
    backing.Add<gfx::CanvasGroup>()->SetAlpha(0.16f);
    auto bg = kit::Panel(backing, {1, 1, 1, 1}, 30);
    bg->SetRaycastTarget(false);

    Node& icons = tab.AddChild("icons");
    icons.SetAnchors({0.5f, 0.64f}, {0.5f, 0.64f});
    icons.SetSizeDelta({kTabIconSize, kTabIconSize});
    icons.Add<ui::LayoutElement>()->ignoreLayout = true;
    Node& dim = icons.AddChild("base");
    dim.Stretch();
    dim.Add<gfx::CanvasGroup>()->SetAlpha(0.55f);
    auto base = kit::Icon(dim, pages[i].icon, kTabIconSize, {1, 1, 1, 1});
    auto active = kit::Icon(icons, pages[i].icon, kTabIconSize, {1, 1, 1, 1});
    base->node().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    active->node().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});

    auto label = kit::Label(tab, {.size = 26, .color = theme::kOnNight, .align = engine::text::HAlign::Center},
                            pages[i].tabWord, "label");
    label->node().SetAnchors({0, 0}, {1, 0});
    label->node().SetPivot({0.5f, 0});
    label->node().SetAnchoredPosition({0, 6});
    label->node().SetSizeDelta({-12, 44});
    label->node().Add<ui::LayoutElement>()->ignoreLayout = true;
    label->SetWrap(false);
    label->SetOverflow(engine::text::Overflow::Shrink);
    label->SetSizeRange(18, 26);

    auto look = tab.Add<BottomToggle>();
    look->activeIcon = active;
    look->baseIcon = base;
    look->activeBG = bg;
    look->OffToggle();
    auto toggle = tab.Add<ui::Toggle>();
    toggle->SetGroup(group.Get());
    toggle->onValueChanged.Add(engine::Action<bool>(tab, [look, signal = pages[i].signal](bool on) {
      if (!look) return;
      if (on) {
        look->OnToggle();
        engine::ui::Signals::Send("Common", signal);
      } else {
        look->OffToggle();
      }
    }));
    navigation.tabs[i] = toggle;
    navigation.looks[i] = look;
  }
  return Ref<Node>(bar);
}

void BuildLobbyScene(Node& root) {
  // The controller, its sound and the camera that films the standing character into its texture.
  Node& lobby = root.AddChild("StoryLobbyManager");
  auto manager = lobby.Add<StoryLobbyManager>();
  manager->audioPlayer = lobby.AddChild("audioPlayer").Add<engine::audio::AudioSource>();
  manager->voicePlayer = lobby.AddChild("voicePlayer").Add<engine::audio::AudioSource>();
  manager->currentMusicClip = LobbyMusic();

  Node& cameraNode = root.AddChild("StandingCamera");
  cameraNode.SetLocalPosition({StoryLobbyManager::kStandingX, kStandingCameraY, -10});
  auto camera = cameraNode.Add<gfx::Camera>();
  camera->SetOrthographicSize(kStandingCameraSize);
  camera->SetCullingMask(gfx::Layers::Bit(gfx::Layers::Add("Model-C")));
  camera->SetClearColor(glm::vec4(0, 0, 0, 0));
  auto texture = gfx::RenderTexture::ScreenSized("standing");
  camera->SetTargetTexture(texture);

  Node& canvas = root.AddChild("Canvas");
  canvas.Add<gfx::Canvas>();
  canvas.Add<gfx::Image>()->SetColor(theme::kNight);

  Node& background = canvas.AddChild("lobbyBackground");
  background.SetSizeDelta(gfx::Canvas::kReference);
  auto backgroundImage = background.Add<gfx::Image>();
  backgroundImage->SetColor({1, 1, 1, 0});
  backgroundImage->SetRaycastTarget(false);
  background.Add<CoverParent>()->image = backgroundImage;
  manager->lobbyBackground = backgroundImage;

  Node& standing = canvas.AddChild("standingTargetImage");
  standing.Stretch();
  auto standingImage = standing.Add<gfx::RawImage>();
  standingImage->SetTexture(texture);
  standingImage->SetColor({1, 1, 1, 0});
  standingImage->SetRaycastTarget(false);
  manager->standingTargetImage = standingImage;
  standing.Add<CanvasPart>()->image = standingImage;

  // The screens, then the bars over them.
  auto navigation = root.AddChild("LobbyNavigation").Add<LobbyNavigation>();
  auto flow = root.AddChild("Flow").Add<ui::Flow>();
  const auto& pages = Pages();
  std::vector<std::string> pageViews;
  for (auto& page : pages) pageViews.push_back(page.view);
  for (size_t i = 0; i < pages.size(); ++i) {
    auto view = pages[i].build(canvas);
    std::vector<std::string> others;
    for (auto& name : pageViews)
      if (name != pages[i].view) others.push_back(name);
    flow->steps.push_back(
        {.category = "Common",
         .name = pages[i].signal,
         .show = {pages[i].view},
         .hide = others,
         .then = engine::Action<const ui::Signal&>(*navigation, [nav = navigation, i](const ui::Signal&) {
           if (nav) nav->Opened(i);
         })});
    if (i == 0) continue;
    // Every page but the home goes back a step by the back key, and the lobby's own back key waits.
    if (auto screen = view->Get<ui::View>())
      screen->back.Add(engine::Callback(*view, [back = pages[i].back] { engine::ui::Signals::Send("Common", back); }));
    manager->activeViews.push_back(view);
  }
  auto top = BuildViewCommonTop(canvas);
  auto tabBar = BuildTabBar(canvas, *navigation);
  manager->bottomToggleLayout = tabBar;
  navigation->backButton = Ref<Node>(top->FindDeep("OnClickBack"));
  // The top bar's doors to screens that this lobby does not have yet stay closed rather than lead
  // nowhere.
  for (auto [signal, control] : {std::pair{"Shop", "OnClickShop"}, {"Mail", "OnClickMail"}}) {
    bool there = std::any_of(pages.begin(), pages.end(),
                             [&](const LobbyPage& page) { return page.signal == std::string_view(signal); });
    if (Node* button = top->FindDeep(control); button && !there) button->SetActive(false);
  }

  // The timer view's characters, one of which stands there at each opening in the standing one's place.
  if (auto* timerNode = canvas.FindDeep("ViewTimer"))
    if (auto timer = timerNode->Get<ViewTimer>()) {
      Node& stage = root.AddChild("TimerStage");
      stage.SetLocalPosition({kTimerStageX, 0, 0});
      Node& timerCamera = root.AddChild("TimerCamera");
      timerCamera.SetLocalPosition({kTimerStageX + StoryLobbyManager::kStandingX, kStandingCameraY, -10});
      auto timerFilm = timerCamera.Add<gfx::Camera>();
      timerFilm->SetOrthographicSize(kStandingCameraSize);
      timerFilm->SetCullingMask(gfx::Layers::Bit(gfx::Layers::Add(kTimerLayer)));
      timerFilm->SetClearColor(glm::vec4(0, 0, 0, 0));
      auto timerTexture = gfx::RenderTexture::ScreenSized("timer");
      timerFilm->SetTargetTexture(timerTexture);
      if (Node* film = timerNode->FindDeep("liveIllust"))
        if (auto raw = film->Get<gfx::RawImage>()) {
          raw->SetTexture(timerTexture);
          film->Add<CanvasPart>()->image = raw;
        }
      if (StoryManager::main && StoryManager::main->DictLobbyCostume)
        for (auto& [speaker, costume] : *StoryManager::main->DictLobbyCostume) {
          Node& holder = stage.AddChild("live2dIllust_" + speaker);
          holder.SetLocalPosition({StoryLobbyManager::kStandingX, 0, 0});
          auto character = holder.Add<TimerLiveCharacter>();
          character->speaker = speaker;
          character->layer = kTimerLayer;
          holder.SetActive(false);
          timer->live2dIllusts.push_back(Ref<Node>(holder));
        }
      // While a timer character stands there, the standing one steps aside, and comes back after.
      if (auto view = timerNode->Get<ui::View>()) {
        Ref<Node> standingNode(standing);
        view->startShow.Add(engine::Callback(*timerNode, [standingNode] {
          if (standingNode) standingNode->SetActive(false);
        }));
        view->hidden.Add(engine::Callback(*timerNode, [standingNode, timer] {
          if (standingNode) standingNode->SetActive(true);
          if (timer)
            for (auto& character : timer->live2dIllusts)
              if (character) character->SetActive(false);
        }));
      }
    }

  // One gallery entry full screen, over the page that opened it; the gallery camera films its live
  // models into a square texture.
  Node& galleryCamera = root.AddChild("GalleryCamera");
  galleryCamera.SetLocalPosition({0, 0, -10});
  auto film = galleryCamera.Add<gfx::Camera>();
  film->SetOrthographicSize(kGalleryCameraSize);
  film->SetCullingMask(gfx::Layers::Bit(gfx::Layers::Add("ILLUST")) | gfx::Layers::Bit(gfx::Layers::Add("LiveObj")));
  film->SetClearColor(glm::vec4(0, 0, 0, 0));
  auto galleryTexture = gfx::RenderTexture::Create({kGalleryTextureSize, kGalleryTextureSize}, "gallery");
  film->SetTargetTexture(galleryTexture);
  auto detail = BuildViewIllustDetail(canvas, galleryTexture);
  flow->steps.push_back({.category = "OSTRA", .name = "showIllustDetail", .show = {"ViewIllustDetail"}});
  manager->activeViews.push_back(detail);

  // While the standing character or its background loads, taps wait.
  Node& blocker = canvas.AddChild("touchBlocker");
  blocker.Stretch();
  blocker.Add<gfx::Image>()->SetColor({0, 0, 0, 0});
  blocker.SetActive(false);
  manager->touchBlocker = blocker;

  Node& cover = canvas.AddChild("episodeStartingCover");
  cover.Stretch();
  auto coverImage = cover.Add<gfx::Image>();
  coverImage->SetColor(theme::Rgb(0x05060F));
  auto coverGroup = cover.Add<gfx::CanvasGroup>();
  coverGroup->SetAlpha(0);
  cover.SetActive(false);
  manager->episodeStartingCover = coverGroup;

  BuildViewStoryLoading(canvas);

  Node& ripples = canvas.AddChild("touchEffects");
  ripples.Stretch();
  auto effect = lobby.Add<TouchEffect>();
  effect->touchEffect = [layer = Ref<Node>(ripples)](glm::vec3 point) {
    return layer ? Ripple(*layer, point) : Ref<Node>();
  };
  auto position = lobby.AddChild("touchPosition").Add<ui::PointerAction>(ui::PointerAction::Binding::Position);
  position->performed.Add(engine::Bind(effect, &TouchEffect::OnTouchPosition));
  auto press = lobby.AddChild("touchPress").Add<ui::PointerAction>(ui::PointerAction::Binding::Press);
  press->canceled.Add(engine::Bind(effect, &TouchEffect::OnTouchScreen));
  manager->touchEffect = effect;

  manager->storylobbyNetworkLoadingScreen = BuildNetworkLoading(canvas, NetworkLoadingScreen::Scene::Lobby);

  // The rest of the lobby's flow: the story scene, the start over, and a change of language or account,
  // after which the lobby is built again in the new language once the story has been reloaded.
  flow->steps.push_back({.category = "Common",
                         .name = "GameBegin",
                         .then = engine::Action<const ui::Signal&>::Free([](const ui::Signal&) {
                           auto& runtime = engine::Runtime::Current();
                           if (runtime.HasScene(kIntermissionScene)) runtime.LoadScene(kIntermissionScene);
                         })});
  flow->steps.push_back({.category = "Common", .name = "Restart", .scene = kTitleScene});
  flow->steps.push_back({.category = "OSTRA",
                         .name = "moveStoryLoading",
                         .then = engine::Action<const ui::Signal&>(*manager, [manager](const ui::Signal&) {
                           // On the way back from an episode the store is rebuilt as the lobby opens:
                           // only a lobby that is up already is reloading.
                           if (manager && manager->isLobbyReady)
                             if (auto view = ui::View::Find("ViewStoryLoading")) view->Show();
                         })});
  auto reload = root.AddChild("LobbyReload").Add<LobbyReload>();
  flow->steps.push_back(
      {.category = "Common", .name = "ChangeLang", .then = engine::Bind(reload, &LobbyReload::Reload)});

  auto first = root.AddChild("FirstViews").Add<FirstViews>();
  first->views = {"ViewCommonTop", "ViewLobby"};
  first->navigation = navigation;
}

}  // namespace

void RegisterLobbyScene(engine::Runtime& runtime) {
  RegisterLobbyPopups();
  RegisterWardrobePopups();
  RegisterMailPopups();
  runtime.RegisterScene(kLobbyScene, BuildLobbyScene);
}

}  // namespace Vorlane::scenes
