// The levels' rows, read field by field against the values that the game's level descriptions
// give: class, variant, scene file, character files, sound button, next level, picture, the
// order of the set-up and entry parts, the timelines and when they start, the intro, the burst,
// the plain variant's buttons and the shutter.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "scenes/front/GamePlaySceneSelection.h"
#include "scenes/front/LevelTable.h"
#include "scenes/levels/LevelValues.h"

namespace {

using enum EntryPart;

// One row of expectations for one level; each row becomes a test of its own. The table fills the
// rows by position, so a field added or moved here must be added or moved in all ten rows. An
// empty {} stands for a value that the level doesn't use.
struct Expected {
  int number;
  const char* className;
  bool physicsWorld;
  const char* sceneFile;
  // The length counts too: it must equal the row's characterCount(), three for level 6.
  std::vector<std::string> characters;
  gd::Vec2 soundButton;
  int nextLevel;
  bool picture;
  const char* openingSpeech;  // null: none played by the skeleton's helper
  // In the order they are to be done, without the closing None, which listed() leaves out.
  std::vector<EntryPart> setUp, entry;
  // With no scene timelines, as for level 6, sceneAtEntry below is not compared.
  int sceneTimelines, perCharacter;
  bool sceneAtEntry, charactersAtEntry;
  float introWait;
  bool introStopsEffects;
  const char* burst;
  int burstZ;
  gd::Vec2 home, next, camera;  // plain variant
  // Compared only where picture is true; the other rows carry a value that no check reads.
  const char* shutter;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Expected. A
// failure then names the level instead of dumping the struct's bytes.
void PrintTo(const Expected& e, std::ostream* os) { *os << "level " << e.number; }

// Shared by the eight levels other than 4 and 5, which name their own burst and shutter files.
const char* const kBurst = "particles/explosion.plist";
const char* const kCamera = "sounds/camera.mp3";

// clang-format off
const std::vector<Expected> kExpected = {
  {1, "GamePlaySceneWakeUp", true, "wakeUp.csb", {"trainerForWakeUp.csb"}, {890, 460}, 2, false,
   "sounds/wakeUp/speaking/start.mp3", {}, {AdScreen, Root, BlackStrip}, 1, 1, true, true, 3.0f, true,
   kBurst, 5, {}, {}, {}, kCamera},
  {2, "GamePlaySceneFaceSpa", true, "spa.csb", {"trainerForSpa.csb"}, {60, 380}, 3, true,
   "sounds/faceSpa/speaking/start.mp3", {}, {BlackStrip, AdScreen, Root}, 1, 1, true, true, 3.0f, true,
   kBurst, 5, {}, {}, {}, kCamera},
  {3, "GamePlaySceneHairStyle", true, "hairStyle.csb", {"trainerForHairStyle.csb"}, {60, 380}, 4, true,
   "sounds/hairStyle/speaking/start.mp3", {}, {AdScreen, BlackStrip, Root}, 1, 1, true, true, 3.0f, true,
   kBurst, 5, {}, {}, {}, kCamera},
  {4, "GamePlaySceneMakeUp", false, "MakeUp.csb", {"MakeUp_girl.csb"}, {910, 410}, 5, true,
   nullptr, {AdScreen, BlackStrip}, {Root}, 1, 1, true, false, 1.0f, false,
   "particles/explosion_1.plist", 6, {910, 490}, {910, 330}, {910, 250}, "sounds/capture.mp3"},
  {5, "GamePlaySceneDressUp", false, "DressUp.csb", {"DressUp_girl.csb"}, {700, 45}, 6, true,
   nullptr, {AdScreen, BlackStrip}, {Root}, 1, 1, true, false, 1.0f, false,
   "particles/explosion_1.plist", 6, {610, 45}, {790, 45}, {880, 45}, "sounds/capture.mp3"},
  {6, "GamePlaySceneGym", true, "gym.csb", {"trainerForGym1.csb", "trainerForGym2.csb", "trainerForGym3.csb"},
   {790, 70}, 7, false, "sounds/gym/speaking/start.mp3", {}, {BlackStrip, AdScreen, Root}, 0, 1, true, false,
   3.0f, true, kBurst, 5, {}, {}, {}, kCamera},
  {7, "GamePlaySceneGymCleaning", true, "cleaning.csb", {"trainer.csb"}, {60, 450}, 8, false,
   "sounds/cleaning/speaking/start.mp3", {}, {BlackStrip, AdScreen, Root}, 1, 1, false, false, 3.0f, true,
   kBurst, 5, {}, {}, {}, kCamera},
  {8, "GamePlaySceneRestaurant", true, "restaurant.csb", {"trainerForRestaurant.csd.csb"}, {60, 450}, 9, false,
   "sounds/restaurant/speaking/start.mp3", {}, {AdScreen, BlackStrip, Root}, 1, 1, false, false, 3.0f, true,
   kBurst, 5, {}, {}, {}, kCamera},
  {9, "GamePlaySceneStage", false, "dance.csb", {"danceSkeleton_2.csb"}, {906, 366}, 10, false,
   "sounds/stage/speaking/start.mp3", {BlackStrip, ExitDialog, AdScreen, SceneScale}, {Root}, 2, 2, true, true,
   2.0f, false, kBurst, 5, {906, 526}, {906, 446}, {}, kCamera},
  {10, "GamePlaySceneEnd", true, "lastScene.csb", {"trainerForLatsScene.csb", "trainerForEnd.csb"}, {600, 540}, 0,
   true, "sounds/last-level/speaking/start.mp3", {}, {BlackStrip, AdScreen, Root}, 1, 1, false, false, 3.0f, true,
   kBurst, 5, {}, {}, {}, kCamera},
};
// clang-format on

std::vector<EntryPart> listed(const EntryParts& parts) {
  std::vector<EntryPart> out;
  for (EntryPart p : parts) {
    // None ends the list, so a part placed after it would not be seen and the comparison would
    // fail.
    if (p == None) break;
    out.push_back(p);
  }
  return out;
}

// Makes the checks compare text rather than addresses, and keeps a null from reaching std::string,
// which must not be built from one.
std::string str(const char* s) { return s ? s : "(none)"; }

class LevelValuesTest : public ::testing::TestWithParam<Expected> {};

TEST_P(LevelValuesTest, TheRowHoldsTheLevelsValues) {
  const Expected& e = GetParam();
  const LevelValues& v = levels::values(e.number);
  EXPECT_EQ(v.number, e.number);
  EXPECT_EQ(str(v.className), e.className);
  EXPECT_EQ(v.physicsWorld, e.physicsWorld);
  EXPECT_EQ(str(v.sceneFile), e.sceneFile);
  ASSERT_EQ(v.characterCount(), int(e.characters.size()));
  for (size_t i = 0; i < e.characters.size(); ++i) EXPECT_EQ(str(v.characterFiles[i]), e.characters[i]);
  EXPECT_EQ(v.soundButton, e.soundButton);
  EXPECT_EQ(v.nextLevel, e.nextLevel);
  EXPECT_EQ(v.picture, e.picture);
  EXPECT_EQ(str(v.openingSpeech), str(e.openingSpeech));
  EXPECT_EQ(listed(v.setUpParts), e.setUp);
  EXPECT_EQ(listed(v.entryParts), e.entry);
  EXPECT_EQ(v.sceneTimelines, e.sceneTimelines);
  EXPECT_EQ(v.timelinesPerCharacter, e.perCharacter);
  if (e.sceneTimelines > 0) { EXPECT_EQ(v.sceneTimelinesAtEntry, e.sceneAtEntry); }
  EXPECT_EQ(v.characterTimelinesAtEntry, e.charactersAtEntry);
  EXPECT_FLOAT_EQ(v.introWait, e.introWait);
  EXPECT_EQ(v.introStopsEffects, e.introStopsEffects);
  EXPECT_EQ(str(v.burstFile), e.burst);
  EXPECT_EQ(v.burstZ, e.burstZ);
  if (!e.physicsWorld) {
    EXPECT_EQ(v.homeButton, e.home);
    EXPECT_EQ(v.nextButton, e.next);
    if (e.picture) { EXPECT_EQ(v.cameraButton, e.camera); }
  }
  if (e.picture) { EXPECT_EQ(str(v.shutterSound), e.shutter); }
  // The home button's value for "HandPointerPosition": the number, 0 for the last level.
  EXPECT_EQ(v.handPointerValue(), e.number == 10 ? 0 : e.number);
  // Every part a level needs is done exactly once, at set-up or at entry.
  for (EntryPart p : {AdScreen, BlackStrip, Root}) {
    EXPECT_EQ(LevelValues::lists(v.setUpParts, p) + LevelValues::lists(v.entryParts, p), 1)
        << "part " << int(p) << " of level " << e.number;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelValuesTest, ::testing::ValuesIn(kExpected),
                         [](const ::testing::TestParamInfo<Expected>& p) {
                           return std::string("Level") + std::to_string(p.param.number);
                         });

// The level table, the values and the map agree on the levels: each number has its class and
// its map button, and the map has a hand and an indicator place of its own for every level
// (an entry left out of the map's tables would put the hand at (0, 0)).
TEST(LevelTableTest, EveryLevelHasItsClassItsButtonAndItsOwnPlacesOnTheMap) {
  ASSERT_EQ(int(levels::kLevels.size()), LevelTable::kLevelCount);
  for (int n = LevelTable::kFirstLevel; n <= LevelTable::kLastLevel; ++n) {
    const LevelTable::Level* row = LevelTable::level(n);
    ASSERT_NE(row, nullptr) << n;
    EXPECT_EQ(row->number, n);
    EXPECT_STREQ(row->className, levels::values(n).className);
    EXPECT_EQ(std::string(row->button), "btn_" + std::to_string(n));
    EXPECT_NE(row->create, nullptr) << n;
  }
  EXPECT_EQ(LevelTable::level(LevelTable::kFirstLevel - 1), nullptr);
  EXPECT_EQ(LevelTable::level(LevelTable::kLastLevel + 1), nullptr);
  for (const auto* places :
       {&GamePlaySceneSelection::kHandPositions, &GamePlaySceneSelection::kIndicatorPositions}) {
    for (size_t i = 0; i < places->size(); ++i) {
      EXPECT_NE((*places)[i], gd::Vec2(0, 0)) << "place " << i;
      for (size_t j = 0; j < i; ++j) EXPECT_NE((*places)[i], (*places)[j]) << i << " and " << j;
    }
  }
}

}  // namespace
