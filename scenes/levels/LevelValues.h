#pragma once
// LevelValues: what the ten activity levels differ in, in one table (level number, class,
// variant, scene file, timelines, sound button, next level, picture, intro, the order of the
// set-up and entry parts, the burst). LevelBase reads a level's row; a level source adds only
// its own nodes and steps, and overrides a hook only where a value cannot say it.

#include <array>

#include "engine/base/geometry.h"

/// One part of the set-up or the entry whose order differs between levels.
enum class EntryPart {
  None,        // ends a list
  AdScreen,    // loadInterAd(this, null): the ad loading screen
  BlackStrip,  // the "black.png" band above the design area
  Root,        // the scene file's root at z-order 0
  ExitDialog,  // the exit dialog (global z-order 10, z-order 30); at the end of the entry if
               // neither list names it
  SceneScale,  // setSceneScale(this): the layer fitted below the banner
};

using EntryParts = std::array<EntryPart, 4>;

struct LevelValues {
  static constexpr int kFinalLevel = 10;

  int number = 0;                   // 1 .. 10, the level numbering of the day
  const char* className = nullptr;  // the level's scene class
  bool physicsWorld = true;         // physics-world variant (else plain)
  const char* sceneFile = nullptr;
  /// Character timeline files (null past the last); each runs on a node the level names.
  std::array<const char*, 3> characterFiles{};
  gd::Vec2 soundButton{};  // design points
  int nextLevel = 0;      // the level the next button opens; 0: no next button
  bool picture = false;   // takes a screen picture (capture flow; "frame.png" made hidden)
  /// The level's opening speech (playOpeningSpeech); null for none.
  const char* openingSpeech = nullptr;

  /// What the set-up does, in order, after the listeners (plain variant: instead of the music).
  EntryParts setUpParts{};
  /// What the entry does first, in order; then the burst and the trail, the timelines of the
  /// entry, the level's own entry, the hand pointer and (unless the set-up made it) the exit
  /// dialog.
  EntryParts entryParts{EntryPart::BlackStrip, EntryPart::AdScreen, EntryPart::Root};

  /// How many timelines of the scene file run on the root (0: none; the gym level).
  int sceneTimelines = 1;
  /// How many timelines of each character file run on its node.
  int timelinesPerCharacter = 1;
  /// Whether the scene file's timelines / the character timelines start at entry (else at
  /// set-up, right after the level's own set-up).
  bool sceneTimelinesAtEntry = true;
  bool characterTimelinesAtEntry = true;

  /// Seconds between the end of the entry fade and introSequence().
  float introWait = 3.0f;
  /// Whether the intro stops every sound effect first.
  bool introStopsEffects = true;

  /// The burst that marks a step done, and its local z-order.
  const char* burstFile = "particles/explosion.plist";
  int burstZ = 5;

  /// Plain variant only: where the home, next and capture sprites go (design points).
  gd::Vec2 homeButton{};
  gd::Vec2 nextButton{};
  gd::Vec2 cameraButton{};

  /// The picture: the shutter sound, whether "frame.png" is shown on it, and whether the
  /// layer is set to its full height for it (levels 2 to 5).
  const char* shutterSound = "sounds/camera.mp3";
  bool showsFrame = false;
  bool pictureFullHeight = false;

  [[nodiscard]] constexpr int characterCount() const {
    int n = 0;
    while (n < int(characterFiles.size()) && characterFiles[size_t(n)]) ++n;
    return n;
  }
  /// The value the home button writes to "HandPointerPosition": the level's number; the
  /// final level writes 0.
  [[nodiscard]] constexpr int handPointerValue() const { return number == kFinalLevel ? 0 : number; }
  [[nodiscard]] static constexpr bool lists(const EntryParts& parts, EntryPart p) {
    for (EntryPart q : parts)
      if (q == p) return true;
    return false;
  }
};

namespace levels {

using enum EntryPart;

// clang-format off
inline constexpr std::array<LevelValues, 10> kLevels{{
  {.number = 1, .className = "GamePlaySceneWakeUp", .sceneFile = "wakeUp.csb",
   .characterFiles = {"trainerForWakeUp.csb"}, .soundButton = {890, 460}, .nextLevel = 2,
   .openingSpeech = "sounds/wakeUp/speaking/start.mp3",
   .entryParts = {AdScreen, Root, BlackStrip}},
  {.number = 2, .className = "GamePlaySceneFaceSpa", .sceneFile = "spa.csb",
   .characterFiles = {"trainerForSpa.csb"}, .soundButton = {60, 380}, .nextLevel = 3, .picture = true,
   .openingSpeech = "sounds/faceSpa/speaking/start.mp3",
   .entryParts = {BlackStrip, AdScreen, Root},
   .showsFrame = true, .pictureFullHeight = true},
  {.number = 3, .className = "GamePlaySceneHairStyle", .sceneFile = "hairStyle.csb",
   .characterFiles = {"trainerForHairStyle.csb"}, .soundButton = {60, 380}, .nextLevel = 4, .picture = true,
   .openingSpeech = "sounds/hairStyle/speaking/start.mp3",
   .entryParts = {AdScreen, BlackStrip, Root},
   .showsFrame = true, .pictureFullHeight = true},
  {.number = 4, .className = "GamePlaySceneMakeUp", .physicsWorld = false, .sceneFile = "MakeUp.csb",
   .characterFiles = {"MakeUp_girl.csb"}, .soundButton = {910, 410}, .nextLevel = 5, .picture = true,
   .setUpParts = {AdScreen, BlackStrip}, .entryParts = {Root},
   .characterTimelinesAtEntry = false, .introWait = 1.0f, .introStopsEffects = false,
   .burstFile = "particles/explosion_1.plist", .burstZ = 6,
   .homeButton = {910, 490}, .nextButton = {910, 330}, .cameraButton = {910, 250},
   .shutterSound = "sounds/capture.mp3", .pictureFullHeight = true},
  {.number = 5, .className = "GamePlaySceneDressUp", .physicsWorld = false, .sceneFile = "DressUp.csb",
   .characterFiles = {"DressUp_girl.csb"}, .soundButton = {700, 45}, .nextLevel = 6, .picture = true,
   .setUpParts = {AdScreen, BlackStrip}, .entryParts = {Root},
   .characterTimelinesAtEntry = false, .introWait = 1.0f, .introStopsEffects = false,
   .burstFile = "particles/explosion_1.plist", .burstZ = 6,
   .homeButton = {610, 45}, .nextButton = {790, 45}, .cameraButton = {880, 45},
   .shutterSound = "sounds/capture.mp3", .pictureFullHeight = true},
  {.number = 6, .className = "GamePlaySceneGym", .sceneFile = "gym.csb",
   .characterFiles = {"trainerForGym1.csb", "trainerForGym2.csb", "trainerForGym3.csb"},
   .soundButton = {790, 70}, .nextLevel = 7, .openingSpeech = "sounds/gym/speaking/start.mp3",
   .entryParts = {BlackStrip, AdScreen, Root},
   .sceneTimelines = 0, .characterTimelinesAtEntry = false},
  {.number = 7, .className = "GamePlaySceneGymCleaning", .sceneFile = "cleaning.csb",
   .characterFiles = {"trainer.csb"}, .soundButton = {60, 450}, .nextLevel = 8,
   .openingSpeech = "sounds/cleaning/speaking/start.mp3",
   .entryParts = {BlackStrip, AdScreen, Root},
   .sceneTimelinesAtEntry = false, .characterTimelinesAtEntry = false},
  {.number = 8, .className = "GamePlaySceneRestaurant", .sceneFile = "restaurant.csb",
   .characterFiles = {"trainerForRestaurant.csd.csb"}, .soundButton = {60, 450}, .nextLevel = 9,
   .openingSpeech = "sounds/restaurant/speaking/start.mp3",
   .entryParts = {AdScreen, BlackStrip, Root},
   .sceneTimelinesAtEntry = false, .characterTimelinesAtEntry = false},
  {.number = 9, .className = "GamePlaySceneStage", .physicsWorld = false, .sceneFile = "dance.csb",
   .characterFiles = {"danceSkeleton_2.csb"}, .soundButton = {906, 366}, .nextLevel = 10,
   .openingSpeech = "sounds/stage/speaking/start.mp3",
   .setUpParts = {BlackStrip, ExitDialog, AdScreen, SceneScale}, .entryParts = {Root},
   .sceneTimelines = 2, .timelinesPerCharacter = 2, .introWait = 2.0f, .introStopsEffects = false,
   .homeButton = {906, 526}, .nextButton = {906, 446}},
  {.number = 10, .className = "GamePlaySceneEnd", .sceneFile = "lastScene.csb",
   .characterFiles = {"trainerForLatsScene.csb", "trainerForEnd.csb"}, .soundButton = {600, 540},
   .nextLevel = 0, .picture = true, .openingSpeech = "sounds/last-level/speaking/start.mp3",
   .entryParts = {BlackStrip, AdScreen, Root},
   .sceneTimelinesAtEntry = false, .characterTimelinesAtEntry = false, .showsFrame = true},
}};
// clang-format on

/// The row of level `n` (1 .. 10).
[[nodiscard]] constexpr const LevelValues& values(int n) { return kLevels[size_t(n - 1)]; }

}  // namespace levels
