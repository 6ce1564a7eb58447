/*
 * Turns touches into callbacks on menu items and keeps the items' pictures in step with their
 * state. The menu's listener passes a touch to touchBegan(), which claims it if itemAt() finds an
 * item, and then to touchMoved() and to touchEnded() or touchCancelled(). Those share tracking_,
 * trackedTouch_ and current_, the item now under the finger. Selecting or enabling an item reaches
 * updateImages() through the virtual methods, which decides the one picture to show. Lifting the
 * finger over an item ends in activate(), whose callback may remove the item or the whole menu.
 */
#include "engine/scene/menu.h"

#include "engine/base/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/sprite.h"

namespace gd {

// --- MenuItem -------------------------------------------------------------------------------

RefPtr<MenuItem> MenuItem::create(Callback cb) { return make<MenuItem>(std::move(cb)); }

MenuItem::MenuItem(Callback cb) : callback_(std::move(cb)) { setAnchorPoint({0.5f, 0.5f}); }

void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  RefPtr<MenuItem> keep(this);  // the callback may remove the item
  // Called through a copy, so a callback that calls setCallback() on this item does not destroy
  // the function while it runs.
  auto cb = callback_;
  cb(this);
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }

// --- MenuItemSprite -------------------------------------------------------------------------

RefPtr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback cb) {
  if (!normal) {
    logWarn("menu", "menu item without a normal image");
    return nullptr;
  }
  return make<MenuItemSprite>(normal, selected, disabled, std::move(cb));
}

MenuItemSprite::MenuItemSprite(Node* normal, Node* selected, Node* disabled, Callback cb)
    : MenuItem(std::move(cb)) {
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
}

// The slots are bare pointers; the child list holds the reference that keeps a picture alive. A
// picture that has another parent is taken from it without cleanup, so its actions and schedules
// survive the move, and addChild() requires a node without a parent.
void MenuItemSprite::swapImage(Node*& slot, Node* n) {
  if (slot == n) return;
  if (slot) removeChild(slot, true);
  slot = n;
  if (n) {
    if (n->parent()) n->removeFromParent(false);
    // With anchor and position at zero the picture's bottom-left corner sits on the item's origin,
    // so the normal picture covers the rectangle that itemAt() tests.
    n->setAnchorPoint({0, 0});
    n->setPosition(0, 0);
    addChild(n);
  }
  updateImages();
}

void MenuItemSprite::setNormalImage(Node* n) {
  swapImage(normal_, n);
  // Removing the normal picture leaves the last size in place.
  if (normal_) setContentSize(normal_->contentSize());
}
void MenuItemSprite::setSelectedImage(Node* n) { swapImage(selectedImg_, n); }
void MenuItemSprite::setDisabledImage(Node* n) { swapImage(disabled_, n); }

// Disabled wins over selected: an item that is both shows its disabled picture, or the normal one
// if it has none, and not the selected one.
void MenuItemSprite::updateImages() {
  Node* shown = normal_;
  if (!enabled_ && disabled_)
    shown = disabled_;
  else if (enabled_ && selected_ && selectedImg_)
    shown = selectedImg_;
  for (Node* n : {normal_, selectedImg_, disabled_})
    if (n) n->setVisible(n == shown);
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  updateImages();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  updateImages();
}

void MenuItemSprite::setEnabled(bool on) {
  MenuItem::setEnabled(on);
  updateImages();
}

// --- MenuItemImage --------------------------------------------------------------------------

namespace {
RefPtr<Sprite> optionalSprite(const std::string& file) {
  return file.empty() ? nullptr : Sprite::create(file);
}

// "misc/home.png" -> "home": the name scripts find an item by.
std::string pictureName(const std::string& file) {
  size_t slash = file.find_last_of('/');
  std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
  // Cuts at the last dot only: "a/b.c.png" gives "b.c". Without a dot rfind() returns npos and the
  // whole name is kept.
  return base.substr(0, base.rfind('.'));
}
}  // namespace

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                            const std::string& disabled, Callback cb) {
  RefPtr<Sprite> n = Sprite::create(normal);
  if (!n) {
    logWarn("menu", "menu item not made: picture \"" + normal + "\" missing");
    return nullptr;
  }
  // These references keep the sprites alive until the constructor has added them as children; the
  // item is handed bare pointers.
  RefPtr<Sprite> s = optionalSprite(selected), d = optionalSprite(disabled);
  auto item = make<MenuItemImage>(n.get(), s.get(), d.get(), std::move(cb));
  item->setName(pictureName(normal));
  return item;
}

bool MenuItemImage::setNormalImageFile(const std::string& file) {
  RefPtr<Sprite> s = Sprite::create(file);
  if (!s) return false;
  setNormalImage(s.get());
  return true;
}

bool MenuItemImage::setSelectedImageFile(const std::string& file) {
  RefPtr<Sprite> s = Sprite::create(file);
  if (!s) return false;
  setSelectedImage(s.get());
  return true;
}

// --- Menu -----------------------------------------------------------------------------------

RefPtr<Menu> Menu::create() { return make<Menu>(); }

RefPtr<Menu> Menu::create(std::initializer_list<MenuItem*> items) {
  return createWithArray(std::vector<MenuItem*>(items));
}

RefPtr<Menu> Menu::createWithArray(const std::vector<MenuItem*>& items) {
  auto m = make<Menu>();
  for (MenuItem* i : items)
    if (i) m->addChild(i);
  return m;
}

Menu::Menu() {
  setPosition(0, 0);
  listener_ = EventListenerTouchOneByOne::create();
  listener_->setSwallowTouches(true);
  listener_->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t); };
  listener_->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t); };
  listener_->onTouchEnded = [this](Touch* t, Event*) { touchEnded(t); };
  listener_->onTouchCancelled = [this](Touch* t, Event*) { touchCancelled(t); };
  // The lambdas hold a bare this, so the listener must not outlast the menu in the dispatcher;
  // ~Node() removes the listeners of the node.
  EventDispatcher::shared().addEventListenerWithSceneGraphPriority(listener_, this);
}

bool Menu::shownAndEnabled() const {
  if (!enabled_) return false;
  for (const Node* n = this; n; n = n->parent())
    if (!n->isVisible()) return false;
  return true;
}

MenuItem* Menu::itemAt(Vec2 world) const {
  // Puts the children in drawing order, so that the backward loop meets the topmost item first. It
  // costs nothing while the order is unchanged.
  const_cast<Menu*>(this)->sortAllChildren();
  const auto& kids = children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(it->get());
    if (!item || !item->isVisible() || !item->isEnabled()) continue;
    // The test is made in the item's own space, where its rectangle starts at (0, 0) whatever its
    // anchor and position.
    Vec2 local = item->convertToNodeSpace(world);
    Size s = item->contentSize();
    if (Rect(0, 0, s.width, s.height).containsPoint(local)) return item;
  }
  return nullptr;
}

bool Menu::touchBegan(Touch* t) {
  // One touch at a time: a second finger is refused while the first is tracked.
  if (tracking_ || !shownAndEnabled()) return false;
  MenuItem* item = itemAt(t->getLocation());
  if (!item) return false;
  tracking_ = true;
  trackedTouch_ = t->id();
  current_ = WeakRef<MenuItem>(item);
  item->selected();
  return true;
}

void Menu::touchMoved(Touch* t) {
  if (!tracking_ || t->id() != trackedTouch_) return;
  // Sliding to another item moves the selection there. Off the items current_ becomes empty but
  // the touch stays tracked, so sliding back selects again.
  MenuItem* item = itemAt(t->getLocation());
  MenuItem* cur = current_.get();
  if (item == cur) return;
  if (cur) cur->unselected();
  current_ = WeakRef<MenuItem>(item);
  if (item) item->selected();
}

void Menu::touchEnded(Touch* t) {
  if (!tracking_ || t->id() != trackedTouch_) return;
  RefPtr<Menu> keep(this);  // the callback may remove the menu
  // The tracking state is cleared before the callback runs: if that removes the menu, onExit()
  // finds no touch to drop.
  tracking_ = false;
  RefPtr<MenuItem> item = current_.lock();
  current_ = WeakRef<MenuItem>();
  if (item) {
    item->unselected();
    item->activate();
  }
}

void Menu::touchCancelled(Touch* t) {
  if (!tracking_ || t->id() != trackedTouch_) return;
  tracking_ = false;
  if (MenuItem* item = current_.get()) item->unselected();
  current_ = WeakRef<MenuItem>();
}

// A menu taken off the stage during a touch may never hear its end. Without this reset tracking_
// would stay true and touchBegan() would refuse new touches after the menu came back.
void Menu::onExit() {
  if (tracking_) {
    tracking_ = false;
    if (MenuItem* item = current_.get()) item->unselected();
    current_ = WeakRef<MenuItem>();
  }
  Layer::onExit();
}

}  // namespace gd
