// Characters on the story stage: the slot rules of a talk row, the moves of entering, talking,
// listening and leaving, and the waits that empty a slot.
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gfx/Canvas.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Layers.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/rig/MotionController.h"
#include "engine/rig/RigModel.h"
#include "engine/text/Label.h"
#include "game/script/ScriptRow.h"
#include "game/script/mounts/ScriptModelMount.h"
#include "game/stage/DefaultCharacterInfo.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameModelCtrl.h"
#include "game/stage/ViewGame.h"
#include "game/support/GameWorld.h"
#include "support/LogGuard.h"

namespace {

using engine::Json;
using Vorlane::GameManager;
using Vorlane::GameModelCtrl;
using Vorlane::ScriptRow;

// Each clip is known by its name alone. A spoken line with "smile" plays "smile_M", the variant
// with moving lips; "sad" has no such variant here, so a spoken line with it plays "sad" itself.
constexpr const char* kMotions[] = {"smile", "smile_M", "sad", "angry"};

// The story scene's driver and view with the three layer images and their parents, and characters
// made by hand the way the model mount makes them: a hidden wrapper with its controller, a model node
// with its motion player below.
class Stage {
 public:
  Stage() {
    engine::BuildScope scope;
    auto& root = world.frames.root();
    auto& pillar = root.AddChild("ModelPillar");
    game().modelPillar = engine::Ref<engine::Node>(pillar);
    auto& canvasNode = root.AddChild("Canvas");
    canvasNode.Add<engine::gfx::Canvas>();
    auto& viewNode = canvasNode.AddChild("ViewGame");
    viewNode.Stretch();
    view = viewNode.Add<Vorlane::ViewGame>();
    // The index of a parent tells a character's standing: the tests expect the speaker's image
    // under 2, a settled listener's under 1 and that of a character going aside or off under 0.
    // ParentOf reads this index back.
    for (int i = 0; i < 3; ++i) {
      auto& parent = viewNode.AddChild("modelRenderParent" + std::to_string(i));
      parent.Stretch();
      view->modelRenderParents[i] = engine::Ref<engine::Node>(parent);
    }
    // All three images start under parent 0. The image index follows the slot, 0 left, 1 centre, 2
    // right, and stays apart from the parent index, since an image is moved between parents as its
    // character speaks or listens.
    for (int i = 0; i < 3; ++i) {
      auto& image = view->modelRenderParents[0]->AddChild("modelRender" + std::to_string(i));
      image.Stretch();
      view->modelRenders[i] = image.Add<engine::gfx::RawImage>();
    }
    // An empty sprite is enough, because the placeholder test compares the pointer and not the
    // picture.
    game().defaultCharacterSprite = std::make_shared<engine::gfx::Sprite>();
    game().infoPrefab = [](engine::Node& parent) {
      auto& label = parent.AddChild("DefaultCharacterInfo");
      label.AddChild("text").Add<engine::text::Label>();
      return label.Add<Vorlane::DefaultCharacterInfo>();
    };
  }

  GameManager& game() { return *world.game; }

  // A character named after its model and speaker; `direction` is the side its drawing faces.
  GameModelCtrl& Add(const std::string& name, const std::string& direction = "center", bool renderer = true) {
    engine::BuildScope scope;
    auto mount = std::make_shared<Vorlane::ScriptModelMount>(name, name, engine::Callback());
    auto& wrapper = world.frames.root().AddChild(name);
    game().SetModelParent(wrapper);
    auto character = wrapper.Add<GameModelCtrl>();
    // Speaker and model share one name here, so the dress table filled below maps each name to
    // itself. The costume test changes the speaker afterwards to get two models for one person.
    character->speaker = name;
    character->originModelName = name;
    auto& modelNode = wrapper.AddChild("model");
    // Without a renderer there is no rig, no motion player and no motion table, only a
    // "DefaultCharacter" child with a sprite renderer. The direction is then set by hand, as
    // SetModel, which otherwise receives it, is not called.
    if (renderer) {
      auto rig = modelNode.Add<engine::rig::RigModel>();
      character->SetModel(rig, direction, true);
      mount->model = rig;
      character->motionController = modelNode.Add<engine::rig::MotionController>();
      for (const char* motion : kMotions) {
        auto clip = std::make_shared<engine::rig::MotionClip>();
        clip->name = motion;
        character->DictMotion[motion] = clip;
      }
    } else {
      modelNode.AddChild("DefaultCharacter").Add<engine::gfx::SpriteRenderer>();
      character->direction = direction;
    }
    // Layer "Model-C" and an inactive wrapper are the resting state off stage. A character that
    // has left is expected to be back in it, so a first entry and a later one start alike.
    Vorlane::GameModelCtrl::ChangeLayerRecursively(wrapper, "Model-C");
    wrapper.SetActive(false);
    mount->modelController = character;
    mount->modelCharacter = engine::Ref<engine::Node>(wrapper);
    // Two tables take part in finding a speaker's character: the models by model name, and
    // DictModelByDress from speaker to model name. A talk row needs both, which is why "Nobody"
    // moves no one.
    game().AddGameModel(name, mount);
    game().DictModelByDress[name] = name;
    characters[name] = character;
    return *character;
  }

  // A talk row; the direction "L", "R" or anything else for the centre.
  ScriptRow& Row(const std::string& speaker, const std::string& direction, const std::string& expression = "smile",
                 Json extra = Json::object()) {
    Json row = {{"template", "talk"},
                {"speaker", speaker},
                {"direction", direction},
                {"character_expression", expression},
                {"script_data", "line"}};
    // Extra keys are written last and so replace the defaults: {"template", "feeling"} turns the
    // talk row into a feeling row, and {"script_data", ""} empties its text.
    for (auto& [key, value] : extra.items()) row[key] = value;
    // Rows are held by pointer so that the reference returned here stays valid when a later row
    // makes the vector grow. The size before the push serves as the row's index, counting from 0.
    rows.push_back(std::make_unique<ScriptRow>(static_cast<int>(rows.size()), row));
    return *rows.back();
  }

  // Returns the slot for the speech bubble, 0 left, 1 centre or 2 right, and -1 when the row puts
  // nobody on stage.
  int Talk(const std::string& speaker, const std::string& direction, const std::string& expression = "smile") {
    return game().StageTalkRow(Row(speaker, direction, expression));
  }
  // Stages rows at once, as skipping does, to set a scene up.
  void Skip(std::initializer_list<std::pair<const char*, const char*>> lines) {
    // The flag is set around the rows only: with it each character is placed without a move, and
    // after it is cleared the next Talk animates again. The short run lets the frames settle
    // first.
    game().isSkipping = true;
    for (auto [speaker, direction] : lines) Talk(speaker, direction);
    game().isSkipping = false;
    world.frames.Run(0.1);
  }

  // Who stands in each slot, "-" for an empty one.
  std::string Slots() {
    // Slots are read left, centre, right, so "Bren - Ari" means Bren on the left, nobody in the
    // centre and Ari on the right. A leaver still counts until its slot is emptied, even while it
    // is moving off.
    std::string out;
    for (auto& character : game().characterModels) out += (out.empty() ? "" : " ") + Name(character);
    return out;
  }
  static std::string Name(const engine::Ref<GameModelCtrl>& character) { return character ? character->speaker : "-"; }

  // An unknown name throws from at() instead of adding an empty entry, as the map's own operator
  // would.
  GameModelCtrl& operator[](const std::string& name) { return *characters.at(name); }
  // Gives -1 when the character's image hangs below none of the three parents.
  int ParentOf(const GameModelCtrl& character) {
    for (int i = 0; i < 3; ++i)
      if (character.currRenderTexture->node().parent() == view->modelRenderParents[i].Get()) return i;
    return -1;
  }
  int ImageOf(const GameModelCtrl& character) {
    for (int i = 0; i < 3; ++i)
      if (character.currRenderTexture == view->modelRenders[i]) return i;
    return -1;
  }
  void Run(double seconds) { world.frames.Run(seconds); }

  // Declared first and therefore destroyed last, after the references and rows below have gone.
  vorlane::test::GameWorld world;
  engine::Ref<Vorlane::ViewGame> view;
  std::map<std::string, engine::Ref<GameModelCtrl>> characters;
  std::vector<std::unique_ptr<ScriptRow>> rows;
};

// Every line of the slot table, from the stage it starts on (set up at once) to the stage once every
// character has finished moving.
TEST(CharacterSlots, FollowTheSlotTable) {
  // bubbleSlot is checked right after the row, while slots and standing describe the stage once it
  // has come to rest. An empty expression gives -1 and leaves the earlier speaker standing.
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> setup;
    const char* speaker;
    const char* direction;
    const char* expression;
    int bubbleSlot;
    const char* slots;
    const char* standing;
  };
  // The setup of two is itself an application of the rules: Bren enters an empty stage and takes
  // the centre, then Ari asks for the right, which pushes Bren to the left and gives "Bren - Ari".
  // A side is thus honoured only when someone else is on stage, and a row without a side clears
  // the stage around its speaker.
  const std::vector<Case> cases = {
      {"no expression: nobody moves", {{"Ari", "C"}}, "Bren", "L", "", -1, "- Ari -", "Ari"},
      {"no model for the speaker", {{"Ari", "C"}}, "Nobody", "L", "smile", -1, "- Ari -", "Ari"},
      {"empty stage, a side: the centre", {}, "Ari", "L", "smile", 1, "- Ari -", "Ari"},
      {"empty stage, no side", {}, "Ari", "C", "smile", 1, "- Ari -", "Ari"},
      {"alone, same speaker, a side: stays centre", {{"Ari", "C"}}, "Ari", "R", "smile", 1, "- Ari -", "Ari"},
      {"alone, a new speaker on the left", {{"Ari", "C"}}, "Bren", "L", "smile", 0, "Bren - Ari", "Bren"},
      {"alone, a new speaker on the right", {{"Ari", "C"}}, "Bren", "R", "smile", 2, "Ari - Bren", "Bren"},
      {"two, the speaker on its side", {{"Bren", "C"}, {"Ari", "R"}}, "Ari", "R", "sad", 2, "Bren - Ari", "Ari"},
      {"two, a third replaces the right",
       {{"Bren", "C"}, {"Ari", "R"}},
       "Cato",
       "R",
       "smile",
       2,
       "Bren - Cato",
       "Cato"},
      {"two, the listener answers on its side",
       {{"Bren", "C"}, {"Ari", "R"}},
       "Bren",
       "L",
       "smile",
       0,
       "Bren - Ari",
       "Bren"},
      {"alone, a new speaker without side", {{"Ari", "C"}}, "Bren", "C", "smile", 1, "- Bren -", "Bren"},
      {"alone, the same speaker without side", {{"Ari", "C"}}, "Ari", "C", "sad", 1, "- Ari -", "Ari"},
      {"two, one of them without side: to the centre",
       {{"Bren", "C"}, {"Ari", "R"}},
       "Bren",
       "C",
       "smile",
       1,
       "- Bren -",
       "Bren"},
      {"two, a third without side: both leave",
       {{"Bren", "C"}, {"Ari", "R"}},
       "Cato",
       "C",
       "smile",
       1,
       "- Cato -",
       "Cato"},
  };
  for (const auto& c : cases) {
    // A new stage for each case, as slots, current speaker and waits would otherwise carry over
    // from the case before.
    Stage stage;
    for (const char* name : {"Ari", "Bren", "Cato"}) stage.Add(name);
    stage.game().isSkipping = true;
    for (auto [speaker, direction] : c.setup) stage.Talk(speaker, direction);
    stage.game().isSkipping = false;
    stage.Run(0.1);

    EXPECT_EQ(stage.Talk(c.speaker, c.direction, c.expression), c.bubbleSlot) << c.name;
    // Long enough for the longest chain in the table, where two characters leave, the speaker
    // enters and the wait then empties the leavers' slots. Read earlier, the slots would still
    // hold the leavers.
    stage.Run(1.5);
    EXPECT_EQ(stage.Slots(), c.slots) << c.name;
    EXPECT_TRUE(stage.game().CompareWithCurrentSpeaker(c.standing)) << c.name;
    EXPECT_TRUE(stage.game().CheckModelMoveComlete()) << c.name;
    for (auto& character : stage.game().characterModels)
      if (character) EXPECT_TRUE(character->node().activeSelf()) << c.name << ": " << character->speaker;
  }
}

TEST(CharacterSlots, AFirstSpeakerFadesInAtTheCentre) {
  Stage stage;
  auto& ari = stage.Add("Ari", "left");
  // The row asks for the left, but on an empty stage the speaker gets the centre: image 1, and
  // scale 1 without mirroring although the drawing faces left. No effect is named in the row, yet
  // "fadein" is recorded, since a centre entry fades by default.
  stage.Talk("Ari", "L");
  EXPECT_TRUE(ari.node().activeSelf());
  EXPECT_FALSE(ari.moveComplete);
  EXPECT_EQ(ari.in_effect, "fadein");
  EXPECT_EQ(stage.ImageOf(ari), 1);
  EXPECT_EQ(stage.ParentOf(ari), 2);
  EXPECT_FLOAT_EQ(ari.currRenderTexture->color().a, 0);
  EXPECT_EQ(ari.node().localScale(), glm::vec3(1, 1, 1));
  // The two runs bracket the fade: it is still going after 0.2 seconds and has ended by 0.45.
  stage.Run(0.2);
  EXPECT_FALSE(ari.moveComplete);
  stage.Run(0.25);
  EXPECT_TRUE(ari.moveComplete);
  EXPECT_FLOAT_EQ(ari.currRenderTexture->color().a, 1);
  EXPECT_EQ(ari.motionName, "smile_M");
}

// The centre character goes aside and listens; the new one slides in from one view width out.
TEST(CharacterSlots, ASecondSpeakerPushesTheFirstAside) {
  Stage stage;
  auto& ari = stage.Add("Ari");
  auto& bren = stage.Add("Bren", "left");
  stage.Talk("Ari", "C");
  stage.Run(0.5);

  EXPECT_EQ(stage.Talk("Bren", "L"), 0);
  // Ari's image and layer change to the right slot at once, while the parent is 0 for the length
  // of the move and becomes 1 only when Ari has settled as a listener.
  EXPECT_EQ(stage.ParentOf(ari), 0);
  EXPECT_EQ(stage.ImageOf(ari), 2);
  EXPECT_EQ(engine::gfx::Layers::Name(ari.node().layer()), "Model-R");
  EXPECT_EQ(stage.ImageOf(bren), 0);
  EXPECT_EQ(stage.ParentOf(bren), 2);
  EXPECT_NEAR(bren.node().WorldPosition().x, -9, 1e-4);                  // one view width
  EXPECT_EQ(bren.node().localScale(), glm::vec3(-0.98f, 0.98f, 0.98f));  // its drawing faces its side
  EXPECT_FALSE(stage.game().CheckModelMoveComlete());

  // The two moves differ in length. After 0.55 seconds Ari has reached 2.5, but Bren, who has to
  // come from -9 to -2.5, is still on the way and arrives by 0.75.
  stage.Run(0.55);
  EXPECT_NEAR(ari.node().WorldPosition().x, 2.5f, 1e-4);
  EXPECT_EQ(stage.ParentOf(ari), 1);
  EXPECT_TRUE(ari.moveComplete);
  EXPECT_EQ(ari.motionName, "smile");  // listening stops the lips
  EXPECT_FALSE(bren.moveComplete);
  stage.Run(0.2);
  EXPECT_NEAR(bren.node().WorldPosition().x, -2.5f, 1e-4);
  EXPECT_TRUE(bren.moveComplete);
  stage.Run(0.5);
  // A listener on a side shrinks to 0.95, against 0.98 for a speaker there. The scale is read
  // after a further half second, when the change has run its course.
  EXPECT_NEAR(ari.node().localScale().x, 0.95f, 1e-4);
}

TEST(CharacterSlots, ALeavingCharacterSlidesOrFadesOut) {
  for (const char* exit : {"", "fadeout"}) {
    Stage stage;
    stage.Add("Ari");
    stage.Add("Bren");
    auto& cato = stage.Add("Cato");
    stage.Talk("Ari", "C");
    stage.Run(0.5);
    // The exit effect comes with Bren's own row and is kept on the character; it is used only
    // later, when Cato's row drives Bren off. An empty effect means a slide.
    stage.game().StageTalkRow(stage.Row("Bren", "R", "smile", {{"out_effect", exit}}));
    stage.Run(1);
    auto& bren = stage["Bren"];
    EXPECT_EQ(bren.out_effect, exit);

    stage.Talk("Cato", "R");
    // Cato owns the slot from the moment of the row although Bren is still visible, so a replaced
    // character moves off without being listed in any slot.
    EXPECT_EQ(stage.Slots(), "Ari - Cato");
    EXPECT_EQ(stage.ParentOf(stage["Ari"]), 1);
    EXPECT_TRUE(bren.node().activeSelf());
    // A fade out is over within 0.45 seconds, a slide within 0.75. Afterwards both exits must
    // leave the same resting state: hidden, image 1, parent 0, layer "Model-C" and scale 1.
    stage.Run(std::string(exit) == "fadeout" ? 0.45 : 0.75);
    EXPECT_FALSE(bren.node().activeSelf()) << exit;
    EXPECT_EQ(stage.ImageOf(bren), 1);
    EXPECT_EQ(stage.ParentOf(bren), 0);
    EXPECT_EQ(engine::gfx::Layers::Name(bren.node().layer()), "Model-C");
    EXPECT_EQ(bren.node().localScale(), glm::vec3(1, 1, 1));
    EXPECT_TRUE(cato.node().activeSelf());
  }
}

// Two stand; a row without side by one of them: it comes to the centre and the other leaves, and the
// leaver's slot empties only once everyone has stopped moving.
TEST(CharacterSlots, TheSweepEmptiesSlotsOnceTheMovesEnd) {
  Stage stage;
  stage.Add("Ari");
  stage.Add("Bren");
  stage.Skip({{"Bren", "C"}, {"Ari", "R"}});
  ASSERT_EQ(stage.Slots(), "Bren - Ari");

  stage.Talk("Ari", "C");
  EXPECT_EQ(stage.Slots(), "Bren Ari -");
  // Bren, although leaving, still counts as standing, hence 2 and not 1.
  EXPECT_EQ(stage.game().CheckModelStanding(), 2);
  stage.Run(0.55);
  EXPECT_NEAR(stage["Ari"].node().WorldPosition().x, 0, 1e-4);
  EXPECT_NEAR(stage["Ari"].node().localScale().x, 1, 1e-4);
  EXPECT_EQ(stage.Slots(), "Bren Ari -");
  // At 0.55 seconds Ari had arrived but Bren had not finished, so the slot was still held. By 0.8
  // both are done, the wait ends and slot 0 is emptied.
  stage.Run(0.25);
  EXPECT_EQ(stage.Slots(), "- Ari -");
  EXPECT_FALSE(stage["Bren"].node().activeSelf());
}

// A slot that a wait would empty, taken by another character before the moves ended, keeps it.
TEST(CharacterSlots, AWaitLeavesARefilledSlotAlone) {
  Stage stage;
  for (const char* name : {"Ari", "Bren", "Cato", "Dara"}) stage.Add(name);
  stage.Skip({{"Bren", "C"}, {"Ari", "R"}});
  // Cato's row marks slots 0 and 2 for emptying once the moves end. Dara's row then reuses both:
  // Cato counts as alone and goes left, Dara takes the right.
  stage.Talk("Cato", "C");
  EXPECT_EQ(stage.game().CheckModelStanding(), 3);  // the leavers count for this line's bubble

  stage.game().isSkipping = true;
  EXPECT_EQ(stage.Talk("Dara", "R"), 2);
  stage.game().isSkipping = false;
  EXPECT_EQ(stage.Slots(), "Cato - Dara");
  EXPECT_FALSE(stage["Ari"].node().activeSelf());
  // Time enough for the first wait to come due. If it emptied slots by number without looking at
  // who stands there, Cato and Dara would vanish here.
  stage.Run(1);
  EXPECT_EQ(stage.Slots(), "Cato - Dara");
}

// The speaker of the sweep names a side while the other is still leaving: it is alone on stage, and
// stays in the centre.
TEST(CharacterSlots, TheSweepsSpeakerAloneStaysInTheCentre) {
  Stage stage;
  stage.Add("Ari");
  stage.Add("Bren");
  stage.Skip({{"Bren", "C"}, {"Ari", "R"}});
  stage.Talk("Ari", "C");
  ASSERT_EQ(stage.Slots(), "Bren Ari -");
  // Bren is still in slot 0 but no longer counts, so Ari is treated as alone and the side is
  // ignored: the answer is 1, and Bren's slot is empty at once instead of after the exit.
  EXPECT_EQ(stage.Talk("Ari", "R"), 1);
  EXPECT_EQ(stage.Slots(), "- Ari -");
  stage.Run(1.5);
  EXPECT_EQ(stage.Slots(), "- Ari -");
  EXPECT_TRUE(stage["Ari"].node().activeSelf());
  EXPECT_FALSE(stage["Bren"].node().activeSelf());
}

// The next line comes while the sweep's leavers are still on their way out (with half bubbles nothing
// waits for them): the rules see the stage as it is once they are gone, as skipping the line would. One
// of the leavers who speaks again comes back instead of finishing its exit.
TEST(CharacterSlots, ALineDuringTheSweepFindsTheLeaversGone) {
  // The three pauses hit different moments: two frames at sixty a second, with the exits barely
  // begun; 0.3 seconds, in the middle of them; and 1.5 seconds, when they are over. The outcome
  // has to be the same for each.
  for (double pause : {2.0 / 60, 0.3, 1.5}) {
    Stage stage;
    for (const char* name : {"Kessrin", "Vanthe", "Noreth"}) stage.Add(name);
    // Kessrin gets the centre of the empty stage in spite of "R" and moves to the right only when
    // Vanthe takes the left.
    stage.Skip({{"Kessrin", "R"}, {"Vanthe", "L"}});
    ASSERT_EQ(stage.Slots(), "Vanthe - Kessrin");
    stage.Talk("Noreth", "C");
    stage.Run(pause);

    // Noreth counts as alone, so Vanthe goes left and Noreth right. Vanthe's unfinished exit must
    // be dropped, or its end would hide her after she has come back; the checks after the run look
    // for that.
    EXPECT_EQ(stage.Talk("Vanthe", "L"), 0) << pause;
    EXPECT_EQ(stage.Slots(), "Vanthe - Noreth") << pause;
    stage.Run(1.5);
    EXPECT_EQ(stage.Slots(), "Vanthe - Noreth") << pause;
    EXPECT_TRUE(stage.game().CheckModelMoveComlete()) << pause;
    EXPECT_TRUE(stage["Vanthe"].node().activeSelf()) << pause;
    EXPECT_NEAR(stage["Vanthe"].node().WorldPosition().x, -2.5f, 1e-4) << pause;
    EXPECT_TRUE(stage["Noreth"].node().activeSelf()) << pause;
    EXPECT_NEAR(stage["Noreth"].node().WorldPosition().x, 2.5f, 1e-4) << pause;
    EXPECT_FALSE(stage["Kessrin"].node().activeSelf()) << pause;

    // Her answer after the choice is a line of the standing speaker on her own side.
    EXPECT_EQ(stage.Talk("Vanthe", "L"), 0) << pause;
    stage.Run(1);
    EXPECT_EQ(stage.Slots(), "Vanthe - Noreth") << pause;
  }
}

TEST(CharacterSlots, SkippingPlacesEveryoneAtOnce) {
  Stage stage;
  stage.Add("Ari");
  stage.Add("Bren", "right");
  stage.Add("Cato");
  stage.game().isSkipping = true;
  stage.Talk("Ari", "C");
  stage.Talk("Bren", "R");
  // No frames have run since the rows, so positions and scales are already final.
  EXPECT_EQ(stage.game().CheckModelMoveComlete(), true);
  EXPECT_EQ(stage["Ari"].node().localPosition(), glm::vec3(-2.5f, 0, 0));
  EXPECT_NEAR(stage["Ari"].node().localScale().x, 0.95f, 1e-5);
  // The speaker stands at depth -1 and the listener at 0. Bren's drawing faces right on the right
  // side, so it is mirrored by a negative x scale.
  EXPECT_EQ(stage["Bren"].node().localPosition(), glm::vec3(2.5f, 0, -1));
  EXPECT_EQ(stage["Bren"].node().localScale(), glm::vec3(-0.98f, 0.98f, 0.98f));
  stage.Talk("Cato", "C");
  EXPECT_EQ(stage.Slots(), "- Cato -");
  EXPECT_FALSE(stage["Ari"].node().activeSelf());
  EXPECT_FALSE(stage["Bren"].node().activeSelf());
}

TEST(CharacterSlots, HalfFadeStaysUntilAFullFade) {
  Stage stage;
  auto& ari = stage.Add("Ari");
  stage.Add("Bren");
  // "fadein50" ends at an alpha of 0.72. The value is kept in fadeInAlpha and outlasts the exit,
  // so the later side entry starts at 0.72 straight away.
  stage.game().StageTalkRow(stage.Row("Ari", "C", "smile", {{"in_effect", "fadein50"}}));
  stage.Run(0.5);
  EXPECT_FLOAT_EQ(ari.currRenderTexture->color().a, 0.72f);

  stage.game().StageTalkRow(stage.Row("Bren", "C"));  // Ari goes off at once
  stage.Run(0.5);
  stage.game().StageTalkRow(stage.Row("Ari", "L"));  // a side entry without effect slides in
  EXPECT_FLOAT_EQ(ari.fadeInAlpha, 0.72f);
  EXPECT_FLOAT_EQ(ari.currRenderTexture->color().a, 0.72f);
  stage.Run(1);
  // Clearing the stage makes the next row a first entry again, so its "fadein" really runs and
  // ends at 1.
  stage.game().HideCharacters();
  stage.game().StageTalkRow(stage.Row("Ari", "C", "smile", {{"in_effect", "fadein"}}));
  stage.Run(0.5);
  EXPECT_FLOAT_EQ(ari.currRenderTexture->color().a, 1);
}

TEST(CharacterSlots, LipsMoveOnlyOnSpokenLines) {
  struct Case {
    const char* template_;
    const char* data;
    const char* control;
    const char* motion;
  };
  // Moving lips need a speaking template, text in the row and no "입=1" in the control column; the
  // last three cases each break one of these and get plain "smile".
  for (auto c :
       {Case{"talk", "line", "", "smile_M"}, Case{"yell", "line", "", "smile_M"}, Case{"feeling", "line", "", "smile"},
        Case{"talk", "", "", "smile"}, Case{"talk", "line", "입=1", "smile"}}) {
    Stage stage;
    auto& ari = stage.Add("Ari");
    stage.game().StageTalkRow(
        stage.Row("Ari", "C", "smile", {{"template", c.template_}, {"script_data", c.data}, {"control", c.control}}));
    // Both the name noted on the controller and the clip in the player are compared, so a name set
    // without its clip being played would be noticed.
    EXPECT_EQ(ari.motionName, c.motion) << c.template_ << " " << c.data << " " << c.control;
    EXPECT_EQ(ari.motionController->Current()->name, c.motion);
  }
}

TEST(CharacterSlots, AMissingExpressionWarnsAndKeepsTheMotion) {
  Stage stage;
  auto& ari = stage.Add("Ari");
  stage.Talk("Ari", "C", "sad");
  vorlane::test::LogCapture log;
  // "frown" is not among the clips of this stage. The row still counts as Ari's line: only the
  // motion change is passed over, and the slot is kept.
  stage.Talk("Ari", "C", "frown");
  EXPECT_TRUE(log.Contains("WARNING! : frown doesn't exists in Ari"));
  EXPECT_EQ(ari.motionName, "sad");
  EXPECT_EQ(stage.Slots(), "- Ari -");
}

TEST(CharacterSlots, APlaceholderStandsInForAModelWithoutRenderer) {
  Stage stage;
  auto& ari = stage.Add("Ari", "center", false);
  stage.Talk("Ari", "C", "smile");
  EXPECT_EQ(ari.modelType, "DefaultCharacter");
  ASSERT_TRUE(ari.defaultSprite);
  EXPECT_EQ(ari.defaultSprite->sprite(), stage.game().defaultCharacterSprite);
  EXPECT_EQ(ari.defaultSprite->node().localPosition(), glm::vec3(0, 10, 0));
  ASSERT_TRUE(ari.info);
  // The label shows speaker and expression in place of a motion, so a second row by the same
  // speaker has to refresh its text.
  EXPECT_EQ(ari.info->characterInfo->text(), "Ari : smile");
  stage.Talk("Ari", "C", "sad");
  EXPECT_EQ(ari.info->characterInfo->text(), "Ari : sad");

  // A copy of the reference is kept, so its turning false after the run shows that the label
  // itself is gone and not merely that the controller let go of it.
  auto label = ari.dummyInfo;
  stage.game().HideCharacters();
  stage.Run(0.1);
  EXPECT_FALSE(label);
}

TEST(CharacterSlots, HidingEveryoneEmptiesTheStage) {
  Stage stage;
  stage.Add("Ari");
  stage.Add("Bren");
  stage.Skip({{"Ari", "C"}, {"Bren", "L"}});
  stage.game().HideCharacters();
  EXPECT_EQ(stage.Slots(), "- - -");
  // The current speaker is forgotten along with the slots. Otherwise the next row by Bren would be
  // taken for a line of someone already standing.
  EXPECT_FALSE(stage.game().CompareWithCurrentSpeaker("Ari"));
  EXPECT_FALSE(stage.game().CompareWithCurrentSpeaker("Bren"));
  EXPECT_FALSE(stage["Ari"].node().activeSelf());
  EXPECT_FALSE(stage["Bren"].node().activeSelf());
}

// A costume row points the speaker at another model: their next line is a new speaker's.
TEST(CharacterSlots, ACostumeBringsTheNewModelOnStage) {
  Stage stage;
  stage.Add("Ari");
  auto& festival = stage.Add("Ari_Festival");
  // Both models now speak as "Ari". The dress entry that Add made for the second is removed, so
  // the speaker is reached only through the key "Ari".
  festival.speaker = "Ari";
  stage.game().DictModelByDress.erase("Ari_Festival");
  stage.Skip({{"Ari", "C"}});

  stage.game().UpdateModelByDress("Ari", "Ari_Festival");
  // The old model is still on stage, yet the speaker no longer matches, because the comparison
  // goes by the model the dress table names now.
  EXPECT_FALSE(stage.game().CompareWithCurrentSpeaker("Ari"));
  stage.Talk("Ari", "C");
  stage.Run(1);
  EXPECT_EQ(stage.Name(stage.game().characterModels[1]), "Ari");
  // Slots shows speakers, and both models are called "Ari", so only the pointer tells which one
  // stands there.
  EXPECT_EQ(stage.game().characterModels[1].Get(), &festival);
  EXPECT_FALSE(stage["Ari"].node().activeSelf());
  EXPECT_TRUE(festival.node().activeSelf());

  vorlane::test::LogCapture log;
  // An unknown speaker and a model that was not loaded are each reported, and neither changes the
  // table.
  stage.game().UpdateModelByDress("Nobody", "Ari");
  stage.game().UpdateModelByDress("Ari", "Unloaded");
  EXPECT_TRUE(log.Contains("Nobody 화자 없음"));
  EXPECT_TRUE(log.Contains("Unloaded 의상과 연결된 모델"));
  EXPECT_EQ(stage.game().DictModelByDress["Ari"], "Ari_Festival");
}

TEST(CharacterSlots, TheBubbleAsksForTheStandingSpeakersHeight) {
  Stage stage;
  auto& ari = stage.Add("Ari");
  stage.Add("Bren");
  ari.tallGrade = 2;
  stage.Skip({{"Ari", "C"}});
  // The height is given only for a character on stage: Ari's grade is 2, while Bren is loaded but
  // not standing and yields 0.
  EXPECT_EQ(stage.game().GetCurrentModelTall("Ari"), 2);
  EXPECT_EQ(stage.game().GetCurrentModelTall("Bren"), 0);
  EXPECT_TRUE(stage.game().GetSpeakerModelExists("Ari"));
  EXPECT_FALSE(stage.game().GetSpeakerModelExists(""));
}

}  // namespace

namespace {

// The lobby's standing character plays its motions by name; one the model lacks is reported.
TEST(CharacterSlots, TheLobbyPlaysMotionsByName) {
  Stage stage;
  auto& ari = stage.Add("Ari");
  ari.PlayLobbyAnimation("sad");
  ASSERT_TRUE(ari.motionController->Current());
  EXPECT_EQ(ari.motionController->Current()->name, "sad");
  // The forced priority sets the lobby motion above ordinary ones in the player.
  EXPECT_EQ(ari.motionController->Priority(), engine::rig::MotionController::kPriorityForce);

  vorlane::test::LogCapture log;
  ari.PlayLobbyAnimation("wave");
  EXPECT_TRUE(log.Contains("DictMotion에 [wave] 없습니다"));
  EXPECT_EQ(ari.motionController->Current()->name, "sad");
  // An empty table has its own message, distinct from that for a single missing motion, so "sad"
  // is now reported although it played before.
  ari.DictMotion.clear();
  ari.PlayLobbyAnimation("sad");
  EXPECT_TRUE(log.Contains("DictMotion에 데이터가 없습니다"));
  ari.StopAnimation();
  EXPECT_FALSE(ari.motionController->IsPlaying());
}

}  // namespace
