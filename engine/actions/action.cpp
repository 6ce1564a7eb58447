/*
 * Binds an action weakly to its node and records whether there was one, so that targetGone() can
 * tell a deleted target from a null one.
 */
#include "engine/actions/action.h"

#include "engine/scene/node.h"

namespace gd {

void Action::startWithTarget(Node* target) {
  target_ = WeakRef<Node>(target);
  bound_ = target != nullptr;
}

void Action::stop() {}

}  // namespace gd
