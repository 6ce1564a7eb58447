// The item grid, in both levels that use it (make-up and dress-up), and the make-up level's
// own reactions: paging with wrap-around, a category switch that keeps the page, one item a
// press, the capture button after the first choice, quick and many choices that leave nothing
// behind in the tree, home and next.

#include <random>

#include "itemgrid_support.h"

namespace game_test {
namespace {

// Paging: presses from page 0 of kind 0, and the items shown after each (kind * 100 + item).
struct PageCase {
  const char* name;
  std::vector<std::string> presses;  // "up", "down", "c2" (category 2)
  std::vector<int> shown;
  int page;
};

const PageCase kPaging[] = {
    {"DownFromPage0WrapsToPage3", {"c0", "down"}, {9, 10, 11}, 3},
    {"UpFromPage3WrapsToPage0", {"c0", "down", "up"}, {0, 1, 2}, 0},
    {"FourUpsComeBackToPage0", {"c0", "up", "up", "up", "up"}, {0, 1, 2}, 0},
    {"SwitchingKindKeepsThePage", {"c0", "up", "up", "c2"}, {206, 207, 208}, 2},
    {"PageSurvivesTwoSwitches", {"c3", "down", "c1", "c4"}, {409, 410, 411}, 3},
};

class ItemGridPaging : public ItemGridTest {};

TEST_P(ItemGridPaging, ArrowsWrapAroundAndTheKindButtonsKeepThePage) {
  start();
  EXPECT_FALSE(level->grid()->isVisible());
  EXPECT_TRUE(shownItems().empty());
  for (const PageCase& c : kPaging) {
    SCOPED_TRACE(c.name);
    // Each case from page 0: bring the page back first.
    pressCategory(0);
    while (level->currentPage() != 0) pressUp();
    for (const std::string& p : c.presses) {
      if (p == "up")
        pressUp();
      else if (p == "down")
        pressDown();
      else
        pressCategory(p[1] - '0');
    }
    EXPECT_TRUE(level->grid()->isVisible());
    EXPECT_EQ(level->currentPage(), c.page);
    EXPECT_EQ(shownItems(), c.shown);
  }
}

TEST_P(ItemGridPaging, AHiddenArrowIsNotPressedAndTheGridStaysHiddenAfterAChoice) {
  start();
  choose(1, 4);  // page 1
  EXPECT_FALSE(level->grid()->isVisible());
  EXPECT_TRUE(shownItems().empty());
  const gd::Vec2 up = centre(level->arrowUp());  // where it would be: the grid is hidden
  audio().clear();
  tap(up);
  EXPECT_EQ(level->currentPage(), 1);
  EXPECT_LT(audioIndex(gd::AudioCall::StopAllEffects), 0) << "a hidden arrow must not cut the sounds";
  pressCategory(2);
  EXPECT_EQ(shownItems(), (std::vector<int>{203, 204, 205}));
}

INSTANTIATE_TEST_SUITE_P(Levels, ItemGridPaging, ::testing::Values(4, 5),
                         [](const auto& p) { return p.param == 4 ? "MakeUp" : "DressUp"; });

class ItemGridChoice : public ItemGridTest {};

TEST_P(ItemGridChoice, TheCaptureButtonCannotBePressedBeforeTheFirstChoice) {
  start();
  gd::Node* camera = level->cameraButton();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->name(), "capture");
  EXPECT_FLOAT_EQ(camera->scaleX(), 0.0f);
  // Right on its position (its scale-0 box is that one point): nothing.
  tap(camera->position());
  frames(3);
  EXPECT_TRUE(traced("capture").empty());
  EXPECT_TRUE(effects("sounds/capture.mp3").empty());

  choose(0, 1);
  EXPECT_FLOAT_EQ(camera->scaleX(), 1.0f);
  ASSERT_TRUE(land());
  touchDown(centre(camera));  // the press itself hides what is not on the picture
  EXPECT_EQ(effects("sounds/capture.mp3").size(), 1u);
  EXPECT_FALSE(level->shelf()->isVisible());
  EXPECT_FALSE(level->categoryButton(0)->isVisible());
  touchUp(centre(camera));
  frames(3);
  ASSERT_EQ(traced("capture").size(), 1u);
  // Back after the picture: the shelf and the kinds; the grid waits for a kind.
  EXPECT_TRUE(level->shelf()->isVisible());
  for (int i = 0; i < ItemGrid::kCategoryCount; ++i) EXPECT_TRUE(level->categoryButton(i)->isVisible());
  EXPECT_FALSE(level->grid()->isVisible());
  EXPECT_TRUE(level->homeButton()->isVisible());
}

TEST_P(ItemGridChoice, APressPicksOneItemThatFliesLandsAndLeavesNothingBehind) {
  start();
  const size_t children = level->childCount();
  pressCategory(3);
  Mark m = mark();
  tapNode(level->icon(3, 0, 1));
  EXPECT_EQ(level->flightsInAir(), 1);
  EXPECT_EQ(effectsSince(m), (std::vector<std::string>{"selectitem.mp3"}));
  EXPECT_TRUE(shownItems().empty());
  EXPECT_EQ(level->childCount(), children + 1);
  gd::Sprite* target = level->category(3).target;
  advance(0.5);
  EXPECT_NE(target->fileName(), level->category(3).folder + "1.png");  // not yet
  ASSERT_TRUE(land(0.5));
  EXPECT_EQ(target->fileName(), level->category(3).folder + "1.png");
  EXPECT_TRUE(target->isVisible());
  EXPECT_EQ(level->childCount(), children);
  EXPECT_EQ(level->choicesMade(), 1);
  EXPECT_TRUE(level->burst()->isActive());
  // One of the four landing sounds.
  const std::vector<std::string> fx = effectsSince(m);
  const std::set<std::string> landing{"dress-up/ex_0.mp3", "dress-up/ex_1.mp3", "dress-up/ex_2.mp3",
                                      "dress-up/ex_3.mp3"};
  EXPECT_EQ(std::count_if(fx.begin(), fx.end(), [&](const std::string& f) { return landing.count(f) > 0; }),
            1);
}

TEST_P(ItemGridChoice, TwoQuickChoicesFlyTogetherAndEachIsRemovedWhenItLands) {
  start();
  const size_t children = level->childCount();
  choose(0, 2);
  frames(2);
  choose(1, 5);
  EXPECT_EQ(level->flightsInAir(), 2);
  EXPECT_EQ(level->childCount(), children + 2);
  ASSERT_TRUE(land());
  EXPECT_EQ(level->childCount(), children);
  EXPECT_EQ(level->choicesMade(), 2);
  EXPECT_EQ(level->category(0).target->fileName(), level->category(0).folder + "2.png");
  EXPECT_EQ(level->category(1).target->fileName(), level->category(1).folder + "5.png");
}

TEST_P(ItemGridChoice, FiveHundredRandomChoicesLeaveNoFlyingPictureNoExtraChildAndNoActionBehind) {
  start();
  const size_t children = level->childCount();
  std::mt19937 rng(7);
  int pressed = 0;
  for (int i = 0; i < 500; ++i) {
    const int c = int(rng() % 5), n = int(rng() % 12);
    choose(c, n);
    ++pressed;
    frames(int(rng() % 12));  // some land before the next, some fly together
  }
  ASSERT_TRUE(land());
  advance(4.5);  // the reactions' waits
  EXPECT_EQ(level->choicesMade(), pressed);
  EXPECT_EQ(level->childCount(), children);
  EXPECT_EQ(level->numberOfRunningActions(), 0u);
  EXPECT_EQ(level->travelSparkle()->numberOfRunningActions(), 0u);
  size_t gridChildren = 0;
  for (const auto& c : level->grid()->children()) gridChildren += c->name().rfind("icon_", 0) == 0;
  EXPECT_EQ(gridChildren, size_t(ItemGrid::kCategoryCount * ItemGrid::kItemCount));
}

TEST_P(ItemGridChoice, HomeWritesTheLevelNumberAndNextWritesNothing) {
  start();
  choose(2, 3);  // a picture in the air when home is pressed
  Mark m = mark();
  tapNode(level->homeButton());
  EXPECT_EQ(storedHandPointer(), (std::vector<double>{double(GetParam())}));
  finishFade();
  EXPECT_EQ(runningLayer(), "GamePlaySceneSelection");
  // The picture that was in the air landed nowhere: no landing sound after the click.
  for (const std::string& f : effectsSince(m)) EXPECT_EQ(f.rfind("dress-up/ex_", 0), std::string::npos) << f;

  startLevel(GetParam());
  const size_t before = traced("set").size();
  tapNode(level->nextButton());
  finishFade();
  EXPECT_TRUE(levelOnStage(GetParam() + 1));
  for (size_t i = before; i < traced("set").size(); ++i)
    EXPECT_NE(traced("set")[i].str("key"), "HandPointerPosition");
}

INSTANTIATE_TEST_SUITE_P(Levels, ItemGridChoice, ::testing::Values(4, 5),
                         [](const auto& p) { return p.param == 4 ? "MakeUp" : "DressUp"; });

// --- the make-up level's own values -----------------------------------------------------------

struct ReactionCase {
  int kind;
  const char* target;  // below faceBone
  bool completion;
  const char* voice;
  const char* animation;
};

const ReactionCase kMakeUpReactions[] = {
    {0, "lips", false, nullptr, "Excite1"},
    {1, "lensBone/lens", true, "sounds/Dress-up/1.mp3", "exite2"},
    {2, "eyeBrowBone/eyeBrow", true, "sounds/Dress-up/2.mp3", "Excite1"},
    {3, "faceShade", true, "sounds/Dress-up/3.mp3", "exite2"},
    {4, "eyeShaineBone/eye_shine", true, "sounds/Dress-up/4.mp3", "Excite1"},
};

class MakeUpTest : public ItemGridTest {};

TEST_F(MakeUpTest, EachKindLandsOnItsFaceTargetAndPlaysItsReaction) {
  startLevel(4);
  EXPECT_TRUE(has(sentNames(), "callUnityAd10"));
  gd::Node* face = gd::findNodeByPath(level->root(), "bg/girl/centreBone/faceBone");
  ASSERT_NE(face, nullptr);
  for (const ReactionCase& c : kMakeUpReactions) {
    SCOPED_TRACE(c.target);
    auto* target = dynamic_cast<gd::Sprite*>(face->getChildByPath(c.target));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target, level->category(c.kind).target);
    if (c.kind == 4) {
      EXPECT_FALSE(target->isVisible());
      EXPECT_EQ(target->opacity(), 0);
    }
    choose(c.kind, 7);
    Mark m = mark();
    ASSERT_TRUE(land());
    frames(1);
    const std::vector<std::string> fx = effectsSince(m);
    EXPECT_EQ(has(fx, "sounds/completion.mp3"), c.completion);
    if (c.voice) { EXPECT_TRUE(has(fx, c.voice)); }
    EXPECT_EQ(std::count_if(fx.begin(), fx.end(),
                            [](const std::string& f) { return f.rfind("sounds/Dress-up/", 0) == 0; }),
              c.voice ? 1 : 0);
    EXPECT_TRUE(has(animsSince(m), std::string("girl ") + c.animation))
        << ::testing::PrintToString(animsSince(m));
    EXPECT_TRUE(target->isVisible());
    EXPECT_EQ(target->opacity(), 255);
    EXPECT_EQ(target->fileName(), "Makeup/item_" + std::to_string(c.kind) + "/7.png");
    advance(1.6);
  }
}

TEST_F(MakeUpTest, TheIntroInvitesWithTheButtonsAndTheSameSeedGivesTheSameLandingSounds) {
  auto landings = [this] {
    std::vector<std::string> out;
    for (const TraceEntry& e : traced("effect"))
      if (e.str("file").rfind("dress-up/ex_", 0) == 0) out.push_back(e.str("file"));
    return out;
  };
  gd::Random::shared().seed(42);
  startLevel(4);
  EXPECT_FALSE(anims("MakeUp", "btns").empty());
  EXPECT_FALSE(anims("girl", "breathing").empty());
  for (int i = 0; i < 8; ++i) {
    choose(i % 5, i);
    ASSERT_TRUE(land());
  }
  const std::vector<std::string> first = landings();
  ASSERT_EQ(first.size(), 8u);
  EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 1u);

  gd::Random::shared().seed(42);
  const size_t before = first.size();
  startLevel(4);
  for (int i = 0; i < 8; ++i) {
    choose(i % 5, i);
    ASSERT_TRUE(land());
  }
  const std::vector<std::string> all = landings();
  EXPECT_EQ(std::vector<std::string>(all.begin() + long(before), all.end()), first);
}

}  // namespace
}  // namespace game_test
