/*
 * Sets parameters on a model without a node or a frame loop and checks the resulting meshes. The
 * tests set values first and then call Evaluate, which works out positions, opacity, draw order
 * and bounds from them; before the first call the meshes are at rest. The expected figures come
 * from the small tester model, whose lengths are written in pixels at 100 to the unit.
 */
#include <gtest/gtest.h>

#include "TestModel.h"
#include "engine/rig/Model.h"

using namespace engine;
using namespace engine::rig;

namespace {

Model Tester() {
  auto files = rigtest::Files::Good();
  auto load = LoadModel(files.Reader(), "chars/tester.model3.json");
  EXPECT_TRUE(load.model) << load.error;
  return Model(load.model);
}

void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

}  // namespace

TEST(Model, DeformersMoveTurnAndBendTheirVerticesThroughTheHierarchy) {
  Model model = Tester();
  const int square = model.data().MeshIndex("square"), sheet = model.data().MeshIndex("sheet");
  ExpectNear(model.mesh(square).positions[1], {2, 0}, "rest");

  model.SetParameter("Move", 0.5f);
  model.Evaluate();
  ExpectNear(model.mesh(square).positions[1], {2.5f, 0}, "moved half of 1 unit");

  // The child turns about its own pivot first, then its parent moves the result.
  model.SetParameter("Turn", 90);
  model.Evaluate();
  // Corner (2,0) lies (1,0) from the pivot; a quarter turn makes that (0,1), which gives (1,1),
  // and Mover adds 0.5 to x.
  ExpectNear(model.mesh(square).positions[1], {1.5f, 1}, "turned a quarter about (1,0), then moved");
  ExpectNear(model.mesh(square).positions[0], {1.5f, 0}, "the pivot stays");

  model.ResetParameters();
  model.SetParameter("Bend", 0.5f);
  model.Evaluate();
  // The warp lists its corners row by row while the mesh goes round its outline, so the third warp
  // corner is the mesh's vertex 3 at (0,2). Half of the 100 pixel offset is 0.5 units.
  ExpectNear(model.mesh(sheet).positions[3], {0.5f, 2}, "the warped corner, half way");
  ExpectNear(model.mesh(sheet).positions[2], {2, 2}, "a corner the warp leaves");
  ExpectNear(model.mesh(square).positions[1], {2, 0}, "other meshes stay at rest");
}

TEST(Model, ValuesBlendAndStayInTheirRange) {
  struct Case {
    ParameterBlend blend;
    float value, weight, expected;
  };
  // "Move" starts at 0.4 in each case; its range is -1..1.
  for (auto c : {Case{ParameterBlend::Override, 1, 0.5f, 0.7f}, Case{ParameterBlend::Add, 0.2f, 0.5f, 0.5f},
                 Case{ParameterBlend::Multiply, 0.5f, 1, 0.2f}, Case{ParameterBlend::Multiply, 0, 0.5f, 0.2f},
                 Case{ParameterBlend::Add, 5, 1, 1}}) {
    // A new model for each case. Weight scales the effect: Override gives 0.4 + (1 - 0.4) × 0.5 =
    // 0.7, Add gives 0.4 + 0.2 × 0.5 = 0.5, and Multiply by 0 at half weight leaves 0.4 × 0.5 =
    // 0.2. Adding 5 would reach 5.4 and is held at 1.
    Model model = Tester();
    model.SetParameter("Move", 0.4f);
    model.SetParameter("Move", c.value, c.blend, c.weight);
    model.Evaluate();
    EXPECT_NEAR(model.parameter(0), c.expected, 1e-5) << int(c.blend) << " " << c.value << " " << c.weight;
  }
  Model model = Tester();
  EXPECT_FALSE(model.SetParameter("Nothing", 1));
}

TEST(Model, OpacityMultipliesDeformersPartsAndTheWholeModel) {
  Model model = Tester();
  const int square = model.data().MeshIndex("square"), sheet = model.data().MeshIndex("sheet");
  model.SetParameter("Fade", 0.5f);
  model.SetPartOpacity(model.data().PartIndex("Body"), 0.5f);
  model.SetOpacity(0.8f);
  model.Evaluate();
  // The square belongs to Arm, which inherits the opacity of Body: 0.2 in all. Bender has no
  // opacity binding, so the sheet keeps 0.4.
  EXPECT_NEAR(model.mesh(square).opacity, 0.5f * 0.5f * 0.8f, 1e-5) << "deformer × parent part × model";
  EXPECT_NEAR(model.mesh(sheet).opacity, 0.5f * 0.8f, 1e-5);

  model.ResetParameters();
  model.SetPartOpacity(model.data().PartIndex("Arm"), 0);
  model.Evaluate();
  EXPECT_EQ(model.mesh(square).opacity, 0);
  // What cannot be seen leaves the bounds.
  Rect bounds = model.VisibleBounds();
  EXPECT_EQ(bounds.width, 2);
  EXPECT_EQ(bounds.height, 2);
}

TEST(Model, DrawOrderAndBoundsFollowTheParameters) {
  Model model = Tester();
  const int square = model.data().MeshIndex("square"), sheet = model.data().MeshIndex("sheet");
  EXPECT_EQ(model.drawOrder(), (std::vector<int>{sheet, square}));
  // Lower orders come first in the list: the sheet at 5 before the square at 10, until Order
  // raises the sheet past it.
  model.SetParameter("Order", 1);
  model.SetParameter("Move", 1);
  model.Evaluate();
  EXPECT_EQ(model.drawOrder(), (std::vector<int>{square, sheet}));
  Rect b = model.mesh(square).bounds;
  EXPECT_FLOAT_EQ(b.x, 2);
  EXPECT_FLOAT_EQ(b.y, 0);
  EXPECT_FLOAT_EQ(b.width, 1);
  EXPECT_FLOAT_EQ(b.height, 1);
}
