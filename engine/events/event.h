#pragma once
// Events handed to listeners. Listeners get the event object too, so they can stop it from
// reaching the listeners after them (keyboard, accelerometer and custom events; touches
// stop through claiming and swallowing).

#include <string>

namespace gd {

class Node;

class Event {
 public:
  enum class Type { Touch, Keyboard, Acceleration, Custom };
  explicit Event(Type t) : type_(t) {}
  virtual ~Event() = default;

  Type type() const { return type_; }
  /// No further listener receives this event.
  void stopPropagation() { stopped_ = true; }
  bool isStopped() const { return stopped_; }
  /// The node of the listener being called (null for fixed-priority listeners).
  Node* currentTarget() const { return target_; }
  void setCurrentTarget(Node* n) { target_ = n; }

 private:
  Type type_;
  bool stopped_ = false;
  Node* target_ = nullptr;
};

/// Key codes the game and the host use; the host maps its keys onto these.
enum class KeyCode { Unknown, Back, Escape, Backspace, Enter, Space, Left, Right, Up, Down, Menu };

/// True for the keys that mean "back" on the desktop and the phone (back, escape, backspace).
constexpr bool isBackKey(KeyCode k) {
  return k == KeyCode::Back || k == KeyCode::Escape || k == KeyCode::Backspace;
}

/// One accelerometer reading, in g along the device axes; timestamp in seconds.
struct Acceleration {
  double x = 0, y = 0, z = 0, timestamp = 0;
};

/// A named event sent by code (physics contacts and the like); `userData` is the sender's.
class EventCustom : public Event {
 public:
  EventCustom(std::string name, void* userData)
      : Event(Type::Custom), name_(std::move(name)), data_(userData) {}
  const std::string& name() const { return name_; }
  void* userData() const { return data_; }

 private:
  std::string name_;
  void* data_;
};

}  // namespace gd
