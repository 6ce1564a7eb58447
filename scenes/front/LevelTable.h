#pragma once
// LevelTable: the level numbering of the day, in one place. Levels are numbered 1 to 10 in
// the order of the day; the number is the map button's number ("btn_" + n), the value a
// level's home button stores under "HandPointerPosition", and the number handed to the
// level-up popup. Everything that starts a level by its number (the map, the level-up
// popup's replay and next, a level's next button, the photo scene's replay) asks this table.
//
// The front scenes start levels only through this header: the levels sit above the front (a
// level opens the level-up popup, the map and the photo scene), so the front never includes
// a level. The table itself is scenes/levels/LevelTable.cpp, beside the levels: a level's
// values (its class name among them) are its row of levels::kLevels
// (scenes/levels/LevelValues.h), and the table adds only the way to make its scene. Each
// level class is placed by its own kLevel, and a number without a class, or two classes on
// one number, fail the build.

#include "engine/base/ref.h"

namespace gd {
class Scene;
}

namespace LevelTable {

inline constexpr int kFirstLevel = 1;
inline constexpr int kLastLevel = 10;
inline constexpr int kLevelCount = kLastLevel - kFirstLevel + 1;

/// Makes the running scene of a level (its createScene()); null when set-up fails.
using SceneFactory = gd::RefPtr<gd::Scene> (*)();

struct Level {
  int number;             // 1 .. 10
  const char* button;     // the map button's node name, "btn_1" .. "btn_10"
  const char* className;  // the level's scene class, "GamePlaySceneWakeUp" ...
  SceneFactory create;    // the class's createScene
};

/// Whether `n` is a level number (1 .. 10).
[[nodiscard]] constexpr bool isLevel(int n) { return n >= kFirstLevel && n <= kLastLevel; }
/// The row of level `n`; null outside 1 .. 10.
[[nodiscard]] const Level* level(int n);
/// A new scene for level `n`. Null (logged) outside 1 .. 10 or when the scene's set-up fails.
[[nodiscard]] gd::RefPtr<gd::Scene> createLevelScene(int n);

}  // namespace LevelTable
