#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "game/core/views/ViewBeginning.h"
#include "game/core/views/ViewTitle.h"
#include "scenes/Builders.h"
#include "scenes/Words.h"
#include "scenes/kit/Kit.h"
#include "scenes/theme/Painter.h"

namespace Vorlane::scenes {
namespace {

using engine::Node;
using engine::Ref;
namespace ui = engine::ui;

// A tiny deterministic generator: the sky looks the same at every start.
struct Lcg {
  uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

glm::vec3 Mix(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// The title picture: a night sky over a harbour town's hills, a crescent moon and scattered stars,
// drawn once at start.
engine::gfx::SpritePtr TitlePicture() {
  static engine::gfx::SpritePtr picture = [] {
    constexpr int W = 450, H = 800;
    const glm::vec3 top{0.035f, 0.05f, 0.14f}, middle{0.10f, 0.11f, 0.27f}, horizon{0.42f, 0.22f, 0.36f};
    const glm::vec3 hillFar{0.10f, 0.09f, 0.21f}, hillNear{0.05f, 0.05f, 0.12f};
    const glm::vec2 moon{330, 640};
    std::vector<glm::vec4> stars;
    Lcg random{7};
    for (int i = 0; i < 140; ++i)
      stars.push_back({random.Next() * W, 260 + random.Next() * (H - 260), 0.5f + random.Next() * 1.3f, random.Next()});
    // The sky and the moon first; then each star over the few pixels it touches (stars stand high
    // above the hills, so the hills never cover one).
    std::vector<glm::vec3> sky(size_t{W} * H);
    for (int y = 0; y < H; ++y) {
      float t = static_cast<float>(y) / H;  // 0 at the bottom
      for (int x = 0; x < W; ++x) {
        glm::vec3 c = t > 0.45f ? Mix(middle, top, (t - 0.45f) / 0.55f) : Mix(horizon, middle, (t - 0.12f) / 0.33f);
        glm::vec2 p(x + 0.5f, y + 0.5f);
        // The moon's glow, then the crescent: a disc with a second, offset disc taken out.
        float d = glm::length(p - moon);
        c += glm::vec3(0.55f, 0.45f, 0.35f) * 0.22f * std::exp(-d / 70.0f);
        float lit =
            std::clamp(38 - d, 0.0f, 1.0f) * std::clamp(glm::length(p - moon - glm::vec2(-14, 10)) - 32, 0.0f, 1.0f);
        sky[size_t{static_cast<size_t>(y)} * W + x] = Mix(c, {0.98f, 0.93f, 0.82f}, lit);
      }
    }
    for (const auto& s : stars) {
      int x0 = std::max(0, static_cast<int>(s.x - s.z - 2)), x1 = std::min(W - 1, static_cast<int>(s.x + s.z + 2));
      int y0 = std::max(0, static_cast<int>(s.y - s.z - 2)), y1 = std::min(H - 1, static_cast<int>(s.y + s.z + 2));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          float sd = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(s.x, s.y));
          glm::vec3& c = sky[size_t{static_cast<size_t>(y)} * W + x];
          if (sd < s.z + 1) c = Mix(c, {1, 0.97f, 0.9f}, (s.z + 1 - sd) * (0.35f + 0.65f * s.w));
        }
    }
    engine::gfx::Bitmap bitmap = art::Paint({W, H}, [&](glm::vec2 p) {
      int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
      glm::vec3 c = sky[size_t{static_cast<size_t>(y)} * W + x];
      // Two lines of hills, the nearer darker, with a few lit windows.
      float far = 150 + 28 * std::sin(x * 0.018f) + 14 * std::sin(x * 0.051f + 1.3f);
      float near = 95 + 22 * std::sin(x * 0.011f + 2.0f) + 9 * std::sin(x * 0.07f);
      if (y < far) c = Mix(c, hillFar, std::clamp(far - y, 0.0f, 1.0f));
      if (y < near) {
        c = Mix(c, hillNear, std::clamp(near - y, 0.0f, 1.0f));
        bool window = (x / 6) % 7 == 3 && (y / 8) % 4 == 1 && y < near - 10 && ((x / 42 + y / 32) % 3 == 0);
        if (window) c = {0.93f, 0.72f, 0.36f};
      }
      return glm::vec4(c, 1);
    });
    return engine::gfx::MakeSprite(engine::gfx::Texture::FromBitmap(std::move(bitmap), "title"));
  }();
  return picture;
}

// A comet-shaped arc that shows its turning: the head bright and round, the tail fading away.
engine::gfx::SpritePtr SpinnerPicture() {
  static engine::gfx::SpritePtr picture = [] {
    constexpr int S = 128;
    const glm::vec2 c{S / 2.0f, S / 2.0f};
    const float radius = 46, width = 11;
    constexpr float kPi = 3.14159265f;
    engine::gfx::Bitmap bitmap = art::Paint({S, S}, [&](glm::vec2 at) {
      glm::vec2 p = at - c;
      float ring = std::clamp(width / 2 - std::abs(glm::length(p) - radius) + 0.5f, 0.0f, 1.0f);
      // Angle from the head (at the top), growing against the clock: the tail trails behind.
      float angle = std::atan2(p.x, p.y);
      if (angle < 0) angle += 2 * kPi;
      float tail = 1 - angle / (2 * kPi);
      float a = ring * std::pow(tail, 1.6f);
      glm::vec2 head = glm::vec2(0, radius);
      a = std::max(a, std::clamp(width / 2 + 1.5f - glm::length(p - head), 0.0f, 1.0f));
      return glm::vec4(a);  // white, premultiplied
    });
    return engine::gfx::MakeSprite(engine::gfx::Texture::FromBitmap(std::move(bitmap), "spinner"));
  }();
  return picture;
}

Node& Placed(Node& parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  Node& node = parent.AddChild(name);
  node.SetAnchors(anchor, anchor);
  node.SetPivot({0.5f, 0.5f});
  node.SetAnchoredPosition(position);
  node.SetSizeDelta(size);
  return node;
}

}  // namespace

Ref<Node> BuildViewBeginning(Node& canvas) {
  auto view = kit::Screen(canvas, "ViewBeginning", ui::ViewAnimation::None);
  auto script = view->node().Add<ViewBeginning>();
  script->BindToView();
  return Ref<Node>(view->node());
}

Ref<Node> BuildViewSystemLoading(Node& canvas) {
  auto view = kit::Screen(canvas, "ViewSystemLoading");
  view->node().Add<ViewSystemLoading>()->BindToView();
  return Ref<Node>(view->node());
}

Ref<Node> BuildViewTitle(Node& canvas) {
  auto view = kit::Screen(canvas, "ViewTitle", ui::ViewAnimation::Fade);
  view->showSeconds = 0.6f;
  Node& root = view->node();
  auto title = root.Add<ViewTitle>();
  title->BindToView();

  Node& picture = root.AddChild("titleImage");
  picture.Stretch();
  auto image = picture.Add<engine::gfx::Image>();
  image->SetSprite(TitlePicture());
  image->SetRaycastTarget(false);
  title->titleImage = image;

  // The name of the game, large, in the upper third, with a rose rule under it.
  Node& name = Placed(root, "gameName", {0.5f, 0.66f}, {0, 0}, {820, 240});
  auto nameLabel = name.Add<engine::text::Label>();
  nameLabel->SetText("Vorlane");
  nameLabel->SetFont("Noto Serif");
  nameLabel->SetFontSize(150);
  nameLabel->SetWrap(false);
  nameLabel->SetOverflow(engine::text::Overflow::Shrink);
  nameLabel->SetSizeRange(80, 150);
  nameLabel->SetBold(true);
  nameLabel->SetCharacterSpacing(10);
  nameLabel->SetColor(theme::kCream);
  nameLabel->SetAlignment(engine::text::HAlign::Center, engine::text::VAlign::Middle);
  nameLabel->SetOutline({theme::Rgb(0x0A0D22, 0.8f), 3});
  nameLabel->SetRaycastTarget(false);
  Node& rule = Placed(root, "rule", {0.5f, 0.66f}, {0, -118}, {180, 6});
  kit::Panel(rule, theme::kRose, 3)->SetRaycastTarget(false);

  // The progress bar near the bottom edge, on a soft well.
  Node& bar = Placed(root, "loading", {0.5f, 0}, {0, 210}, {620, 20});
  auto progress = kit::ProgressBar(bar, "progress", theme::Rgb(0xFFFFFF, 0.16f));
  progress->node().Stretch();
  title->loadingProgressor = progress;

  // The message of a step that failed for good, and the button that tries it again.
  Node& failure = Placed(root, "failure", {0.5f, 0}, {0, 470}, {760, 360});
  kit::Surface(failure, theme::kCream);
  auto& column = *failure.Add<ui::VerticalLayoutGroup>();
  column.padding = {theme::kMargin, theme::kMargin, theme::kMargin, theme::kMargin};
  column.spacing = theme::kGap;
  column.expandChildWidth = true;
  column.childAlignment = ui::Alignment::MiddleCenter;
  failure.Add<ui::ContentSizeFitter>()->vertical = ui::ContentSizeFitter::Fit::PreferredSize;
  auto message = kit::Label(failure, theme::kBodyText, {}, "failureMessage");
  title->failureMessage = message;
  auto retry = kit::Button(failure, "OnClickRetry", words::kRetry, engine::Bind(title, &ViewTitle::OnClickRetry));
  title->retryButton = retry;
  title->failurePanel = failure;
  failure.SetActive(false);
  return Ref<Node>(root);
}

Ref<NetworkLoadingScreen> BuildNetworkLoading(Node& canvas, NetworkLoadingScreen::Scene scene) {
  Node& root = canvas.AddChild("NetworkLoading");
  root.Stretch();
  auto overlay = root.Add<engine::gfx::Image>();  // full screen: it takes every tap while it is up
  overlay->SetColor({0, 0, 0, 0});
  auto screen = root.Add<NetworkLoadingScreen>();
  screen->scene = scene;
  screen->_overlay = overlay;

  Node& icon = Placed(root, "icon", {0.5f, 0.5f}, {0, 40}, {120, 120});
  auto iconImage = icon.Add<engine::gfx::Image>();
  iconImage->SetSprite(SpinnerPicture());
  iconImage->SetColor({1, 1, 1, 0});
  iconImage->SetRaycastTarget(false);
  screen->_icon = iconImage;
  icon.SetActive(false);

  Node& text = Placed(root, "textLoading", {0.5f, 0.5f}, {0, -70}, {600, 60});
  auto label = text.Add<engine::text::Label>();
  // Large and bold: under the veil it stands over whatever the screen shows, light cards included.
  kit::Style(*label, theme::TextStyle{.size = 40, .color = theme::kOnNight, .bold = true});
  label->SetAlignment(engine::text::HAlign::Center, engine::text::VAlign::Middle);
  label->SetRightToLeft(false);
  label->SetRaycastTarget(false);
  screen->_textLoading = label;
  root.SetActive(false);
  return screen;
}

}  // namespace Vorlane::scenes
