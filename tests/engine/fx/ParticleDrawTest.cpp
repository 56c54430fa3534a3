/*
 * Checks the geometry that a particle system hands to the renderer, without a window or any
 * pixels. A test emits particles by hand, moves time on with Simulate where age matters, and
 * passes a recording draw list to Draw, which keeps the quads for inspection. Life, speed and size
 * are set to round numbers, so that the expected corners, colours and texture coordinates can be
 * worked out exactly.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "support/Frames.h"

namespace {

using engine::fx::ParticleShader;
using engine::fx::ParticleSystem;
using vorlane::test::Frames;

// Keeps what a system hands over, as the renderer would see it.
class Recorder final : public engine::gfx::DrawList {
 public:
  struct Quad {
    std::vector<glm::vec2> positions, uvs;
    std::vector<glm::vec4> colors;
    engine::gfx::Blend blend;
  };
  void Mesh(const engine::gfx::MeshDraw& mesh) override {
    // Four vertices in a row make one quad, so eight give quads starting at 0 and 4. Adding 3 to
    // q, instead of subtracting from the unsigned size, keeps an empty mesh from wrapping round.
    for (size_t q = 0; q + 3 < mesh.positions.size(); q += 4) {
      Quad quad{{}, {}, {}, mesh.blend};
      for (size_t i = q; i < q + 4; ++i) {
        quad.positions.push_back(mesh.positions[i]);
        quad.uvs.push_back(mesh.uvs[i]);
        quad.colors.push_back(mesh.colors[i]);
      }
      quads.push_back(quad);
    }
    ++meshes;
  }
  std::vector<Quad> quads;
  int meshes = 0;
};

Recorder Draw(ParticleSystem& system) {
  Recorder recorder;
  system.Draw(recorder);
  return recorder;
}

// One still particle of size 1 at the origin, emitted by hand.
engine::Ref<ParticleSystem> Still(Frames& frames) {
  auto system = frames.root().AddChild("still").Add<ParticleSystem>();
  // Without this the system could emit on its own and spoil the counts of the hand-emitted
  // particles.
  system->settings.playOnAwake = false;
  system->settings.startSpeed = 0;
  system->settings.startLifetime = 2;
  return system;
}

TEST(ParticleDraw, AQuadOfItsSizeTintedByItsColourOverLife) {
  Frames frames;
  auto system = Still(frames);
  system->settings.startSize = 2;
  system->settings.startColor = glm::vec4(1, 0.5f, 0, 1);
  system->settings.colorOverLifetime = {{{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}}};
  system->settings.sizeOverLifetime = {{{0, 1}, {1, 0.5f}}};
  system->Emit(1);
  system->Simulate(1);  // half its life
  auto drawn = Draw(*system);
  ASSERT_EQ(drawn.quads.size(), 1u);
  auto& quad = drawn.quads[0];
  EXPECT_EQ(quad.blend, engine::gfx::Blend::Additive);
  // At age 1 of 2 the size curve from 1 to 0.5 stands at 0.75, so 2 becomes 1.5, and alpha from 1
  // to 0 stands at 0.5. Corners 0 and 2 lie on opposite sides in x.
  EXPECT_NEAR(quad.positions[2].x - quad.positions[0].x, 1.5f, 1e-4) << "size 2 × 0.75";
  EXPECT_NEAR(quad.colors[0].a, 0.5f, 1e-4);
  EXPECT_EQ(quad.colors[0].g, 0.5f);
}

TEST(ParticleDraw, ShadersChooseTheBlendAndNoneDrawsNothing) {
  Frames frames;
  auto system = Still(frames);
  system->Emit(1);
  for (auto [shader, blend] : {std::pair{ParticleShader::Additive, engine::gfx::Blend::Additive},
                               {ParticleShader::AlphaBlended, engine::gfx::Blend::Alpha},
                               {ParticleShader::SoftAdditive, engine::gfx::Blend::SoftAdditive}}) {
    system->SetShader(shader);
    EXPECT_EQ(Draw(*system).quads.at(0).blend, blend);
  }
  system->SetShader(ParticleShader::None);
  EXPECT_FALSE(system->HasContent());
  EXPECT_TRUE(Draw(*system).quads.empty());
}

TEST(ParticleDraw, SheetFramesReadLeftToRightFromTheTop) {
  Frames frames;
  auto system = Still(frames);
  system->settings.sheetColumns = 2;
  system->settings.sheetRows = 2;
  system->settings.sheetCycles = 1;
  system->Emit(1);
  auto uvAt = [&](float age) {
    // Clearing first makes the new particle the only one, so quad 0 has exactly the age asked for.
    system->Clear();
    system->Emit(1);
    system->Simulate(age);
    return Draw(*system).quads.at(0).uvs[0];  // lower left corner of the frame
  };
  // Four frames over a life of 2 last 0.5 s each, and the ages fall 0.1 s into each frame, clear
  // of the borders. Since v grows upwards, the top row starts at 0.5.
  EXPECT_EQ(uvAt(0.1f), glm::vec2(0, 0.5f)) << "first frame: top left";
  EXPECT_EQ(uvAt(0.6f), glm::vec2(0.5f, 0.5f)) << "second: top right";
  EXPECT_EQ(uvAt(1.1f), glm::vec2(0, 0)) << "third: bottom left";
  EXPECT_EQ(uvAt(1.6f), glm::vec2(0.5f, 0)) << "fourth: bottom right";
}

TEST(ParticleDraw, StretchedParticlesLieAlongTheirFlight) {
  Frames frames;
  auto system = Still(frames);
  system->settings.startSpeed = 10;
  system->settings.startSize = 0.2f;
  system->settings.stretch = 0.1f;
  system->settings.shape.rotation = -90;  // flying along +x
  system->Emit(1);
  auto q = Draw(*system).quads.at(0);
  float length = glm::length(q.positions[3] - q.positions[0]);
  float width = glm::length(q.positions[1] - q.positions[0]);
  // The length is size plus speed times stretch: 0.2 + 10 × 0.1 = 1.2. The width stays at the
  // plain size.
  EXPECT_NEAR(length, 0.2f + 10 * 0.1f, 1e-4);
  EXPECT_NEAR(width, 0.2f, 1e-4);
  EXPECT_NEAR(std::abs(q.positions[3].x - q.positions[0].x), length, 1e-4) << "the long side runs along x";
}

TEST(ParticleDraw, ManyParticlesSplitIntoMeshesOfSixteenBitIndices) {
  Frames frames;
  auto system = Still(frames);
  // The limit has to be raised before emitting for all 40000 to fit.
  system->SetMaxParticles(40000);
  system->Emit(40000);
  auto drawn = Draw(*system);
  EXPECT_EQ(drawn.quads.size(), 40000u);
  // Sixteen-bit indices reach 65536 vertices, or 16384 quads of four, so 40000 quads need two full
  // meshes and a third for the rest.
  EXPECT_EQ(drawn.meshes, 3);
}

}  // namespace
