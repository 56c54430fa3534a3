/*
 * Checks how the stage's pictures are registered, chosen and put away: backgrounds, illustrations,
 * minicuts, live pictures and emoticons, with scene look-ahead and costumes besides. Pictures are
 * first registered by name and then picked by a Set or Get call, which prepares a holder from a
 * small pool or the one shared element. Choosing is often separate from showing, so several tests
 * check that a holder is still hidden. A name that cannot be served ends in a default picture, an
 * empty result or a popup, depending on the kind.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Camera.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/rig/RigModel.h"
#include "game/core/views/ScissorCtrl.h"
#include "game/script/mounts/ScriptLiveMount.h"
#include "game/stage/GameLiveImageCtrl.h"
#include "game/stage/GameManager.h"
#include "game/stage/GameSpriteCtrl.h"
#include "game/stage/support/StageWorld.h"
#include "support/LogGuard.h"

namespace vorlane::test {
namespace {

using engine::Json;
using Vorlane::GameManager;

glm::vec4 Colour(const Vorlane::GameSpriteCtrl& holder) { return holder.spriteRenderer->color(); }

class Stage : public ::testing::Test {
 protected:
  // Must stay above game, which is bound to it when the fixture is built.
  StageWorld stage;
  GameManager& game = stage.game();

  void Background(const std::string& name, int width = 1800, float scale = 1) {
    game.AddBackgroundMount(name, StageObjects::Picture("background", name, width, 1600, scale));
  }
  // A live picture with its controller, hidden as the page leaves it.
  std::shared_ptr<Vorlane::ScriptLiveMount> Live(const std::string& name, bool object) {
    LogCapture quiet;  // made without resources, then given a model by hand
    auto mount = std::make_shared<Vorlane::ScriptLiveMount>(name, engine::Callback(), nullptr, object);
    engine::BuildScope scope;
    auto& node = game.node().AddChild(name);
    mount->liveImage = node.Add<engine::rig::RigModel>();
    mount->liveImageController = node.Add<Vorlane::GameLiveImageCtrl>();
    mount->liveImageController->model = mount->liveImage;
    // A scale other than 1, so that a test can tell a restored original scale from a plain reset.
    mount->liveImageController->originScale = 2;
    node.SetActive(false);
    return mount;
  }
};

TEST_F(Stage, BackgroundsTakeTheRingInTurnAndResetThePreviousOne) {
  for (auto name : {"pier", "deck", "room"}) Background(name);
  std::vector<Vorlane::GameSpriteCtrl*> used;
  for (auto name : {"pier", "deck", "room"}) {
    auto before = game.currentBG;
    // Moves the holder off its place so that the position check below proves a reset and does not
    // just find the starting value.
    if (before) before->node().SetLocalPosition({3, 0, 0});
    auto holder = game.SetGameBackground(name);
    ASSERT_TRUE(holder) << name;
    EXPECT_FALSE(holder->node().activeSelf()) << "the caller shows it";
    EXPECT_EQ(holder->spriteName, std::string(name) + ".png");
    EXPECT_EQ(game.currentBG, holder);
    if (before) {
      EXPECT_FALSE(before->node().activeSelf());
      EXPECT_EQ(before->node().WorldPosition(), glm::vec3(0));
      EXPECT_EQ(Colour(*before), glm::vec4(0, 0, 0, 1));
    }
    used.push_back(holder.Get());
  }
  EXPECT_EQ(used[2], used[0]) << "a ring of two holders";
  EXPECT_NE(used[1], used[0]);
  // With two holders the index goes 1, 0, 1 over three backgrounds, so "room" lands on the holder
  // "pier" had.
  EXPECT_EQ(game.indexPoolBG, 1);
}

TEST_F(Stage, AMissingBackgroundShowsTheDefaultAndAMirroredOneComesBackStraight) {
  Background("pier", 1800, 1.5f);
  Background("deck");
  game.AddBackgroundMount("ghost", StageObjects::Picture("background", "ghost"));  // its sprite cannot be made
  auto pier = game.SetGameBackground("pier");
  // The mirroring is undone when the next background is set: the holder returns to its own
  // picture's 1.5, not to 1.
  pier->node().SetLocalScale({-1.5f, 1.5f, 1});
  game.SetGameBackground("deck");
  EXPECT_EQ(pier->node().localScale(), glm::vec3(1.5f, 1.5f, 1));

  // One name was never registered, the other has a picture without a usable sprite. Both give an
  // empty result and put the default background on stage themselves, unlike a found one, which the
  // caller shows.
  for (auto name : {"nowhere", "ghost"}) {
    LogCapture log;  // the picture that cannot be made says so
    EXPECT_FALSE(game.SetGameBackground(name)) << name;
    EXPECT_TRUE(game.IsDefaultBG());
    EXPECT_TRUE(game.defaultBG->node().activeSelf());
  }
  EXPECT_EQ(Colour(*game.defaultBG), glm::vec4(0, 0, 0, 1)) << "the default on stage keeps the black of its reset";
}

TEST_F(Stage, ThePanTimeFollowsHowFarTheBackgroundCanMove) {
  {
    engine::BuildScope scope;
    game.node().AddChild("Camera").Add<engine::gfx::Camera>()->SetMain(true);
  }
  // A static flag shared by all tests, hence the line at the end that clears it again.
  Vorlane::ScissorCtrl::isLetterBoxUse = true;  // 16 high and 9 wide, whatever the window
  struct Case {
    int width;
    float scale, distance, seconds;
  };
  // The distance is half of what overhangs the 9 wide view, at 100 pixels to a unit: 1800 pixels
  // make 18, and (18 - 9) / 2 is 4.5; 1000 at scale 2 makes 20, giving 5.5. The time grows in
  // whole seconds: 10 still takes 2, 10.5 takes 3.
  for (auto [width, scale, distance, seconds] :
       {Case{900, 1, 0, 0}, {1800, 1, 4.5f, 1}, {1000, 2, 5.5f, 2}, {2900, 1, 10, 2}, {1500, 2, 10.5f, 3}}) {
    std::string name = "bg" + std::to_string(width) + "x" + std::to_string(scale);
    Background(name, width, scale);
    game.SetGameBackground(name);
    // Starts at a value no case expects, so the picture that cannot move shows that 0 was really
    // written.
    float movable = -1;
    EXPECT_FLOAT_EQ(game.CalcMoveBGAnimTime(movable), seconds) << name;
    EXPECT_NEAR(movable, distance, 1e-4) << name;
  }
  Vorlane::ScissorCtrl::isLetterBoxUse = false;
}

TEST_F(Stage, IllustrationsBeyondThePoolAreNotRegistered) {
  // The pool holds two, so "dusk" finds no place and is left out without a popup; that comes only
  // when it is asked for. The repeated "dawn" neither replaces the first nor uses up a place.
  for (auto name : {"dawn", "storm", "dusk"}) game.AddIllustSprite(name, StageObjects::Sprite(900, 1600, name));
  game.AddIllustSprite("dawn", StageObjects::Sprite(10, 10, "again"));
  EXPECT_EQ(game.DictIllusts.size(), 2u);
  EXPECT_EQ(game.DictIllusts.at("dawn")->sprite->name, "dawn") << "the first registration stays";
  EXPECT_EQ(game.DictIllusts.at("storm")->node().localScale(), glm::vec3(1, 1, 1));

  EXPECT_EQ(game.SetGameIllust("storm"), game.PoolIllust[1]);
  EXPECT_EQ(game.currentIllust, game.PoolIllust[1]);
  EXPECT_FALSE(game.SetGameIllust("dusk"));
  EXPECT_EQ(stage.Popups(), std::vector<std::string>{"일러스트 : dusk"});

  game.ResetStagePictures();
  EXPECT_TRUE(game.DictIllusts.empty());
  EXPECT_EQ(game.indexPoolIllust, 0);
}

TEST_F(Stage, AMinicutStandsAboveItsOffsetAndReplacesTheOneShown) {
  auto letter = StageObjects::Picture("image", "letter", 400, 300, 2);
  letter->offsetX = 10;
  letter->offsetY = -40;
  letter->useCount = 1;
  game.AddMinicutImage("letter", letter);
  game.AddMinicutImage("torn", StageObjects::Picture("image", "torn"));  // its sprite cannot be made
  game.AddMinicutImage("key", StageObjects::Picture("image", "key", 200, 200));

  auto& element = game.currentMinicut->node();
  game.SetMinicutImage("letter");
  EXPECT_TRUE(element.activeSelf());
  // The height is the offset plus 100, here -40 + 100 = 60, and the scale is the picture's 2 times
  // 0.67. Without offsets, at scale 1, the same rule gives (0, 100, 0) and 0.67, as for "torn"
  // below.
  EXPECT_EQ(element.localPosition(), glm::vec3(10, 60, 0));
  EXPECT_NEAR(element.localScale().x, 1.34f, 1e-5);
  EXPECT_EQ(element.Size(), glm::vec2(400, 300)) << "its native size";
  EXPECT_EQ(letter->useCount, 0);

  // Leftovers of an effect. Every minicut uses the same element, so the next one would inherit the
  // faint colour and the tilt if they were not reset.
  game.currentMinicut->SetColor({1, 1, 1, 0.3f});
  element.SetLocalEulerAngles({0, 0, 15});
  game.SetMinicutImage("key");
  EXPECT_EQ(game.currentMinicut->color().a, 1) << "the first was taken off first";
  EXPECT_EQ(element.localEulerAngles(), glm::vec3(0));
  EXPECT_EQ(game.currentMinicut->sprite()->name, "key");

  {
    LogCapture log;
    game.SetMinicutImage("torn");
  }
  EXPECT_EQ(game.currentMinicut->sprite(), game.defaultMinicutSprite) << "the default at the minicut's place";
  EXPECT_NEAR(element.localScale().x, 0.67f, 1e-5);
  EXPECT_EQ(element.localPosition(), glm::vec3(0, 100, 0));

  // An unregistered name raises a popup, whereas "torn", registered but without a sprite, does
  // not; both show the default picture.
  game.SetMinicutImage("absent");
  EXPECT_EQ(game.currentMinicut->sprite(), game.defaultMinicutSprite);
  EXPECT_TRUE(element.activeSelf());
  EXPECT_EQ(stage.Popups(), std::vector<std::string>{"이미지 : absent 이미지 없음!"});

  game.HideImageMinicut();
  EXPECT_FALSE(element.activeSelf());
  EXPECT_EQ(element.localScale(), glm::vec3(1));
}

TEST_F(Stage, AnImageChoiceTakesTheMinicutWithoutShowingIt) {
  game.AddMinicutImage("key", StageObjects::Picture("image", "key", 200, 120));
  auto image = game.GetImageSelectionMinicut("key");
  ASSERT_TRUE(image);
  EXPECT_EQ(image->sprite()->name, "key");
  EXPECT_EQ(image->node().Size(), glm::vec2(200, 120));
  // The choice borrows the shared element, already sized to the picture, and it stays inactive
  // until someone else shows it.
  EXPECT_FALSE(image->node().activeSelf());
  EXPECT_EQ(game.GetImageSelectionMinicut("absent")->sprite(), game.defaultMinicutSprite);
}

TEST_F(Stage, ALiveImageWithoutARawImageFadesInFrameByFrame) {
  // Without the texture the controller has no image to fade and changes the model's own opacity
  // instead.
  game.liveObjectTexture.Reset();  // as outside the story scene
  auto live = Live("tide", false);
  auto& ctrl = *live->liveImageController;
  ctrl.ActivateModel(true);
  ASSERT_FALSE(ctrl.textureImage) << "no live-object texture on this stage";
  std::vector<float> seen;
  for (int i = 0; i < 8; ++i) {
    stage.Step();
    seen.push_back(live->liveImage->opacity());
  }
  // The fade shows nothing for two frames, starts at 0.4 and gains 0.12 a frame: 0.4 + 5 * 0.12 =
  // 1 on the eighth.
  std::vector<float> expected{0, 0, 0.4f, 0.52f, 0.64f, 0.76f, 0.88f, 1};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4) << "frame " << i + 1;
  EXPECT_FALSE(ctrl.isOnFadeIn);

  // A scale of zero stands for a picture shrunk away; hiding restores originScale in x and y and 1
  // in z.
  ctrl.node().SetLocalScale({0, 0, 0});
  ctrl.HideModel();
  EXPECT_FALSE(ctrl.node().activeSelf());
  EXPECT_EQ(ctrl.node().localScale(), glm::vec3(2, 2, 1));
}

TEST_F(Stage, LiveObjectsReplaceEachOtherAndAMissingLiveIllustrationLeavesTheLastCurrent) {
  auto lantern = Live("lantern", true), bell = Live("bell", true), tide = Live("tide", false);
  game.AddLiveObject(lantern);
  game.AddLiveObject(bell);
  game.AddLiveIllust(tide);

  EXPECT_EQ(game.SetGameLiveObj("lantern"), lantern);
  lantern->liveImageController->ActivateModel(false);
  EXPECT_EQ(lantern->liveImageController->textureImage, game.liveObjectTexture) << "drawn into the stage's picture";
  // Choosing the bell hides the lantern at once, although the bell is not shown until
  // ActivateModel is called.
  EXPECT_EQ(game.SetGameLiveObj("bell"), bell);
  EXPECT_FALSE(lantern->liveImageController->node().activeSelf());
  EXPECT_FALSE(game.SetGameLiveObj("absent"));
  EXPECT_EQ(game.currentLiveObj, bell) << "the one on stage was not shown, so it stays";

  EXPECT_EQ(game.SetGameLiveIllust("tide"), tide);
  tide->liveImageController->ActivateModel(false);
  // Unlike a live object, the live illustration is hidden before the lookup fails, and it remains
  // the current one even so.
  EXPECT_FALSE(game.SetGameLiveIllust("absent"));
  EXPECT_FALSE(tide->liveImageController->node().activeSelf());
  EXPECT_EQ(game.currentLiveIllust, tide);

  game.HideLiveObj();
  EXPECT_FALSE(game.currentLiveObj);
}

TEST_F(Stage, TheNextSceneCheckLooksForGalleryPicturesUpToTheNextScene) {
  // first_meeting is in the gallery of the fixture; pier_day is not.
  auto row = [](int scene, const char* template_, const char* data) {
    return Json{{"scene_id", scene}, {"template", template_}, {"script_data", data}};
  };
  // Rows with scene 0 belong to the numbered scene before them. Scene 10 therefore holds
  // "first_meeting" and ends at 20, while scene 30 holds it too but has no scene after it and so
  // answers false.
  stage.Page(Json::array({row(10, "talk", "hello"), row(0, "illust", "first_meeting"), row(20, "talk", "x"),
                          row(0, "image", "pier_day"), row(30, "talk", "y"), row(0, "illust", "first_meeting")}));
  EXPECT_TRUE(game.CheckNextSceneHasIllust(10));
  EXPECT_FALSE(game.CheckNextSceneHasIllust(20)) << "no gallery picture";
  EXPECT_FALSE(game.CheckNextSceneHasIllust(30)) << "a scene that runs to the page's end";
  EXPECT_FALSE(game.CheckNextSceneHasIllust(99));
  EXPECT_EQ(stage.Popups(), std::vector<std::string>{"이동하려는 상황ID 없음 : 99"});
}

TEST_F(Stage, ACostumeRepointsASpeakerOnlyToALoadedModel) {
  game.DictModelByDress["Ari"] = "Ari";
  // A null model is enough here, as the costume check only asks whether the name is registered.
  game.AddGameModel("ari_formal", nullptr);
  game.UpdateModelByDress("Ari", "ari_winter");
  game.UpdateModelByDress("Noa", "ari_formal");
  EXPECT_EQ(game.DictModelByDress["Ari"], "Ari");
  game.UpdateModelByDress("Ari", "ari_formal");
  EXPECT_EQ(game.DictModelByDress["Ari"], "ari_formal");
  // The two refusals each leave a popup in call order, and the accepted costume adds none.
  EXPECT_EQ(stage.Popups(), (std::vector<std::string>{"의상 : ari_winter 의상과 연결된 모델", "의상 : Noa 화자 없음"}));
}

TEST_F(Stage, EmoticonsAreFoundByName) {
  auto heart = StageObjects::Picture("emoticon", "heart", 64, 64);
  game.AddEmoticon("heart", heart);
  // The very object registered comes back, and an unknown name gives an empty pointer.
  EXPECT_EQ(game.GetEmoticonSprite("heart"), heart);
  EXPECT_FALSE(game.GetEmoticonSprite("star"));
}

}  // namespace
}  // namespace vorlane::test
