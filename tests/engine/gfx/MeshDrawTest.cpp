// The mesh entry that rigged models draw through: triangles of their own, handed over every frame.
#include <gtest/gtest.h>

#include "Paint.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Drawable.h"
#include "support/Frames.h"
#include "support/Screen.h"

namespace {

using engine::gfx::Camera;
using glm::u8vec4;

// What a rigged model does: hand a mesh of its own every frame.
class Triangle final : public engine::gfx::Drawable {
 public:
  void Draw(engine::gfx::DrawList& list) override {
    static const glm::vec2 positions[] = {{-2, -2}, {2, -2}, {0, 2}};
    static const glm::vec2 uvs[] = {{0, 0}, {1, 0}, {0.5f, 1}};
    static const glm::vec4 colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    static const uint16_t indices[] = {0, 1, 2};
    engine::gfx::MeshDraw mesh;
    mesh.positions = positions;
    mesh.uvs = uvs;
    mesh.indices = indices;
    mesh.colors = colors;
    mesh.color = {1, 1, 1, opacity};
    list.Mesh(mesh);
  }
  float opacity = 1;
};

TEST(MeshDraw, VertexColoursAndOpacity) {
  vorlane::test::Frames frames;
  vorlane::test::Screen screen(frames);
  frames.root().AddChild("camera").Add<Camera>();
  auto triangle = frames.root().AddChild("model").Add<Triangle>();
  auto shot = screen.Shot();
  u8vec4 middle = shot.At(90, 160);
  EXPECT_GT(middle.r, 40);
  EXPECT_GT(middle.g, 40);
  EXPECT_GT(middle.b, 40);
  EXPECT_GT(shot.At(55, 125).r, 200);  // near the red corner
  EXPECT_PIXEL(shot, 20, 300, u8vec4(0, 0, 0, 255));
  int full = shot.At(55, 125).r;
  triangle->opacity = 0.5f;
  frames.runtime().MarkChanged();
  shot = screen.Shot();
  EXPECT_NEAR(shot.At(55, 125).r, full / 2.0, 3);
}

}  // namespace
