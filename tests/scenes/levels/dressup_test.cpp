// The dress-up level's own values: every body part that a piece of clothing covers changes,
// the hoop is there only once one is chosen, every kind plays the completion sound, a voice and
// its show-off.

#include "itemgrid_support.h"

namespace game_test {
namespace {

// One row of the table that the first test walks: after `item` of `kind` is chosen and lands, each
// listed sprite must show its picture, and the voice and the animation must have started.
struct CoverCase {
  int kind;
  int item;
  std::vector<std::pair<const char*, std::string>> pictures;  // path below centreBone, picture
  const char* voice;
  // Name without its node: the test puts "girl " in front, so "Excite1" is looked up as "girl
  // Excite1".
  const char* animation;
};

// Each row uses a different item number, and that number ends every picture path of the row. A
// part left on another row's item therefore fails: kind 1 with item 4 needs 4.png on all five
// trouser sprites. Paths are compared as exact strings, so "Left" and "right" keep their case.
const CoverCase kCovers[] = {
    {0,
     3,
     {{"shirtBone/shirt", "DressUp/item_0/3.png"},
      {"rightArmBone/rightArmBone1/rightSleveBone/rightSleve", "DressUp/item_0/right/3.png"},
      {"leftArmBone/leftSleveBone/leftSleve", "DressUp/item_0/Left/3.png"}},
     "sounds/Dress-up/1.mp3",
     "Excite1"},
    {1,
     4,
     {{"pentBone/pent", "DressUp/item_1/4.png"},
      {"leftLegBone/leftPent", "DressUp/item_1/leftPent/4.png"},
      {"leftLegBone/leftLegBone1/leftPent1", "DressUp/item_1/leftPent1/4.png"},
      {"rightLegBone/rightPent", "DressUp/item_1/rightPent/4.png"},
      {"rightLegBone/rightLegBone1/rightPent1", "DressUp/item_1/rightPent1/4.png"}},
     "sounds/Dress-up/2.mp3",
     "eat"},
    {2,
     10,
     {{"rightLegBone/rightLegBone1/rightFootBone/rightShoes", "DressUp/item_2/10.png"},
      {"leftLegBone/leftLegBone1/leftFoot/leftShoes", "DressUp/item_2/leftShoes/10.png"}},
     "sounds/Dress-up/3.mp3",
     "shoe"},
    {3,
     6,
     {{"leftArmBone/leftArmBone1/leftHandBone/dumbleBone/dumble", "DressUp/item_3/6.png"}},
     "sounds/Dress-up/4.mp3",
     "Dumble"},
    {4,
     11,
     {{"hulaBone/hulaHoop", "DressUp/item_4/11.png"},
      {"hulaBone/hulaBone1/hulaHoop1", "DressUp/item_4/hulaHoop1/11.png"}},
     "sounds/Dress-up/5.mp3",
     "exercise"},
};

class DressUpTest : public ItemGridTest {
 protected:
  // Gives null when the body is not found or the node at `path` is not a sprite, so callers assert
  // the result before using it.
  gd::Sprite* part(const char* path) const {
    gd::Node* body = gd::findNodeByPath(level->root(), "girl/centreBone");
    return body ? dynamic_cast<gd::Sprite*>(body->getChildByPath(path)) : nullptr;
  }
};

// The level starts once and the rows follow one another in it, so each choice is made on a girl
// already wearing the earlier ones.
TEST_F(DressUpTest, EachKindChangesEveryPartItCoversAndShowsItOff) {
  startLevel(5);
  EXPECT_TRUE(has(sentNames(), "callUnityAd10"));
  for (const CoverCase& c : kCovers) {
    SCOPED_TRACE(c.animation);
    choose(c.kind, c.item);
    // Marked between the choice and its landing, so the sounds and animations checked below are
    // those that come from here on, not those of choosing.
    Mark m = mark();
    ASSERT_TRUE(land());
    frames(1);
    for (const auto& [path, picture] : c.pictures) {
      gd::Sprite* s = part(path);
      ASSERT_NE(s, nullptr) << path;
      EXPECT_EQ(s->fileName(), picture) << path;
      EXPECT_TRUE(s->isVisible()) << path;
    }
    const std::vector<std::string> fx = effectsSince(m);
    EXPECT_TRUE(has(fx, "sounds/completion.mp3"));
    EXPECT_TRUE(has(fx, c.voice));
    EXPECT_TRUE(has(animsSince(m), std::string("girl ") + c.animation))
        << ::testing::PrintToString(animsSince(m));
    advance(4.1);
  }
}

TEST_F(DressUpTest, TheHoopIsInvisibleUntilTheFirstHoopChoiceAndThenStaysWithBothHalves) {
  startLevel(5);
  gd::Sprite* back = part("hulaBone/hulaHoop");
  gd::Sprite* front = part("hulaBone/hulaBone1/hulaHoop1");
  ASSERT_TRUE(back && front);
  EXPECT_FALSE(back->isVisible());
  EXPECT_FALSE(front->isVisible());
  // The four other kinds land first, which shows that none of them brings the hoop in.
  for (int kind : {0, 1, 2, 3}) {
    choose(kind, 5);
    ASSERT_TRUE(land());
  }
  EXPECT_FALSE(back->isVisible());
  EXPECT_FALSE(front->isVisible());
  choose(4, 2);
  ASSERT_TRUE(land());
  EXPECT_TRUE(back->isVisible());
  EXPECT_TRUE(front->isVisible());
  choose(0, 9);
  ASSERT_TRUE(land());
  advance(4.1);
  EXPECT_TRUE(back->isVisible());
  EXPECT_TRUE(front->isVisible());
  // Still picture 2 from the hoop choice; the shirt's 9 must not reach the hoop.
  EXPECT_EQ(front->fileName(), "DressUp/item_4/hulaHoop1/2.png");
}

TEST_F(DressUpTest, TheWardrobeComesInAtTheIntroAndThenInvites) {
  run(GamePlaySceneDressUp::createScene());
  level = running<GamePlaySceneDressUp>();
  ASSERT_NE(level, nullptr);
  // A copy taken before any time is advanced here; the last check reads the position afresh to see
  // the move.
  const gd::Vec2 rest = level->categoryButton(0)->position();
  EXPECT_GT(rest.x, 960.0f);  // off-screen until "items_in"
  advance(exitMenu::kBusyTime + 3.5);
  // Both lists must be non-empty before their first entries are indexed below.
  ASSERT_FALSE(anims("DressUp", "items_in").empty());
  ASSERT_FALSE(anims("DressUp", "items_ready").empty());
  // Compares the two start times with each other, so the check does not depend on when the intro
  // began; gaps from 1.45 to 1.55 s pass.
  EXPECT_NEAR(anims("DressUp", "items_ready")[0].t - anims("DressUp", "items_in")[0].t, 1.5, 0.05);
  EXPECT_LT(level->categoryButton(0)->position().x, 960.0f);
}

}  // namespace
}  // namespace game_test
