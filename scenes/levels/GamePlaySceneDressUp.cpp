/*
 * Feeds the item grid with the data of one level. The tables give each item kind its target sprite
 * on the body, the extra sprites that change with it and its reaction; setUpLevel() resolves their
 * paths to nodes and hands everything to setUpGrid(). A kind is known only by its index, so a row
 * of kKinds, the same row of kReactions and the button "btn_" with that number belong together.
 */
#include "scenes/levels/GamePlaySceneDressUp.h"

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

constexpr ItemGrid::Layout kLayout{{{{88, 314}, {88, 206}, {88, 86}}}, 0.4f, "DressUp/item_"};

// The body targets, below "girl/centreBone": per kind the main target and the extra parts,
// each with the folder of its own pictures.
struct PartPath {
  const char* path;
  const char* folder;
};
// Entries of parts that a row leaves out have a null path, which setUpLevel() skips. Four is the
// limit, and the trousers row uses all of them.
struct KindPaths {
  const char* target;
  PartPath parts[4];
};
// The row number is also the number in the picture folders: row 1 reads its extra parts from
// "DressUp/item_1/". Moving a row means moving its reaction, its button and, for the hoop, the
// fixed index 4 in setUpLevel().
constexpr KindPaths kKinds[ItemGrid::kCategoryCount] = {
    {"shirtBone/shirt",
     {{"rightArmBone/rightArmBone1/rightSleveBone/rightSleve", "DressUp/item_0/right/"},
      {"leftArmBone/leftSleveBone/leftSleve", "DressUp/item_0/Left/"}}},
    {"pentBone/pent",
     {{"leftLegBone/leftPent", "DressUp/item_1/leftPent/"},
      {"leftLegBone/leftLegBone1/leftPent1", "DressUp/item_1/leftPent1/"},
      {"rightLegBone/rightPent", "DressUp/item_1/rightPent/"},
      {"rightLegBone/rightLegBone1/rightPent1", "DressUp/item_1/rightPent1/"}}},
    {"rightLegBone/rightLegBone1/rightFootBone/rightShoes",
     {{"leftLegBone/leftLegBone1/leftFoot/leftShoes", "DressUp/item_2/leftShoes/"}}},
    {"leftArmBone/leftArmBone1/leftHandBone/dumbleBone/dumble", {}},
    {"hulaBone/hulaHoop", {{"hulaBone/hulaBone1/hulaHoop1", "DressUp/item_4/hulaHoop1/"}}},
};
// These repeat the two paths of the hoop row in kKinds and must change with them.
constexpr const char* kHoopBack = "hulaBone/hulaHoop";
constexpr const char* kHoopFront = "hulaBone/hulaBone1/hulaHoop1";

// Every kind: the completion sound, a voice and a show-off; 4 s on the layer.
constexpr ItemReaction kReactions[ItemGrid::kCategoryCount] = {
    {true, "sounds/Dress-up/1.mp3", "Excite1", 4.0f},  {true, "sounds/Dress-up/2.mp3", "eat", 4.0f},
    {true, "sounds/Dress-up/3.mp3", "shoe", 4.0f},     {true, "sounds/Dress-up/4.mp3", "Dumble", 4.0f},
    {true, "sounds/Dress-up/5.mp3", "exercise", 4.0f},
};

// Counted from the start of "items_in", not from its end, so a longer animation needs a longer
// wait.
constexpr float kItemsInWait = 1.5f;

}  // namespace

gd::RefPtr<gd::Scene> GamePlaySceneDressUp::createScene() { return createPlainScene<GamePlaySceneDressUp>(); }

gd::RefPtr<GamePlaySceneDressUp> GamePlaySceneDressUp::create() {
  return createLevel<GamePlaySceneDressUp>(nullptr);
}

GamePlaySceneDressUp::GamePlaySceneDressUp() : ItemGrid(levels::values(kLevel), kLayout) {}

GamePlaySceneDressUp::~GamePlaySceneDressUp() = default;

bool GamePlaySceneDressUp::setUpLevel() {
  girl_ = lookUp("girl");
  gd::Node* shelf = lookUp("bg/grid1");
  gd::Node* grid = lookUp("grid");
  gd::Node* up = grid ? grid->getChildByName("up") : nullptr;
  gd::Node* down = grid ? grid->getChildByName("down") : nullptr;
  if (grid && (!up || !down)) gd::logWarn("game", "DressUp.csb: no up or down under grid");
  std::array<gd::Node*, kCategoryCount> buttons{};
  for (int i = 0; i < kCategoryCount; ++i) buttons[size_t(i)] = lookUp("bg/btn_" + std::to_string(i));

  gd::Node* body = girl_ ? girl_->getChildByName("centreBone") : nullptr;
  // Paths start below centreBone: "shirtBone/shirt" means girl/centreBone/shirtBone/shirt. A
  // missing node and a node that is not a sprite both give a warning and null, and the set-up goes
  // on.
  auto part = [body](const char* path) -> gd::Sprite* {
    gd::Sprite* s = body ? dynamic_cast<gd::Sprite*>(body->getChildByPath(path)) : nullptr;
    if (!s) gd::logWarn("game", std::string("DressUp.csb: no body part girl/centreBone/") + path);
    return s;
  };
  std::array<ItemCategory, kCategoryCount> kinds;
  for (int c = 0; c < kCategoryCount; ++c) {
    ItemCategory& k = kinds[size_t(c)];
    k.folder = kindFolder(c);
    k.target = part(kKinds[c].target);
    // The tops get two extra parts and the dumbbells none. A part whose sprite was not found is
    // still added, with a null sprite.
    for (const PartPath& p : kKinds[c].parts)
      if (p.path) k.parts.push_back({part(p.path), p.folder});
    k.reaction = kReactions[c];
  }
  // She holds no hoop until one is chosen; a hoop shows both its halves.
  gd::Sprite* back = part(kHoopBack);
  gd::Sprite* front = part(kHoopFront);
  if (back) back->setVisible(false);
  if (front) front->setVisible(false);
  // Index 4 is the hoop row. Either half can be null here when its lookup failed.
  kinds[4].alsoShow = {back, front};
  // Tested only now, so that without the girl the log still lists the body parts that could not be
  // found.
  if (!girl_) return false;
  return setUpGrid(grid, up, down, shelf, buttons, std::move(kinds));
}

void GamePlaySceneDressUp::enterLevel() {
  AdMessages::callUnityAd10();
  addSparkles();
}

gd::RefPtr<gd::ActionInterval> GamePlaySceneDressUp::introSequence() {
  return seq(call([this] { play(timeline(), "items_in", false); }), wait(kItemsInWait),
             call([this] { play(timeline(), "items_ready", true); }));
}
