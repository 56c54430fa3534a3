#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/fx/FxStage.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Layers.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/gfx/Texture.h"
#include "game/script/ScriptRow.h"
#include "game/stage/ScreenEffectManager.h"
#include "game/stage/ViewGame.h"
#include "game/support/GameWorld.h"
#include "scenes/game/GameViews.h"

// The story stage as the story scene lays it out, drawn offscreen: an evening backdrop on the stage
// camera; two characters, left and centre, each drawn by its own camera into a texture that the
// character canvas shows after the stage; the effects camera over them; a talk bubble and the story
// view's fade panel on the interface above every camera.
namespace effecttest {

using engine::gfx::Bitmap;

class EffectStage {
 public:
  explicit EffectStage(glm::ivec2 size = {180, 320}) {
    window_ = engine::gfx::Window::Open({.title = "effects", .size = size, .visible = false, .vsync = false});
    if (!window_) {
      ADD_FAILURE() << "no window";
      return;
    }
    display_ = std::make_unique<engine::gfx::Display>(world.frames.runtime(), window_.get());
    auto& device = world.frames.runtime().device();
    device.screenWidth = size.x;
    device.screenHeight = size.y;
    {
      engine::BuildScope scope;
      Build();
    }
    // The first frame: the manager finds its filters on the cameras when it starts.
    world.frames.Step();
  }
  ~EffectStage() {
    display_.reset();
    window_.reset();
  }

  void Build() {
    engine::Node& root = world.frames.root();
    using engine::gfx::Layers;
    mainCam = Camera(root, "MainCamera", Layers::Bit(0), glm::vec4(0, 0, 0, 1), 0);
    mainCam->SetMain(true);
    generalCam = Camera(root, "GeneralCamera", Layers::Mask({"Particles"}), std::nullopt, 10);

    engine::Node& stage = root.AddChild("Stage");
    Sprite(stage, "Backdrop", fxtest::Backdrop(), {0, 0}, 10, 0);

    // The characters: each slot's camera draws its layer into a texture of the screen's size.
    const char* layers[3] = {"Model-L", "Model-C", "Model-R"};
    engine::Ref<engine::gfx::Camera>* cams[3] = {&modelCamL, &modelCamC, &modelCamR};
    engine::Node& characters = root.AddChild("Characters");
    characters.SetLayer(Layers::Index("UI"));
    auto characterCam = Camera(root, "CharacterCamera", Layers::Bit(Layers::Index("UI")), std::nullopt, 1);
    auto canvas = characters.Add<engine::gfx::Canvas>();
    canvas->SetCamera(characterCam);
    for (int i = 0; i < 3; ++i) {
      *cams[i] = Camera(root, std::string("ModelCamera") + layers[i], Layers::Mask({layers[i]}), glm::vec4(0), 2 + i);
      auto texture = engine::gfx::RenderTexture::ScreenSized(layers[i]);
      (*cams[i])->SetTargetTexture(texture);
      engine::Node& image = characters.AddChild(std::string("ModelRender") + layers[i]);
      image.SetLayer(Layers::Index("UI"));
      image.Stretch();
      renders[i] = image.Add<engine::gfx::RawImage>();
      renders[i]->SetTexture(texture);
      renders[i]->SetRaycastTarget(false);
    }
    Sprite(root, "Ari", fxtest::Figure({0.95f, 0.78f, 0.62f}), {-2.2f, -3.6f}, 27, Layers::Index("Model-L"));
    Sprite(root, "Bren", fxtest::Figure({0.55f, 0.7f, 0.95f}), {2.0f, -3.6f}, 27, Layers::Index("Model-C"));

    Vorlane::scenes::GameSceneParts parts;
    parts.effects = stage.AddChild("ScreenEffectManager").Add<Vorlane::ScreenEffectManager>();
    parts.mainCam = mainCam;
    parts.generalCam = generalCam;
    parts.modelCams = {modelCamL, modelCamC, modelCamR};
    Vorlane::scenes::BuildEffectLayers(parts);
    effects = parts.effects;

    // The story view: a talk bubble and the full-screen fade panel, over every camera.
    engine::Node& ui = root.AddChild("Interface");
    ui.Add<engine::gfx::Canvas>()->SetSortOrder(10);
    view = ui.Add<Vorlane::ViewGame>();
    for (int i = 0; i < 3; ++i) view->modelRenders[i] = renders[i];
    engine::Node& bubbleNode = ui.AddChild("Bubble");
    bubbleNode.SetAnchors({0.06f, 0.04f}, {0.94f, 0.2f});
    bubbleNode.SetSizeDelta({0, 0});
    bubble = bubbleNode.Add<engine::gfx::Image>();
    bubble->SetColor({0.98f, 0.94f, 0.86f, 1});
    engine::Node& fade = ui.AddChild("Fade");
    fade.Stretch();
    view->fadeImage = fade.Add<engine::gfx::Image>();
    fade.SetActive(false);
  }
  bool ok() const { return display_ != nullptr; }

  // Runs a frame, then draws it.
  Bitmap Shot() {
    world.frames.Step();
    return display_->Capture();
  }
  void Run(double seconds) { world.frames.Run(seconds); }

  // What the page does for a screen-effect row while it loads.
  void Prepare(const std::string& text) {
    if (!text.empty() && text.find("틴트") == std::string::npos) effects->InstantiateEffect(text);
  }
  // Runs a row as the episode loop does; true when it completed and waits for no tap.
  bool Play(const std::string& template_, const std::string& text, bool instant = false) {
    Vorlane::ScriptRow row(0, {{"template", template_}, {"script_data", text}});
    bool done = false;
    auto& game = *world.game;
    row.ProcessRowAction(engine::Callback::Free([&done, &game] {
                           done = true;
                           game.OnFinishedRowAction();
                         }),
                         instant);
    return done && !game.isActionHold && !game.isWaitingScreenTouch;
  }
  bool Start(const std::string& text, bool instant = false) { return Play("screen_effect", text, instant); }
  bool Remove(const std::string& text) { return Play("screen_effect_remove", text); }

  static void Keep(const Bitmap& picture, const std::string& name) { fxtest::Stage::Keep(picture, name); }
  static void KeepSheet(const std::vector<Bitmap>& pictures, int columns, const std::string& name) {
    fxtest::Stage::KeepSheet(pictures, columns, name);
  }

  // The average colour of a box of pixels (x, y from the lower left).
  static glm::vec3 Average(const Bitmap& picture, int x0, int y0, int x1, int y1) {
    glm::dvec3 sum{0};
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x, ++n) {
        auto p = picture.At(x, y);
        sum += glm::dvec3(p.r, p.g, p.b);
      }
    return glm::vec3(sum / double(std::max(n, 1)));
  }

  vorlane::test::GameWorld world;
  engine::Ref<engine::gfx::Camera> mainCam, generalCam, modelCamL, modelCamC, modelCamR;
  engine::Ref<engine::gfx::RawImage> renders[3];
  engine::Ref<Vorlane::ScreenEffectManager> effects;
  engine::Ref<Vorlane::ViewGame> view;
  engine::Ref<engine::gfx::Image> bubble;

 private:
  static engine::Ref<engine::gfx::Camera> Camera(engine::Node& parent, std::string name, uint32_t mask,
                                                 std::optional<glm::vec4> clear, float depth) {
    engine::Node& node = parent.AddChild(std::move(name));
    node.SetLocalPosition({0, 0, -10});
    auto camera = node.Add<engine::gfx::Camera>();
    camera->SetCullingMask(mask);
    camera->SetClearColor(clear);
    camera->SetDepth(depth);
    return camera;
  }
  static void Sprite(engine::Node& parent, std::string name, Bitmap bitmap, glm::vec2 at, float pixelsPerUnit,
                     int layer) {
    auto texture = engine::gfx::Texture::FromBitmap(std::move(bitmap), name);
    auto sprite =
        engine::gfx::MakeSprite(texture, engine::Rect{0, 0, float(texture->width()), float(texture->height())},
                                {0.5f, 0.5f}, {0, 0, 0, 0}, pixelsPerUnit);
    engine::Node& node = parent.AddChild(std::move(name));
    node.SetLayer(layer);
    node.SetLocalPosition({at, 0});
    node.Add<engine::gfx::SpriteRenderer>()->SetSprite(sprite);
  }

  std::unique_ptr<engine::gfx::Window> window_;
  std::unique_ptr<engine::gfx::Display> display_;
};

}  // namespace effecttest
