/*
 * Plays screen-effect rows on the drawn story stage and checks the values they leave on particle
 * systems, camera filters, tints, cameras and the fade panel. A row is Korean text: an effect's
 * name, then a colon and comma-separated settings, with levels mostly held to a range and defaults
 * for what is missing. The fixture's Start prepares a row and then plays it, expecting it to
 * finish without a tap; Run moves time on, and the checks sit just before and just after the
 * moment something should change. Several cases overlap two effects to see whose end counts.
 */
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "engine/fx/CameraFilters.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteRenderer.h"
#include "scenes/game/EffectStage.h"
#include "support/LogGuard.h"

namespace {

using effecttest::EffectStage;
using Params = Vorlane::ScreenEffectManager::Params;

// The stage with its effects, each row prepared as its page would before it starts.
class Effects : public ::testing::Test {
 protected:
  Vorlane::ScreenEffectManager& fx() { return *stage.effects; }
  void Start(const std::string& row, bool instant = false) {
    // Preparing first follows the order a page uses. Cases that want an effect made at its start
    // call stage.Start directly and skip this step.
    stage.Prepare(row);
    EXPECT_TRUE(stage.Start(row, instant)) << row;
  }
  void Step() { stage.world.frames.Step(); }
  void Run(double seconds) { stage.Run(seconds); }
  // An effect that has not been made yet counts as not shown, so the reference may be null.
  static bool Shown(const engine::Ref<engine::Node>& node) { return node && node->activeSelf(); }
  static float Rate(const Vorlane::ScreenEffectManager::SystemRef& system) { return system->settings.rateOverTime; }
  // The manager's instances are children of its own node, so their number tells whether a row made
  // a new one.
  size_t Instances() { return fx().node().ChildCount(); }
  // The stage is not ok when no window could be opened. A fatal failure here keeps the case's body
  // from running on a stage that was not built.
  void SetUp() override { ASSERT_TRUE(stage.ok()); }

  EffectStage stage;
};

TEST_F(Effects, ParticleLevelsAreClampedIntoTheirTables) {
  // Level 0 is raised to the lowest entry, rate 1, and level 9 further down is lowered to the
  // highest, rate 5.
  Start("안개:분포=0");
  ASSERT_GE(fx().bgFogs.size(), 4u);
  EXPECT_EQ(Rate(fx().bgFogs[2]), 1);
  EXPECT_EQ(Rate(fx().bgFogs[3]), 1);
  Start("스크린안개:분포=9");
  EXPECT_EQ(Rate(fx().screenFogs[2]), 5);
  EXPECT_EQ(Rate(fx().bgFogs[2]), 1) << "the two fogs are two instances of one template";
  stage.Remove("안개");
  EXPECT_FALSE(Shown(fx().bgFog));
  EXPECT_TRUE(Shown(fx().screenFog));

  // Level 7 ends at the top of the range, height 0, and level 1 at the bottom, -6. Without a level
  // the fire stands between them at -4.
  for (auto [row, y] : {std::pair{"불:분포=7", 0.0f}, {"불:분포=1", -6.0f}, {"불", -4.0f}}) {
    Start(row);
    EXPECT_EQ(fx().fire->localPosition(), glm::vec3(1, y, 1)) << row;
  }
  // Each entry gives the row, the most particles alive and the rate. The row without a level
  // matches neither end: 3 particles at rate 2.
  for (auto [row, max, rate] : {std::tuple{"반짝이:분포=1", 1, 1}, {"반짝이", 3, 2}, {"반짝이:분포=5", 10, 8}}) {
    Start(row);
    ASSERT_GE(fx().glitters.size(), 3u);
    EXPECT_EQ(fx().glitters[2]->settings.maxParticles, max) << row;
    EXPECT_EQ(Rate(fx().glitters[2]), rate) << row;
  }
  // The row of snow hands on no items: the default level, whatever the row says.
  Start("눈:단계=3");
  ASSERT_EQ(fx().snowParticles.size(), 3u);
  EXPECT_EQ(Rate(fx().snowParticles[0]), 8);
  EXPECT_TRUE(Shown(fx().snow));
  // Calling the manager directly does hand over the item, so level 3 now counts: rate 12 instead
  // of the default 8.
  fx().StartParticleEffect("눈", {"단계=3"});
  EXPECT_EQ(Rate(fx().snowParticles[0]), 12);
  EXPECT_EQ(Rate(fx().snowParticles[2]), 3);
  Start("비눗방울:단계=1");
  ASSERT_FALSE(fx().bubbles.empty());
  for (auto& system : fx().bubbles) EXPECT_EQ(system->settings.maxParticles, 3);
  // Both numbers are out of range and are cut to it: the angle from 400 to 360, the height from -9
  // to -6.
  Start("웨이브라인:각도=400,높이=-9");
  EXPECT_EQ(fx().waveLine->localEulerAngles().z, 360);
  EXPECT_EQ(fx().waveLine->localPosition().y, -6);
}

TEST_F(Effects, LensFlaresPickTheirTypeStrengthAndSide) {
  Start("렌즈플레어:타입=2,세기=3");
  EXPECT_TRUE(Shown(fx().lensFlare2));
  EXPECT_EQ(fx().lensFlare2->localPosition(), glm::vec3(1, 1, 1));
  // Strength sets the opacity of the glow: 80 of 255 for strength 3. Strength 0 below does not put
  // it out but leaves 4 of 255.
  EXPECT_FLOAT_EQ(fx().flareGlow2->settings.startColor.max.a, 80 / 255.0f);
  EXPECT_TRUE(fx().bloom->enabled());
  EXPECT_TRUE(Shown(fx().lightDust));
  Start("렌즈플레어:방향=r,세기=0");
  // The side is mirrored by the sign of x: 1 without a direction, -1 for "r".
  EXPECT_EQ(fx().lensFlare1->localPosition(), glm::vec3(-1, 1, 1));
  EXPECT_FLOAT_EQ(fx().flareGlow1->settings.startColor.max.a, 4 / 255.0f);
  // A type outside 1 to 3 shows the third flare.
  Start("렌즈플레어:타입=7");
  EXPECT_TRUE(Shown(fx().lensFlare3));
  stage.Remove("렌즈플레어");
  // One removal without a type clears all three flares, along with the bloom and the dust they
  // switched on.
  EXPECT_FALSE(Shown(fx().lensFlare1) || Shown(fx().lensFlare2) || Shown(fx().lensFlare3));
  EXPECT_FALSE(fx().bloom->enabled());
  EXPECT_FALSE(Shown(fx().lightDust));
}

TEST_F(Effects, EachPreparationKeyMakesOneInstance) {
  // Counted first, so that whatever the manager already holds stays out of the sums below.
  size_t before = Instances();
  // Eight rows, three instances: a repeated strike, a strike that names no weapon and a snow row
  // with a level all fall on keys that exist already.
  for (const char* row : {"타격:검", "타격", "타격:둔기", "타격:검", "눈", "눈:단계=1", "회상", "회상:단계=2"})
    stage.Prepare(row);
  EXPECT_EQ(Instances(), before + 3) << "a blade, a blunt strike and the snow; no flashback light without 밝음";
  EXPECT_TRUE(fx().DictParticle.contains("타격검"));
  EXPECT_TRUE(fx().DictParticle.contains("타격둔기"));
  EXPECT_FALSE(fx().reminisceLight);
  stage.Prepare("원형빛:타입=3");
  stage.Prepare("원형빛:타입=2");
  EXPECT_EQ(Instances(), before + 5) << "two keys for one field make two instances";

  // Effects that their page did not prepare are made when they start, once.
  EXPECT_TRUE(stage.Start("원형빛:타입=0"));
  EXPECT_TRUE(Shown(fx().bokeh1));
  // Spaces within the name are ignored, so this is the glitter row.
  EXPECT_TRUE(stage.Start(" 반 짝 이 "));
  EXPECT_TRUE(Shown(fx().glitter));
  EXPECT_TRUE(stage.Start("회상:밝음"));
  EXPECT_TRUE(Shown(fx().reminisceLight));
  EXPECT_FALSE(fx().reminisce->enabled()) << "the bright flashback is the light alone";
  // Preparing after the start must find the instances that the start made, so the number stays as
  // it is here.
  size_t made = Instances();
  stage.Prepare("원형빛:타입=1");
  stage.Prepare("반짝이");
  EXPECT_EQ(Instances(), made);
}

TEST_F(Effects, TimedParticleEffectsEndByThemselves) {
  Start("출혈:타입=1,시간=10");
  Run(1);
  // The second bleeding starts at 1 s and lasts 3 s, so it ends at 4 s. Both still show at 3.9 s,
  // and at 4.1 s both are gone, although the first had asked for 10 s.
  Start("출혈:타입=2,시간=3");
  // The row's time also becomes the particles' longest lifetime.
  EXPECT_FLOAT_EQ(fx().bleeding_2->Get<engine::fx::ParticleSystem>()->settings.startLifetime.max, 3);
  Run(2.9);
  EXPECT_TRUE(Shown(fx().bleeding_1) && Shown(fx().bleeding_2));
  Run(0.2);
  EXPECT_FALSE(Shown(fx().bleeding_1) || Shown(fx().bleeding_2)) << "a bleeding's end hides every bleeding";

  stage.world.game->isSkipping = true;
  Start("집중선");
  EXPECT_FALSE(Shown(fx().radiLine)) << "no focus lines while skipping";
  stage.world.game->isSkipping = false;
  Start("집중선:색=FF0000,강도=0.5");
  EXPECT_TRUE(Shown(fx().radiLine));
  EXPECT_EQ(fx().radiLines.front()->settings.startColor.max, glm::vec4(1, 0, 0, 0.5f));
  // Without a time the lines last 2 s: still there at 1.9 s, gone at 2.1 s.
  Run(1.9);
  EXPECT_TRUE(Shown(fx().radiLine));
  Run(0.2);
  EXPECT_FALSE(Shown(fx().radiLine));
  Start("집중선:시간=-1");
  Step();
  EXPECT_FALSE(Shown(fx().radiLine)) << "a time below 0 ends at once";
}

TEST_F(Effects, TintsStayUntilRemovedOrTheirTimeIsUp) {
  auto shown = [](auto& tint) { return tint->node().activeSelf(); };
  // The text is a colour and, after the comma, the seconds. The last two hex digits are the
  // opacity: 80 is 128 of 255.
  stage.Start("틴트스크린:FF000080,5");
  Run(2);
  stage.Start("틴트스크린:0000FF80");
  EXPECT_EQ(fx().screenTint->color(), glm::vec4(0, 0, 1, 128 / 255.0f));
  // The first tint's 5 s run from its own start. The second came at 2 s, so this is 4.9 s, and the
  // check after it falls at 5.1 s.
  Run(2.9);
  EXPECT_TRUE(shown(fx().screenTint));
  Run(0.2);
  EXPECT_FALSE(shown(fx().screenTint)) << "the timed tint's end hides the newer one too";

  // Six digits give an opaque colour, and without seconds the tint has no end of its own, which
  // the 30 s below bear out.
  stage.Start("틴트:FFCC00");
  stage.Start("틴트인물:FF0000");
  Run(30);
  EXPECT_TRUE(shown(fx().bgTint));
  EXPECT_EQ(stage.renders[1]->color(), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(stage.renders[0]->color(), glm::vec4(1)) << "only the centre character";
  // A removal without text clears the background's tint and the character's tint together; a
  // character without tint is plain white.
  stage.Remove("");
  EXPECT_FALSE(shown(fx().bgTint));
  EXPECT_EQ(stage.renders[1]->color(), glm::vec4(1));

  stage.Start("틴트인물:00FF00,1");
  Run(0.9);
  EXPECT_EQ(stage.renders[1]->color(), glm::vec4(0, 1, 0, 1));
  Run(0.2);
  EXPECT_EQ(stage.renders[1]->color(), glm::vec4(1));
  // A time that is not a number shows the tint until it is removed, and never waits on it.
  fx().StartScreenEffectTint({1, 1, 1, 0.5f}, std::numeric_limits<float>::quiet_NaN());
  Run(1);
  EXPECT_TRUE(shown(fx().screenTint));
}

TEST_F(Effects, FilterLevelsAndParameters) {
  struct Dream {
    const char* row;
    float distortion, speed;
  };
  // Levels run from 1 to 3: 0 is read as 1 and 9 as 3. The row without a level gives the same
  // values as level 2.
  for (auto c :
       {Dream{"울렁임:단계=0", 4, 2.5f}, {"울렁임:단계=2", 6, 5}, {"울렁임:단계=9", 8, 7.5f}, {"울렁임", 6, 5}}) {
    Start(c.row);
    EXPECT_EQ(fx().dizzy->distortion(), c.distortion) << c.row;
    EXPECT_EQ(fx().dizzy->speed(), c.speed) << c.row;
    EXPECT_TRUE(fx().dizzy->enabled());
  }
  // Level 2 comes last on purpose of the order: it leaves the stage's glitch at 0, which the check
  // after the screen's own glitch relies on.
  for (auto [row, noise] : {std::pair{"글리치:단계=1", -5.0f}, {"글리치:단계=3", 5.0f}, {"글리치:단계=2", 0.0f}}) {
    Start(row);
    EXPECT_EQ(fx().glitch->noise(), noise) << row;
  }
  Start("글리치스크린:단계=1");
  EXPECT_EQ(fx().screenGlitch->noise(), -5);
  EXPECT_EQ(fx().glitch->noise(), 0) << "the stage's glitch is its own";
  for (auto [row, fps] : {std::pair{"회상", 15.0f}, {"회상:단계=2", 20.0f}, {"회상:단계=3", 25.0f}}) {
    Start(row);
    EXPECT_EQ(fx().reminisce->framesPerSecond(), fps) << row;
  }
  Start("폭설:강도=0.5,크기=2");
  EXPECT_EQ(fx().heavySnow->intensity(), 0.5f);
  EXPECT_EQ(fx().heavySnow->size(), 2);
  Start("폭우:선명함=0.7,강도=0.9,방향=-0.3,번개=1");
  EXPECT_EQ(fx().heavyRain->fade(), 0.7f);
  EXPECT_EQ(fx().heavyRain->intensity(), 0.9f);
  EXPECT_EQ(fx().heavyRain->direction(), -0.3f);
  EXPECT_EQ(fx().heavyRain->stormFlash(), 1);
  Start("비:속도=3,방향=-2,시야=4");
  EXPECT_EQ(fx().rain->particleMultiplier(), 10);
  EXPECT_EQ(fx().rain->speed(), 3);
  EXPECT_EQ(fx().rain->direction(), -2);
  EXPECT_EQ(fx().rain->zoom(), 4);

  // Values beyond the range are cut to it, 2 to 1 and -3 to -1, and without an animation the
  // cracks stand still.
  Start("깨짐:강도=2,그림자=-3");
  EXPECT_EQ(fx().brokenScreen->amount(), 1);
  EXPECT_EQ(fx().brokenScreen->shadow(), -1);
  EXPECT_EQ(fx().brokenScreen->animation(), engine::fx::BrokenGlassFilter::Animation::None);
  Start("깨짐:애니메이션=복원");
  EXPECT_EQ(fx().brokenScreen->amount(), 1) << "from full cracks";
  Step();
  // Restoring starts at 1 and comes down, by 0.01 in the first frame.
  EXPECT_NEAR(fx().brokenScreen->amount(), 0.99f, 1e-5);
  Run(1.7);
  EXPECT_FALSE(fx().brokenScreen->enabled()) << "whole again, it switches itself off";
  // The setting without a value runs the other way, from 0 up, so the first frame gives 0.01.
  Start("깨짐:애니메이션");
  Step();
  EXPECT_NEAR(fx().brokenScreen->amount(), 0.01f, 1e-5) << "toward broken";

  // Each removal ends its own filter only.
  Start("흑백배경");
  Start("흑백");
  stage.Remove("흑백배경");
  EXPECT_FALSE(fx().bgGrayScale->enabled());
  EXPECT_TRUE(fx().screenGrayScale->enabled());
  stage.Remove("흑백");
  EXPECT_FALSE(fx().screenGrayScale->enabled());
}

TEST_F(Effects, BlurRisesHoldsFallsAndSwitchesOff) {
  // The 2 s split into a quarter rising, a half holding and a quarter falling. Level 3 peaks at
  // 2.5: reached at 0.5 s, still held at 1.5 s, half gone at 1.75 s, and off by 2.1 s.
  Start("블러:단계=3,시간=2");
  EXPECT_EQ(fx().blur->amount(), 0);
  Run(0.5);
  EXPECT_NEAR(fx().blur->amount(), 2.5f, 1e-4);
  Run(1.0);
  EXPECT_NEAR(fx().blur->amount(), 2.5f, 1e-4);
  EXPECT_TRUE(fx().blur->enabled());
  Run(0.25);
  EXPECT_NEAR(fx().blur->amount(), 1.25f, 0.1f);
  Run(0.35);
  EXPECT_FALSE(fx().blur->enabled());
  EXPECT_EQ(fx().blur->amount(), 0);

  // A second blur in the middle of the first runs its whole course.
  Start("블러:단계=3,시간=2");
  Run(1.0);
  Start("블러:단계=1,시간=2");
  // The first blur would have ended at 2 s. This is 2.5 s, when the second, begun at 1 s, still
  // holds its peak of 1.5; it ends at 3 s.
  Run(1.5);
  EXPECT_TRUE(fx().blur->enabled()) << "the first blur's end does not cut the second short";
  EXPECT_NEAR(fx().blur->amount(), 1.5f, 1e-4);
  Run(0.6);
  EXPECT_FALSE(fx().blur->enabled());

  Start("블러:단계=1,시간=0");
  EXPECT_FALSE(fx().blur->enabled()) << "no time: over at once";
  // Skipping stays on for the rest of the case, so it covers both the blur and the shake.
  stage.world.game->isSkipping = true;
  Start("블러");
  EXPECT_FALSE(fx().blur->enabled());
  Start("흔들기");
  Step();
  EXPECT_EQ(stage.mainCam->node().localPosition(), glm::vec3(0, 0, -10)) << "no shake while skipping";
}

TEST_F(Effects, GreyFadesEitherWayAndStaysOn) {
  // The animation names the state to end in. Toward grey the amount climbs from 0 to 1, half way
  // at 1.5 of 3 s; toward colour it falls from 1 to 0.
  Start("흑백:애니메이션=흑백,시간=3");
  EXPECT_EQ(fx().screenGrayScale->amount(), 0);
  Run(1.5);
  EXPECT_NEAR(fx().screenGrayScale->amount(), 0.5f, 0.02f);
  Run(1.6);
  EXPECT_EQ(fx().screenGrayScale->amount(), 1);
  Start("흑백:애니메이션=컬러,시간=1");
  EXPECT_EQ(fx().screenGrayScale->amount(), 1);
  Run(1.1);
  EXPECT_EQ(fx().screenGrayScale->amount(), 0);
  EXPECT_TRUE(fx().screenGrayScale->enabled()) << "colour again, with the filter on";
  Start("흑백배경:애니메이션=흑백,시간=0");
  EXPECT_EQ(fx().bgGrayScale->amount(), 1) << "no time: grey at once";
  // Without an animation the filter is fully grey from the start.
  Start("흑백배경");
  EXPECT_EQ(fx().bgGrayScale->amount(), 1);

  auto& grey = *fx().characterGrey;
  Start("흑백인물:애니메이션=흑백,시간=2");
  EXPECT_TRUE(grey.enabled());
  EXPECT_EQ(grey.amount(), 0);
  Run(2.1);
  EXPECT_EQ(grey.amount(), 1);
  // An empty animation value runs back to colour. Unlike the screen's filter above, the
  // characters' grey switches itself off at the end.
  Start("흑백인물:애니메이션=,시간=1");
  Run(0.5);
  EXPECT_TRUE(grey.enabled());
  Run(0.6);
  EXPECT_EQ(grey.amount(), 0);
  EXPECT_FALSE(grey.enabled()) << "the keyword goes off once back in colour";
  // An odd amount is left behind so that the plain row has to set full grey itself.
  grey.SetAmount(0.3f);
  Start("흑백인물");
  EXPECT_TRUE(grey.enabled());
  EXPECT_EQ(grey.amount(), 1);
}

TEST_F(Effects, ZoomLevelsAndTheirRemoval) {
  auto& main = *stage.mainCam;
  auto& centre = *stage.modelCamC;
  // Level 4 leaves the camera at 8, the same size a removal restores. A smaller size is a closer
  // view: 6.5 for level 2, and 7 when no level is given.
  Start("줌인:단계=4");
  Run(1);
  EXPECT_EQ(main.orthographicSize(), 8);
  Start("줌인:단계=2");
  Run(0.8);
  EXPECT_FLOAT_EQ(main.orthographicSize(), 6.5f);
  EXPECT_FLOAT_EQ(centre.orthographicSize(), 6.5f);
  EXPECT_FLOAT_EQ(centre.node().localPosition().y, 0.4f);
  Start("줌인");
  // 0.8 s is enough for the size but not for the centre camera's height, which is home only after
  // the further 0.3 s.
  Run(0.8);
  EXPECT_FLOAT_EQ(main.orthographicSize(), 7);
  EXPECT_GT(centre.node().localPosition().y, 0) << "the centre camera comes home over a whole second";
  Run(0.3);
  EXPECT_FLOAT_EQ(centre.node().localPosition().y, 0);
  EXPECT_EQ(stage.modelCamL->orthographicSize(), 8) << "the side characters keep their size";

  Start("줌인:단계=3");
  // The removal comes in the middle of the zoom and resets the size at once. The second look, 1 s
  // later, would catch a zoom that kept running.
  Run(0.3);
  stage.Remove("줌인");
  EXPECT_EQ(main.orthographicSize(), 8);
  Run(1);
  EXPECT_EQ(main.orthographicSize(), 8) << "the zoom under way was stopped";
  EXPECT_EQ(centre.orthographicSize(), 8);
  EXPECT_EQ(centre.node().localPosition(), glm::vec3(0, 0, -10));
}

TEST_F(Effects, AShakeLastsAtMostThreeSeconds) {
  // The 5 s asked for are cut to 3: the camera is off its place at 1 s and back at 3.1 s.
  Start("흔들기:시간=5,세기=2");
  Run(1);
  EXPECT_NE(stage.mainCam->node().localPosition(), glm::vec3(0, 0, -10));
  Run(1.9);
  Run(0.2);
  EXPECT_EQ(stage.mainCam->node().localPosition(), glm::vec3(0, 0, -10));
  EXPECT_EQ(stage.modelCamC->node().localPosition(), glm::vec3(0, 0, -10));

  // A second shake in the middle of the first leaves every camera at rest at its end.
  Start("흔들기:시간=1,세기=3");
  Run(0.4);
  // Makes sure that the second shake starts from a displaced camera. If it took that place for the
  // camera's rest, the camera would end up away from where it began.
  ASSERT_NE(stage.modelCamL->node().localPosition(), glm::vec3(0, 0, -10));
  Start("흔들기:시간=1,세기=3");
  Run(1.1);
  for (auto* camera : {&stage.modelCamL, &stage.modelCamC, &stage.modelCamR, &stage.mainCam})
    EXPECT_EQ((*camera)->node().localPosition(), glm::vec3(0, 0, -10)) << (*camera)->node().name();
}

TEST_F(Effects, TheFlashGoesUpAndDownByItself) {
  auto& panel = *stage.view->fadeImage;
  Start("플래시");
  EXPECT_TRUE(panel.node().activeSelf());
  // Without a time the flash rises for 0.1 s and falls for 0.1 s, so this is its peak.
  Run(0.1);
  EXPECT_NEAR(panel.color().a, 1, 0.05f);
  EXPECT_EQ(glm::vec3(panel.color()), glm::vec3(1));
  Run(0.12);
  EXPECT_FALSE(panel.node().activeSelf()) << "0.2 s in all";
  // The time given is that of the rise alone: the peak comes at 0.5 s and the end at 1 s.
  Start("플래시:시간=0.5");
  Run(0.5);
  EXPECT_NEAR(panel.color().a, 1, 0.05f);
  stage.Remove("");
  EXPECT_TRUE(panel.node().activeSelf()) << "no removal stops a flash";
  Run(0.55);
  EXPECT_FALSE(panel.node().activeSelf());
  Start("플래시:시간=0.3");
  Run(0.5);
  Start("플래시:시간=0.3");
  // The first flash would end at 0.6 s and this is 0.7 s. The second began at 0.5 s, so it ends at
  // 1.1 s, just before the last check.
  Run(0.2);
  EXPECT_TRUE(panel.node().activeSelf()) << "the first flash's end leaves the second alone";
  Run(0.45);
  EXPECT_FALSE(panel.node().activeSelf());
  Start("플래시:시간=0");
  EXPECT_FALSE(panel.node().activeSelf()) << "no time, no flash";
  Start("흔들기:시간=-2");
  Step();
  EXPECT_EQ(stage.mainCam->node().localPosition(), glm::vec3(0, 0, -10)) << "no time, no shake";
}

}  // namespace
