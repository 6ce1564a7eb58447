#pragma once
// The native bridge: named messages between the game and the app's Java part.
//
// Outgoing: send() builds the message text (see bridge_message.h) and hands it to the
// sender that the host installed (the Java part or its stand-in); every send is traced as
// "send" (name, params).
// Incoming: receive() is the entry point for texts from the Java part, callable from any
// thread. It traces the text as "recv" (json), prints a JSON error to standard error as
// "error: on line %d: %s\n" and drops the text, ignores a text without a name, offers the
// message to the receive hook, and otherwise schedules the handler of the first selector
// registered under the message's name: the handler runs on the main thread at the start of
// the next frame (Scheduler::performInMainThread), with its target node as the sender,
// and only if the target is still alive then.
//
// The selector table, the sender and the hook are guarded by one mutex; callbacks are
// never called under it, so they may send, register or remove selectors.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/bridge_message.h"
#include "engine/base/ref.h"

namespace gd {

class Node;

class NativeBridge {
 public:
  /// A reply handler: `sender` is the selector's target node, alive. Main thread.
  using Handler = std::function<void(Node* sender, const BridgeParams& params)>;
  /// Receives each outgoing message text, on the thread that sends (the main thread, or the
  /// Java part's thread when the receive hook sends).
  using Sender = std::function<void(const std::string& json)>;
  /// Sees every named incoming message at once, on the thread that delivered it, before any
  /// handler is scheduled. `matched`: a selector of that name is registered. Returning true
  /// means the hook handled the message and no handler is scheduled.
  using ReceiveHook =
      std::function<bool(const std::string& name, const std::optional<BridgeParams>& params, bool matched)>;

  static NativeBridge& shared();

  /// Installs the Java part (empty: messages are only traced).
  void setSender(Sender sender);
  /// Sends `name` with `params` (none by default). Returns false when the message could not
  /// be encoded (a string that is not UTF-8; logged) and was not sent.
  bool send(const std::string& name, const BridgeParams& params = {});

  /// Appends a selector; an earlier one of the same name is kept and still wins, so users
  /// remove their group first. `target` must not be null; it is held weakly. Main thread.
  void addSelector(const std::string& group, const std::string& method, Handler handler, Node* target);
  /// Removes every selector of `group`. Handlers already scheduled still run. Main thread.
  void removeSelectorGroup(const std::string& group);

  /// The entry point for a message text from the Java part (bytes as delivered). Any thread.
  void receive(std::string_view json);

  /// Installs the receive hook (empty: none).
  void setReceiveHook(ReceiveHook hook);

  /// Drops every selector, the sender and the hook. For tests and the end of the engine.
  void reset();

 private:
  NativeBridge() = default;

  struct Selector {
    std::string group;
    std::string method;
    Handler handler;
    WeakRef<Node> target;  // made on the main thread at registration
  };

  mutable std::mutex mutex_;
  // Shared so that a receive on another thread can take a selector out of the table
  // without copying its handler; the copy it holds goes to the main thread with the call.
  std::vector<std::shared_ptr<const Selector>> selectors_;
  std::shared_ptr<const Sender> sender_;
  std::shared_ptr<const ReceiveHook> hook_;
};

}  // namespace gd
