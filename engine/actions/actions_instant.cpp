#include "engine/actions/actions_instant.h"

#include "engine/scene/node.h"

namespace gd {

void CallFunc::execute() {
  if (!fn_) return;
  // A copy: the call may stop and release this action.
  auto fn = fn_;
  fn();
}

RefPtr<Action> Show::reverse() const { return make<Hide>(); }

void Show::execute() {
  if (Node* t = target()) t->setVisible(true);
}

void Hide::execute() {
  if (Node* t = target()) t->setVisible(false);
}

void Place::execute() {
  if (Node* t = target()) t->setPosition(pos_);
}

void RemoveSelf::execute() {
  if (Node* t = target()) t->removeFromParent(cleanup_);
}

}  // namespace gd
