// The gym level: the intro and the three stations of its table in order (sounds, animations
// and their times), the hold bar pausing on release and continuing on the next press, presses
// that come too early, releases after the bar is full, the seated women, home and next
// during a hold.

#include "gym_support.h"
#include "scenes/front/GamePlaySceneSelection.h"

namespace game_test {
namespace {

constexpr double F = kFrame;
using G = GamePlaySceneGym;
const std::vector<std::string> kBackground = {"girl1Sirtting", "girl2Sirtting"};

TEST_F(GymLevelTest, TheIntroAndEveryStationPlayTheirSoundsAndAnimationsAtTheirTimesInTheTablesOrder) {
  start();
  const std::vector<StepRow>& rows = gymSteps();
  Mark m = mark();
  ASSERT_TRUE(waitForStation(0));
  EXPECT_TRUE(sameHappenings(rowHappeningsSince(m, kBackground), expectedOf(rows[0]), kGymSlack)) << "intro";
  for (int k = 0; k < G::kStations; ++k) {
    ASSERT_TRUE(level->isStationEnabled(k));
    m = mark();
    touchDown(button(k));
    // The figure of this station shows, the one before hides; the bar comes up.
    EXPECT_TRUE(level->figure(k)->isVisible());
    if (k > 0) {
      EXPECT_FALSE(level->figure(k - 1)->isVisible());
    }
    EXPECT_TRUE(level->bar()->isVisible());
    EXPECT_TRUE(level->isHolding(k));
    advance(G::kFillTime + 0.2);
    touchUp(button(k));
    if (k == 2) advance(G::kLastWait + 3 * F);
    EXPECT_TRUE(
        sameHappenings(rowHappeningsSince(m, kBackground), expectedOf(rows[size_t(k) + 1]), kGymSlack))
        << "station " << k + 1;
    // Done: the bar is down and empty for the next station, this station takes no more.
    EXPECT_FALSE(level->bar()->isVisible());
    EXPECT_EQ(level->timer()->scaleX(), 0);
    EXPECT_FALSE(level->isStationEnabled(k));
    EXPECT_FALSE(level->isHolding(k));
    if (k + 1 < G::kStations) {
      EXPECT_TRUE(level->isStationEnabled(k + 1));
    }
  }
  ASSERT_NE(level->levelUp(), nullptr);
  EXPECT_EQ(level->levelUp()->level(), 6);
  EXPECT_EQ(level->levelUp()->localZOrder(), LevelBase::kPopupZ);
  EXPECT_EQ(level->homeButton()->scaleX(), 0);
  EXPECT_EQ(level->nextButton()->scaleX(), 0);
  // The hand pointer never showed; the arrow was made and never added.
  EXPECT_FALSE(level->handPointer()->isVisible());
  ASSERT_NE(level->arrow(), nullptr);
  EXPECT_EQ(level->arrow()->parent(), nullptr);
}

// A press that comes before its station is offered does nothing but the touch trail.
struct EarlyPress {
  const char* label;
  int stationsDone;  // stations worked first
  int pressed;       // the station whose button is pressed (0 .. 2)
};
void PrintTo(const EarlyPress& c, std::ostream* os) { *os << c.label; }

class GymEarlyPress : public GymLevelTest, public ::testing::WithParamInterface<EarlyPress> {};

TEST_P(GymEarlyPress, DoesNothingButTheTrail) {
  const EarlyPress c = GetParam();
  start();
  if (c.stationsDone == 0 && c.pressed == 0) {
    advanceTo(started + 3.0 + G::kPanelComeTime - 2 * F);
  } else {
    playUntil(c.stationsDone);
  }
  const Mark m = mark();
  touchDown(button(c.pressed));
  frames(2);
  EXPECT_TRUE(level->trail()->isActive());
  EXPECT_TRUE(traced("effect").size() == m.effects) << "an effect played";
  for (int k = 0; k < G::kStations; ++k) EXPECT_FALSE(level->isHolding(k));
  EXPECT_FALSE(level->bar()->isVisible());
  EXPECT_EQ(level->timer()->numberOfRunningActions(), 0u);
  touchUp(button(c.pressed));
  // The station that is due still works afterwards.
  ASSERT_TRUE(waitForStation(c.stationsDone, 1.0));
}

INSTANTIATE_TEST_SUITE_P(Gym, GymEarlyPress,
                         ::testing::Values(EarlyPress{"HoopBeforeTheIntrosFourPointFourSeconds", 0, 0},
                                           EarlyPress{"JumpsWhileTheHoopWaits", 0, 1},
                                           EarlyPress{"BikeWhileTheHoopWaits", 0, 2},
                                           EarlyPress{"BikeWhileTheJumpsWait", 1, 2},
                                           EarlyPress{"HoopAgainOnceItIsDone", 1, 0}),
                         [](const auto& p) { return std::string(p.param.label); });

TEST_F(GymLevelTest, ALetGoAtFourTenthsKeepsTheBarWhereItIsAndTheNextPressFillsItInSixSecondsMore) {
  start();
  ASSERT_TRUE(waitForStation(0));
  hold(0, 4.0, false);
  const size_t stops = audio().records(gd::AudioCall::StopAllEffects).size();
  const Mark m = mark();
  touchUp(button(0));
  EXPECT_NEAR(level->fill(), 0.4, 0.01);
  // The release: every effect stops, the figure stands and breathes, the hint invites again,
  // the caption says to press again; the bar stays up, neither filling nor emptying.
  EXPECT_EQ(audio().records(gd::AudioCall::StopAllEffects).size(), stops + 1);
  EXPECT_FALSE(level->isHolding(0));
  EXPECT_TRUE(level->isStationEnabled(0));
  EXPECT_TRUE(level->bar()->isVisible());
  EXPECT_TRUE(sameHappenings(rowHappeningsSince(m, kBackground),
                             {{0, "anim girl1 breathing"}, {0, "anim btns btnAni1"}, {0, "anim text text2"}},
                             kGymSlack));
  const std::vector<TraceEntry> pauses = traced("pause");
  ASSERT_FALSE(pauses.empty());
  EXPECT_EQ(pauses.back().str("node"), "girl1");
  advance(3.0);
  EXPECT_NEAR(level->fill(), 0.4, 0.01);

  // Pressed again: the voice and "hold it" again, and the bar is full 6 s later, not before.
  const Mark again = mark();
  touchDown(button(0));
  advance(6.0 - 3 * F);
  EXPECT_TRUE(level->isHolding(0));
  EXPECT_LT(level->fill(), 1.0f);
  advance(4 * F);
  EXPECT_FALSE(level->isHolding(0));
  EXPECT_FALSE(level->isStationEnabled(0));
  EXPECT_TRUE(level->isStationEnabled(1));
  const Happenings got = rowHappeningsSince(again, kBackground);
  auto count = [&](const std::string& what) {
    return std::count_if(got.begin(), got.end(), [&](const auto& h) { return h.what == what; });
  };
  EXPECT_EQ(count("effect sounds/gym/speaking/while-exercise (1).mp3"), 1);
  EXPECT_EQ(count("effect sounds/party/speaking/hold-it.mp3"), 1);
  EXPECT_EQ(count("effect sounds/completion.mp3"), 1);
  touchUp(button(0));
}

TEST_F(GymLevelTest, ALetGoAfterTheBarIsFullChangesNothing) {
  start();
  ASSERT_TRUE(waitForStation(0));
  hold(0, G::kFillTime + 0.5, false);
  ASSERT_TRUE(level->isStationEnabled(1));
  const size_t stops = audio().records(gd::AudioCall::StopAllEffects).size();
  const Mark m = mark();
  touchUp(button(0));
  frames(2);
  EXPECT_EQ(audio().records(gd::AudioCall::StopAllEffects).size(), stops);
  EXPECT_TRUE(rowHappeningsSince(m, kBackground).empty());
  EXPECT_FALSE(level->bar()->isVisible());
  EXPECT_EQ(level->fill(), 0);
  EXPECT_TRUE(level->isStationEnabled(1));
}

TEST_F(GymLevelTest, TheSeatedWomenRestartTheirAnimationsEvery3Point6667Seconds) {
  start();
  advance(12.0);
  for (const auto& [node, name] :
       {std::pair{"girl1Sirtting", "breathing"}, std::pair{"girl2Sirtting", "speak"}}) {
    const std::vector<TraceEntry> a = anims(node, name);
    ASSERT_EQ(a.size(), 4u) << node;
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_TRUE(nearTime(a[i].t - started, F + double(i) * G::kBackgroundRound)) << node << " round " << i;
    }
  }
}

TEST_F(GymLevelTest, HomeDuringAHoldStoresSixAndOpensTheMap) {
  start();
  ASSERT_TRUE(waitForStation(0));
  touchDown(button(0));
  advance(2.0);
  touchUp(button(0));
  touchDown(button(0));
  advance(1.0);
  audio().clear();
  tapNode(level->homeButton());
  EXPECT_EQ(keys::get(keys::kHandPointerPosition), 6);
  EXPECT_GE(audioIndex(gd::AudioCall::StopAllEffects), 0);
  finishFade();
  EXPECT_EQ(runningLayer(), "GamePlaySceneSelection");
}

TEST_F(GymLevelTest, NextDuringAHoldOpensTheGymCleaningWithoutWritingTheSettingsStore) {
  start();
  ASSERT_TRUE(waitForStation(0));
  const size_t sets = traced("set").size();
  touchDown(button(0));
  advance(2.0);
  tapNode(level->nextButton());
  finishFade();
  EXPECT_TRUE(levelOnStage(7));
  for (size_t i = sets; i < traced("set").size(); ++i)
    EXPECT_NE(traced("set")[i].str("key"), "HandPointerPosition");
}

// A second finger on the held button restarts the fill from where it is instead of running
// a second fill beside the first: the station completes once, 10 s of holding in all.
TEST_F(GymLevelTest, ASecondFingerOnTheHeldButtonRunsOneFillNotTwo) {
  start();
  ASSERT_TRUE(waitForStation(0));
  touchDown(button(0), 0);
  advance(2.0);
  touchDown(button(0), 1);
  frames(1);
  EXPECT_EQ(level->timer()->numberOfRunningActions(), 1u);
  advance(G::kFillTime - 2.0 + 0.3);
  EXPECT_EQ(effects("sounds/completion.mp3").size(), 1u);
  EXPECT_EQ(effects("sounds/expressions/3.mp3").size(), 1u);
  EXPECT_TRUE(level->isStationEnabled(1));
  touchUp(button(0), 1);
  touchUp(button(0), 0);
}

}  // namespace
}  // namespace game_test
