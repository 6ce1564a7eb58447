// The main menu: what its set-up and entry leave behind, the intro's timings, and the touch
// paths (title replay and eyes, more-fun and play, the promotion panel covering the menu).

#include <filesystem>
#include <fstream>

#include "engine/particles/particle_system.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/sprite.h"
#include "engine/timeline/node_lookup.h"
#include "engine/timeline/timeline.h"
#include "promo/mainAd.h"
#include "scenes/front/MainMenu.h"
#include "tests/support/front_scene.h"

namespace game_test {
namespace {

// These tests drive a running main menu with simulated touches on a simulated clock and check what
// it leaves in the settings, the node tree and the recorded trace. The fixture builds the scene
// and keeps a pointer to its menu layer. A test then moves the clock to a known moment, touches
// points computed from the live nodes, and reads back animations, effects, opened links and scene
// changes. Order matters: touches count only once the touch gate is open and the title is ready,
// so the touch tests first advance past the intro. A derived fixture starts the same menu on an
// altered model file.
constexpr const char* kMoreFunLink = "market://search?q=pub:Orvanta";
constexpr const char* kWelcome = "sounds/main-page/welcome.mp3";
// The intro: the title takes taps from 1.0 + 3.5 + 1.66 s.
constexpr double kGreeting = 1.0;
// 1.0 + 3.5. The title, play and more-fun loops start here, and the two characters' alternating
// turns are counted from this moment.
constexpr double kLoops = 4.5;
constexpr double kTitleReady = 6.16;
// Well after the panel reopened the touch gate (4 s) and the title became ready.
constexpr double kIdle = 6.4;
// Empty grass between the title and the play button.
constexpr gd::Vec2 kEmptySpot{480, 440};

// World position of a node's own origin. It goes through the parent because position() is in
// parent coordinates, so the node must have a parent.
gd::Vec2 worldOf(gd::Node* n) { return n->parent()->convertToWorldSpace(n->position()); }

// Where the eye-movement rule puts a lens for a finger at `p` (k = 3).
gd::Vec2 eyeTarget(gd::Vec2 home, gd::Vec2 w, gd::Vec2 p) {
  return {home.x + (3.0f / (960.0f - w.x)) * (p.x - w.x), home.y + (3.0f / (640.0f - w.y)) * (p.y - w.y)};
}

class MenuTest : public FrontSceneTest {
 protected:
  // Sound is switched on before the menu is built, because the tests read the music and effects it
  // plays.
  void SetUp() override {
    FrontSceneTest::SetUp();
    keys::set(keys::kSoundState, true);
    startMenu();
  }

  // Kept apart from SetUp so that a derived fixture can prepare files first. The menu must be the
  // scene's first child. A failed ASSERT only leaves this helper, but googletest then skips the
  // test body, so no test runs with a null `menu`.
  void startMenu() {
    scene = MainMenu::createScene();
    ASSERT_TRUE(scene);
    menu = dynamic_cast<MainMenu*>(scene->children().front().get());
    ASSERT_NE(menu, nullptr);
    run(scene);
  }

  gd::RefPtr<gd::Scene> scene;
  // Not owning: it points into the children of `scene`, whose reference keeps the menu alive even
  // after another scene has replaced it.
  MainMenu* menu = nullptr;
};

TEST_F(MenuTest, SetUpAndEntryAllowBannersPutThePanelOnTopAndTheEdgeBoxInTheWorld) {
  EXPECT_TRUE(keys::get(keys::kBannerAllowed));
  EXPECT_EQ(keys::get(keys::kLevel), 1);
  EXPECT_EQ(keys::get(keys::kHandPointerPosition), 0);
  EXPECT_TRUE(keys::get(keys::kIsOnMain));
  EXPECT_FALSE(keys::get(keys::kIsAdShowing));
  EXPECT_EQ(sent("hideAd").size(), 1u);
  EXPECT_FLOAT_EQ(menu->scaleY(), 1.0f);

  mainAd* panel = menu->promotionPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->parent(), menu);
  EXPECT_EQ(panel->localZOrder(), MainMenu::kPanelZ);

  // The one body of the world: the edge box around the visible area and 200 points above.
  gd::PhysicsWorld* world = scene->physicsWorld();
  ASSERT_NE(world, nullptr);
  ASSERT_NE(menu->edgeBody(), nullptr);
  EXPECT_EQ(world->bodyCount(), 1u);
  gd::Node* edge = menu->getChildByName("edgeBody");
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(world->bodyForNode(edge), menu->edgeBody());
  // The centre of a box 960 wide and 640 + 200 = 840 high: (480, 420).
  EXPECT_EQ(edge->position(), gd::Vec2(480, 420));

  // The black band covers the strip above the design space, where a banner would sit.
  gd::Node* black = menu->getChildByName("black");
  ASSERT_NE(black, nullptr);
  EXPECT_EQ(black->localZOrder(), 20);
  gd::Rect band = black->boundingBox();
  EXPECT_FLOAT_EQ(band.origin.y, 640.0f);
  EXPECT_FLOAT_EQ(band.origin.x, 0.0f);
  EXPECT_GE(band.size.width, 960.0f);

  // The heart waits, stopped, at the centre; the music runs.
  ASSERT_NE(menu->heartParticle(), nullptr);
  EXPECT_FALSE(menu->heartParticle()->isActive());
  EXPECT_EQ(menu->heartParticle()->position(), gd::Vec2(480, 320));
  EXPECT_EQ(menu->heartParticle()->localZOrder(), 6);
  ASSERT_FALSE(traced("music").empty());
  EXPECT_EQ(traced("music").front().str("file"), "sounds/bg.mp3");
}

TEST_F(MenuTest, TheIntroBreathesAtOnceGreetsAtOneSecondStartsTheLoopsAtFourAndAHalf) {
  // Long enough for the girl's second hula at 4.5 + 7.3334 = 11.83 s, and short of a third at
  // about 19.2 s, so the count of two below is exact.
  advanceTo(12.0);
  struct Expect {
    const char* node;
    const char* anim;
    double at;
    bool loop;
  };
  // The characters take turns of 3.6667 s: she dances while he speaks, then she speaks while he
  // exercises. Only the first start of each animation is compared with the table.
  const Expect table[] = {
      {"girl2", "breathing", 0.0, true},          {"trainer", "breathing", 0.0, true},
      {"main", "incoming", kGreeting, false},     {"title", "titleAni", kLoops, true},
      {"playBtn", "playAni", kLoops, true},       {"moreFun", "moreFunAni", kLoops, true},
      {"girl2", "huluAni", kLoops, false},        {"trainer", "speak", kLoops, false},
      {"girl2", "speak", kLoops + 3.6667, false}, {"trainer", "exercise", kLoops + 3.6667, false},
  };
  for (const Expect& e : table) {
    SCOPED_TRACE(std::string(e.node) + " " + e.anim);
    auto got = anims(e.node, e.anim);
    ASSERT_FALSE(got.empty());
    EXPECT_TRUE(nearTime(got.front().t, e.at));
    EXPECT_EQ(got.front().flag("loop"), e.loop);
  }
  // The character loop comes round again.
  auto hula = anims("girl2", "huluAni");
  ASSERT_EQ(hula.size(), 2u);
  EXPECT_TRUE(nearTime(hula[1].t, kLoops + 2 * 3.6667));

  auto greeting = effects(kWelcome);
  ASSERT_EQ(greeting.size(), 1u);
  EXPECT_TRUE(nearTime(greeting[0].t, kGreeting));
}

TEST_F(MenuTest, TheTitleIsReadyAfterTheIntroAndATapReplaysItFromItsRestFrame) {
  gd::Vec2 titleCentre;
  // At 5 s the gate is open (4 s) but the title is not ready (6.16 s), so a tap that does nothing
  // here shows the title's own readiness at work, not the gate.
  advanceTo(5.0);
  // The panel has opened the touch gate again, but the title is not ready yet.
  ASSERT_TRUE(keys::get(keys::kTouchState));
  titleCentre = centre(menu->title());
  tap(titleCentre);
  EXPECT_TRUE(anims("title", "titleClick").empty());
  EXPECT_EQ(effects(kWelcome).size(), 1u);  // the intro's greeting only

  advanceTo(kTitleReady - 2 * kFrame);
  EXPECT_FALSE(menu->isTitleReady());
  advanceTo(kTitleReady + 2 * kFrame);
  EXPECT_TRUE(menu->isTitleReady());

  advanceTo(kIdle);
  titleCentre = centre(menu->title());
  // Press and lift are sent separately to show that the replay starts on the press: the checks
  // below run before the finger lifts.
  touchDown(titleCentre);
  frames(1);
  // The replay starts at the rest frame.
  ASSERT_EQ(anims("title", "titleClick").size(), 1u);
  EXPECT_EQ(menu->titleTimeline()->startFrame(), MainMenu::kTitleRestFrame);
  EXPECT_EQ(effects(kWelcome).size(), 2u);
  EXPECT_FALSE(menu->isTitleReady());
  touchUp(titleCentre);
  frames(1);

  // A second tap during the replay does nothing.
  tap(titleCentre);
  EXPECT_EQ(anims("title", "titleClick").size(), 1u);

  // The clock has moved on by the frames run since the press, so three frames are taken off below
  // and four allowed as tolerance. The idle loop is expected 1.6 s after the press; advancing 1.7
  // s takes in its start.
  const double replayed = now();
  advance(1.7);
  EXPECT_TRUE(menu->isTitleReady());
  auto idle = anims("title", "titleAni");
  ASSERT_EQ(idle.size(), 2u);
  EXPECT_TRUE(nearTime(idle[1].t, replayed - 3 * kFrame + 1.6, 4 * kFrame));
  EXPECT_EQ(idle[1].flag("loop"), true);
}

TEST_F(MenuTest, ADragFromTheTitleTurnsBothEyesAndTheHeartFollowsUntilTheFingerLifts) {
  advanceTo(kIdle);
  gd::Node* girlLens = menu->girlLens();
  gd::Node* trainerLens = menu->trainerLens();
  ASSERT_NE(girlLens, nullptr);
  ASSERT_NE(trainerLens, nullptr);
  const gd::Vec2 girlHome = menu->girlLensHome(), trainerHome = menu->trainerLensHome();
  EXPECT_EQ(girlLens->position(), girlHome);

  touchDown(centre(menu->title()));
  frames(1);
  // Right and down first, then left and up, so the lean is checked in both directions on each
  // axis.
  for (gd::Vec2 p : {gd::Vec2{900, 100}, gd::Vec2{20, 600}}) {
    SCOPED_TRACE(p.x);
    // Read before each move, since the move shifts the lens and with it its world position. On the
    // second pass the lens starts from its leaned place, and the rule uses that place, while the
    // offset still counts from home.
    const gd::Vec2 girlWorld = worldOf(girlLens), trainerWorld = worldOf(trainerLens);
    touchMove(p);
    gd::Vec2 g = eyeTarget(girlHome, girlWorld, p), t = eyeTarget(trainerHome, trainerWorld, p);
    EXPECT_NEAR(girlLens->positionX(), g.x, 1e-3);
    EXPECT_NEAR(girlLens->positionY(), g.y, 1e-3);
    EXPECT_NEAR(trainerLens->positionX(), t.x, 1e-3);
    EXPECT_NEAR(trainerLens->positionY(), t.y, 1e-3);
    EXPECT_NE(girlLens->position(), girlHome);
    EXPECT_EQ(menu->heartParticle()->position(), p);
    EXPECT_TRUE(menu->heartParticle()->isActive());
    frames(1);
  }
  touchUp({20, 600});
  // No frame runs after the lift: the lenses return and the heart stops within the touch-up
  // itself.
  EXPECT_EQ(girlLens->position(), girlHome);
  EXPECT_EQ(trainerLens->position(), trainerHome);
  EXPECT_FALSE(menu->heartParticle()->isActive());
}

TEST_F(MenuTest, AFingerOnAnEyesExactColumnLeavesThatEyeWhereItWas) {
  advanceTo(kIdle);
  gd::Node* girlLens = menu->girlLens();
  touchDown(centre(menu->title()));
  frames(1);
  touchMove({900, 100});
  // Taken after a first move so that it differs from home; otherwise staying put could not be told
  // from springing back.
  const gd::Vec2 leaned = girlLens->position();
  // Straight below the girl's eye: the eye keeps its last place instead of jumping to its
  // world position.
  touchMove({worldOf(girlLens).x, 100});
  EXPECT_EQ(girlLens->position(), leaned);
  touchUp({900, 100});
}

TEST_F(MenuTest, ADragThatDidNotStartOnTheTitleMovesNoEyesAndLeavesTheHeartWhereItWentDown) {
  advanceTo(kIdle);
  const gd::Vec2 girlHome = menu->girlLensHome(), trainerHome = menu->trainerLensHome();
  touchDown(kEmptySpot);
  frames(1);
  touchMove({900, 100});
  frames(1);
  EXPECT_EQ(menu->girlLens()->position(), girlHome);
  EXPECT_EQ(menu->trainerLens()->position(), trainerHome);
  // The heart goes to the point of the press but does not follow this drag, and it stays active
  // after the lift, unlike after a drag from the title.
  EXPECT_EQ(menu->heartParticle()->position(), kEmptySpot);
  EXPECT_TRUE(menu->heartParticle()->isActive());
  touchUp({900, 100});
  frames(1);
  EXPECT_TRUE(menu->heartParticle()->isActive());
  EXPECT_TRUE(urls().empty());
  EXPECT_TRUE(anims("title", "titleClick").empty());
}

TEST_F(MenuTest, MoreFunOpensThePublishersStorePageAndTheMenuStays) {
  advanceTo(kIdle);
  tap(centre(menu->moreFun()));
  tap(centre(menu->moreFun()));
  EXPECT_EQ(urls(), (std::vector<std::string>{kMoreFunLink, kMoreFunLink}));
  EXPECT_EQ(effects("sounds/selection.mp3").size(), 2u);
  EXPECT_TRUE(keys::get(keys::kTouchState));
  // Longer than the 1.5 s that play needs to change scenes, so a wrongly started exit would show.
  advance(2.0);
  EXPECT_EQ(runningLayer(), "MainMenu");
  EXPECT_TRUE(anims("playBtn", "touchOnPlay").empty());
}

TEST_F(MenuTest, WherePlayAndMoreFunOverlapATapOpensTheLinkAndLeavesForTheLevelMapOnce) {
  advanceTo(kIdle);
  // The more-fun button moved over the play button's lower part.
  menu->moreFun()->setPosition(480, 200);
  const gd::Vec2 both{480, 200};
  ASSERT_TRUE(menu->moreFun()->boundingBox().containsPoint(both));
  ASSERT_TRUE(menu->playBtn()->boundingBox().containsPoint(both));

  // One tap reaches both buttons: the link opens and play starts, so neither button keeps the
  // touch from the other.
  tap(both);
  EXPECT_EQ(urls(), (std::vector<std::string>{kMoreFunLink}));
  ASSERT_EQ(anims("playBtn", "touchOnPlay").size(), 1u);
  EXPECT_FALSE(keys::get(keys::kTouchState));
  // Listeners are gone and the gate is shut: a second tap starts nothing.
  tap(both);
  tap(centre(menu->title()));
  EXPECT_EQ(urls().size(), 1u);
  EXPECT_EQ(anims("playBtn", "touchOnPlay").size(), 1u);
  EXPECT_TRUE(anims("title", "titleClick").empty());

  const double pressed = now() - 4 * kFrame;
  advance(1.0 + 0.5 + 0.2);
  EXPECT_EQ(runningLayer(), "GamePlaySceneSelection");
  // The first change is the menu's own entry, the second the map, due 1.0 + 0.5 s after the press.
  ASSERT_EQ(sceneChanges().size(), 2u);
  EXPECT_TRUE(nearTime(sceneChanges()[1], pressed + 1.0 + 0.5, 3 * kFrame));
}

TEST_F(MenuTest, WhileAPromotionWindowCoversTheMenuNoTapReachesIt) {
  advanceTo(kIdle);
  keys::set(keys::kIsAdShowing, true);
  for (gd::Vec2 p : {centre(menu->moreFun()), centre(menu->playBtn()), centre(menu->title()), kEmptySpot}) {
    tap(p);
  }
  EXPECT_TRUE(menu->isPanelShowing());
  EXPECT_TRUE(urls().empty());
  EXPECT_TRUE(anims("playBtn", "touchOnPlay").empty());
  EXPECT_TRUE(anims("title", "titleClick").empty());
  EXPECT_FALSE(menu->heartParticle()->isActive());
  // The gate stayed open throughout, so it was the showing flag that held the taps back.
  EXPECT_TRUE(keys::get(keys::kTouchState));

  keys::set(keys::kIsAdShowing, false);
  tap(centre(menu->moreFun()));
  EXPECT_FALSE(menu->isPanelShowing());
  EXPECT_EQ(urls(), (std::vector<std::string>{kMoreFunLink}));
}

// A menu whose heroine file has no "lens" among her bones (the node renamed).
class MissingLensTest : public MenuTest {
 protected:
  void SetUp() override {
    // Calls the base set-up directly, not MenuTest's, which would start the menu before the
    // altered file is in place.
    FrontSceneTest::SetUp();
    namespace fs = std::filesystem;
    const std::string builtFile = gd::FileUtils::shared().fullPathForFilename("girl2.csb");
    ASSERT_FALSE(builtFile.empty());
    std::ifstream in(builtFile);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::string lens = "\"name\":\"lens\"";
    const size_t at = text.find(lens);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, lens.size(), "\"name\":\"pupils\"");
    fs::create_directories(dir_ + "/override");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // menu loads it.
    std::ofstream(dir_ + "/override/girl2.csb") << text;
    // The override folder comes first so that its girl2.csb is found before the built one; the
    // earlier paths follow so that the other assets still resolve.
    std::vector<std::string> paths{dir_ + "/override"};
    for (const std::string& p : gd::FileUtils::shared().searchPaths()) paths.push_back(p);
    gd::FileUtils::shared().setSearchPaths(paths);
    startMenu();
  }
};

TEST_F(MissingLensTest, TheGirlsEyesStayStillAndTheTrainersStillFollow) {
  EXPECT_EQ(menu->girlLens(), nullptr);
  EXPECT_EQ(menu->girlLensHome(), gd::Vec2(0, 0));
  ASSERT_NE(menu->trainerLens(), nullptr);
  // Finding the node under its new name proves that the altered file was loaded.
  gd::Node* pupils = gd::findNode(menu->girl(), "pupils");
  ASSERT_NE(pupils, nullptr);
  const gd::Vec2 pupilsAt = pupils->position();

  advanceTo(kIdle);
  touchDown(centre(menu->title()));
  frames(1);
  touchMove({900, 100});
  frames(1);
  touchMove({100, 100});
  EXPECT_EQ(pupils->position(), pupilsAt);
  EXPECT_NE(menu->trainerLens()->position(), menu->trainerLensHome());
  touchUp({100, 100});
  EXPECT_EQ(pupils->position(), pupilsAt);
  EXPECT_EQ(menu->trainerLens()->position(), menu->trainerLensHome());
}

}  // namespace
}  // namespace game_test
