/*
 * Turns a level number into its row of a fixed table and, from the row, into a new scene. The map
 * and the photo scene's replay pass just a number and get back a scene, or null after a log line.
 */
#include "scenes/front/LevelTable.h"

#include <string>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "scenes/front/PlaceholderLevel.h"
#include "scenes/levels/GamePlaySceneDressUp.h"
#include "scenes/levels/GamePlaySceneEnd.h"
#include "scenes/levels/GamePlaySceneFaceSpa.h"
#include "scenes/levels/GamePlaySceneHairStyle.h"
#include "scenes/levels/GamePlaySceneMakeUp.h"
#include "scenes/levels/GamePlaySceneRestaurant.h"
#include "scenes/levels/GamePlaySceneStage.h"
#include "scenes/levels/GamePlaySceneGym.h"
#include "scenes/levels/GamePlaySceneGymCleaning.h"
#include "scenes/levels/GamePlaySceneWakeUp.h"

namespace LevelTable {
namespace {

// The day, in order. `create` is null while a level's class is not plugged in.
constexpr Level kLevels[kLevelCount] = {
    {1, "btn_1", "GamePlaySceneWakeUp", "WAKE UP", &GamePlaySceneWakeUp::createScene},
    {2, "btn_2", "GamePlaySceneFaceSpa", "FACE SPA", &GamePlaySceneFaceSpa::createScene},
    {3, "btn_3", "GamePlaySceneHairStyle", "HAIR STYLE", &GamePlaySceneHairStyle::createScene},
    {4, "btn_4", "GamePlaySceneMakeUp", "MAKE-UP", &GamePlaySceneMakeUp::createScene},
    {5, "btn_5", "GamePlaySceneDressUp", "DRESS UP", &GamePlaySceneDressUp::createScene},
    {6, "btn_6", "GamePlaySceneGym", "GYM", &GamePlaySceneGym::createScene},
    {7, "btn_7", "GamePlaySceneGymCleaning", "GYM CLEANING", &GamePlaySceneGymCleaning::createScene},
    {8, "btn_8", "GamePlaySceneRestaurant", "RESTAURANT", &GamePlaySceneRestaurant::createScene},
    {9, "btn_9", "GamePlaySceneStage", "STAGE DANCE", &GamePlaySceneStage::createScene},
    {10, "btn_10", "GamePlaySceneEnd", "PARTY", &GamePlaySceneEnd::createScene},
};

}  // namespace

// Rows are found by position, not by their number field, so they must stay in order without gaps:
// with a first level of 1, n = 9 reads kLevels[8], the stage row.
const Level* level(int n) { return isLevel(n) ? &kLevels[n - kFirstLevel] : nullptr; }

gd::RefPtr<gd::Scene> createLevelScene(int n) {
  const Level* row = level(n);
  if (!row) {
    gd::logWarn("game", "no level number " + std::to_string(n));
    return nullptr;
  }
  // A row whose create is null gets the placeholder scene, so its number still leads somewhere.
  gd::RefPtr<gd::Scene> scene = row->create ? row->create() : PlaceholderLevel::createScene(n);
  // A failed set-up is logged and the null handed on; the map tests for it before removing its
  // listeners, so a level that cannot open leaves the map usable.
  if (!scene)
    gd::logError("game",
                 std::string("level ") + std::to_string(n) + " (" + row->className + ") could not be set up");
  return scene;
}

}  // namespace LevelTable
