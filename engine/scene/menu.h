#pragma once
// Menus: buttons that call back when tapped.
//
// A MenuItem is a node with a callback that receives the item as sender. A Menu is a layer
// that holds items as children and hears touches itself through a swallowing one-by-one
// listener: a touch that lands on an enabled, visible item is claimed (the item shows as
// selected while the finger is on it) and the item's callback runs when the finger is lifted
// over it. A touch that misses every item goes on to the listeners below. A menu that is
// disabled or invisible (itself or an ancestor) claims nothing.
//
// A menu is placed by its bottom-left corner, at (0, 0) unless moved; its items are
// positioned in the menu's space (default anchor of items (0.5, 0.5)).

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace gd {

class EventListenerTouchOneByOne;
class Touch;

class MenuItem : public Node {
 public:
  using Callback = std::function<void(MenuItem* sender)>;
  static RefPtr<MenuItem> create(Callback cb = nullptr);
  explicit MenuItem(Callback cb = nullptr);
  const char* typeName() const override { return "MenuItem"; }

  void setCallback(Callback cb) { callback_ = std::move(cb); }
  /// Runs the callback (when enabled). The menu calls it when a tap ends on the item.
  virtual void activate();
  /// The finger is on / left the item.
  virtual void selected();
  virtual void unselected();
  bool isSelected() const { return selected_; }
  /// A disabled item ignores taps (default enabled).
  virtual void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }

 protected:
  Callback callback_;
  bool selected_ = false;
  bool enabled_ = true;
};

/// An item drawn by up to three nodes: normal, selected (shown while the finger is on it)
/// and disabled; a missing selected or disabled node shows the normal one instead. The
/// item's size is the normal node's size; the nodes become its children.
class MenuItemSprite : public MenuItem {
 public:
  static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, Node* disabled = nullptr,
                                       Callback cb = nullptr);
  static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, Callback cb) {
    return create(normal, selected, nullptr, std::move(cb));
  }
  MenuItemSprite(Node* normal, Node* selected, Node* disabled, Callback cb);
  const char* typeName() const override { return "MenuItemSprite"; }

  /// Replaces a picture node (null removes the selected or disabled one).
  void setNormalImage(Node* n);
  void setSelectedImage(Node* n);
  void setDisabledImage(Node* n);
  Node* normalImage() const { return normal_; }
  Node* selectedImage() const { return selectedImg_; }
  Node* disabledImage() const { return disabled_; }

  void selected() override;
  void unselected() override;
  void setEnabled(bool on) override;

 private:
  void swapImage(Node*& slot, Node* n);
  void updateImages();

  Node* normal_ = nullptr;
  Node* selectedImg_ = nullptr;
  Node* disabled_ = nullptr;
};

/// A MenuItemSprite made from picture files (through Sprite::create).
class MenuItemImage : public MenuItemSprite {
 public:
  /// Null, with a log line, when the normal picture cannot be loaded; an empty or missing
  /// selected or disabled picture leaves that state showing the normal one. The item is
  /// named after the normal picture's file name without folder and extension.
  static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                      const std::string& disabled, Callback cb);
  static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected, Callback cb) {
    return create(normal, selected, "", std::move(cb));
  }
  using MenuItemSprite::MenuItemSprite;
  const char* typeName() const override { return "MenuItemImage"; }

  /// Replace the pictures from files; false (picture kept) when the file cannot be loaded.
  bool setNormalImageFile(const std::string& file);
  bool setSelectedImageFile(const std::string& file);
};

class Menu : public Layer {
 public:
  static RefPtr<Menu> create();
  static RefPtr<Menu> create(std::initializer_list<MenuItem*> items);
  static RefPtr<Menu> createWithArray(const std::vector<MenuItem*>& items);
  Menu();
  const char* typeName() const override { return "Menu"; }

  /// A disabled menu claims no touch (default enabled).
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  /// The item under a point in world space (the topmost enabled, visible one), or null.
  MenuItem* itemAt(Vec2 world) const;
  /// The menu's touch listener (swallowing, scene-graph priority on the menu).
  EventListenerTouchOneByOne* touchListener() const { return listener_.get(); }

  void onExit() override;

 private:
  bool touchBegan(Touch* t);
  void touchMoved(Touch* t);
  void touchEnded(Touch* t);
  void touchCancelled(Touch* t);
  bool shownAndEnabled() const;

  RefPtr<EventListenerTouchOneByOne> listener_;
  WeakRef<MenuItem> current_;
  int trackedTouch_ = -1;
  bool tracking_ = false;
  bool enabled_ = true;
};

}  // namespace gd
