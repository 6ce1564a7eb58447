/*
 * Fits the make-up level onto the shared item grid it derives from. One kind index, 0 to 4, ties
 * together the table buttons, the picture folders, the face targets and the reactions, so the
 * tables below must keep the same order. setUpLevel gathers the nodes by that index and hands them
 * to setUpGrid, whose result decides whether the level comes up. The intro then starts the looping
 * button animation and her breathing.
 */
#include "scenes/levels/GamePlaySceneMakeUp.h"

#include <string>

#include "engine/actions/builders.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "promo/messages/AdMessages.h"

using gd::call;
using gd::seq;
using gd::wait;

namespace {

// Where the face targets hang, below "faceBone", for the kinds 0 .. 4.
constexpr const char* kFacePath = "bg/girl/centreBone/faceBone";
// Paths are relative to the node at kFacePath, and a slash steps one bone deeper. Kind 1, for
// example, resolves to bg/girl/centreBone/faceBone/lensBone/lens.
constexpr const char* kTargets[ItemGrid::kCategoryCount] = {"lips", "lensBone/lens", "eyeBrowBone/eyeBrow",
                                                            "faceShade", "eyeShaineBone/eye_shine"};

constexpr ItemGrid::Layout kLayout{{{{43, 315}, {43, 196}, {43, 82}}}, 0.7f, "Makeup/item_"};

// What she does when an item of each kind lands: lips only smile, the others also get the
// completion sound and a voice.
constexpr ItemReaction kReactions[ItemGrid::kCategoryCount] = {
    {false, nullptr, "Excite1", 1.5f},
    {true, "sounds/Dress-up/1.mp3", "exite2", 1.5f},
    {true, "sounds/Dress-up/2.mp3", "Excite1", 1.5f},
    {true, "sounds/Dress-up/3.mp3", "exite2", 1.5f},
    {true, "sounds/Dress-up/4.mp3", "Excite1", 1.5f},
};

constexpr float kBreathingWait = 4.0f;

}  // namespace

gd::RefPtr<gd::Scene> GamePlaySceneMakeUp::createScene() { return createPlainScene<GamePlaySceneMakeUp>(); }

gd::RefPtr<GamePlaySceneMakeUp> GamePlaySceneMakeUp::create() {
  return createLevel<GamePlaySceneMakeUp>(nullptr);
}

GamePlaySceneMakeUp::GamePlaySceneMakeUp() : ItemGrid(levels::values(kLevel), kLayout) {}

GamePlaySceneMakeUp::~GamePlaySceneMakeUp() = default;

bool GamePlaySceneMakeUp::setUpLevel() {
  girl_ = lookUp("bg/girl");
  gd::Node* shelf = lookUp("bg/shelve_5");
  gd::Node* grid = lookUp("grid");
  gd::Node* up = grid ? grid->getChildByName("arrowup") : nullptr;
  gd::Node* down = grid ? grid->getChildByName("arrowDown") : nullptr;
  // Missing arrows are only logged here; the null pointers still go on to setUpGrid.
  if (grid && (!up || !down)) gd::logWarn("game", "MakeUp.csb: no arrowup or arrowDown under grid");
  std::array<gd::Node*, kCategoryCount> buttons{};
  for (int i = 0; i < kCategoryCount; ++i) buttons[size_t(i)] = lookUp("bg/btn_" + std::to_string(i));

  gd::Node* face = lookUp(kFacePath);
  std::array<ItemCategory, kCategoryCount> kinds;
  for (int c = 0; c < kCategoryCount; ++c) {
    ItemCategory& k = kinds[size_t(c)];
    k.folder = kindFolder(c);
    // The cast gives null both for a missing node and for one that is not a sprite, so the warning
    // below covers either case. The kind is still passed on with a null target.
    k.target = face ? dynamic_cast<gd::Sprite*>(face->getChildByPath(kTargets[c])) : nullptr;
    if (face && !k.target) gd::logWarn("game", std::string("MakeUp.csb: no target ") + kTargets[c]);
    k.reaction = kReactions[c];
  }
  kinds[4].opaque = true;  // the eye shine starts transparent
  // The heroine is the only node this method insists on itself, because characterNode returns her.
  if (!girl_) return false;
  return setUpGrid(grid, up, down, shelf, buttons, std::move(kinds));
}

void GamePlaySceneMakeUp::enterLevel() {
  AdMessages::callUnityAd10();
  addSparkles();
}

gd::RefPtr<gd::ActionInterval> GamePlaySceneMakeUp::introSequence() {
  return seq(call([this] {
               play(timeline(), "btns", true);
               play(characterTimeline(0), "breathing", false);
             }),
             wait(kBreathingWait));
}
