/*
 * Turns parsed script commands into work done one frame at a time. start() either acts at once or
 * fills steps_ with closures, and beforeFrame() starts commands until there is a step to run, then
 * runs one step per call. The place of a touch comes from resolve(), which takes design
 * coordinates or finds a node, and touch() passes it to the event dispatcher. Nodes are looked up
 * when a step runs, not when it is queued, so a command sees the scene as earlier frames left it.
 * A failure is kept in error_ and failed_ and ends the play.
 */
#include "host/script_runner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/config.h"
#include "engine/base/trace.h"
#include "engine/events/event_dispatcher.h"
#include "engine/platform/director.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "host/node_finder.h"

namespace gd::host {
namespace {

namespace fs = std::filesystem;

// The touch id of finger F is F - 1 (the mouse's is 0, finger 1's).
int touchId(int finger) { return finger - 1; }

// The screen a finger reaches, for messages: "960 x 640".
std::string screenText() {
  return std::to_string(int(kDesignScreen.size.width)) + " x " + std::to_string(int(kDesignScreen.size.height));
}

std::string pointText(Vec2 v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", static_cast<double>(v.x), static_cast<double>(v.y));
  return buf;
}

// Handed around as a plain int, because the header declares the phase parameters without seeing
// this enum.
enum Phase { kBegan, kMoved, kEnded, kCancelled };

// An absolute name ignores the folder, and an empty folder leaves the name as it is: "a.png" with
// "out" gives "out/a.png", with "" it stays "a.png".
std::string joinPath(const std::string& dir, const std::string& name) {
  if (name.empty() || fs::path(name).is_absolute() || dir.empty()) return name;
  return (fs::path(dir) / name).string();
}

}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::string scriptFile, std::string scriptDir,
                           std::string shotsDir, Hooks hooks)
    : commands_(std::move(commands)),
      file_(std::move(scriptFile)),
      dir_(std::move(scriptDir)),
      shotsDir_(std::move(shotsDir)),
      hooks_(std::move(hooks)) {}

Node* ScriptRunner::findNode(const std::string& path, std::vector<Node*>* candidates) {
  return NodeFinder::find(Director::shared().runningScene(), path, candidates);
}

// Position and scale are the node's own values while the box is in world coordinates, so the two
// can differ under a moved or scaled parent. For a node that is not a Sprite, picture keeps its
// default value.
void ScriptRunner::probe(Node* node, const std::string& name) {
  Rect box = node->worldBoundingBox();
  trace::Value picture;
  if (auto* sprite = dynamic_cast<Sprite*>(node)) picture = sprite->fileName();
  trace::emit("probe",
              {{"name", name},
               {"x", static_cast<double>(node->positionX())},
               {"y", static_cast<double>(node->positionY())},
               {"scale_x", static_cast<double>(node->scaleX())},
               {"scale_y", static_cast<double>(node->scaleY())},
               {"visible", node->isVisible()},
               {"opacity", static_cast<double>(node->opacity())},
               {"picture", picture},
               {"box", std::vector<double>{box.origin.x, box.origin.y, box.size.width, box.size.height}}});
}

// Returns false so that callers can write "return fail(...)" as their own result. failed_ is not
// reset, so each later beforeFrame() reports Failed again.
bool ScriptRunner::fail(const ScriptCommand& c, const std::string& why) {
  error_ = file_ + ":" + std::to_string(c.line) + ": " + why;
  failed_ = true;
  return false;
}

// Writes the design point for `p` into `out`, or fails the command when no finger could reach it.
// After a failure `out` may hold the refused point, so callers use it only on true.
bool ScriptRunner::resolve(const ScriptCommand& c, const ScriptPoint& p, Vec2& out) {
  auto onScreen = [](Vec2 v) { return kDesignScreen.containsPoint(v); };
  if (!p.isNode()) {
    out = p.point;
    if (!onScreen(out)) return fail(c, "the point " + pointText(out) + " is off the " + screenText() + " screen");
    return true;
  }
  std::vector<Node*> candidates;
  Node* n = findNode(p.nodePath, &candidates);
  if (!n) return fail(c, "no node '@" + p.nodePath + "' in the running scene");
  // A single match skips this check: even if it cannot take a touch, it is still aimed at as long
  // as its centre is on the screen.
  if (candidates.size() > 1 && !NodeFinder::touchable(n)) {
    // Several nodes of that name and none a finger could touch: which one is meant is unclear.
    Scene* scene = Director::shared().runningScene();
    std::string list;
    for (Node* k : candidates)
      list += (list.empty() ? "" : ", ") + NodeFinder::namePath(scene, k) + " at " + pointText(k->worldBoundingBox().center());
    return fail(c, "'@" + p.nodePath + "' is " + std::to_string(candidates.size()) +
                       " nodes and none can take a touch (hidden, of no size or off the screen): " + list);
  }
  // The touch goes to the centre of the world box: an origin x of 100 and a width of 40 give x =
  // 120.
  Rect box = n->worldBoundingBox();
  out = {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
  if (!onScreen(out))
    return fail(c, "'@" + p.nodePath + "' is at " + pointText(out) + ", off the " + screenText() +
                       " screen: no finger reaches it");
  return true;
}

void ScriptRunner::touch(int phase, Vec2 design, int finger) {
  // Through view pixels, as a window would deliver the touch.
  Vec2 px = Director::shared().view().designToView(design);
  auto& d = EventDispatcher::shared();
  // The hook gets design points and is told before the dispatch, so a recorder has the touch
  // before the game's handlers act on it.
  if (hooks_.touched) {
    static constexpr const char* kPhases[] = {"down", "move", "up", "cancel"};
    hooks_.touched(kPhases[phase == kBegan ? 0 : phase == kMoved ? 1 : phase == kEnded ? 2 : 3], design, finger);
  }
  switch (phase) {
    case kBegan:
      d.dispatchTouchBegan(touchId(finger), px);
      break;
    case kMoved:
      d.dispatchTouchMoved(touchId(finger), px);
      break;
    case kEnded:
      d.dispatchTouchEnded(touchId(finger), px);
      break;
    default:
      d.dispatchTouchCancelled(touchId(finger), px);
      break;
  }
}

void ScriptRunner::queueTouch(const ScriptCommand& c, int phase) {
  // The command is captured by value: append() may clear commands_ while the last command still
  // has steps to run, and a reference would then dangle.
  steps_.push_back([this, c, phase] {
    Vec2 at;
    if (!resolve(c, c.a, at)) return false;
    touch(phase, at, c.finger);
    return true;
  });
}

void ScriptRunner::queueTap(const ScriptCommand& c) {
  // Both at the point found at the down, so the up lands where the down did.
  auto at = std::make_shared<Vec2>();
  // The two steps run in different frames, so the down leaves its point in shared storage for the
  // up. A node that moves or vanishes in between does not matter.
  steps_.push_back([this, c, at] {
    if (!resolve(c, c.a, *at)) return false;
    touch(kBegan, *at, c.finger);
    return true;
  });
  steps_.push_back([this, at, finger = c.finger] {
    touch(kEnded, *at, finger);
    return true;
  });
}

void ScriptRunner::queueDrag(const ScriptCommand& c, double frameInterval) {
  // Down at the start, one move a frame for the drag's time ending at the end, then up.
  // Both ends are found when the drag starts.
  auto ends = std::make_shared<std::pair<Vec2, Vec2>>();
  // At least one move is sent even for a drag too short for a frame. With the down and the up, a
  // drag takes moves + 2 frames.
  int moves = std::max(1, Script::framesFor(c.seconds, frameInterval));
  steps_.push_back([this, c, ends] {
    // Both ends are resolved before the finger goes down, so a bad end point fails the command
    // without leaving a touch held.
    if (!resolve(c, c.a, ends->first) || !resolve(c, c.b, ends->second)) return false;
    touch(kBegan, ends->first, c.finger);
    return true;
  });
  for (int i = 1; i <= moves; ++i) {
    steps_.push_back([this, ends, i, moves, finger = c.finger] {
      // Counting from 1 to `moves` skips the start, where the down already was, and puts the last
      // move on the end: with 4 moves the fractions are 0.25, 0.5, 0.75 and 1.
      touch(kMoved, ends->first.lerp(ends->second, static_cast<float>(i) / static_cast<float>(moves)), finger);
      return true;
    });
  }
  steps_.push_back([this, ends, finger = c.finger] {
    touch(kEnded, ends->second, finger);
    return true;
  });
}

// Press and release share one step, so the key takes a single frame and is never held across two.
void ScriptRunner::queueBackKey() {
  steps_.push_back([this] {
    if (hooks_.backKey) hooks_.backKey();
    EventDispatcher::shared().dispatchKeyPressed(KeyCode::Back);
    EventDispatcher::shared().dispatchKeyReleased(KeyCode::Back);
    return true;
  });
}

void ScriptRunner::queueShot(const ScriptCommand& c) {
  std::string path = joinPath(shotsDir_, c.text);
  // The shot takes a frame of its own, so the command after it cannot change the scene before that
  // frame is drawn.
  steps_.push_back([this, path, line = c.line] {
    if (hooks_.shot) hooks_.shot(path, line);
    return true;
  });
}

// Takes no frame. The file is read in binary and handed over byte for byte; an empty file is
// delivered as an empty text, and an unreadable one fails the command even if no hook is set.
bool ScriptRunner::deliverJavaFile(const ScriptCommand& c) {
  std::string path = joinPath(dir_, c.text);
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return fail(c, "cannot read '" + path + "': it is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(c, "cannot read '" + path + "'");
  std::stringstream bytes;
  bytes << in.rdbuf();
  if (hooks_.deliverJava) hooks_.deliverJava(bytes.str());
  return true;
}

void ScriptRunner::applySetting(const ScriptCommand& c) {
  auto& s = SettingsStore::shared();
  switch (c.setType) {
    case SettingType::Bool:
      s.setBool(c.text, c.boolValue);
      break;
    case SettingType::Int:
      s.setInt(c.text, c.intValue);
      break;
    case SettingType::String:
      s.setString(c.text, c.stringValue);
      break;
  }
}

// Runs a command that takes no frame, or queues the frames of one that does.
bool ScriptRunner::start(const ScriptCommand& c) {
  // beforeFrame() comes here only when the previous command's steps are used up, so clearing them
  // drops no frame still owed.
  steps_.clear();
  stepAt_ = 0;
  // Read once per command: a change of the frame interval affects the next wait or drag, not the
  // frames already queued.
  const double dt = Director::shared().animationInterval();
  switch (c.op) {
    case ScriptOp::Wait:
      // Each step does nothing but use up one call of beforeFrame(), which is what makes a frame
      // pass.
      for (int i = Script::framesFor(c.seconds, dt); i > 0; --i) steps_.push_back([] { return true; });
      return true;
    case ScriptOp::Down:
      return queueTouch(c, kBegan), true;
    case ScriptOp::Move:
      return queueTouch(c, kMoved), true;
    case ScriptOp::Up:
      return queueTouch(c, kEnded), true;
    case ScriptOp::Cancel:
      return queueTouch(c, kCancelled), true;
    case ScriptOp::Tap:
      return queueTap(c), true;
    case ScriptOp::Drag:
      return queueDrag(c, dt), true;
    case ScriptOp::KeyBack:
      return queueBackKey(), true;
    case ScriptOp::Shot:
      return queueShot(c), true;
    case ScriptOp::Java:
      if (hooks_.deliverJava) hooks_.deliverJava(c.text);
      return true;
    case ScriptOp::JavaFile:
      return deliverJavaFile(c);
    case ScriptOp::Set:
      return applySetting(c), true;
    case ScriptOp::Probe:
      if (Node* n = findNode(c.text)) return probe(n, c.text), true;
      return fail(c, "no node '@" + c.text + "' in the running scene");
    case ScriptOp::FailCapture:
      // Unlike the shot and java hooks, whose absence is ignored, a missing hook here fails the
      // command.
      if (!hooks_.failCapture) return fail(c, "this run takes no screen captures");
      hooks_.failCapture();
      return true;
    case ScriptOp::Quit:
      quit_ = true;
      return true;
  }
  return true;
}

// Steps still owed by the current command are left alone, and the new commands start after them.
// Done is therefore not final: after an append, beforeFrame() can return Running again.
void ScriptRunner::append(std::vector<ScriptCommand> commands) {
  // Commands already run are not needed again.
  if (next_ >= commands_.size()) {
    commands_.clear();
    next_ = 0;
  }
  for (ScriptCommand& c : commands) commands_.push_back(std::move(c));
}

ScriptRunner::Status ScriptRunner::beforeFrame() {
  if (failed_) return Status::Failed;
  if (quit_) return Status::Quit;
  // Commands without frames leave steps_ empty, so the loop goes straight on to the next. For
  // "set, tap, quit" the first call does the set and the tap's down, the second the up, and the
  // third returns Quit.
  while (stepAt_ >= steps_.size()) {
    if (next_ >= commands_.size()) return Status::Done;
    if (!start(commands_[next_++])) return Status::Failed;
    if (quit_) return Status::Quit;
  }
  // The index moves on before the step runs, so no step is played twice.
  if (!steps_[stepAt_++]()) return Status::Failed;
  return Status::Running;
}

}  // namespace gd::host
