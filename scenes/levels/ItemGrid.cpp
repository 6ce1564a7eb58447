/*
 * Builds every icon of the choice panel hidden, shows three at a time, and carries a pressed one
 * onto the character. A press ends in at most one of pressCategory, turnPage or pressIcon;
 * category_ and page_ are the shared state that gridFun turns into visible icons. pressIcon passes
 * the choice to updateTexture, which starts the flight, and apply changes the character only at
 * the landing. setUpGrid must succeed before addSparkles or a press, since both use the pointers
 * it stores.
 */
#include "scenes/levels/ItemGrid.h"

#include <algorithm>
#include <string>

#include "engine/actions/builders.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"

using gd::call;
using gd::seq;
using gd::wait;

namespace {

constexpr const char* kTravelName = "moveParticle";
constexpr const char* kArrivalName = "dressSparkle";

// The picture's file name without folder and extension ("Makeup/item_2/7.png" -> "7").
std::string stem(const std::string& file) {
  const size_t slash = file.find_last_of('/');
  std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  // Searched after the folder is cut off, so a dot in a folder name is not taken for the
  // extension.
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

ItemGrid::ItemGrid(const LevelValues& values, const Layout& layout) : LevelBase(values), layout_(layout) {}

std::string ItemGrid::kindFolder(int category) const {
  return layout_.kindFolders + std::to_string(category) + "/";
}

std::string ItemGrid::iconPicture(const std::string& folder, int n) {
  return folder + "small/" + std::to_string(n) + ".png";
}

// setUpGrid loads its icons from each ItemCategory's own folder, so these names match them only
// while that folder equals kindFolder of the same index.
std::vector<std::string> ItemGrid::ownPictures() const {
  std::vector<std::string> names;
  names.reserve(kCategoryCount * kItemCount);
  for (int c = 0; c < kCategoryCount; ++c)
    for (int n = 0; n < kItemCount; ++n) names.push_back(iconPicture(kindFolder(c), n));
  return names;
}

gd::Sprite* ItemGrid::icon(int category, int page, int slot) const {
  // Out-of-range indices give null, as does a slot that setUpGrid has not filled yet.
  if (category < 0 || category >= kCategoryCount || page < 0 || page >= kPageCount || slot < 0 ||
      slot >= kSlotCount)
    return nullptr;
  return icons_[size_t(category)][size_t(page)][size_t(slot)];
}

// --- set-up ---------------------------------------------------------------------------------

bool ItemGrid::setUpGrid(gd::Node* grid, gd::Node* arrowUp, gd::Node* arrowDown, gd::Node* shelf,
                         std::array<gd::Node*, kCategoryCount> buttons,
                         std::array<ItemCategory, kCategoryCount> categories) {
  page_ = 0;
  category_ = 0;
  grid_ = grid;
  arrowUp_ = arrowUp;
  arrowDown_ = arrowDown;
  shelf_ = shelf;
  buttons_ = buttons;
  categories_ = std::move(categories);

  travel_ = gd::ParticleSystem::create(kTravelFile);
  travel_->setName(kTravelName);
  arrival_ = gd::ParticleSystem::create(kArrivalFile);
  arrival_->setName(kArrivalName);

  // Only these three nodes are required. The shelf and the category buttons may be null and are
  // tested wherever they are used.
  if (!grid_ || !arrowUp_ || !arrowDown_) {
    gd::logError("game", std::string(values().className) + ": the item grid or its arrows are missing");
    return false;
  }
  for (int c = 0; c < kCategoryCount; ++c) {
    const ItemCategory& kind = categories_[size_t(c)];
    if (!kind.target) {
      gd::logError("game", std::string(values().className) + ": no target for kind " + std::to_string(c));
      return false;
    }
    for (int p = 0; p < kPageCount; ++p) {
      for (int k = 0; k < kSlotCount; ++k) {
        // Icons are numbered through the pages: page 2, slot 1 gives 3 * 2 + 1 = 7, so the picture
        // is "small/7.png".
        const int n = kSlotCount * p + k;
        gd::RefPtr<gd::Sprite> s = gd::Sprite::create(iconPicture(kind.folder, n));
        if (!s) s = gd::Sprite::createEmpty();  // logged; an empty icon cannot be pressed
        s->setName("icon_" + std::to_string(c) + "_" + std::to_string(n));
        s->setPosition(layout_.slots[size_t(k)]);
        // pressIcon reads the number back from the tag to build the full picture's name.
        s->setTag(n);
        s->setVisible(false);  // the grid shows three at a time (gridFun)
        grid_->addChild(s.get(), kIconZ);
        // A plain pointer is enough because the grid, as parent, keeps the icon alive after the
        // local reference goes.
        icons_[size_t(c)][size_t(p)][size_t(k)] = s.get();
      }
    }
  }
  return true;
}

void ItemGrid::addSparkles() {
  for (gd::ParticleSystem* p : {travel_.get(), arrival_.get()}) {
    p->setPosition(kParticleHome);
    addChild(p, kSparkleZ);
    // Both stay quiet until updateTexture resets them for a choice.
    p->stopSystem();
  }
}

// --- the grid -------------------------------------------------------------------------------

void ItemGrid::gridFun() {
  // Callers have already changed category_ or page_, so the set shown before is no longer known
  // and all icons are hidden.
  for (auto& pages : icons_)
    for (auto& slots : pages)
      for (gd::Sprite* s : slots)
        if (s) s->setVisible(false);
  for (gd::Sprite* s : icons_[size_t(category_)][size_t(page_)]) {
    stopAllEffect();
    if (s) s->setVisible(true);
  }
}

void ItemGrid::gridFunOut() {
  for (auto& pages : icons_)
    for (auto& slots : pages)
      for (gd::Sprite* s : slots)
        if (s) s->setVisible(false);
  if (grid_) grid_->setVisible(false);
}

// --- the press ------------------------------------------------------------------------------

bool ItemGrid::touchBeganLevel(gd::Vec2 p) {
  // Home, next and the camera were tested by the common front (each ends the handler).
  for (int i = 0; i < kCategoryCount; ++i) {
    gd::Node* b = buttons_[size_t(i)];
    if (b && b->isVisible() && hits(b, p)) {
      pressCategory(i);
      return true;
    }
  }
  // Icons are children of the grid, so their hit tests need the touch in its space; the category
  // buttons above are tested with p itself.
  const gd::Vec2 inGrid = grid_->convertToNodeSpace(touchLocation());
  // The arrows page only while the grid is on the screen: a hidden arrow is not pressed.
  if (grid_->isVisible()) {
    if (arrowUp_->isVisible() && hits(arrowUp_, inGrid)) {
      turnPage(+1);
      return true;
    }
    if (arrowDown_->isVisible() && hits(arrowDown_, inGrid)) {
      turnPage(-1);
      return true;
    }
  }
  pressIcon(inGrid);
  return true;
}

void ItemGrid::pressCategory(int i) {
  category_ = i;  // the page stays
  grid_->setVisible(true);
  gridFun();
  // Played after gridFun, which stops all sound effects and would cut this one off.
  playEffect(kCategorySound, false);
}

void ItemGrid::turnPage(int delta) {
  // Adding kPageCount keeps the dividend from going negative: from page 0, a step of -1 gives (0 -
  // 1 + 4) % 4 = 3, where -1 % 4 would be -1 and index outside icons_. From page 3, +1 gives 8 % 4
  // = 0.
  page_ = (page_ + delta + kPageCount) % kPageCount;
  gridFun();
}

void ItemGrid::pressIcon(gd::Vec2 inGrid) {
  const ItemCategory& kind = categories_[size_t(category_)];
  for (int p = 0; p < kPageCount; ++p) {
    for (int k = 0; k < kSlotCount; ++k) {
      gd::Sprite* s = icons_[size_t(category_)][size_t(p)][size_t(k)];
      // The grid is tested as well because beforePicture hides the grid but leaves the icons' own
      // visible flags set.
      if (!s || !s->isVisible() || !grid_->isVisible() || !hits(s, inGrid)) continue;
      const int n = s->tag();
      playEffect(kSelectItemSound, false);
      updateTexture(category_, kind.folder + std::to_string(n) + ".png", s, kind.target, n);
      if (cameraButton()) cameraButton()->setScale(1.0f);
      // The loops run on after this, but the visibility test now rejects each remaining icon.
      gridFunOut();  // hides every icon: one item per press
    }
  }
}

// --- applying an item -----------------------------------------------------------------------

void ItemGrid::updateTexture(int category, const std::string& picture, gd::Node* icon, gd::Sprite* target,
                             int n) {
  if (!icon || !target) return;
  // Where the icon and the target are, in the layer's own space (the flying picture and the
  // sparkles are children of the layer, which the banner may squash).
  const gd::Vec2 from = convertToNodeSpace(icon->parent()->convertToWorldSpace(icon->position()));
  const gd::Vec2 to = convertToNodeSpace(target->parent()->convertToWorldSpace(target->position()));

  // The travelling sparkle follows the newest picture.
  travel_->stopAllActions();
  travel_->setPosition(from);
  travel_->resetSystem();
  arrival_->setPosition(to);
  travel_->runAction(seq(gd::moveTo(kFlightTime, to), call([this] {
                           travel_->stopSystem();
                           arrival_->resetSystem();
                         }),
                         wait(kArrivalTime), call([this] { arrival_->stopSystem(); })));

  gd::RefPtr<gd::Sprite> flying = gd::Sprite::create(picture);
  if (!flying) {  // logged; the item is still applied
    apply(category, target, picture, n);
    return;
  }
  flying->setName(stem(picture));
  flying->setPosition(from);
  flying->setScale(kFlightStartScale);
  addChild(flying.get(), kFlightZ);
  inAir_.push_back(flying.get());
  gd::Node* self = flying.get();
  // Category, target and number are captured by value, so choosing another kind during the flight
  // does not change what lands. Several pictures can be in the air, each with its own entry in
  // inAir_.
  flying->runAction(seq(gd::easeCubicInOut(gd::spawn(gd::moveTo(kFlightTime, to),
                                                     gd::scaleTo(kFlightTime, layout_.flightEndScale))),
                        call([this, category, target, picture, n, self] {
                          // Erased before removeSelf, so that inAir_ never keeps a pointer to a
                          // removed picture.
                          inAir_.erase(std::remove(inAir_.begin(), inAir_.end(), self), inAir_.end());
                          apply(category, target, picture, n);
                        }),
                        gd::removeSelf()));
}

void ItemGrid::apply(int category, gd::Sprite* target, const std::string& picture, int n) {
  const ItemCategory& kind = categories_[size_t(category)];
  ++choices_;
  // The upper bound is inclusive, hence the minus one: the files run from ex_0 to ex_3.
  playEffect(kLandingSound + std::to_string(gd::Random::shared().range(0, kLandingSoundCount - 1)) + ".mp3",
             false);
  target->setVisible(true);
  if (kind.opaque) target->setOpacity(255);
  target->setTexture(picture);
  for (gd::Node* also : kind.alsoShow)
    if (also) also->setVisible(true);
  // A part takes the item's number but its own folder: item 7 sets folder + "7.png".
  for (const ItemCategory::Part& part : kind.parts)
    if (part.node) part.node->setTexture(part.folder + std::to_string(n) + ".png");

  // The copy holds plain text pointers for the voice and the animation, so those strings must
  // outlive the sequence.
  const ItemReaction r = kind.reaction;
  runSequence(seq(call([this, r] {
                    if (r.completion) playEffect(kCompletionSound, false);
                    if (r.voice) playEffect(r.voice, false);
                    if (r.animation) play(characterTimeline(0), r.animation, false);
                  }),
                  wait(r.wait)));
  burst()->resetSystem();
}

// --- the picture and leaving ------------------------------------------------------------------

void ItemGrid::beforePicture() {
  if (grid_) grid_->setVisible(false);
  if (shelf_) shelf_->setVisible(false);
  for (gd::Node* b : buttons_)
    if (b) b->setVisible(false);
}

void ItemGrid::afterPicture(bool) {
  // After a failed picture too: without the buttons the grid could never open again.
  if (shelf_) shelf_->setVisible(true);
  for (gd::Node* b : buttons_)
    if (b) b->setVisible(true);
}

void ItemGrid::onExitTransitionDidStart() {
  // Stopping the actions also cancels the landing call and removeSelf, so these pictures stay
  // children of the layer and their entries stay in inAir_.
  for (gd::Node* n : inAir_) n->stopAllActions();
  // Its sequence would otherwise start the arrival sparkle during the exit.
  if (travel_) travel_->stopAllActions();
  LevelBase::onExitTransitionDidStart();
}
