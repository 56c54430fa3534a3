// The catalogue start-up's scene: the background atlas it loads fills the stage, with an Arabic line
// that Q turns right to left and the text choice buttons of the story, shown as test choices.
#include <cmath>

#include "engine/gfx/Graphic.h"
#include "engine/gfx/Image.h"
#include "game/stage/OstraGameSelectionCtrl.h"
#include "lab/LabBuilders.h"
#include "lab/LabFrame.h"
#include "lab/TestRunner.h"
#include "scenes/game/GameViews.h"
#include "scenes/kit/Kit.h"

namespace Vorlane::lab {
namespace {

constexpr int kChoiceButtons = 3;
// The choice buttons hang from this point of the stage, as the story's panel hangs its own.
constexpr float kChoicePanelY = 120;
constexpr glm::vec2 kArabicSize{760, 96};
// "The shop opens at 9:30 on weekdays", with a number and a tag that stay in order.
constexpr const char* kArabicLine = "يفتح المتجر الساعة 9:30 في أيام <b>الأسبوع</b>";

// The atlas that the start-up loaded, covering the stage.
class AtlasPicture : public engine::Component {
 public:
  Ref<TestRunner> runner;
  Ref<engine::gfx::RawImage> picture;

 protected:
  void LateUpdate() override {
    if (!runner || !picture) return;
    auto asset = runner->firstAtlas.Result();
    auto texture = asset ? asset->As<engine::gfx::Texture>() : nullptr;
    if (!texture || texture == picture->texture()) return;
    picture->SetTexture(texture);
    // Cover the box: crop the picture's longer side to the box's shape.
    glm::vec2 box = node().Size();
    float boxAspect = box.y > 0 ? box.x / box.y : 1;
    float aspect = texture->height() > 0 ? float(texture->width()) / float(texture->height()) : 1;
    if (aspect > boxAspect) {
      float w = boxAspect / aspect;
      picture->SetUvRect({(1 - w) / 2, 0, w, 1});
    } else {
      float h = aspect / boxAspect;
      picture->SetUvRect({0, (1 - h) / 2, 1, h});
    }
  }
};

}  // namespace

void BuildTestRunnerScene(engine::Node& root) {
  LabFrame frame =
      BuildLabFrame(root, {.title = "TestRunner", .keys = {{"Q", "right to left"}, {"P", "nothing"}}, .buttonRows = 2});
  auto runner = root.AddChild("TestRunner").Add<TestRunner>();

  Node& atlas = frame.stage->AddChild("firstAtlas");
  atlas.Stretch({4, 4, 4, 4});
  auto picture = atlas.Add<engine::gfx::RawImage>();
  picture->SetColor({1, 1, 1, 0.9f});
  picture->SetRaycastTarget(false);
  auto view = atlas.Add<AtlasPicture>();
  view->runner = runner;
  view->picture = picture;

  Node& line = kit::Placed(*frame.stage, "arabic", {0.5f, 1}, {0, -80}, kArabicSize);
  kit::Panel(line, theme::Rgb(0x0E1226, 0.85f))->SetRaycastTarget(false);
  runner->textArabic = kit::PlacedLabel(line, "textArabic", {0.5f, 0.5f}, {0, 0}, kArabicSize - glm::vec2(48, 16),
                                        {.size = 34, .color = theme::kOnNight, .align = engine::text::HAlign::Center});
  runner->textArabic->SetFont(theme::FontFor("AR"));
  runner->textArabic->SetText(kArabicLine);

  Node& panel = kit::Placed(*frame.stage, "TextChoices", {0.5f, 1}, {0, -kChoicePanelY}, {760, 0});
  for (int i = 0; i < kChoiceButtons; ++i) runner->ListSelection.push_back(scenes::BuildTextChoiceButton(panel));
  // FillSelection sizes the first choice button.
  runner->baseTransform = runner->ListSelection.front()->node();

  LabButton(frame, "ShowSelectionTEST", "Show test choices", engine::Bind(runner, &TestRunner::ShowSelectionTEST));
  LabButton(frame, "FillSelection", "Fill the first", engine::Bind(runner, &TestRunner::FillSelection));
  LabButton(frame, "CheckCache", "Check the atlas",
            engine::Callback(runner, [runner = runner.Get()] { runner->CheckCache(TestRunner::kAtlasKey); }));
  LabButton(frame, "CleanOldAddressable", "List the cache", engine::Bind(runner, &TestRunner::CleanOldAddressable));
}

}  // namespace Vorlane::lab
