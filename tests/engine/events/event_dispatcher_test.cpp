// Event dispatcher: touch claim and swallow rules, priority by scene graph, paused nodes,
// changes during dispatch, keys, accelerometer and custom events.

#include "engine/events/event_dispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/core_fixture.h"

namespace gd::test {
namespace {

using Phase = EventDispatcher::TouchPhase;

// Feeds touches, keys, accelerometer readings and custom events into the shared dispatcher and
// checks who heard them, and in what order. Most touch tests register listeners through listen(),
// send phases with touch() or press(), and compare the heard list, whose entries carry the
// listener's name, the phase and the finger's id. A listener's answer to the began phase decides
// whether it gets the rest of that touch, so one list shows both order and claim. The later tests
// change listeners or nodes while a dispatch is under way.
class Events : public CoreFixture {
 protected:
  EventDispatcher& ed = EventDispatcher::shared();
  std::vector<std::string> heard;

  /// A touch listener on `node` that records "name:phase" and claims when `claim` says so.
  RefPtr<EventListenerTouchOneByOne> listen(Node* node, std::string name, bool claim, bool swallow = false) {
    auto l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    // The name and the answer are captured by value, because the callbacks run long after listen()
    // has returned.
    l->onTouchBegan = [this, name, claim](Touch* t, Event*) {
      heard.push_back(name + ":began" + std::to_string(t->id()));
      return claim;
    };
    l->onTouchMoved = [this, name](Touch* t, Event*) {
      heard.push_back(name + ":moved" + std::to_string(t->id()));
    };
    l->onTouchEnded = [this, name](Touch* t, Event*) {
      heard.push_back(name + ":ended" + std::to_string(t->id()));
    };
    l->onTouchCancelled = [this, name](Touch* t, Event*) {
      heard.push_back(name + ":cancelled" + std::to_string(t->id()));
    };
    ed.addEventListenerWithSceneGraphPriority(l, node);
    return l;
  }
  void touch(Phase p, int id = 1, Vec2 at = {10, 10}) { ed.dispatchTouch(p, id, at); }
  // Sends one finger's whole touch, whether or not anyone claims it; the dispatcher has to filter
  // the later phases.
  void press(int id = 1) {
    touch(Phase::Began, id);
    touch(Phase::Moved, id);
    touch(Phase::Ended, id);
  }
  using Heard = std::vector<std::string>;
};

// --- claim and swallow ----------------------------------------------------------------------

TEST_F(Events, UnclaimedTouchGetsNoMovesOrEnd) {
  listen(addNode(layer.get()), "a", false);
  press();
  EXPECT_EQ(heard, Heard{"a:began1"});
}

// The node added later is on top and is asked first. It declines, so the question passes to the
// one below, which claims and alone gets the rest.
TEST_F(Events, MovesAndEndGoOnlyToTheListenerThatClaimed) {
  listen(addNode(layer.get()), "low", true);
  listen(addNode(layer.get()), "top", false);
  press();
  EXPECT_EQ(heard, (Heard{"top:began1", "low:began1", "low:moved1", "low:ended1"}));
}

// Claiming and swallowing together end the search: the lower listener would claim too, but is
// never asked.
TEST_F(Events, SwallowingClaimHidesTheTouchFromListenersBelow) {
  listen(addNode(layer.get()), "low", true);
  listen(addNode(layer.get()), "top", true, true);
  press();
  EXPECT_EQ(heard, (Heard{"top:began1", "top:moved1", "top:ended1"}));
}

// Swallowing takes effect only with a claim, so a declining listener hides nothing.
TEST_F(Events, SwallowingListenerThatDeclinesLetsTheTouchThrough) {
  listen(addNode(layer.get()), "low", true);
  listen(addNode(layer.get()), "top", false, true);
  press();
  EXPECT_EQ(heard, (Heard{"top:began1", "low:began1", "low:moved1", "low:ended1"}));
}

// With two claims each later phase goes to both, top first, before the next phase comes.
TEST_F(Events, ClaimWithoutSwallowSharesTheTouchWithClaimersBelow) {
  listen(addNode(layer.get()), "low", true);
  listen(addNode(layer.get()), "top", true);
  press();
  EXPECT_EQ(heard,
            (Heard{"top:began1", "low:began1", "top:moved1", "low:moved1", "top:ended1", "low:ended1"}));
}

TEST_F(Events, CancelGoesToTheClaimerLikeAnEnd) {
  listen(addNode(layer.get()), "a", true);
  touch(Phase::Began);
  touch(Phase::Cancelled);
  touch(Phase::Moved);  // the touch is over: nobody hears this
  EXPECT_EQ(heard, (Heard{"a:began1", "a:cancelled1"}));
  // A cancelled touch must also leave the dispatcher's table of active touches, or its id would
  // stay taken up.
  EXPECT_EQ(ed.activeTouchCount(), 0u);
}

// Each listener claims only touches that begin in its half, and both swallow. Finger 7 begins at x
// = 100 and belongs to the left one until it ends, even though it is lifted at x = 800.
TEST_F(Events, SeveralFingersAreRoutedByTheirIds) {
  Node* left = addNode(layer.get());
  Node* right = addNode(layer.get());
  auto claimIf = [&](Node* n, std::string name, float minX, float maxX) {
    auto l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(true);
    // Captures by value, since the name and limits are parameters of a call that is over when the
    // touch arrives.
    l->onTouchBegan = [=, this](Touch* t, Event*) {
      bool mine = t->getLocation().x >= minX && t->getLocation().x < maxX;
      if (mine) heard.push_back(name + ":began" + std::to_string(t->id()));
      return mine;
    };
    l->onTouchEnded = [=, this](Touch* t, Event*) {
      heard.push_back(name + ":ended" + std::to_string(t->id()));
    };
    ed.addEventListenerWithSceneGraphPriority(l, n);
  };
  claimIf(left, "left", 0, 480);
  claimIf(right, "right", 480, 960);
  touch(Phase::Began, 7, {100, 100});
  touch(Phase::Began, 9, {700, 100});
  touch(Phase::Ended, 7, {800, 100});  // ends over the right half: still the left one's
  touch(Phase::Ended, 9, {700, 100});
  EXPECT_EQ(heard, (Heard{"left:began7", "right:began9", "left:ended7", "right:ended9"}));
}

// The view is twice the design size of 960 x 640 and its y axis points down, so a pixel is halved
// and then flipped: (200, 400) becomes (100, 640 - 200) = (100, 440). The delta is measured from
// the previous location: (960 - 100, 0 - 440) = (860, -440).
TEST_F(Events, TouchLocationsComeInDesignPointsFromViewPixels) {
  Director::shared().view().setFrameSize({1920, 1280});
  std::vector<Vec2> seen;
  auto l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [](Touch*, Event*) { return true; };
  l->onTouchEnded = [&](Touch* t, Event*) {
    seen = {t->getStartLocation(), t->getPreviousLocation(), t->getLocation(), t->getDelta()};
  };
  ed.addEventListenerWithSceneGraphPriority(l, layer.get());
  ed.dispatchTouchBegan(3, {0, 0});
  ed.dispatchTouchMoved(3, {200, 400});
  ed.dispatchTouchEnded(3, {1920, 1280});
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], Vec2(0, 640));
  EXPECT_EQ(seen[1], Vec2(100, 440));
  EXPECT_EQ(seen[2], Vec2(960, 0));
  EXPECT_EQ(seen[3], Vec2(860, -440));
}

// --- order ----------------------------------------------------------------------------------

struct OrderCase {
  const char* name;
  int zA, zB;         // local z-orders of siblings A (added first) and B
  float gzA, gzB;     // global z-orders
  const char* first;  // who hears first
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class SiblingOrder : public Events, public ::testing::WithParamInterface<OrderCase> {};

// Both listeners decline, so both get asked and the order of the two entries is the order of
// priority.
TEST_P(SiblingOrder, TheNodeDrawnOnTopHearsFirst) {
  const auto& c = GetParam();
  Node* a = addNode(layer.get());
  Node* b = addNode(layer.get());
  a->setLocalZOrder(c.zA);
  b->setLocalZOrder(c.zB);
  a->setGlobalZOrder(c.gzA);
  b->setGlobalZOrder(c.gzB);
  listen(a, "A", false);
  listen(b, "B", false);
  touch(Phase::Began);
  // Stops the test if an entry is missing, before the list is indexed.
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], std::string(c.first) + ":began1");
}

// With equal z-orders the later sibling is on top. In GlobalZBeatsTreeOrder B has the higher local
// z-order, 9 against 0, but A's global 10 against 0 decides.
INSTANTIATE_TEST_SUITE_P(Table, SiblingOrder,
                         ::testing::Values(OrderCase{"SameZLaterAddedFirst", 0, 0, 0, 0, "B"},
                                           OrderCase{"HigherLocalZFirst", 5, 0, 0, 0, "A"},
                                           OrderCase{"NegativeZBelow", 0, -1, 0, 0, "A"},
                                           OrderCase{"GlobalZBeatsTreeOrder", 0, 9, 10, 0, "A"}),
                         [](const auto& p) { return std::string(p.param.name); });

// Hearing order is drawing order reversed. A child with a negative z-order is drawn beneath its
// parent and so hears after it.
TEST_F(Events, ChildrenHearBeforeTheirParentExceptNegativeZChildren) {
  Node* parent = addNode(layer.get());
  Node* above = addNode(parent);
  Node* below = addNode(parent);
  below->setLocalZOrder(-1);
  listen(parent, "parent", false);
  listen(above, "above", false);
  listen(below, "below", false);
  touch(Phase::Began);
  EXPECT_EQ(heard, (Heard{"above:began1", "parent:began1", "below:began1"}));
}

// Lower numbers hear first, and the scene graph takes the place of 0: -8 and -3 come before it, 1
// and 5 after it, whatever the order of adding.
TEST_F(Events, FixedPrioritiesComeBeforeAndAfterTheSceneGraph) {
  listen(layer.get(), "graph", false);
  for (int prio : {5, -3, -8, 1}) {
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [this, prio](Touch*, Event*) {
      heard.push_back("fixed" + std::to_string(prio));
      return false;
    };
    ed.addEventListenerWithFixedPriority(l, prio);
  }
  touch(Phase::Began);
  EXPECT_EQ(heard, (Heard{"fixed-8", "fixed-3", "graph:began1", "fixed1", "fixed5"}));
}

// --- who may hear ---------------------------------------------------------------------------

TEST_F(Events, NodesOffStageHearNothingAndHearAgainWhenBack) {
  // Of the three presses only the middle one finds the node on stage, so the list holds a single
  // began, moved and ended.
  auto n = Node::create();
  listen(n.get(), "n", true);
  press();
  layer->addChild(n.get());
  press();
  n->removeFromParent(false);  // off stage, listener kept
  press();
  EXPECT_EQ(heard, (Heard{"n:began1", "n:moved1", "n:ended1"}));
}

// Visibility is not checked by the dispatcher, so a listener that should ignore touches while
// hidden has to decline them itself.
TEST_F(Events, InvisibleNodesStillHear) {
  Node* n = addNode(layer.get());
  n->setVisible(false);
  listen(n, "n", false);
  touch(Phase::Began);
  EXPECT_EQ(heard, Heard{"n:began1"});
}

// The first press meets a disabled listener, the second an enabled listener behind a disabled
// dispatcher.
TEST_F(Events, DisabledListenerOrDispatcherDeliversNothing) {
  auto l = listen(addNode(layer.get()), "n", true);
  l->setEnabled(false);
  press();
  l->setEnabled(true);
  ed.setEnabled(false);
  press();
  // The dispatcher is a shared object, so the switch is put back for whatever uses it next.
  ed.setEnabled(true);
  EXPECT_TRUE(heard.empty());
}

TEST_F(Events, CleanupRemovesTheNodesListeners) {
  Node* n = addNode(layer.get());
  listen(n, "n", true);
  EXPECT_EQ(ed.listenerCount(), 1u);
  // Removal with the default argument cleans the node up, listeners included;
  // removeFromParent(false) would keep them.
  n->removeFromParent();
  EXPECT_EQ(ed.listenerCount(), 0u);
}

// --- changes during dispatch ----------------------------------------------------------------

TEST_F(Events, ListenerRemovedDuringDispatchHearsNothingMore) {
  // Holding a reference here lets the test ask the listener for its state after the dispatcher has
  // let go of it.
  auto low = listen(addNode(layer.get()), "low", true);
  auto top = EventListenerTouchOneByOne::create();
  top->onTouchBegan = [&](Touch*, Event*) {
    // Runs before low has had its turn in the same dispatch, so the removal must count at once and
    // not only from the next touch.
    ed.removeEventListener(low.get());
    return false;
  };
  ed.addEventListenerWithSceneGraphPriority(top, addNode(layer.get()));
  press();
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(low->isRegistered());
}

// The new listener sits on a child of the layer, above the one that adds it. It misses touch 1,
// whose round has already begun, and is asked first for touch 2.
TEST_F(Events, ListenerAddedDuringDispatchHearsFromTheNextTouch) {
  Node* n = addNode(layer.get());
  auto first = EventListenerTouchOneByOne::create();
  first->onTouchBegan = [&](Touch*, Event*) {
    // The list is empty only during the first touch, which keeps the listener from being added
    // twice.
    if (heard.empty()) listen(n, "late", false);
    heard.push_back("first");
    return false;
  };
  ed.addEventListenerWithSceneGraphPriority(first, layer.get());
  touch(Phase::Began, 1);
  touch(Phase::Began, 2);
  EXPECT_EQ(heard, (Heard{"first", "late:began2", "first"}));
}

TEST_F(Events, RemovingEveryListenerFromATouchHandlerIsSafe) {
  listen(addNode(layer.get()), "low", true);
  auto top = EventListenerTouchOneByOne::create();
  top->onTouchBegan = [&](Touch*, Event*) {
    ed.removeAllEventListeners();
    // The claim comes from a listener that is no longer registered. The rest of the press must
    // find nobody, and low must not be asked either.
    return true;
  };
  ed.addEventListenerWithSceneGraphPriority(top, addNode(layer.get()));
  press();
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(ed.listenerCount(), 0u);
}

// The node dies inside its own callback, and the claim returned afterwards must not bring the end
// of the touch to its listener.
TEST_F(Events, TouchHandlerMayDeleteItsOwnNode) {
  Node* n = addNode(layer.get());
  WeakRef<Node> watch(n);
  auto l = EventListenerTouchOneByOne::create();
  l->onTouchBegan = [&](Touch*, Event*) {
    // Uses a plain pointer, which is valid because this callback runs just once, before the node
    // is gone.
    n->removeFromParent();
    return true;
  };
  l->onTouchEnded = [&](Touch*, Event*) { heard.push_back("ended"); };
  ed.addEventListenerWithSceneGraphPriority(l, n);
  press();
  EXPECT_FALSE(watch.alive());
  EXPECT_TRUE(heard.empty());
}

// --- keys, accelerometer, custom ------------------------------------------------------------

TEST_F(Events, KeysReachEveryKeyListenerUntilOneStopsThem) {
  // Back passes through both listeners, top first. Escape is stopped by the top one, so the list
  // has three entries and not four.
  std::vector<std::string> keys;
  auto low = EventListenerKeyboard::create();
  low->onKeyReleased = [&](KeyCode k, Event*) { keys.push_back("low" + std::to_string(int(k))); };
  ed.addEventListenerWithSceneGraphPriority(low, addNode(layer.get()));
  auto top = EventListenerKeyboard::create();
  top->onKeyReleased = [&](KeyCode k, Event* e) {
    keys.push_back("top" + std::to_string(int(k)));
    if (k == KeyCode::Escape) e->stopPropagation();
  };
  ed.addEventListenerWithSceneGraphPriority(top, addNode(layer.get()));
  ed.dispatchKeyReleased(KeyCode::Back);
  ed.dispatchKeyReleased(KeyCode::Escape);
  // Listeners without a callback for this event are passed over and add nothing to the list.
  ed.dispatchKeyPressed(KeyCode::Back);  // no pressed callbacks set
  const std::string back = std::to_string(int(KeyCode::Back)), esc = std::to_string(int(KeyCode::Escape));
  EXPECT_EQ(keys, (std::vector<std::string>{"top" + back, "low" + back, "top" + esc}));
  EXPECT_TRUE(isBackKey(KeyCode::Backspace));
  EXPECT_FALSE(isBackKey(KeyCode::Enter));
}

TEST_F(Events, AccelerometerReadingsArriveOnlyWhileSwitchedOn) {
  std::vector<double> xs;
  ed.addEventListenerWithSceneGraphPriority(
      EventListenerAcceleration::create([&](const Acceleration& a, Event*) { xs.push_back(a.x); }),
      layer.get());
  ed.dispatchAcceleration({0.1, 0, 0, 0});
  ed.setAccelerometerEnabled(true);
  ed.dispatchAcceleration({0.2, 0, 0, 0});
  EXPECT_EQ(xs, std::vector<double>{0.2});
}

// Listeners are matched by name, whether they were added with the name alone or bound to a node.
// The event "other" reaches neither; "contact" reaches both, for two hits.
TEST_F(Events, CustomEventsReachTheListenersOfTheirName) {
  int value = 41, hits = 0;
  ed.addCustomEventListener("contact", [&](EventCustom* e) {
    ++hits;
    EXPECT_EQ(e->name(), "contact");
    // The user data is an untyped pointer, so sender and listener must agree on the type. Here it
    // points at value, which goes from 41 to 42.
    ++*static_cast<int*>(e->userData());
  });
  auto bound = EventListenerCustom::create("contact", [&](EventCustom*) { ++hits; });
  ed.addEventListenerWithSceneGraphPriority(bound, layer.get());
  ed.dispatchCustomEvent("other", &value);
  ed.dispatchCustomEvent("contact", &value);
  EXPECT_EQ(value, 42);
  EXPECT_EQ(hits, 2);
  // Removes both kinds of listener for that name, so the last dispatch leaves the count at 2.
  ed.removeCustomEventListeners("contact");
  ed.dispatchCustomEvent("contact", &value);
  EXPECT_EQ(hits, 2);
}

// Without the flag only the parent's own listener goes and one remains. With it the child's goes
// too, even though the parent has none left by then.
TEST_F(Events, RemoveListenersForNodeCanTakeTheSubtree) {
  Node* parent = addNode(layer.get());
  Node* child = addNode(parent);
  listen(parent, "p", false);
  listen(child, "c", false);
  ed.removeListenersForNode(parent);
  EXPECT_EQ(ed.listenerCount(), 1u);
  ed.removeListenersForNode(parent, true);
  EXPECT_EQ(ed.listenerCount(), 0u);
}

}  // namespace
}  // namespace gd::test
