#pragma once
// LevelValues: what the ten activity levels differ in, in one table (level number, class,
// variant, scene file, character timelines, sound button, next level, picture, opening
// speech, the order of the common entry). LevelBase reads a level's row; a level source adds
// only its own nodes and steps.

#include <array>

#include "engine/base/geometry.h"

/// One part of the common entry whose order differs between levels.
enum class EntryPart {
  AdScreen,    // loadInterAd(this, null): the ad loading screen
  BlackStrip,  // the "black.png" band above the design area
  Root,        // the scene file's root at z-order 0
};

struct LevelValues {
  int number;             // 1 .. 10, the level numbering of the day
  const char* className;  // the level's scene class
  bool physicsWorld;      // physics-world variant (else plain)
  const char* sceneFile;
  /// Character timeline files (null past the last); each runs on a node the level names.
  std::array<const char*, 3> characterFiles;
  gd::Vec2 soundButton;  // design points
  int nextLevel;         // the level the next button opens; 0: no next button
  bool picture;          // takes a screen picture (capture flow)
  /// Played after the intro's 3.0 s wait; null for none.
  const char* openingSpeech;
  /// The order of the three entry parts: physics-world levels do all three at entry, in this
  /// order; plain levels do AdScreen and BlackStrip at set-up.
  std::array<EntryPart, 3> entryOrder;
  /// Whether the scene file's timeline and the character timelines run at entry (else at
  /// set-up, right after the level's own nodes are looked up).
  bool timelinesAtEntry;
  /// Plain variant only: where the home and next sprites go (design points).
  gd::Vec2 homeButton;
  gd::Vec2 nextButton;

  [[nodiscard]] constexpr int characterCount() const {
    int n = 0;
    while (n < int(characterFiles.size()) && characterFiles[size_t(n)]) ++n;
    return n;
  }
  /// The value the home button writes to "HandPointerPosition": the level's number; the
  /// final level writes 0.
  [[nodiscard]] constexpr int handPointerValue() const { return number == kFinalLevel ? 0 : number; }

  static constexpr int kFinalLevel = 10;
};

namespace levels {

using enum EntryPart;

// clang-format off
inline constexpr std::array<LevelValues, 10> kLevels{{
  {1,  "GamePlaySceneWakeUp",      true,  "wakeUp.csb",     {"trainerForWakeUp.csb", nullptr, nullptr},
   {890, 460}, 2,  false, "sounds/wakeUp/speaking/start.mp3",     {AdScreen, Root, BlackStrip}, true,  {}, {}},
  {2,  "GamePlaySceneFaceSpa",     true,  "spa.csb",        {"trainerForSpa.csb", nullptr, nullptr},
   {60, 380},  3,  true,  "sounds/faceSpa/speaking/start.mp3",    {BlackStrip, AdScreen, Root}, true,  {}, {}},
  {3,  "GamePlaySceneHairStyle",   true,  "hairStyle.csb",  {"trainerForHairStyle.csb", nullptr, nullptr},
   {60, 380},  4,  true,  "sounds/hairStyle/speaking/start.mp3",  {AdScreen, BlackStrip, Root}, true,  {}, {}},
  {4,  "GamePlaySceneMakeUp",      false, "MakeUp.csb",     {"MakeUp_girl.csb", nullptr, nullptr},
   {910, 410}, 5,  true,  nullptr,                                {AdScreen, BlackStrip, Root}, false, {910, 490}, {910, 330}},
  {5,  "GamePlaySceneDressUp",     false, "DressUp.csb",    {"DressUp_girl.csb", nullptr, nullptr},
   {700, 45},  6,  true,  nullptr,                                {AdScreen, BlackStrip, Root}, false, {610, 45}, {790, 45}},
  {6,  "GamePlaySceneGym",         true,  "gym.csb",        {"trainerForGym1.csb", "trainerForGym2.csb", "trainerForGym3.csb"},
   {790, 70},  7,  false, "sounds/gym/speaking/start.mp3",        {BlackStrip, AdScreen, Root}, false, {}, {}},
  {7,  "GamePlaySceneGymCleaning", true,  "cleaning.csb",   {"trainer.csb", nullptr, nullptr},
   {60, 450},  8,  false, "sounds/cleaning/speaking/start.mp3",   {BlackStrip, AdScreen, Root}, false, {}, {}},
  {8,  "GamePlaySceneRestaurant",  true,  "restaurant.csb", {"trainerForRestaurant.csd.csb", nullptr, nullptr},
   {60, 450},  9,  false, "sounds/gym/speaking/start.mp3",        {AdScreen, BlackStrip, Root}, false, {}, {}},
  {9,  "GamePlaySceneStage",       false, "dance.csb",      {"danceSkeleton_2.csb", nullptr, nullptr},
   {906, 366}, 10, false, "sounds/stage/speaking/start.mp3",      {BlackStrip, AdScreen, Root}, false, {906, 526}, {906, 446}},
  {10, "GamePlaySceneEnd",         true,  "lastScene.csb",  {"trainerForLatsScene.csb", "trainerForEnd.csb", nullptr},
   {600, 540}, 0,  true,  "sounds/last-level/speaking/start.mp3", {BlackStrip, AdScreen, Root}, false, {}, {}},
}};
// clang-format on

/// The row of level `n` (1 .. 10).
[[nodiscard]] constexpr const LevelValues& values(int n) { return kLevels[size_t(n - 1)]; }

}  // namespace levels
