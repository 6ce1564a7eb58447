/*
 * Builds, while compiling, one table that joins each level number to its button name, class name
 * and scene factory, then serves lookups from it. The level classes supply their own number and
 * factory, and the class name comes from the values row of that number. Scene creation goes
 * through the same lookup, so a bad number and a failed factory both reach the caller as null,
 * each with its own log line.
 */
#include "scenes/front/LevelTable.h"

#include <array>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "scenes/levels/GamePlaySceneDressUp.h"
#include "scenes/levels/GamePlaySceneEnd.h"
#include "scenes/levels/GamePlaySceneFaceSpa.h"
#include "scenes/levels/GamePlaySceneGym.h"
#include "scenes/levels/GamePlaySceneGymCleaning.h"
#include "scenes/levels/GamePlaySceneHairStyle.h"
#include "scenes/levels/GamePlaySceneMakeUp.h"
#include "scenes/levels/GamePlaySceneRestaurant.h"
#include "scenes/levels/GamePlaySceneStage.h"
#include "scenes/levels/GamePlaySceneWakeUp.h"
#include "scenes/levels/LevelValues.h"

namespace LevelTable {
namespace {

static_assert(int(levels::kLevels.size()) == kLevelCount, "one row of values per level number");

// Indexed by level number minus kFirstLevel, so the order here must follow the level numbers.
constexpr const char* kButtons[kLevelCount] = {"btn_1", "btn_2", "btn_3", "btn_4", "btn_5",
                                               "btn_6", "btn_7", "btn_8", "btn_9", "btn_10"};

// Each class at its own number; a number left empty or taken twice is no table.
template <class... L>
constexpr std::array<Level, kLevelCount> table() {
  // Value-initialised, so an empty create marks a free slot for the test in place.
  std::array<Level, kLevelCount> rows{};
  int placed = 0;
  auto place = [&](int n, SceneFactory create) {
    if (!isLevel(n) || rows[size_t(n - kFirstLevel)].create) return;
    const LevelValues& v = levels::values(n);
    rows[size_t(n - kFirstLevel)] = {n, kButtons[n - kFirstLevel], v.className, create};
    ++placed;
  };
  (place(L::kLevel, &L::createScene), ...);
  // Reached during constant evaluation, the throw stops the build: with two classes at 3, the
  // second is skipped, placed ends at 9 and not 10.
  if (placed != kLevelCount) throw "every level number needs exactly one class";
  return rows;
}

// The order of the classes here is free, since kLevel picks the slot.
constexpr std::array<Level, kLevelCount> kTable =
    table<GamePlaySceneWakeUp, GamePlaySceneFaceSpa, GamePlaySceneHairStyle, GamePlaySceneMakeUp,
          GamePlaySceneDressUp, GamePlaySceneGym, GamePlaySceneGymCleaning, GamePlaySceneRestaurant,
          GamePlaySceneStage, GamePlaySceneEnd>();

}  // namespace

// The pointer refers to static storage, so callers may keep it but not delete it.
const Level* level(int n) { return isLevel(n) ? &kTable[size_t(n - kFirstLevel)] : nullptr; }

gd::RefPtr<gd::Scene> createLevelScene(int n) {
  const Level* row = level(n);
  if (!row) {
    gd::logWarn("game", "no level number " + std::to_string(n));
    return nullptr;
  }
  gd::RefPtr<gd::Scene> scene = row->create();
  if (!scene)
    gd::logError("game",
                 std::string("level ") + std::to_string(n) + " (" + row->className + ") could not be set up");
  return scene;
}

}  // namespace LevelTable
