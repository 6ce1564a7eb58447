// Menus: taps on items, what a menu claims, selected pictures, and callbacks that change
// the tree.

#include "engine/scene/menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/events/event_dispatcher.h"
#include "tests/support/core_fixture.h"

namespace gd::test {
namespace {

using Phase = EventDispatcher::TouchPhase;

// Sends touches through the shared event dispatcher at a menu with one item and checks who hears
// them. SetUp puts a counting listener on the layer and the menu above it in the same layer; the
// item's callback appends its sender to a list. Tests send Began, Moved and Ended phases, or tap()
// for a press and lift on one spot. They then read the list, the counter and which picture is
// visible.
class Menus : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // A listener under the menu: tells whether a touch got through.
    below = EventListenerTouchOneByOne::create();
    below->onTouchBegan = [this](Touch*, Event*) {
      ++belowHeard;
      return true;
    };
    // Scene graph priority follows the drawing order, so the menu, a child of this layer, is asked
    // before this listener. The counter goes up just when the menu has let a touch pass.
    EventDispatcher::shared().addEventListenerWithSceneGraphPriority(below, layer.get());
    normal = picture({80, 40});
    pressed = picture({80, 40});
    item = MenuItemSprite::create(normal.get(), pressed.get(),
                                  [this](MenuItem* sender) { senders.push_back(sender); });
    item->setPosition(200, 100);  // box (160, 80) .. (240, 120)
    menu = Menu::create({item.get()});
    layer->addChild(menu.get(), 5);
  }
  static RefPtr<Node> picture(Size s) {
    auto n = Node::create();
    n->setContentSize(s);
    return n;
  }
  // The default id makes the phases a test sends belong to one finger, so a Moved or Ended reaches
  // whoever claimed the Began.
  static void touch(Phase p, Vec2 at, int id = 1) { EventDispatcher::shared().dispatchTouch(p, id, at); }
  static void tap(Vec2 at) {
    touch(Phase::Began, at);
    touch(Phase::Ended, at);
  }

  RefPtr<EventListenerTouchOneByOne> below;
  int belowHeard = 0;
  RefPtr<Node> normal, pressed;
  RefPtr<MenuItemSprite> item;
  RefPtr<Menu> menu;
  std::vector<MenuItem*> senders;
};

TEST_F(Menus, TapOnAnItemCallsBackWithTheItemAndSwallowsTheTouch) {
  tap({200, 100});
  EXPECT_EQ(senders, std::vector<MenuItem*>{item.get()});
  EXPECT_EQ(belowHeard, 0);
}

TEST_F(Menus, TapBesideEveryItemGoesOnToTheListenersBelow) {
  tap({300, 100});
  EXPECT_TRUE(senders.empty());
  EXPECT_EQ(belowHeard, 1);
}

TEST_F(Menus, ClaimsNothingWhenItOrItsItemIsDisabledOrHidden) {
  item->setEnabled(false);
  tap({200, 100});
  item->setEnabled(true);
  menu->setEnabled(false);
  tap({200, 100});
  menu->setEnabled(true);
  layer->setVisible(false);  // an invisible ancestor hides the menu
  tap({200, 100});
  EXPECT_TRUE(senders.empty());
  // One for each of the three taps: disabled item, disabled menu, hidden layer.
  EXPECT_EQ(belowHeard, 3);
}

TEST_F(Menus, ShowsTheSelectedPictureWhileTheFingerIsOnTheItem) {
  touch(Phase::Began, {200, 100});
  EXPECT_TRUE(item->isSelected());
  EXPECT_TRUE(pressed->isVisible());
  EXPECT_FALSE(normal->isVisible());
  touch(Phase::Moved, {400, 100});
  EXPECT_FALSE(item->isSelected());
  EXPECT_TRUE(normal->isVisible());
  touch(Phase::Ended, {400, 100});
  EXPECT_TRUE(senders.empty());  // lifted off the item: no call
}

TEST_F(Menus, FingerThatSlidesBackOntoTheItemStillCallsBack) {
  touch(Phase::Began, {200, 100});
  touch(Phase::Moved, {400, 100});
  // Inside the box again, 10 units off its centre, so the lift that follows counts as a tap.
  touch(Phase::Moved, {210, 110});
  touch(Phase::Ended, {210, 110});
  EXPECT_EQ(senders.size(), 1u);
}

TEST_F(Menus, HitTestUsesTheItemsBoxUnderTheMenusAndLayersTransforms) {
  menu->setPosition(100, 0);
  menu->setScale(2);  // menus scale about their centre (480, 320)
  // Asked of the item, since both transforms move it: x is 100 + 480 + 2 * (200 - 480) = 20.
  Vec2 centre = item->convertToWorldSpaceAR({0, 0});
  tap(centre);
  EXPECT_EQ(senders.size(), 1u);
  tap(centre + Vec2(85, 0));  // beyond half the scaled width (80)
  EXPECT_EQ(senders.size(), 1u);
}

TEST_F(Menus, TopmostItemWinsWhereItemsOverlap) {
  auto other =
      MenuItemSprite::create(picture({80, 40}).get(), nullptr, [this](MenuItem* s) { senders.push_back(s); });
  other->setPosition(220, 100);
  // Same z order as the first item but added later, so it lies on top. The boxes span x 160..240
  // and 180..260, and the tap at 210 is in both.
  menu->addChild(other.get());
  tap({210, 100});
  EXPECT_EQ(senders, std::vector<MenuItem*>{other.get()});
}

TEST_F(Menus, CallbackMayRemoveTheMenu) {
  WeakRef<Menu> watch(menu.get());
  // The callback takes a raw pointer: a counted one would make the menu own itself through its
  // item, and it would never be freed.
  Menu* m = menu.get();
  item->setCallback([m](MenuItem*) { m->removeFromParent(); });
  // Leaves the layer as the menu's owner, so the removal inside the callback frees the menu while
  // the touch is still being handled.
  menu = nullptr;
  tap({200, 100});
  EXPECT_FALSE(watch.alive());
}

TEST_F(Menus, DisabledPictureShowsWhenTheItemIsDisabled) {
  auto off = picture({80, 40});
  item->setDisabledImage(off.get());
  item->setEnabled(false);
  EXPECT_TRUE(off->isVisible());
  EXPECT_FALSE(normal->isVisible());
  item->setEnabled(true);
  EXPECT_FALSE(off->isVisible());
  EXPECT_TRUE(normal->isVisible());
}

TEST_F(Menus, ItemTakesTheSizeOfItsNormalPicture) {
  EXPECT_EQ(item->contentSize(), Size(80, 40));
  item->setNormalImage(picture({30, 20}).get());
  EXPECT_EQ(item->contentSize(), Size(30, 20));
}

}  // namespace
}  // namespace gd::test
