// The stage dance level: its set-up and intro, the decoration (categories, thumbnails, the
// pictures they put up, the confirm button), the routine slots, the particle switch, the
// show with its finish and replay, the busy windows that refuse every press, and home and
// next.

#include <cmath>
#include <ostream>

#include "scenes/front/LevelUp.h"
#include "stage_support.h"

namespace game_test {
namespace {

// tapNode runs two frames after the touch goes down, so the tests below date a press as now() - 2
// * F and give most time checks a few frames of tolerance.
constexpr double F = kFrame;

// Runs the scene without start(), so it sees the stage as built, before the intro or the exit
// dialog's wait has moved anything.
TEST_F(StageTest, SetUpBuildsTheThirtyNamedThumbnailsHidesTheDancerAndKeepsTheThreeButtonsAtScaleZero) {
  run(Stage::createScene());
  level = running<Stage>();
  ASSERT_NE(level, nullptr);
  for (int c = 0; c < Stage::kCategoryCount; ++c) {
    for (int k = 0; k < Stage::kItemsPerPage; ++k) {
      gd::Node* t = level->thumbnail(c, k);
      ASSERT_NE(t, nullptr) << c << " " << k;
      EXPECT_EQ(t->name(), "icon_" + std::to_string(c) + "_" + std::to_string(k));
      EXPECT_EQ(t->parent(), level->grid());
      EXPECT_EQ(t->tag(), k);
      EXPECT_EQ(t->localZOrder(), Stage::kThumbnailZ);
      EXPECT_FLOAT_EQ(t->scaleX(), Stage::kThumbnailScale);
      EXPECT_EQ(t->position(), Stage::kThumbnailPositions[size_t(k)]);
      EXPECT_EQ(picture(t), "stage/item_" + std::to_string(c) + "/small/" + std::to_string(k) + ".png");
      EXPECT_FALSE(t->isVisible());
    }
  }
  // Two ways of hiding are in play: the dancer is invisible, while the three buttons stay visible
  // nodes at scale 0 and later appear by growing to 1. A selected category of -1 means none has
  // been chosen yet.
  EXPECT_FALSE(level->mainChar()->isVisible());
  EXPECT_EQ(level->stageTick()->scaleX(), 0);
  EXPECT_EQ(level->startButton()->scaleX(), 0);
  EXPECT_EQ(level->replayButton()->scaleX(), 0);
  EXPECT_FALSE(level->fall()->isActive());
  EXPECT_EQ(level->selectedCategory(), -1);
  // Home and next are sprites of their own at the level's places.
  EXPECT_EQ(level->homeButton()->position(), (gd::Vec2{906, 526}));
  EXPECT_EQ(level->nextButton()->position(), (gd::Vec2{906, 446}));
}

// Also skips start(), because start() would wait past the moments checked here. The times are
// counted from the launch of the scene.
TEST_F(StageTest, TheIntroSpeaksAtOnceThenBringsThePanelAfterTwoSecondsWithItsHopAndFourSwishes) {
  run(Stage::createScene());
  level = running<Stage>();
  ASSERT_NE(level, nullptr);
  frames(1);
  EXPECT_EQ(effects("play_7.mp3").size(), 1u);
  EXPECT_EQ(effects("sounds/stage/speaking/start.mp3").size(), 1u);
  EXPECT_EQ(anims("mainChar", "breathing").size(), 1u);
  // Three steps of 0.3 s fit into 1.0 s and the fourth is due at 1.2 s, so the strip stands at
  // picture 3. The panel is not due before 2.0 s and must still be absent.
  advance(1.0);
  EXPECT_EQ(picture(gd::findNode(level->root(), "backLed")), "backLed/3.png");  // 0.3 s a frame
  EXPECT_TRUE(anims("stageBtn", "inComing").empty());
  advanceTo(4.0);
  ASSERT_EQ(anims("stageBtn", "inComing").size(), 1u);
  EXPECT_TRUE(nearTime(anims("stageBtn", "inComing")[0].t, 2.0));
  ASSERT_EQ(effects("jump_0.mp3").size(), 1u);
  EXPECT_TRUE(nearTime(effects("jump_0.mp3")[0].t, 2.0));
  // The swishes start 0.8333 s into the panel's animation and follow 0.33 s apart: 2.8333, 3.1633,
  // 3.4933 and 3.8233 s. All four are over by the 4.0 s reached above.
  const auto swishes = effects("move_sound.mp3");
  ASSERT_EQ(swishes.size(), 4u);
  for (size_t i = 0; i < swishes.size(); ++i)
    EXPECT_TRUE(nearTime(swishes[i].t, 2.0 + 0.8333 + 0.33 * double(i))) << i;
}

TEST_F(StageTest, ACategoryShowsItsSixThumbnailsOnlyAndAChoicePutsItsPictureUpOnTheNextFrame) {
  start();
  selectCategory(2);
  EXPECT_EQ(level->selectedCategory(), 2);
  EXPECT_TRUE(level->grid()->isVisible());
  // Checks all thirty thumbnails, not just the six chosen ones, so a picture left over from
  // another category would be caught. The tab's highlight is told by opacity, 255 or 0, not by
  // visibility.
  for (int c = 0; c < Stage::kCategoryCount; ++c) {
    for (int k = 0; k < Stage::kItemsPerPage; ++k)
      EXPECT_EQ(level->thumbnail(c, k)->isVisible(), c == 2) << c << k;
    EXPECT_EQ(child(level->stageTab(c), "inner")->opacity(), c == 2 ? 255 : 0) << c;
  }
  // Another category: its own six, its highlight.
  selectCategory(3);
  EXPECT_TRUE(level->thumbnail(3, 5)->isVisible());
  EXPECT_FALSE(level->thumbnail(2, 5)->isVisible());
  EXPECT_EQ(child(level->stageTab(2), "inner")->opacity(), 0);

  // The touch is split into down and up because tapNode would already run the frame in question.
  // The press marks the category done at once, while the stage picture waits for the next frame.
  touchDown(centre(level->thumbnail(3, 4)));
  EXPECT_TRUE(level->isCategoryDone(3));
  EXPECT_FALSE(level->item(3)->isVisible());  // not before the next frame
  frames(1);
  touchUp(centre(level->thumbnail(3, 4)));
  frames(1);
  EXPECT_TRUE(level->item(3)->isVisible());
  EXPECT_EQ(picture(level->item(3)), "stage/item_3/4.png");
  // The sounds: the click, a presenter's line, the chime, then one cheer and one jingle.
  const auto line = traced("effect");
  // Which variant of a sound plays is not fixed, so this adds up the plays of files prefix0 to
  // prefix(count - 1). A sum of 1 means that exactly one of them was heard, once.
  auto played = [&](const std::string& prefix, int count) {
    int n = 0;
    for (int r = 0; r < count; ++r) n += int(effects(prefix + std::to_string(r) + ".mp3").size());
    return n;
  };
  EXPECT_EQ(played("stage-show/speaking/", 4), 1);
  EXPECT_EQ(played("nEx_", 6), 1);
  EXPECT_EQ(played("sounds/success_", 3), 1);
  EXPECT_EQ(effects("completion.mp3").size(), 1u);
  EXPECT_EQ(anims("stageBtn", "gridOut").size(), 1u);
  // Gives the tab's tick time to grow to full size and the grid time to leave; only then are the
  // six thumbnails hidden again.
  advance(0.5);
  EXPECT_TRUE(nearTime(child(level->stageTab(3), "tick")->scaleX(), 1.0, 1e-4));
  for (int k = 0; k < Stage::kItemsPerPage; ++k) EXPECT_FALSE(level->thumbnail(3, k)->isVisible());

  // Choosing again in the category replaces its picture.
  choose(3, 1);
  EXPECT_EQ(picture(level->item(3)), "stage/item_3/1.png");
}

// Items 4 and 5 are the two speaker places, and both take their file from the item_4 folder. There
// is no sixth category, so place 5 changes only through category 4.
TEST_F(StageTest, TheSpeakersWriteTheSamePictureToBothStagePlaces) {
  start();
  EXPECT_FALSE(level->item(5)->isVisible());
  choose(4, 3);
  EXPECT_TRUE(level->item(4)->isVisible());
  EXPECT_TRUE(level->item(5)->isVisible());
  EXPECT_EQ(picture(level->item(4)), "stage/item_4/3.png");
  EXPECT_EQ(picture(level->item(5)), "stage/item_4/3.png");
  // The other kinds write only their own place.
  choose(0, 2);
  EXPECT_EQ(picture(level->item(0)), "stage/item_0/2.png");
  EXPECT_EQ(picture(level->item(5)), "stage/item_4/3.png");
}

TEST_F(StageTest, TheConfirmButtonShowsOnlyOnceAllFiveKindsAreChosenAndBringsTheDancerAndTheRoutinePanel) {
  start();
  // Chooses categories 0 to 3, each with the thumbnail of its own number, so four of five are done
  // and the confirm button must stay at 0. The wait inside choose(4, 0) then covers the button's
  // growth.
  for (int c = 0; c < Stage::kCategoryCount - 1; ++c) choose(c, c);
  EXPECT_EQ(level->stageTick()->scaleX(), 0);
  choose(4, 0);
  EXPECT_TRUE(nearTime(level->stageTick()->scaleX(), 1.0, 1e-4));
  tapNode(level->stageTick());
  // The button goes and the dancer appears with the press itself, but the routine panel comes only
  // 0.3 s later, when the decoration panel has had time to leave. Hence the empty check first and
  // the second check after the wait.
  EXPECT_EQ(level->stageTick()->scaleX(), 0);
  EXPECT_TRUE(level->mainChar()->isVisible());
  EXPECT_EQ(anims("stageBtn", "outGoing").size(), 1u);
  EXPECT_TRUE(anims("danceBtn", "inComing").empty());
  advance(0.3 + F);
  EXPECT_EQ(anims("danceBtn", "inComing").size(), 1u);
}

// Follows the slots through one run, with -1 for an empty one: 0 2 -1 after the first three adds,
// 0 2 1 once move 1 is in, then -1 2 1 and back to 0 2 1.
TEST_F(StageTest, SlotsFillFirstFreeAMoveSitsInOneSlotOnlyAndTheStartButtonShowsWhileOneIsFilled) {
  start();
  decorate();
  EXPECT_EQ(level->startButton()->scaleX(), 0);
  addMove(0);
  EXPECT_EQ(level->startButton()->scaleX(), 1);
  addMove(2);
  addMove(0);  // already in slot 0: nothing moves
  EXPECT_EQ(level->slotMove(0), 0);
  EXPECT_EQ(level->slotMove(1), 2);
  EXPECT_EQ(level->slotMove(2), -1);
  EXPECT_EQ(picture(level->slotSprite(1)), "stage/d_2.png");
  EXPECT_EQ(child(level->danceButton(2), "tick")->scaleX(), 1);
  addMove(1);
  EXPECT_EQ(level->slotMove(2), 1);

  // Emptying slot 0 and adding its move again puts it back in slot 0.
  tapNode(level->slot(0));
  // The slot's state and the move's tick change with the press, while the slot's picture takes 0.3
  // s to shrink. That is why the sprite is checked only after the wait below.
  EXPECT_EQ(level->slotMove(0), -1);
  EXPECT_FALSE(level->isSlotFilled(0));
  EXPECT_EQ(child(level->danceButton(0), "tick")->scaleX(), 0);
  advance(0.4);
  // The sprite has shrunk to 0 but the slot node can still be tapped, so the next step checks that
  // an empty slot ignores the press. The click sound's count staying the same proves it.
  EXPECT_EQ(level->slotSprite(0)->scaleX(), 0);
  // An empty slot does not answer.
  const size_t clicks = effects("sounds/selection.mp3").size();
  tapNode(level->slot(0));
  EXPECT_EQ(effects("sounds/selection.mp3").size(), clicks);
  addMove(0);
  EXPECT_EQ(level->slotMove(0), 0);

  // Emptying every slot hides the start button; one left keeps it.
  tapNode(level->slot(0));
  tapNode(level->slot(1));
  EXPECT_EQ(level->startButton()->scaleX(), 1);
  tapNode(level->slot(2));
  EXPECT_EQ(level->startButton()->scaleX(), 0);
}

TEST_F(StageTest, ASecondTapOnASlotWhileItsPictureShrinksEmptiesItOnlyOnce) {
  start();
  decorate();
  addMove(1);
  addMove(2);
  tapNode(level->slot(0));  // the picture shrinks from 1 to 0 over 0.3 s
  // Guards the test itself: the second tap must land while the picture is still well on its way
  // down. After the tap's two frames of a 0.3 s shrink it is still above half size; had it already
  // vanished, the check would prove nothing.
  ASSERT_GT(level->slotSprite(0)->scaleX(), 0.5f);
  tapNode(level->slot(0));
  // The second tap must not reach the neighbouring slot or count as another emptying. Move 2 keeps
  // its slot and tick, and the start button stays because one slot is still filled.
  EXPECT_EQ(level->slotMove(1), 2);
  EXPECT_EQ(child(level->danceButton(2), "tick")->scaleX(), 1);
  EXPECT_EQ(level->startButton()->scaleX(), 1);
}

// Uses the last two panel buttons by number: danceButton(3) is the particle switch and
// danceButton(4) the finish flag; 0 to 2 are the moves.
TEST_F(StageTest, ARoutineOfOneMoveRepeatsItEveryMoveTimeAndArmsTheFinishAfterTheFirst) {
  start();
  decorate();
  addMove(1);
  // The finish flag before the show: only its click.
  tapNode(level->danceButton(4));
  EXPECT_TRUE(anims("popUp", "popCome").empty());
  tapNode(level->startButton());
  // Taken from the press, not from now(), because the first move is due 0.3 s after the touch went
  // down, when the panel has left.
  const double pressed = now() - 2 * F;
  EXPECT_EQ(level->startButton()->scaleX(), 0);
  EXPECT_EQ(anims("danceBtn", "outGoing").size(), 1u);
  advance(0.3 + F);
  const double first = pressed + 0.3;
  ASSERT_EQ(danced("dance_1").size(), 1u);
  EXPECT_TRUE(nearTime(danced("dance_1")[0], first, 3 * F));
  ASSERT_FALSE(traced("music").empty());
  EXPECT_EQ(traced("music").back().str("file"), "sounds/stage-dancing-bg.mp3");
  EXPECT_FALSE(level->isFinishArmed());
  advance(0.3);
  EXPECT_TRUE(nearTime(level->replayButton()->scaleX(), 1.0, 1e-4));

  // The flag's "ready" glow shows exactly while the finish is armed.
  gd::Node* ready = level->danceButton(4)->getChildByName("ready");
  ASSERT_NE(ready, nullptr);
  // Just before the second move is due, 4.6667 s after the first, the pass is not yet whole, so
  // the finish stays unarmed and only one dance has been traced.
  advanceTo(first + Stage::kMoveTime - 3 * F);
  EXPECT_FALSE(level->isFinishArmed());
  EXPECT_FALSE(ready->isVisible());
  EXPECT_EQ(danced("dance_1").size(), 1u);
  // Three frames after 9.3333 s the move has started at 0, 4.6667 and 9.3333 s, which gives the
  // three times expected below.
  advanceTo(first + 2 * Stage::kMoveTime + 3 * F);
  EXPECT_TRUE(level->isFinishArmed());
  EXPECT_TRUE(ready->isVisible());
  const auto times = danced("dance_1");
  ASSERT_EQ(times.size(), 3u);
  EXPECT_TRUE(nearTime(times[1] - times[0], Stage::kMoveTime, 2 * F));
  EXPECT_TRUE(nearTime(times[2] - times[1], Stage::kMoveTime, 2 * F));
  EXPECT_TRUE(danced("dance_0").empty());
  EXPECT_TRUE(danced("dance_2").empty());

  // The finish: the result popup, then the level-up popup for level 9 after 3.5 s.
  tapNode(level->danceButton(4));
  // The press on the flag disarms the finish at once, so a second press has nothing to fire. The
  // level-up popup does not exist until the 3.5 s are over.
  EXPECT_FALSE(level->isFinishArmed());
  EXPECT_FALSE(ready->isVisible());
  EXPECT_EQ(anims("popUp", "popCome").size(), 1u);
  EXPECT_EQ(effects("sounds/star-particles-2.mp3").size(), 1u);
  EXPECT_EQ(level->replayButton()->scaleX(), 0);
  EXPECT_EQ(level->levelUp(), nullptr);
  advance(3.5 + 2 * F);
  EXPECT_EQ(effects("sounds/stage/when-winner.mp3").size(), 1u);
  ASSERT_NE(level->levelUp(), nullptr);
  EXPECT_EQ(level->levelUp()->level(), Stage::kLevel);
  EXPECT_EQ(level->homeButton()->scaleX(), 0);
  EXPECT_EQ(level->nextButton()->scaleX(), 0);
  // The show keeps dancing behind the popups.
  const size_t before = danced("dance_1").size();
  // One move time plus a frame holds exactly one further start of the move, wherever in the cycle
  // the wait begins.
  advance(Stage::kMoveTime + F);
  EXPECT_EQ(danced("dance_1").size(), before + 1);
}

TEST_F(StageTest, TheRoutineDancedIsTheFilledSlotsInOrderOverAndOver) {
  start();
  decorate();
  addMove(2);
  addMove(0);
  addMove(1);
  tapNode(level->slot(1));  // move 0 out: the routine is slot 0 (move 2), slot 2 (move 1)
  advance(0.4);
  startShow();
  const double from = now() - 0.4;  // after the press, before the first move
  // Four intervals after the first move bring the fifth: starts at 0, 4.6667, 9.3333, 14 and
  // 18.6667 s. With two filled slots that makes two whole passes and the first move of a third.
  advance(4 * Stage::kMoveTime + F);
  std::vector<std::pair<double, std::string>> got;
  // Collects every animation of the dancer, not only the dances, so a stray breathing or a move
  // from the emptied slot would break the count.
  for (const TraceEntry& e : traced("anim")) {
    if (e.t >= from && e.str("node") == "mainChar") got.push_back({e.t, e.str("name")});
  }
  ASSERT_EQ(got.size(), 5u);
  const char* want[] = {"dance_2", "dance_1", "dance_2", "dance_1", "dance_2"};
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].second, want[i]) << i;
    if (i) { EXPECT_TRUE(nearTime(got[i].first - got[i - 1].first, Stage::kMoveTime, 2 * F)) << i; }
  }
}

TEST_F(StageTest, ReplayGoesBackToEditingAtOnceAndThePendingStepOfTheRoutineDoesNothing) {
  start();
  decorate();
  addMove(0);
  addMove(1);
  startShow();
  advance(1.0);
  tapNode(level->replayButton());
  EXPECT_TRUE(level->isStopped());
  // The order matters here: the routine panel's return is the last animation traced, so the dancer
  // was already set back to breathing before it.
  EXPECT_EQ(traced("anim").back().str("name"), "inComing");
  EXPECT_EQ(anims("mainChar", "breathing").size(), 2u);  // the intro's, and now
  EXPECT_EQ(traced("music").back().str("file"), "sounds/bg.mp3");
  EXPECT_EQ(level->replayButton()->scaleX(), 0);
  // The slots are still filled, yet the start button waits until the panel's busy window is over;
  // only then does it return, as checked below.
  EXPECT_EQ(level->startButton()->scaleX(), 0);
  pastBusy(Stage::kPanelBusy);
  EXPECT_EQ(level->startButton()->scaleX(), 1);
  // The second move was due 4.6667 s after the first: it does not come.
  advance(Stage::kMoveTime);
  EXPECT_TRUE(danced("dance_1").empty());
  EXPECT_FALSE(level->isFinishArmed());
}

// Restarts while the first run's next step is still waiting. If that step were not tied to its own
// run, it would dance inside the new routine and add a move to the counts below.
TEST_F(StageTest, StartingAgainBeforeTheOldPendingStepRunsDancesOneRoutineOnly) {
  start();
  decorate();
  addMove(0);
  addMove(1);
  startShow();
  advance(1.0);
  tapNode(level->replayButton());
  pastBusy(Stage::kPanelBusy);
  startShow();
  const double restarted = now() - 0.4;  // after the press, before the first move
  // The old run's second move would fall 1.4 s after the restart; only the new run dances.
  advance(2 * Stage::kMoveTime + F);
  // Filtering by the restart time drops the first run's dance_0. Two move times of the new run
  // then hold moves 0, 1 and 0 again, so dance_0 counts twice and dance_1 once.
  const auto zero = danced("dance_0", restarted), one = danced("dance_1", restarted);
  ASSERT_EQ(zero.size(), 2u);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_TRUE(nearTime(one[0] - zero[0], Stage::kMoveTime, 2 * F));
}

TEST_F(StageTest, TheParticleSwitchStartsAndStopsTheFallingSparkles) {
  start();
  decorate();
  gd::Node* tick = child(level->danceButton(3), "tick");
  tapNode(level->danceButton(3));
  EXPECT_TRUE(level->fall()->isActive());
  advance(0.3);
  EXPECT_TRUE(nearTime(tick->scaleX(), 1.0, 1e-4));
  tapNode(level->danceButton(3));
  EXPECT_FALSE(level->fall()->isActive());
  advance(0.3);
  EXPECT_EQ(tick->scaleX(), 0);
  // The second emitter must be off too. The null test comes first, so the cast and the call happen
  // only when the node is found.
  EXPECT_FALSE(gd::findNode(level->root(), "partFall_1") &&
               static_cast<gd::ParticleSystem*>(gd::findNode(level->root(), "partFall_1"))->isActive());
}

// A press during a busy window is refused (home and next too); once the window is over the
// same press works.
enum class Opens { Category, Thumbnail, Confirm, Start, Replay };

// One row of the busy-window table: the action that opens the window, how long the window lasts
// and which button is tried against it.
struct BusyCase {
  const char* name;
  Opens opens;  // what opens the window
  // In seconds from the press that opens it.
  double window;
  bool next;  // then press next (else home)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BusyCase. Failure messages then show the case's name instead of its raw bytes.
void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.name; }

// Each case ends on the tap that opens its window and must not wait afterwards, since the test
// computes the opening time from now(). It needs start() to have run first.
class StageBusy : public StageTest, public ::testing::WithParamInterface<BusyCase> {
 protected:
  // Does what opens the case's window; the tap's down was two frames ago.
  void open(Opens what) {
    switch (what) {
      case Opens::Category:
        tapNode(level->stageTab(1));
        break;
      case Opens::Thumbnail:
        // selectCategory opens a busy window of its own and waits it out, so the window left open
        // is the thumbnail's alone.
        selectCategory(1);
        tapNode(level->thumbnail(1, 2));
        break;
      case Opens::Confirm:
        for (int c = 0; c < Stage::kCategoryCount; ++c) choose(c, 0);
        tapNode(level->stageTick());
        break;
      case Opens::Start:
        decorate();
        addMove(0);
        tapNode(level->startButton());
        break;
      case Opens::Replay:
        decorate();
        addMove(0);
        startShow();
        // Lets the replay button grow to full size before it is pressed.
        advance(0.5);
        tapNode(level->replayButton());
        break;
    }
  }
};

// Tries the same button twice. For a 0.3 s window the first press goes down at 0.3 s minus three
// frames and is refused; the second comes two frames after the window's end and must change the
// scene.
TEST_P(StageBusy, RefusesEveryPressIncludingHomeAndNext) {
  start();
  const BusyCase& c = GetParam();
  open(c.opens);
  const double opened = now() - 2 * F;
  ASSERT_TRUE(level->isBusy());
  // A marker value that differs from the level number home stores, so a refused home press shows
  // as an unchanged 2. Next never writes the key, and 2 is expected to survive it even when
  // accepted.
  keys::set(keys::kHandPointerPosition, 2);
  advanceTo(opened + c.window - 3 * F);
  ASSERT_TRUE(level->isBusy());
  tapNode(c.next ? level->nextButton() : level->homeButton());
  EXPECT_FALSE(gd::Director::shared().isInTransition());
  EXPECT_EQ(keys::get(keys::kHandPointerPosition), 2);
  advanceTo(opened + c.window + 2 * F);
  ASSERT_FALSE(level->isBusy());
  tapNode(c.next ? level->nextButton() : level->homeButton());
  EXPECT_TRUE(gd::Director::shared().isInTransition());
  EXPECT_EQ(keys::get(keys::kHandPointerPosition), c.next ? 2 : Stage::kLevel);
  finishFade();
  EXPECT_EQ(runningLayer(), c.next ? "GamePlaySceneEnd" : "GamePlaySceneSelection");
}

// The window lengths are literals, not Stage's constants, so a changed length shows up as a
// failure. Home and next alternate over the rows so that both get tested. The last argument names
// each case, and GoogleTest allows only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(, StageBusy,
                         ::testing::Values(BusyCase{"category", Opens::Category, 0.5, false},
                                           BusyCase{"thumbnail", Opens::Thumbnail, 0.5, true},
                                           BusyCase{"confirm", Opens::Confirm, 0.3, false},
                                           BusyCase{"start", Opens::Start, 0.3, true},
                                           BusyCase{"replay", Opens::Replay, 0.3, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(StageTest, HomeStoresNineAndOpensTheMapLeavingTheGateOpenAndNextOpensTheFinalParty) {
  start();
  tapNode(level->homeButton());
  // Home stores the level number with the press, before the fade has finished, and leaves the
  // touch state on for the map.
  EXPECT_EQ(keys::get(keys::kHandPointerPosition), Stage::kLevel);
  EXPECT_TRUE(keys::get(keys::kTouchState));
  finishFade();
  EXPECT_EQ(runningLayer(), "GamePlaySceneSelection");

  // Home has left the scene, so the stage is built again, and level must be fetched anew because
  // it pointed into the old one.
  run(Stage::createScene());
  level = running<Stage>();
  pastExitDialogBusyTime();
  // Neither 9 nor the value home left behind, so the last check can tell that next did not write
  // the key.
  keys::set(keys::kHandPointerPosition, 4);
  tapNode(level->nextButton());
  finishFade();
  EXPECT_EQ(runningLayer(), "GamePlaySceneEnd");
  EXPECT_EQ(keys::get(keys::kHandPointerPosition), 4);
}

}  // namespace
}  // namespace game_test
