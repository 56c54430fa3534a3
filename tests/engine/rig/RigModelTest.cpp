/*
 * Runs a model as a component on a node, first with its automatic motions, then with expressions
 * and one-frame values, and last drawn through a camera. The model data names the parameters that
 * blinking, breathing and the lip value drive. The tests that compare exact numbers switch the
 * automatic motions off first, because these change parameters by themselves.
 */
#include <gtest/gtest.h>

#include "../gfx/Paint.h"
#include "TestModel.h"
#include "engine/gfx/Camera.h"
#include "engine/rig/RigModel.h"
#include "support/Frames.h"
#include "support/Screen.h"

using namespace engine;
using namespace engine::rig;

namespace {

std::shared_ptr<const ModelData> Tester() {
  auto files = rigtest::Files::Good();
  auto load = LoadModel(files.Reader(), "chars/tester.model3.json");
  EXPECT_TRUE(load.model) << load.error;
  return load.model;
}

}  // namespace

TEST(RigModel, BlinksBreathesAndOpensTheMouthByItself) {
  vorlane::test::Frames frames;
  auto model = frames.root().AddChild("m").Add<RigModel>();
  model->SetModel(Tester());
  model->swaying = false;
  const int eye = model->model().data().ParameterIndex("Eye");
  const int breath = model->model().data().ParameterIndex("Breath");
  // Each extreme starts at the opposite end of the range 0 to 1, so the checks below pass only if
  // the parameter really travelled there.
  float lowestEye = 1, lowestBreath = 1, highestBreath = 0;
  for (int i = 0; i < 60 * 8; ++i) {
    frames.Step();
    lowestEye = std::min(lowestEye, model->model().parameter(eye));
    lowestBreath = std::min(lowestBreath, model->model().parameter(breath));
    highestBreath = std::max(highestBreath, model->model().parameter(breath));
  }
  EXPECT_LT(lowestEye, 0.2f) << "closed at least once in eight seconds";
  EXPECT_LT(lowestBreath, 0.1f);
  EXPECT_GT(highestBreath, 0.9f);

  // With blinking off, Eye is back at its default of 1 after one frame.
  model->blinking = model->breathing = false;
  model->SetLipValue(0.6f);
  frames.Step();
  EXPECT_FLOAT_EQ(model->model().parameter(eye), 1);
  EXPECT_FLOAT_EQ(model->model().parameter(model->model().data().ParameterIndex("Mouth")), 0.6f);
}

TEST(RigModel, ExpressionsFadeInAndProceduralValuesLastOneFrame) {
  vorlane::test::Frames frames;
  auto model = frames.root().AddChild("m").Add<RigModel>();
  model->SetModel(Tester());
  model->blinking = model->breathing = model->swaying = false;
  const int mouth = model->model().data().ParameterIndex("Mouth");
  EXPECT_FALSE(model->SetExpression("grumpy"));
  EXPECT_TRUE(model->SetExpression("happy", 0.5f));
  model->Tick(0.25f);
  EXPECT_NEAR(model->model().parameter(mouth), 0.4f, 1e-5);
  // The first 0.25 s of the 0.5 s fade gave half of 0.8; 0.75 s in total is past its end, and the
  // value stays at the full 0.8.
  model->Tick(0.5f);
  EXPECT_NEAR(model->model().parameter(mouth), 0.8f, 1e-5);

  EXPECT_TRUE(model->SetParameter("Move", 0.5f, ParameterBlend::Add));
  // A tick of zero seconds applies the added value without moving time; the next one starts from
  // the default again, as nothing was added anew.
  model->Tick(0);
  EXPECT_FLOAT_EQ(model->model().parameter(0), 0.5f);
  model->Tick(0);
  EXPECT_FLOAT_EQ(model->model().parameter(0), 0);
}

TEST(RigModel, DrawsItsMeshesWithItsOpacityAndReportsTheirBounds) {
  vorlane::test::Frames frames;
  vorlane::test::Screen screen(frames, {100, 100});
  Node& cameraNode = frames.root().AddChild("camera");
  auto camera = cameraNode.Add<gfx::Camera>();
  camera->SetOrthographicSize(2.5f);  // 5 × 5 units, 20 pixels a unit
  camera->SetClearColor(glm::vec4(0, 0, 0, 1));
  // The view centres on (1,1) and spans -1.5 to 3.5 both ways: pixel (50,50) falls on the middle
  // of the sheet, and column 5, at about -1.2, lies left of it.
  cameraNode.SetLocalPosition({1, 1, 0});
  auto model = frames.root().AddChild("m").Add<RigModel>();
  model->SetModel(Tester());
  model->blinking = model->breathing = model->swaying = false;

  // The red texture covers the sheet (0,0)-(2,2); outside it is the clear colour.
  auto shot = screen.Shot();
  EXPECT_PIXEL(shot, 50, 50, glm::u8vec4(255, 0, 0, 255));
  EXPECT_PIXEL(shot, 5, 95, glm::u8vec4(0, 0, 0, 255));
  model->SetOpacity(0.5f);
  shot = screen.Shot();
  // Red at half opacity over black: 255 × 0.5, rounded to 128.
  EXPECT_PIXEL(shot, 50, 50, glm::u8vec4(128, 0, 0, 255));

  auto bounds = model->DrawableBounds();
  ASSERT_EQ(bounds.size(), 2u);
  // The list follows the order in which meshes are declared, not drawn: entry 0 is the square,
  // although the sheet comes first in the draw order.
  EXPECT_FLOAT_EQ(bounds[0].x, 1);
  EXPECT_FLOAT_EQ(bounds[0].width, 1);
  EXPECT_FLOAT_EQ(model->Bounds().width, 2);
}
