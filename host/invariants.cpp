/*
 * Watches a running game and turns each broken promise into a line of text. While attached, it
 * sits in front of the trace sink and queues looping effects and settings writes under a mutex.
 * After each frame the host calls afterFrame, which takes those queues, walks the running scene's
 * tree and runs the checks in turn. The checks remember what they need between frames: weak
 * references to scenes, a step count and the times when things were last fine. All of them report
 * through fail, which drops repeats and keeps the rest.
 */
#include "host/invariants.h"

#include <cstdio>
#include <string_view>

#include "app/common/SettingsKeys.h"
#include "engine/actions/action_manager.h"
#include "engine/actions/actions_compound.h"
#include "engine/actions/actions_instant.h"
#include "engine/actions/easing.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/base/config.h"
#include "engine/platform/director.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "engine/scene/transition_fade.h"
#include "engine/timeline/timeline.h"
#include "host/engine_run.h"
#include "host/node_finder.h"
#include "promo/exitMenu.h"
#include "scenes/front/GamePlaySceneSnapShot.h"
#include "scenes/front/LevelTable.h"
#include "scenes/front/LevelUp.h"
#include "scenes/levels/LevelBase.h"

namespace gd::host {
namespace {

// The keys a launch reads on its way to the map, with the type it reads them as.
struct KeyType {
  std::string_view key, type;
};
// The overload is picked by the key's declared type, so the table follows a key whose type
// changes. The texts are compared with the "type" field of the trace's "set" events and must be
// spelled the same.
constexpr KeyType typed(keys::BoolKey k) { return {k.name, "bool"}; }
constexpr KeyType typed(keys::IntKey k) { return {k.name, "int"}; }
constexpr KeyType typed(keys::StringKey k) { return {k.name, "string"}; }
constexpr KeyType kLaunchKeys[] = {
    typed(keys::kScaleY),
    typed(keys::kAdData),
    typed(keys::kSoundState),
    typed(keys::kEffectState),
    typed(keys::kTouchState),
    typed(keys::kBannerAllowed),
    typed(keys::kUseCase),
    typed(keys::kLoad),
    typed(keys::kShow),
    typed(keys::kIsOnLoading),
    typed(keys::kIsAdShowing),
    typed(keys::kIsOnMain),
    typed(keys::kHandPointerPosition),
    typed(keys::kRulesMetaResponce),
    typed(keys::kRulesExitMetaResponce),
    typed(keys::kExitImagePath),
    typed(keys::kAdImagePath),
    typed(keys::kNewImagePath),
    typed(keys::kLaodingImages),
    typed(keys::kDownloadAdImageComplete),
    typed(keys::kDownloadExitImageComplete),
    typed(keys::kDownloadThumbImageComplete),
};


// The running scene's name for a message ("none" without one).
std::string sceneNameOrNone(Scene* s) { return s ? sceneName(s) : "none"; }

// Returns the first field of that name, or null. The pointer reaches into the event, so it is good
// only as long as the event is.
const trace::Value* field(const trace::Event& e, std::string_view name) {
  for (const trace::Field& f : e.fields)
    if (f.first == name) return &f.second;
  return nullptr;
}

// Counts the level-up popups under `n` and finds an open exit dialog.
void walk(Node* n, int& popups, bool& dialogOpen) {
  if (dynamic_cast<LevelUp*>(n)) ++popups;
  // A dialog may sit in the tree while closed, so being found is not enough; it must also say that
  // it is open.
  if (auto* dialog = dynamic_cast<exitMenu*>(n); dialog && dialog->isOpen()) dialogOpen = true;
  for (const auto& child : n->children()) walk(child.get(), popups, dialogOpen);
}

// The first node under `n` (itself included) that runs a sequence which still calls back.
Node* callingNode(Node* n) {
  // The node itself is asked before its children, depth first, so the message names the outermost
  // caller on the first branch that has one.
  for (Action* a : ActionManager::shared().runningActionsInTarget(n))
    if (Invariants::callsBack(a)) return n;
  for (const auto& child : n->children())
    if (Node* found = callingNode(child.get())) return found;
  return nullptr;
}


}  // namespace

Invariants::Invariants() = default;

Invariants::~Invariants() { detach(); }

// A second call does nothing. Without that guard, next_ would become this object's own listener
// and each event would call itself without end.
void Invariants::attach() {
  if (attached_) return;
  next_ = trace::sink();
  // The listener holds a bare `this`, so the object must stay in place while attached; the
  // destructor detaches for that reason.
  trace::setSink([this](const trace::Event& e) {
    onEvent(e);
    if (next_) next_(e);
  });
  attached_ = true;
}

void Invariants::detach() {
  if (!attached_) return;
  // Puts back the sink that attach found, whatever is installed now, so listeners stacked on the
  // trace have to be detached in the reverse order.
  trace::setSink(next_);
  next_ = {};
  attached_ = false;
}

void Invariants::onEvent(const trace::Event& e) {
  if (e.ev == "effect") {
    const trace::Value* loop = field(e, "loop");
    const trace::Value* id = field(e, "id");
    const trace::Value* file = field(e, "file");
    // Only effects explicitly marked as looping are followed; one-shot effects end by themselves.
    if (!loop || !id || !std::holds_alternative<bool>(*loop) || !std::get<bool>(*loop)) return;
    // Effects start on the main thread, in the scene now running.
    std::lock_guard lock(mutex_);
    // Trace numbers are doubles, so the id is cast back for asking the recorder later. The weak
    // reference lets the scene die while its sound is still being followed.
    newLoops_.push_back({static_cast<unsigned>(std::get<double>(*id)),
                         file && std::holds_alternative<std::string>(*file) ? std::get<std::string>(*file) : "",
                         WeakRef<Scene>(Director::shared().runningScene())});
  } else if (e.ev == "set") {
    const trace::Value* key = field(e, "key");
    const trace::Value* type = field(e, "type");
    const trace::Value* value = field(e, "value");
    if (!key || !type || !value) return;
    std::lock_guard lock(mutex_);
    // Only queued here, since the write may come from another thread; checkSettings judges it
    // after the frame.
    writes_.push_back({std::get<std::string>(*key), std::get<std::string>(*type), *value});
  }
}

bool Invariants::tappable(const Node* n) {
  if (!n) return false;
  // Visibility is not inherited by the flag itself, so one hidden ancestor is enough to rule the
  // node out.
  for (const Node* p = n; p; p = p->parent())
    if (!p->isVisible()) return false;
  Rect box = n->worldBoundingBox();
  return box.size.width > 0 && box.size.height > 0 && box.intersectsRect(kDesignScreen);
}

bool Invariants::callsBack(const Action* a) {
  // Looks through containers recursively: a Repeat around a Sequence that holds a CallFunc gives
  // true, a Sequence without one gives false. Null gives false.
  if (!a || dynamic_cast<const Timeline*>(a)) return false;
  if (dynamic_cast<const CallFunc*>(a)) return true;
  if (auto* s = dynamic_cast<const Sequence*>(a)) {
    for (const auto& part : s->parts())
      if (callsBack(part.get())) return true;
    return false;
  }
  if (auto* s = dynamic_cast<const Spawn*>(a)) {
    for (const auto& part : s->parts())
      if (callsBack(part.get())) return true;
    return false;
  }
  if (auto* r = dynamic_cast<const Repeat*>(a)) return callsBack(r->inner());
  if (auto* r = dynamic_cast<const RepeatForever*>(a)) return callsBack(r->inner());
  if (auto* e = dynamic_cast<const EaseAction*>(a)) return callsBack(e->inner());
  return false;
}

// Adds the line to both the frame's list and violations_, unless the same promise was already
// reported in this scene. Settings are told apart by their text, so two wrong keys give two lines,
// while two different "one-popup" faults in one scene give one.
void Invariants::fail(std::vector<std::string>& out, const char* name, const std::string& what) {
  const Director& d = Director::shared();
  // Once per promise and scene (a broken promise usually stays broken), each key once for
  // the settings.
  if (reportScene_ != d.runningScene()) {
    reportScene_ = d.runningScene();
    reported_.clear();
  }
  if (!reported_.insert(std::string(name) + (std::string_view(name) == "settings" ? what : "")).second) return;
  char where[160];
  std::snprintf(where, sizeof where, " (frame %llu, scene %s, t=%.3f s)",
                static_cast<unsigned long long>(d.frameCount()), sceneNameOrNone(d.runningScene()).c_str(), d.gameTime());
  std::string line = std::string("invariant ") + name + ": " + what + where;
  out.push_back(line);
  violations_.push_back(std::move(line));
}

std::vector<std::string> Invariants::afterFrame() {
  std::vector<std::string> out;
  std::vector<Setting> writes;
  std::vector<Loop> started;
  {
    // The lists are swapped out and the lock released before any check runs, so threads that write
    // settings wait only for the swap.
    std::lock_guard lock(mutex_);
    writes.swap(writes_);
    started.swap(newLoops_);
  }
  Director& d = Director::shared();
  Scene* scene = d.runningScene();
  const double now = d.gameTime();
  for (Loop& l : started) loops_.push_back(std::move(l));

  // Settings need no scene and are checked before the early return, or writes made without a
  // running scene would be lost.
  checkSettings(out, writes);
  if (!scene) return out;
  int popups = 0;
  bool dialogOpen = false;
  walk(scene, popups, dialogOpen);
  if (popups > 1) fail(out, "one-popup", std::to_string(popups) + " level-up popups are up");
  checkLevel(out, scene);
  checkLeaving(out);
  checkWayOut(out, scene, now);
  checkGate(out, dialogOpen, now);
  checkLoops(out, scene, now);
  // Set last and only outside a fade, so that during a fade it still names the scene being left,
  // which checkLeaving needs.
  if (!d.isInTransition()) settled_ = WeakRef<Scene>(scene);
  return out;
}

void Invariants::checkLevel(std::vector<std::string>& out, Scene* scene) {

  auto* level = dynamic_cast<LevelBase*>(sceneLayer(scene));
  // Another level starts afresh; -1 means that its popup has not been seen yet.
  if (level != level_.get()) {
    level_ = WeakRef<Node>(level);
    popup_ = {};
    stepsAtComplete_ = -1;
  }
  if (!level || !level->levelUp()) return;
  Node* popup = level->levelUp();
  // The first frame with a popup only takes the baseline, so the steps that led to completion are
  // not held against the level.
  if (stepsAtComplete_ < 0) {
    popup_ = WeakRef<Node>(popup);
    stepsAtComplete_ = level->stepsRun();
    return;
  }
  if (popup_.get() != popup) {
    fail(out, "one-popup", "level " + std::to_string(level->levelNumber()) + " was completed again");
    popup_ = WeakRef<Node>(popup);
  }
  // With a baseline of 12, a count of 14 reports 2 steps; the baseline then moves to 14, so that
  // later steps are counted from there.
  if (level->stepsRun() > stepsAtComplete_) {
    fail(out, "after-complete",
         "level " + std::to_string(level->levelNumber()) + " ran " +
             std::to_string(level->stepsRun() - stepsAtComplete_) + " step(s) under its level-up popup");
    stepsAtComplete_ = level->stepsRun();
  }
}

void Invariants::checkLeaving(std::vector<std::string>& out) {
  Director& d = Director::shared();
  if (!d.isInTransition()) return;
  Scene* outgoing = settled_.get();
  // Nothing can be checked once the old scene has been destroyed, or when the settled scene is
  // itself the one coming in.
  if (!outgoing || outgoing == d.transition()->incoming()) return;
  auto* level = dynamic_cast<LevelBase*>(sceneLayer(outgoing));
  if (!level) return;
  // The scene file's tree, where the tools' sequences run.
  if (Node* n = level->root() ? callingNode(level->root()) : nullptr) {
    const std::string name = n->name().empty() ? std::string(n->typeName()) : "'" + n->name() + "'";
    fail(out, "leaving",
         "level " + std::to_string(level->levelNumber()) + " is being left and still runs a sequence on " + name);
    settled_ = {};  // once per leaving
  }
}

void Invariants::checkWayOut(std::vector<std::string>& out, Scene* scene, double now) {
  Director& d = Director::shared();
  Node* layer = sceneLayer(scene);
  auto* level = dynamic_cast<LevelBase*>(layer);
  auto* photo = dynamic_cast<GamePlaySceneSnapShot*>(layer);
  // A new scene, another kind of layer, a fade or the loading screen restarts the clock, so the
  // full limit runs from the first frame on which a way out is due.
  if (wayOutScene_ != scene || (!level && !photo) || d.isInTransition() || keys::get(keys::kIsOnLoading)) {
    wayOutScene_ = scene;
    wayOutSeen_ = now;
    return;
  }
  const bool gate = keys::get(keys::kTouchState);
  bool open = false;
  if (level) {
    // Home and next count only while the touch gate is open. The open exit dialog, and below it a
    // ready popup's buttons, count even with the gate closed.
    open = (gate && (tappable(level->homeButton()) || tappable(level->nextButton()))) ||
           (level->exitDialog() && level->exitDialog()->isOpen());
    if (LevelUp* popup = level->levelUp(); !open && popup && popup->isTouchReady()) {
      open = tappable(popup->homeButton()) || tappable(popup->replayButton()) || tappable(popup->nextButton()) ||
             tappable(popup->captureButton());
    }
  } else if (Menu* menu = photo->buttonMenu()) {
    for (const auto& item : menu->children()) open = open || (gate && tappable(item.get()));
  }
  if (open) {
    // If a way out was last seen at t=20, the frame at 30.0 still passes and one at 30.5 reports
    // 10.5 s.
    wayOutSeen_ = now;
  } else if (now - wayOutSeen_ > kWayOutLimit) {
    char what[96];
    std::snprintf(what, sizeof what, "no way out could be tapped for %.1f s", now - wayOutSeen_);
    fail(out, "way-out", what);
    wayOutSeen_ = now;
  }
}

// Unlike the way-out clock, this one runs on across scene changes and fades; only an open gate or
// one of the listed excuses resets it.
void Invariants::checkGate(std::vector<std::string>& out, bool dialogOpen, double now) {
  if (keys::get(keys::kTouchState) || dialogOpen || keys::get(keys::kIsOnLoading) ||
      keys::get(keys::kIsAdShowing)) {
    gateOpenSeen_ = now;
    return;
  }
  if (now - gateOpenSeen_ > kGateLimit) {
    char what[96];
    std::snprintf(what, sizeof what, "the touch gate has been closed for %.1f s", now - gateOpenSeen_);
    fail(out, "touch-gate", what);
    gateOpenSeen_ = now;
  }
}

void Invariants::checkLoops(std::vector<std::string>& out, Scene* scene, double now) {
  RecordingAudioBackend* rec = AudioEngine::shared().recorder();
  // Playing states are known only through the recorder, so without one there is nothing to follow.
  if (!rec) {
    loops_.clear();
    return;
  }
  const bool fading = Director::shared().isInTransition();
  // The index moves on only when an entry stays, because erasing shifts the next one into its
  // place.
  for (size_t i = 0; i < loops_.size();) {
    Loop& l = loops_[i];
    if (rec->effectState(l.id) != EffectState::Playing) {
      loops_.erase(loops_.begin() + static_cast<long>(i));
      continue;
    }
    // A fade keeps the clock at -1, so the grace starts after it. If the first frame without the
    // scene is at t=40, the loop is reported on the first frame past 41. A destroyed scene reads
    // as null and counts as gone.
    if (l.scene.get() == scene || fading) {
      l.goneSince = -1;
    } else if (l.goneSince < 0) {
      l.goneSince = now;
    } else if (now - l.goneSince > kLoopGrace) {
      fail(out, "looping-sound", "\"" + l.file + "\" loops on after the scene that started it has gone");
      // Dropped after its report, so one lingering loop is not raised again in later scenes.
      loops_.erase(loops_.begin() + static_cast<long>(i));
      continue;
    }
    ++i;
  }
}

void Invariants::checkSettings(std::vector<std::string>& out, const std::vector<Setting>& writes) {
  for (const Setting& w : writes) {
    for (const KeyType& k : kLaunchKeys) {
      // Keys outside the launch table have no type to keep and pass unchecked.
      if (k.key != w.key) continue;
      if (k.type != w.type) {
        fail(out, "settings", "\"" + w.key + "\" was written as " + w.type + "; the launch reads it as " +
                                  std::string(k.type));
      }
      break;
    }
    if (w.key == keys::kHandPointerPosition.name && std::holds_alternative<double>(w.value)) {
      const double v = std::get<double>(w.value);
      // The cast finds fractions: 3.5 becomes 3 and differs. The range tests stand first, so a
      // huge number is rejected before it is cast.
      if (v < 0 || v > LevelTable::kLastLevel || v != static_cast<int>(v)) {
        char what[96];
        std::snprintf(what, sizeof what, "\"HandPointerPosition\" = %g names no map button", v);
        fail(out, "settings", what);
      }
    }
  }
}

}  // namespace gd::host
