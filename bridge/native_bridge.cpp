/*
 * Passes messages out to the installed sender and brings incoming ones to the registered handlers.
 * Both paths take shared pointers out of the guarded members under the mutex and call through them
 * after releasing it, so a callback can use the bridge again. An incoming text is traced, decoded,
 * offered to the hook, and only then is its handler queued for the main thread.
 */
#include "bridge/native_bridge.h"

#include <cassert>
#include <cstdio>
#include <string>

#include "engine/base/log.h"
#include "engine/base/trace.h"
#include "engine/platform/scheduler.h"
#include "engine/scene/node.h"

namespace gd {

NativeBridge& NativeBridge::shared() {
  static NativeBridge instance;
  return instance;
}

void NativeBridge::setSender(Sender sender) {
  std::lock_guard lock(mutex_);
  // An empty function is stored as null, so send() has only the pointer to test.
  sender_ = sender ? std::make_shared<const Sender>(std::move(sender)) : nullptr;
}

bool NativeBridge::send(const std::string& name, const BridgeParams& params) {
  std::string text = encodeBridgeMessage(name, params);
  // A message that encodes holds at least its two keys, so an empty text can only mean failure.
  if (text.empty()) return false;
  trace::emit("send", {{"name", name}, {"params", trace::Json{encodeBridgeParams(params)}}});
  std::shared_ptr<const Sender> sender;
  {
    // The local reference keeps the sender alive through the call even if setSender() or reset()
    // replaces it meanwhile.
    std::lock_guard lock(mutex_);
    sender = sender_;
  }
  if (sender) (*sender)(text);
  return true;
}

void NativeBridge::addSelector(const std::string& group, const std::string& method, Handler handler,
                               Node* target) {
  assert(target && handler && "a selector needs a handler and a target");
  auto sel =
      std::make_shared<const Selector>(Selector{group, method, std::move(handler), WeakRef<Node>(target)});
  std::lock_guard lock(mutex_);
  selectors_.push_back(std::move(sel));
}

void NativeBridge::removeSelectorGroup(const std::string& group) {
  std::vector<std::shared_ptr<const Selector>> removed;  // destroyed after the lock is released
  std::lock_guard lock(mutex_);
  std::erase_if(selectors_, [&](const std::shared_ptr<const Selector>& s) {
    if (s->group != group) return false;
    removed.push_back(s);
    return true;
  });
}

void NativeBridge::setReceiveHook(ReceiveHook hook) {
  std::lock_guard lock(mutex_);
  hook_ = hook ? std::make_shared<const ReceiveHook>(std::move(hook)) : nullptr;
}

void NativeBridge::reset() {
  std::vector<std::shared_ptr<const Selector>> removed;
  std::shared_ptr<const Sender> sender;
  std::shared_ptr<const ReceiveHook> hook;
  std::lock_guard lock(mutex_);
  // The locals are declared before the lock and so destroyed after it is released: captured state
  // that goes with a callback may call back into the bridge, and the mutex is not recursive.
  removed.swap(selectors_);
  sender.swap(sender_);
  hook.swap(hook_);
}

void NativeBridge::receive(std::string_view json) {
  trace::emit("recv", {{"json", std::string(json)}});
  auto decoded = decodeBridgeMessage(json);
  if (auto* error = std::get_if<BridgeParseError>(&decoded)) {
    std::fprintf(stderr, "error: on line %d: %s\n", error->line, error->text.c_str());
    // The same rejection as a diagnostic, so that the trace shows it too.
    gd::logWarn("bridge", "rejected a text that is not JSON: on line " + std::to_string(error->line) + ": " +
                              error->text);
    return;
  }
  BridgeMessage& msg = std::get<BridgeMessage>(decoded);
  if (msg.name.empty()) return;

  // Call with mutex_ held. The search runs in order of registration, which is why the earliest
  // selector of a name wins.
  auto firstMatch = [&]() -> std::shared_ptr<const Selector> {
    for (const auto& s : selectors_) {
      if (s->method == msg.name) return s;
    }
    return nullptr;
  };
  bool matched;
  std::shared_ptr<const ReceiveHook> hook;
  {
    std::lock_guard lock(mutex_);
    matched = firstMatch() != nullptr;
    hook = hook_;
  }
  // The hook sees the parameters before they are moved into the scheduled call below.
  if (hook && (*hook)(msg.name, msg.params, matched)) return;
  if (!matched) return;

  // Looked up again: the hook may have changed the table. The selector (with its handler)
  // travels to the main thread without being copied here.
  std::shared_ptr<const Selector> sel;
  {
    std::lock_guard lock(mutex_);
    sel = firstMatch();
  }
  // The selector may have been removed since the first lookup, by the hook or by another thread;
  // the message is then dropped.
  if (!sel) return;
  Scheduler::shared().performInMainThread(
      [sel = std::move(sel), params = std::move(msg.params).value_or(BridgeParams{})] {
        // The target is tested when the call runs, not when it is queued, since the node may be
        // deleted in between.
        if (Node* target = sel->target.get()) sel->handler(target, params);
      });
}

}  // namespace gd
