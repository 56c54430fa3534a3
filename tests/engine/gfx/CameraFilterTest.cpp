// Post-processing on a camera.
#include <gtest/gtest.h>

#include "Paint.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "support/Frames.h"
#include "support/LogGuard.h"
#include "support/Screen.h"

namespace {

using engine::Node;
using engine::gfx::Camera;
using engine::gfx::CameraFilter;
using engine::gfx::FilterPass;
using engine::gfx::FilterShader;
using glm::u8vec4;

// Inverts premultiplied colour by subtracting from alpha instead of from 1, so a channel never
// exceeds its alpha. Opaque red (1, 0, 0, 1) becomes (0, 1, 1, 1).
class Invert final : public CameraFilter {
 public:
  bool on = true;
  bool Active() const override { return on; }
  void Apply(FilterPass& pass) override {
    // Built on the first `Apply` and shared by all instances, so the two filters in the test run
    // the same shader.
    static FilterShader shader(R"(
uniform float strength;
vec4 Filter(vec2 uv) {
  vec4 c = texture(source, uv);
  return vec4(mix(c.rgb, vec3(c.a) - c.rgb, strength), c.a);
})");
    // Uniform values are passed as four floats; the shader's single float takes the first, so 1
    // means full inversion.
    pass.Run(shader, {{"strength", {1, 0, 0, 0}}});
  }
};

class Broken final : public CameraFilter {
 public:
  void Apply(FilterPass& pass) override {
    static FilterShader shader("vec4 Filter(vec2 uv) { return nonsense(uv); }");
    pass.Run(shader);
  }
};

// Members are initialised in declaration order: `frames` must come first, since both the screen
// and the camera are made from it.
struct Scene {
  vorlane::test::Frames frames;
  vorlane::test::Screen screen{frames};
  Camera& camera;
  Scene() : camera(*frames.root().AddChild("camera").Add<Camera>()) {
    Node& n = frames.root().AddChild("square");
    auto sprite = n.Add<engine::gfx::SpriteRenderer>();
    sprite->SetSprite(paint::SolidSprite({255, 0, 0, 255}, 200, 200));
  }
};

TEST(CameraFilter, FiltersTheCamerasPictureWhileOn) {
  Scene s;
  auto filter = s.camera.node().Add<Invert>();
  auto shot = s.screen.Shot();
  EXPECT_PIXEL(shot, 90, 160, u8vec4(0, 255, 255, 255));   // red inverted
  EXPECT_PIXEL(shot, 10, 10, u8vec4(255, 255, 255, 255));  // the black clear inverted
  filter->on = false;
  // `on` is a plain field, so writing it tells the runtime nothing; the change has to be
  // announced.
  s.frames.runtime().MarkChanged();
  shot = s.screen.Shot();
  EXPECT_PIXEL(shot, 90, 160, u8vec4(255, 0, 0, 255));
  // Two filters in a row undo each other.
  filter->on = true;
  s.camera.node().Add<Invert>();
  shot = s.screen.Shot();
  EXPECT_PIXEL(shot, 90, 160, u8vec4(255, 0, 0, 255));
}

TEST(CameraFilter, AShaderThatDoesNotCompileSaysSoOnceAndPassesThePictureOn) {
  Scene s;
  s.camera.node().Add<Broken>();
  // Capturing starts before the first shot, because the shader is only built when the filter is
  // applied.
  vorlane::test::LogCapture log;
  auto shot = s.screen.Shot();
  EXPECT_PIXEL(shot, 90, 160, u8vec4(255, 0, 0, 255));
  shot = s.screen.Shot();
  EXPECT_EQ(log.errors().size(), 1u);
}

}  // namespace
