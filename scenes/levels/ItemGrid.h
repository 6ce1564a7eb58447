#pragma once
// ItemGrid: the paged choice panel of the make-up and dress-up levels, and the part of those
// levels that it drives. The player picks a kind with one of five category buttons, pages
// through four pages of three icons with two wrap-around arrows and taps an icon: the item's
// picture flies from the icon to its target on the character (a travelling sparkle with it, an
// arrival sparkle where it lands), replaces the target's picture (and those of the extra parts
// the item covers), and the character reacts. The first choice makes the capture button
// appear. There is no goal and no completion: the player leaves through home or next.
//
// A level derives from ItemGrid, looks up its nodes in setUpLevel() and hands them over with
// setUpGrid() (the grid, its arrows, the shelf, the category buttons and one ItemCategory per
// kind: its folder, its target, its extra parts, its reaction); ItemGrid creates the icons,
// the sparkles and runs the press handler, in which the first test that hits ends the
// handler: the capture button, the category buttons, the arrows, the icons.
//
// Pictures: icon n of kind c is folder(c) + "small/" + n + ".png" (named "icon_c_n", tag n);
// its full picture is folder(c) + n + ".png". Plain variant of LevelBase. Main thread only.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/particles/particle_system.h"
#include "scenes/levels/LevelBase.h"

namespace gd {
class Node;
class Sprite;
}  // namespace gd

/// What the character does when an item of a kind lands: "sounds/completion.mp3" (if
/// `completion`), the voice (null for none), the character timeline's animation once, then
/// `wait` seconds; run on the level layer.
struct ItemReaction {
  bool completion = true;
  const char* voice = nullptr;
  const char* animation = nullptr;
  float wait = 0;
};

/// One kind of item: where its pictures are and what a choice changes.
struct ItemCategory {
  /// A part of the body that an item also covers, with its own picture of the same number:
  /// folder + n + ".png".
  struct Part {
    gd::Sprite* node = nullptr;
    std::string folder;
  };
  std::string folder;               // "Makeup/item_0/"
  gd::Sprite* target = nullptr;     // receives the item's full picture (shown)
  std::vector<Part> parts;          // get their own pictures of the item
  std::vector<gd::Node*> alsoShow;  // shown with the target
  bool opaque = false;              // the target's opacity becomes 255 when it is shown
  ItemReaction reaction;
};

class ItemGrid : public LevelBase {
 public:
  static constexpr int kPageCount = 4;
  static constexpr int kSlotCount = 3;
  static constexpr int kCategoryCount = 5;
  static constexpr int kItemCount = kPageCount * kSlotCount;
  /// Seconds the picture and the travelling sparkle take from the icon to the target.
  static constexpr float kFlightTime = 0.7f;
  /// The picture's scale when it leaves the icon.
  static constexpr float kFlightStartScale = 0.5f;
  /// Seconds the arrival sparkle runs after the landing.
  static constexpr float kArrivalTime = 1.0f;
  /// Local z-orders: the icons in "grid", the flying picture and the sparkles in the layer.
  static constexpr int kIconZ = 3;
  static constexpr int kFlightZ = 5;
  static constexpr int kSparkleZ = 6;
  static constexpr const char* kTravelFile = "particles/moveParticle.plist";
  static constexpr const char* kArrivalFile = "particles/dressSparkle.plist";
  static constexpr const char* kSelectItemSound = "selectitem.mp3";
  static constexpr const char* kCategorySound = "selection.mp3";
  /// The landing sound: kLandingSound + a random 0 .. 3 + ".mp3".
  static constexpr const char* kLandingSound = "dress-up/ex_";
  static constexpr int kLandingSoundCount = 4;

  /// Grid values of a level: the slot centres in the grid's space and the picture's scale on
  /// arrival.
  struct Layout {
    std::array<gd::Vec2, kSlotCount> slots;
    float flightEndScale;
    /// The kinds' picture folders are this followed by the kind and "/" ("Makeup/item_"
    /// gives "Makeup/item_0/" ...); the icons are under "small/" there.
    const char* kindFolders;
  };

  // --- the grid's state, for tests and scripts ---------------------------------------------
  [[nodiscard]] int currentPage() const { return page_; }
  [[nodiscard]] int currentCategory() const { return category_; }
  [[nodiscard]] gd::Node* grid() const { return grid_; }
  [[nodiscard]] gd::Node* arrowUp() const { return arrowUp_; }
  [[nodiscard]] gd::Node* arrowDown() const { return arrowDown_; }
  [[nodiscard]] gd::Node* shelf() const { return shelf_; }
  [[nodiscard]] gd::Node* categoryButton(int i) const { return buttons_[size_t(i)]; }
  [[nodiscard]] gd::Sprite* icon(int category, int page, int slot) const;
  [[nodiscard]] const ItemCategory& category(int c) const { return categories_[size_t(c)]; }
  [[nodiscard]] gd::ParticleSystem* travelSparkle() const { return travel_.get(); }
  [[nodiscard]] gd::ParticleSystem* arrivalSparkle() const { return arrival_.get(); }
  /// Pictures on their way to a target (each is removed from the layer when it lands).
  [[nodiscard]] int flightsInAir() const { return int(inAir_.size()); }
  /// How many items have been applied since the level began.
  [[nodiscard]] int choicesMade() const { return choices_; }

  /// Hides every icon of every kind and page, then shows the three of the current kind and
  /// page (every sound effect stopped before each of them).
  void gridFun();
  /// Hides every icon, then the grid.
  void gridFunOut();
  /// Flies the picture `picture` of kind `category` from `icon` to `target` and applies item
  /// `n` when it lands (the target, the kind's parts, the reaction, the burst).
  void updateTexture(int category, const std::string& picture, gd::Node* icon, gd::Sprite* target, int n);

 protected:
  ItemGrid(const LevelValues& values, const Layout& layout);

  /// Hands the grid its nodes and kinds and creates the 60 icons and the two sparkles. False
  /// (logged) when a node the grid needs is missing.
  bool setUpGrid(gd::Node* grid, gd::Node* arrowUp, gd::Node* arrowDown, gd::Node* shelf,
                 std::array<gd::Node*, kCategoryCount> buttons,
                 std::array<ItemCategory, kCategoryCount> categories);

  /// The folder of kind `category`'s pictures (see Layout::kindFolders).
  [[nodiscard]] std::string kindFolder(int category) const;
  /// The 60 icons, decoded on the worker threads from the start of the set-up.
  std::vector<std::string> ownPictures() const override;

  /// The sparkles at (480, 320), added at z-order 6 and stopped; call from enterLevel().
  void addSparkles();

  /// The press: capture button, category buttons, arrows, icons; the first hit ends it.
  /// Claimed whenever the gate let it through.
  bool touchBeganLevel(gd::Vec2 p) override;
  /// The grid, the shelf and the category buttons are not on the picture.
  void beforePicture() override;
  /// The shelf and the category buttons come back; the grid stays hidden until a kind is
  /// chosen again.
  void afterPicture(bool succeeded) override;
  /// Leaving: the pictures still in the air stop where they are (no landing sounds or
  /// reactions in the old scene during the fade).
  void onExitTransitionDidStart() override;

 private:
  /// Icon n of the kind whose pictures are in `folder`.
  static std::string iconPicture(const std::string& folder, int n);
  // The landing of item n of `category` on `target`.
  void apply(int category, gd::Sprite* target, const std::string& picture, int n);
  void pressCategory(int i);
  void turnPage(int delta);
  void pressIcon(gd::Vec2 inGrid);

  Layout layout_;
  gd::Node* grid_ = nullptr;
  gd::Node* arrowUp_ = nullptr;
  gd::Node* arrowDown_ = nullptr;
  gd::Node* shelf_ = nullptr;
  std::array<gd::Node*, kCategoryCount> buttons_{};
  std::array<ItemCategory, kCategoryCount> categories_;
  // [category][page][slot]
  std::array<std::array<std::array<gd::Sprite*, kSlotCount>, kPageCount>, kCategoryCount> icons_{};
  gd::RefPtr<gd::ParticleSystem> travel_;
  gd::RefPtr<gd::ParticleSystem> arrival_;
  std::vector<gd::Node*> inAir_;  // the flying pictures (children of the layer)
  int page_ = 0;
  int category_ = 0;
  int choices_ = 0;
};
