/*
 * Builds the screen that the test scenes share: title bar, stage, key list, buttons and log.
 * BuildLabFrame records the scene in the history, creates the system objects and stacks the bands
 * from the bottom up, then returns a LabFrame. LabButton and the Stage helpers add to that frame,
 * so they come after it. Once the scene runs, StageViewport keeps the camera on the stage's box
 * and LabLog carries log lines to their label through a queue under a mutex.
 */
#include "lab/LabFrame.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Graphic.h"
#include "engine/gfx/Image.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Layout.h"
#include "game/core/NetworkLoader.h"
#include "game/core/PackageSettings.h"
#include "game/core/SystemManager.h"
#include "scenes/Flow.h"
#include "scenes/kit/Kit.h"
#include "scenes/theme/Art.h"
#include "scenes/theme/Theme.h"

namespace Vorlane::lab {
namespace {

using engine::gfx::Image;
using engine::text::HAlign;
using engine::text::VAlign;

constexpr float kLogHeight = 330;
constexpr float kKeysHeight = 104;
// Two columns and the gap between them take 2 * 414 + 20 = 848 canvas units of width.
constexpr glm::vec2 kButtonCell{414, 96};
constexpr float kButtonGap = 20;
constexpr int kButtonColumns = 2;
// The stage shows 100 canvas units a world unit, as the story's stage does.
constexpr float kCanvasUnitsPerWorldUnit = 100;
constexpr glm::vec4 kStageWell = theme::Rgb(0x1B2242);
constexpr glm::vec4 kLogInk = theme::Rgb(0xD9D6EA);

// The margins run left, bottom, right, top, as the stage's call shows with stageBottom second and
// the top bar's height last.
Node& Box(Node& parent, std::string_view name, glm::vec4 margins) {
  Node& node = parent.AddChild(std::string(name));
  node.Stretch(margins);
  return node;
}

// A node anchored across the bottom of its parent, `bottom` above it and `height` high.
Node& Band(Node& parent, std::string_view name, float bottom, float height) {
  Node& node = parent.AddChild(std::string(name));
  node.SetAnchors({0, 0}, {1, 0});
  node.SetPivot({0.5f, 0});
  node.SetAnchoredPosition({0, bottom});
  // The anchors already span the parent's width, so the negative x takes one kGap off each side.
  node.SetSizeDelta({-2 * theme::kGap, height});
  return node;
}

std::string KeysText(const FrameOptions& options) {
  const auto& keys = options.keys;
  if (keys.empty())
    return options.buttonRows > 0 ? "No keys: this scene works through its buttons."
                                  : "No keys: this scene acts when it starts.";
  std::string text;
  for (auto& key : keys) {
    // The spacing goes before every entry but the first, so the line neither starts nor ends with
    // it.
    if (!text.empty()) text += "     ";
    text += fmt::format("<b>{}</b>  {}", key.key, key.does);
  }
  return text;
}

// A test scene is where the lab was started: leaving it closes the lab.
void Leave() {
  if (SystemManager::quitApplication) SystemManager::quitApplication();
}

}  // namespace

void LabLog::Awake() {
  // The sink captures this component, so OnDestroy has to remove it before the component is gone.
  sink_ = engine::log::AddSink([this](engine::log::Level level, std::string_view line) {
    std::string text(line);
    if (level == engine::log::Level::Error) text = "error: " + text;
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(text));
    while (lines_.size() > kLines) lines_.pop_front();
    // Set under the same lock as the new line, so LateUpdate cannot clear the flag without also
    // seeing the line.
    dirty_ = true;
  });
}

// Returns a copy made under the lock, so the caller can walk it while the sink goes on adding
// lines.
std::deque<std::string> LabLog::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

void LabLog::LateUpdate() {
  // Returns before the flag is touched: lines that arrive while there is no label are shown once
  // it is set.
  if (!label) return;
  std::string text;
  {
    // Not held while the label takes the text: whatever it logs comes back through the sink.
    std::lock_guard lock(mutex_);
    if (!dirty_) return;
    // Cleared before the label is set: a line logged during SetText raises the flag again and
    // appears on the next pass.
    dirty_ = false;
    for (auto& line : lines_) {
      if (!text.empty()) text += '\n';
      text += line;
    }
  }
  label->SetText(std::move(text));
}

void LabLog::OnDestroy() {
  if (sink_) engine::log::RemoveSink(sink_);
  sink_ = 0;
}

void StageViewport::LateUpdate() {
  if (!camera || !box) return;
  auto* canvas = box->GetInParent<engine::gfx::Canvas>().Get();
  if (!canvas) return;
  glm::vec2 size = canvas->size();
  // The size divides below, so a canvas without an area is skipped until it has one.
  if (size.x <= 0 || size.y <= 0) return;
  engine::Rect r = engine::gfx::CanvasRectOf(*box);
  // The viewport is in fractions of the canvas: a box at y 600 and 900 high on a canvas 1920 high
  // gives y 0.3125 and height 0.46875.
  engine::Rect fractions{r.x / size.x, r.y / size.y, r.width / size.x, r.height / size.y};
  const engine::Rect& now = camera->viewport();
  if (now.x != fractions.x || now.y != fractions.y || now.width != fractions.width || now.height != fractions.height)
    camera->SetViewport(fractions);
  // The orthographic size is half the height in view. A box 900 high gives 900 / 200 = 4.5, so 9
  // world units fill it at 100 canvas units each.
  float ortho = r.height / (2 * kCanvasUnitsPerWorldUnit);
  if (ortho > 0 && camera->orthographicSize() != ortho) camera->SetOrthographicSize(ortho);
}

void LabStart::Start() {
  // This is the same setting from which ContentServer takes its host.
  if (NetworkLoader::main) NetworkLoader::main->SetURL(PackageSettings::Current().startupServerURL);
}

bool LabBack::OnBack() {
  if (action) action();
  // The result is true whether or not an action is set.
  return true;
}

namespace {

// The test scenes built in this run, kept across scenes (and gone with the runtime).
class LabHistory : public engine::Component {
 public:
  std::string current, previous;
};

// Finds the history under the kept root or adds it on first use, so every scene of the run shares
// one.
LabHistory& History() {
  Node& kept = engine::Runtime::Current().keptRoot();
  if (Node* found = kept.Find("LabHistory"))
    if (auto history = found->Get<LabHistory>()) return *history;
  return *kept.AddChild("LabHistory").Add<LabHistory>();
}

}  // namespace

// The reference points into the shared history: its value changes when the next frame is built, so
// copy it to keep it.
const std::string& PreviousTestScene() { return History().previous; }

LabFrame BuildLabFrame(Node& root, const FrameOptions& options) {
  LabHistory& history = History();
  // Building scene "A" and then "B" leaves previous "A" and current "B". After the first scene
  // previous is empty.
  history.previous = std::exchange(history.current, std::string(options.title));
  scenes::BuildSystemObjects(root);
  root.AddChild("LabStart").Add<LabStart>();

  LabFrame frame;
  frame.root = root;

  // Behind everything: the night backdrop; the stage camera draws its world into the stage's box.
  Node& backdrop = root.AddChild("Backdrop");
  auto back = backdrop.Add<engine::gfx::Camera>();
  // With no layers to draw, this camera only clears the screen to the night colour. The stage
  // camera's viewport covers just the stage's box.
  back->SetCullingMask(0);
  back->SetDepth(-10);
  back->SetClearColor(theme::kNight);
  Node& eye = root.AddChild("StageCamera");
  eye.SetLocalPosition({0, 0, -10});
  frame.camera = eye.Add<engine::gfx::Camera>();
  frame.camera->SetClearColor(kStageWell);
  frame.camera->SetMain(true);
  frame.world = root.AddChild("World");

  Node& canvasNode = root.AddChild("Canvas");
  canvasNode.Add<engine::gfx::Canvas>();
  frame.canvas = canvasNode;
  auto leave = canvasNode.Add<LabBack>();
  leave->action = engine::Callback::Free(Leave);
  frame.back = leave;

  // The bar's callback goes through OnBack, so replacing the action on frame.back changes both
  // ways of leaving.
  auto bar = kit::TopBar(canvasNode, {}, engine::Callback(*leave, [leave = leave.Get()] { leave->OnBack(); }));
  bar.title->SetText(std::string(options.title));
  // No counters stand at the right end here: a long scene name keeps the title's size.
  bar.title->node().Stretch({140, 0, 40, 0});

  int rows = std::max(0, options.buttonRows);
  // Three rows take 3 * 96 + 2 * 20 = 328. Without the test, no rows would give -20.
  float buttonsHeight = rows > 0 ? rows * kButtonCell.y + (rows - 1) * kButtonGap : 0;
  float logBottom = theme::kGap;
  // Each band's bottom builds on the one below, so a changed height moves everything above it. The
  // gap is added only when there are buttons, or the log and the keys would stand two gaps apart.
  float buttonsBottom = logBottom + kLogHeight + (rows > 0 ? theme::kGap : 0);
  float keysBottom = buttonsBottom + buttonsHeight + theme::kGap;
  float stageBottom = keysBottom + kKeysHeight + theme::kGap;

  // The stage: a framed box through which the world shows.
  Node& stage = Box(canvasNode, "stage", {theme::kGap, stageBottom, theme::kGap, theme::kTopBarHeight + theme::kGap});
  auto rim = stage.Add<Image>();
  rim->SetSprite(art::RoundedOutline(theme::kCornerRadius, 4));
  rim->SetType(Image::Type::Sliced);
  rim->SetPixelsPerUnitMultiplier(1 / art::kArtScale);
  rim->SetColor(theme::kNightLine);
  rim->SetRaycastTarget(false);
  frame.stage = stage;
  auto viewport = stage.Add<StageViewport>();
  viewport->camera = frame.camera;
  viewport->box = stage;

  // The keys this scene reads.
  Node& keys = Band(canvasNode, "keys", keysBottom, kKeysHeight);
  kit::Panel(keys, theme::kNightRaised)->SetRaycastTarget(false);
  auto keysText = kit::Label(keys, {.size = 28, .color = theme::kOnNight, .align = HAlign::Center}, {}, "keysText");
  keysText->node().Stretch({28, 8, 28, 8});
  keysText->SetAlignment(HAlign::Center, VAlign::Middle);
  keysText->SetWrap(false);
  // With wrapping off, a long key list stays on one line and shrinks from size 28 down to 18 to
  // fit.
  keysText->SetOverflow(engine::text::Overflow::Shrink);
  keysText->SetSizeRange(18, 28);
  keysText->SetRaycastTarget(false);
  keysText->SetText(KeysText(options));

  // The buttons, two a row.
  Node& buttons = Band(canvasNode, "buttons", buttonsBottom, buttonsHeight);
  auto grid = buttons.Add<engine::ui::GridLayoutGroup>();
  grid->cellSize = kButtonCell;
  grid->spacing = {kButtonGap, kButtonGap};
  grid->columns = kButtonColumns;
  grid->childAlignment = engine::ui::Alignment::UpperCenter;
  // Set even when there are no rows, so LabButton always has a parent to add to.
  frame.buttons = buttons;

  // The log: what the components write, newest at the bottom.
  Node& log = Band(canvasNode, "log", logBottom, kLogHeight);
  kit::Panel(log, theme::Rgb(0x0E1226))->SetRaycastTarget(false);
  auto heading = kit::Label(log, {.size = 24, .color = theme::kOnNightSoft, .bold = true}, {}, "logHeading");
  heading->node().SetAnchors({0, 1}, {1, 1});
  heading->node().SetPivot({0.5f, 1});
  heading->node().SetSizeDelta({-56, 40});
  heading->node().SetAnchoredPosition({0, -14});
  heading->SetText("LOG");
  heading->SetRaycastTarget(false);
  auto lines = kit::Label(log, {.size = 21, .color = kLogInk}, {}, "logLines");
  // The top margin of 58 clears the heading, which ends 14 + 40 = 54 below the top edge.
  lines->node().Stretch({28, 16, 28, 58});
  // Text aligned to the bottom and clipped keeps the newest lines in view; the older ones run out
  // at the top.
  lines->SetAlignment(HAlign::Left, VAlign::Bottom);
  lines->SetOverflow(engine::text::Overflow::Clip);
  // Log lines can hold angle brackets, which are shown as written and not read as markup.
  lines->SetRichText(false);
  lines->SetRaycastTarget(false);
  frame.log = log.Add<LabLog>();
  frame.log->label = lines;
  return frame;
}

Ref<engine::ui::Button> LabButton(const LabFrame& frame, std::string_view operation, std::string_view words,
                                  engine::Callback action) {
  auto button = kit::Button(*frame.buttons, operation, {}, std::move(action));
  // The operation names the button's node, while the words go to its child named "label".
  if (auto* label = button->node().FindDeep("label")) label->Get<engine::text::Label>()->SetText(std::string(words));
  return button;
}

Ref<engine::text::Label> StageCaption(const LabFrame& frame, float height) {
  Node& pill = frame.stage->AddChild("captionPill");
  pill.SetAnchors({0, 0}, {1, 0});
  pill.SetPivot({0.5f, 0});
  pill.SetSizeDelta({-2 * theme::kGap, height});
  pill.SetAnchoredPosition({0, theme::kGap});
  // The radius is capped at half the height: a pill 40 high gets at most 20.
  kit::Panel(pill, theme::Rgb(0x0E1226, 0.88f), std::min(height / 2, theme::kCornerRadius))->SetRaycastTarget(false);
  auto label = kit::Label(pill, {.size = 26, .color = theme::kOnNight, .align = HAlign::Center}, {}, "caption");
  label->node().Stretch({28, 8, 28, 8});
  label->SetAlignment(HAlign::Center, VAlign::Middle);
  label->SetOverflow(engine::text::Overflow::Shrink);
  label->SetSizeRange(18, 26);
  label->SetRaycastTarget(false);
  return label;
}

Ref<engine::text::Label> StageCard(const LabFrame& frame, std::string_view name, glm::vec2 size, float fontSize) {
  Node& card = kit::Placed(*frame.stage, name, {0.5f, 0.5f}, {0, 0}, size);
  kit::Surface(card, theme::kCream);
  // The amount comes off the whole width and height, and the label is centred, so each side keeps
  // a margin of kGap + 8.
  auto label = kit::PlacedLabel(card, "text", {0.5f, 0.5f}, {0, 0}, size - glm::vec2(2 * theme::kGap + 16),
                                {.size = fontSize, .color = theme::kInk, .align = HAlign::Left});
  label->SetWrap(true);
  return label;
}

// The position is an offset from the stage's centre, and the text stands on the stage without a
// card behind it.
Ref<engine::text::Label> StageLabel(const LabFrame& frame, std::string_view name, glm::vec2 position, glm::vec2 size,
                                    float fontSize) {
  auto label = kit::PlacedLabel(*frame.stage, name, {0.5f, 0.5f}, position, size,
                                {.size = fontSize, .color = theme::kOnNight, .align = HAlign::Center});
  return label;
}

}  // namespace Vorlane::lab
