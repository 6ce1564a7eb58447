#include "host/monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "engine/base/config.h"
#include "engine/platform/director.h"
#include "engine/scene/menu.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "host/invariants.h"
#include "host/engine_run.h"
#include "host/node_finder.h"
#include "scenes/front/GamePlaySceneSnapShot.h"
#include "scenes/front/LevelTable.h"
#include "scenes/front/LevelUp.h"
#include "scenes/levels/GamePlaySceneStage.h"
#include "scenes/levels/ItemGrid.h"
#include "scenes/levels/LevelBase.h"

namespace gd::host {
namespace {

// Shares of the monkey's actions (the rest: a tap on a node).
constexpr double kBackKey = 0.04;
constexpr double kJavaReply = 0.05;
constexpr double kRandomTap = 0.06;
constexpr double kDrag = 0.12;
constexpr double kRub = 0.08;
constexpr double kLongWait = 0.07;
constexpr double kFlurry = 0.05;  // a few quick taps, one to three frames apart
constexpr double kFailCapture = 0.002;  // the next screen capture fails
// On the level map: the share of actions that press one of the level buttons.
constexpr double kMapLevelButton = 0.6;
// Once its patience with a scene has run out: the share of actions that press a shown
// button that leaves it.
constexpr double kLeaveButton = 0.3;
// Patience with each scene (game seconds).
constexpr double kPatienceMin = 20, kPatienceMax = 150;
// Guided, in a level: long enough to play it to its end.
constexpr double kGuidedPatienceMin = 150, kGuidedPatienceMax = 600;
// Guided play: the most points a finger moves in one frame; the moves of a rub over a
// held tool's target, and its reach; how long a button is held down (seconds).
constexpr double kFingerStep = 14;
// The reach is a share of the target's smaller side, so the rub stays on it.
constexpr int kRubMovesMin = 40, kRubMovesMax = 240;
constexpr double kRubReachMin = 0.1, kRubReachMax = 0.4;
constexpr double kHoldMin = 1.5, kHoldMax = 7.0;
// Shares within guided actions: the camera of a level, a second finger during a rub, a
// failed capture before a camera tap.
constexpr double kGuidedCamera = 0.04;
constexpr double kSecondFinger = 0.15;
constexpr double kGuidedFailCapture = 0.25;
// Choices in an item grid before the guided monkey goes on to the next level.
constexpr int kGridChoices = 4;
// The popup's buttons, in this order, by weight: next, home, replay, capture.
constexpr double kPopupWeights[] = {0.45, 0.3, 0.15, 1.0};

// Weights of nodes by name, and the factors for boxes that cover most of the screen
// (backgrounds) and for nodes drawn fully transparent (often touch areas, sometimes leftovers).
constexpr double kUnnamedWeight = 0.15;
constexpr double kNamedWeight = 1.0;
constexpr double kStepLikeWeight = 5.0;
// The exit dialog's "yes" ends the game, and with it the run.
constexpr double kEndsTheGameWeight = 0.05;
// Buttons that leave the scene, before and after the patience has run out.
constexpr double kLeaveWeightPatient = 0.1;
constexpr double kLeaveWeightRestless = 5.0;
constexpr double kBackgroundFactor = 0.1;
// Points drawn for a target before one outside every "yes" button is given up on.
constexpr int kPointAttempts = 8;
constexpr double kBackgroundShare = 0.6;
constexpr double kTransparentFactor = 0.3;

// Replies of the Java part the game listens for.
constexpr const char* kJavaReplies[] = {
    R"({"calling_method_name":"returnFromAD"})",
    R"({"calling_method_name":"onCloseReturn"})",
};
constexpr int kBannerHeights[] = {0, 50, 100, 150, 320};

bool contains(std::string_view s, std::string_view part) { return s.find(part) != std::string_view::npos; }

bool leaves(std::string_view name) { return name == "home" || name == "next" || name == "next_btn"; }

bool stepLike(std::string_view name) {
  return name.rfind("btn", 0) == 0 || name.rfind("icon_", 0) == 0 || contains(name, "Btn") ||
         contains(name, "btn") || contains(name, "next") || contains(name, "Next") ||
         contains(name, "button") || contains(name, "Button");
}


// The part of `r` on the screen (zero size when none).
Rect onScreen(const Rect& r) {
  float x0 = std::max(r.minX(), kDesignScreen.minX()), x1 = std::min(r.maxX(), kDesignScreen.maxX());
  float y0 = std::max(r.minY(), kDesignScreen.minY()), y1 = std::min(r.maxY(), kDesignScreen.maxY());
  if (!(x1 > x0) || !(y1 > y0)) return Rect{{0, 0}, {0, 0}};
  return Rect{{x0, y0}, {x1 - x0, y1 - y0}};
}

void collect(Node* n, bool restless, std::vector<Monkey::Target>& out) {
  if (!n->isVisible()) return;
  Rect box = onScreen(n->worldBoundingBox());
  const float area = box.size.width * box.size.height;
  if (box.size.width >= 1 && box.size.height >= 1) {
    double w = Monkey::weightFor(n->name(), area, n->displayedOpacity(), restless);
    if (w > 0) out.push_back({box, w, n->name()});
  }
  for (const auto& child : n->children()) collect(child.get(), restless, out);
}

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

std::string seconds(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}


}  // namespace

Monkey::Monkey(uint64_t seed, double guide) : rng_(seed), guide_(guide) {}

double Monkey::weightFor(const std::string& name, float area, uint8_t opacity, bool restless) {
  double w = name.empty() ? kUnnamedWeight : stepLike(name) ? kStepLikeWeight : kNamedWeight;
  if (name == "yes") w = kEndsTheGameWeight;
  if (leaves(name)) w = restless ? kLeaveWeightRestless : kLeaveWeightPatient;
  if (area > kBackgroundShare * kDesignScreen.size.width * kDesignScreen.size.height) w *= kBackgroundFactor;
  if (opacity == 0) w *= kTransparentFactor;
  return w;
}

std::vector<Monkey::Target> Monkey::targets(bool restless) {
  std::vector<Target> out;
  Scene* scene = Director::shared().runningScene();
  if (!scene) return out;
  for (const auto& child : scene->children()) collect(child.get(), restless, out);
  return out;
}

double Monkey::uniform(double lo, double hi) {
  // From the generator's bits directly: the same numbers on every standard library.
  const double u = static_cast<double>(rng_() >> 11) * 0x1.0p-53;
  return lo + (hi - lo) * u;
}

int Monkey::between(int lo, int hi) {
  return lo + static_cast<int>(rng_() % static_cast<uint64_t>(hi - lo + 1));
}

const Monkey::Target* Monkey::pick(const std::vector<Target>& from) {
  double total = 0;
  for (const Target& t : from) total += t.weight;
  if (from.empty() || total <= 0) return nullptr;
  double r = uniform(0, total);
  for (const Target& t : from) {
    if (r < t.weight) return &t;
    r -= t.weight;
  }
  return &from.back();
}

bool Monkey::endsTheGame(Vec2 p) const {
  return std::any_of(endBoxes_.begin(), endBoxes_.end(), [p](const Rect& r) { return r.containsPoint(p); });
}

Vec2 Monkey::pointIn(const Rect& box) {
  Vec2 p;
  for (int attempt = 0; attempt < kPointAttempts; ++attempt) {
    // Mostly near the middle, where a child aims.
    const double fx = chance(0.5) ? uniform(0.35, 0.65) : uniform(0.05, 0.95);
    const double fy = chance(0.5) ? uniform(0.35, 0.65) : uniform(0.05, 0.95);
    p = {static_cast<float>(box.minX() + fx * box.size.width),
         static_cast<float>(box.minY() + fy * box.size.height)};
    if (!endsTheGame(p)) break;
  }
  return p;
}

Vec2 Monkey::anyPoint() {
  Vec2 p;
  for (int attempt = 0; attempt < kPointAttempts; ++attempt) {
    p = {static_cast<float>(uniform(0, kDesignScreen.size.width)),
         static_cast<float>(uniform(0, kDesignScreen.size.height))};
    if (!endsTheGame(p)) break;
  }
  return p;
}

std::string Monkey::tapLine(Vec2 p) const { return "tap " + number(p.x) + " " + number(p.y); }

std::string Monkey::waitLine(double lo, double hi) {
  // At least one frame.
  return "wait " + seconds(std::max(uniform(lo, hi), Director::shared().animationInterval()));
}

std::string Monkey::javaLine() {
  if (chance(0.4)) {
    int h = kBannerHeights[between(0, static_cast<int>(std::size(kBannerHeights)) - 1)];
    return R"(java {"calling_method_name":"returnFromBanner","calling_method_params":{"bundleid":")" +
           std::to_string(h) + R"("}})";
  }
  return std::string("java ") + kJavaReplies[between(0, static_cast<int>(std::size(kJavaReplies)) - 1)];
}

std::vector<std::string> Monkey::dragLines(Vec2 from, Vec2 to, int rubs, double radius, bool cancel) {
  std::vector<std::string> lines;
  lines.push_back("down " + number(from.x) + " " + number(from.y));
  const float dist = from.distance(to);
  const int moves = std::max(1, static_cast<int>(std::ceil(dist / kFingerStep)));
  for (int i = 1; i <= moves; ++i) {
    Vec2 p = from.lerp(to, static_cast<float>(i) / static_cast<float>(moves));
    lines.push_back("move " + number(p.x) + " " + number(p.y));
  }
  const int secondAt = chance(kSecondFinger) && rubs > 4 ? between(1, rubs - 2) : -1;
  Vec2 last = to;
  for (int i = 0; i < rubs; ++i) {
    const double angle = uniform(0, 6.283185307179586), r = uniform(0, radius);
    last = {static_cast<float>(std::clamp(to.x + r * std::cos(angle), 0.0, double{kDesignScreen.size.width})),
            static_cast<float>(std::clamp(to.y + r * std::sin(angle), 0.0, double{kDesignScreen.size.height}))};
    lines.push_back("move " + number(last.x) + " " + number(last.y));
    if (i == secondAt) {
      // A second finger lands somewhere and lifts a few frames later, the first still down.
      Vec2 q = anyPoint();
      lines.push_back("down 2 " + number(q.x) + " " + number(q.y));
      lines.push_back("up 2 " + number(q.x) + " " + number(q.y));
    }
  }
  lines.push_back((cancel ? "cancel " : "up ") + number(last.x) + " " + number(last.y));
  return lines;
}

void Monkey::tapOn(const Node* n, std::vector<std::string>& lines) {
  lines.push_back(tapLine(pointIn(onScreen(n->worldBoundingBox()))));
  lines.push_back(waitLine(0.2, 1.0));
}

bool Monkey::tapOneOf(const std::vector<const Node*>& nodes, std::vector<std::string>& lines) {
  std::vector<const Node*> shown;
  for (const Node* n : nodes)
    if (Invariants::tappable(n)) shown.push_back(n);
  if (shown.empty()) return false;
  tapOn(shown[size_t(between(0, int(shown.size()) - 1))], lines);
  return true;
}

namespace {

// The level's waiting steps. A step tests its node's box, shown or not (a tool can wait
// hidden under the picture of itself that the scene shows). Open steps (buttons that answer
// at any time) are the level's choices (below).
std::vector<const LevelStep*> waitingSteps(const LevelBase& level) {
  std::vector<const LevelStep*> waiting;
  for (const LevelStep& s : level.steps()) {
    if (!s.isWaiting() || s.isOpen() || !s.node()) continue;
    const Rect box = onScreen(s.node()->worldBoundingBox());
    if (box.size.width > 0 && box.size.height > 0) waiting.push_back(&s);
  }
  return waiting;
}

// A grid's icons on the shown page, its arrows and its kinds.
std::vector<const Node*> gridChoices(const ItemGrid& grid) {
  std::vector<const Node*> choices;
  for (int slot = 0; slot < ItemGrid::kSlotCount; ++slot)
    choices.push_back(grid.icon(grid.currentCategory(), grid.currentPage(), slot));
  choices.push_back(grid.arrowUp());
  choices.push_back(grid.arrowDown());
  for (int c = 0; c < ItemGrid::kCategoryCount; ++c) choices.push_back(grid.categoryButton(c));
  return choices;
}

// The stage's tabs and thumbnails, its tick, dance moves, slots and start.
std::vector<const Node*> stageChoices(const GamePlaySceneStage& stage) {
  std::vector<const Node*> choices;
  for (int c = 0; c < GamePlaySceneStage::kCategoryCount; ++c) {
    choices.push_back(stage.stageTab(c));
    for (int k = 0; k < GamePlaySceneStage::kItemsPerPage; ++k) choices.push_back(stage.thumbnail(c, k));
  }
  choices.push_back(stage.stageTick());
  for (int m = 0; m < GamePlaySceneStage::kMoveCount; ++m) choices.push_back(stage.danceButton(m));
  for (int j = 0; j < GamePlaySceneStage::kSlotCount; ++j) choices.push_back(stage.slot(j));
  choices.push_back(stage.startButton());
  return choices;
}

}  // namespace

// The popup, once it answers: mostly on through the day.
std::vector<std::string> Monkey::guidedPopup(const LevelUp& popup) {
  std::vector<std::string> lines;
  if (!popup.isTouchReady()) {
    lines.push_back(waitLine(0.5, 1.5));
    return lines;
  }
  const Node* buttons[] = {popup.nextButton(), popup.homeButton(), popup.replayButton(), popup.captureButton()};
  double total = 0;
  for (size_t i = 0; i < std::size(buttons); ++i)
    if (Invariants::tappable(buttons[i])) total += kPopupWeights[i];
  double r = uniform(0, total);
  for (size_t i = 0; i < std::size(buttons) && total > 0; ++i) {
    if (!Invariants::tappable(buttons[i])) continue;
    if ((r -= kPopupWeights[i]) < 0 || i + 1 == std::size(buttons)) {
      if (buttons[i] == popup.captureButton() && chance(kGuidedFailCapture)) lines.push_back("fail capture");
      tapOn(buttons[i], lines);
      return lines;
    }
  }
  return lines;
}

// What a waiting step asks for: its tool dragged to a target and rubbed there, its button
// held, or a tap.
std::vector<std::string> Monkey::playStep(const LevelStep& s) {
  std::vector<std::string> lines;
  const Vec2 from = pointIn(onScreen(s.node()->worldBoundingBox()));
  if (!s.dragTargets().empty()) {
    const Node* target = s.dragTargets()[size_t(between(0, int(s.dragTargets().size()) - 1))];
    const Rect box = target->worldBoundingBox();
    const Vec2 to{box.midX(), box.midY()};
    const double side = std::min(box.size.width, box.size.height);
    lines = dragLines(from, to, between(kRubMovesMin, kRubMovesMax), side * uniform(kRubReachMin, kRubReachMax));
    lines.push_back(waitLine(0.3, 1.0));
  } else if (s.keepsFlag()) {
    lines.push_back("down " + number(from.x) + " " + number(from.y));
    lines.push_back("wait " + seconds(uniform(kHoldMin, kHoldMax)));
    lines.push_back("up " + number(from.x) + " " + number(from.y));
    lines.push_back(waitLine(0.2, 1.0));
  } else {
    tapOn(s.node(), lines);
  }
  return lines;
}

std::vector<std::string> Monkey::guided() {
  std::vector<std::string> lines;
  Scene* scene = Director::shared().runningScene();
  Node* layer = sceneLayer(scene);
  if (auto* photo = dynamic_cast<GamePlaySceneSnapShot*>(layer)) {
    std::vector<const Node*> items;
    if (Menu* menu = photo->buttonMenu())
      for (const auto& item : menu->children()) items.push_back(item.get());
    tapOneOf(items, lines);
    return lines;
  }
  auto* level = dynamic_cast<LevelBase*>(layer);
  if (!level) return lines;
  if (LevelUp* popup = level->levelUp()) return guidedPopup(*popup);
  if (Invariants::tappable(level->cameraButton()) && chance(kGuidedCamera)) {
    if (chance(kGuidedFailCapture)) lines.push_back("fail capture");
    tapOn(level->cameraButton(), lines);
    return lines;
  }

  const std::vector<const LevelStep*> waiting = waitingSteps(*level);
  std::vector<const Node*> choices;
  if (auto* grid = dynamic_cast<ItemGrid*>(level)) {
    // A grid has no end: after a few choices, on through the day.
    if (grid->choicesMade() >= kGridChoices && Invariants::tappable(level->nextButton()) && chance(0.2)) {
      tapOn(level->nextButton(), lines);
      return lines;
    }
    choices = gridChoices(*grid);
  } else if (auto* stage = dynamic_cast<GamePlaySceneStage*>(level)) {
    choices = stageChoices(*stage);
  }
  if (!waiting.empty() && (choices.empty() || chance(0.5))) {
    return playStep(*waiting[size_t(between(0, int(waiting.size()) - 1))]);
  }
  if (tapOneOf(choices, lines)) return lines;
  // Nothing waits yet (a step's sequence runs): wait for it, as a guided player does.
  lines.push_back(waitLine(0.3, 1.0));
  return lines;
}

std::vector<std::string> Monkey::next() {
  std::vector<std::string> lines;
  Scene* scene = Director::shared().runningScene();
  const double now = Director::shared().gameTime();
  if (scene != scene_ || sceneName(scene) != sceneType_) {
    scene_ = scene;
    sceneType_ = sceneName(scene);
    sceneSince_ = now;
    const bool level = dynamic_cast<LevelBase*>(sceneLayer(scene)) != nullptr;
    patience_ = guide_ > 0 && level ? uniform(kGuidedPatienceMin, kGuidedPatienceMax) : uniform(kPatienceMin, kPatienceMax);
  }
  const bool restless = now - sceneSince_ > patience_;
  const std::vector<Target> all = targets(restless);
  endBoxes_.clear();
  for (const Target& t : all) {
    if (t.name == "yes") endBoxes_.push_back(t.box);
  }

  // The level map: often one of the level buttons.
  if (scene && sceneName(scene) == "GamePlaySceneSelection" && chance(kMapLevelButton)) {
    const std::string name = "btn_" + std::to_string(between(LevelTable::kFirstLevel, LevelTable::kLastLevel));
    for (const Target& t : all) {
      if (t.name != name) continue;
      lines.push_back(tapLine(pointIn(t.box)));
      lines.push_back(waitLine(0.5, 2.0));
      return lines;
    }
  }
  if (guide_ > 0 && chance(guide_)) {
    lines = guided();
    if (!lines.empty()) return lines;
  }
  // Time to move on: a shown next or home button.
  if (restless && chance(kLeaveButton)) {
    for (const Target& t : all) {
      if (!leaves(t.name)) continue;
      lines.push_back(tapLine(pointIn(t.box)));
      lines.push_back(waitLine(0.5, 2.0));
      return lines;
    }
  }
  return randomPlay(all);
}

// What the monkey does when nothing guides it: the back key, a reply of the Java part, a
// tap anywhere or on a node, a drag, a rub, a failed capture, a long wait or a flurry of taps.
std::vector<std::string> Monkey::randomPlay(const std::vector<Target>& all) {
  std::vector<std::string> lines;
  double r = uniform(0, 1);
  const Target* target = pick(all);
  if ((r -= kBackKey) < 0) {
    lines.push_back("key back");
    lines.push_back(waitLine(0.2, 1.5));
  } else if ((r -= kJavaReply) < 0) {
    lines.push_back(javaLine());
    lines.push_back(waitLine(0.1, 1.0));
  } else if ((r -= kRandomTap) < 0 || !target) {
    lines.push_back(tapLine(anyPoint()));
    lines.push_back(waitLine(0.1, 1.0));
  } else if ((r -= kDrag) < 0) {
    // One node onto another (a tool onto its target), or off somewhere.
    const Target* to = pick(all);
    Vec2 a = pointIn(target->box);
    Vec2 b = to && chance(0.8) ? pointIn(to->box) : anyPoint();
    lines.push_back("drag " + number(a.x) + " " + number(a.y) + " " + number(b.x) + " " + number(b.y) + " " +
                    seconds(uniform(0.2, 1.5)));
    lines.push_back(waitLine(0.1, 1.0));
  } else if ((r -= kRub) < 0) {
    // Picks a node up and rubs it to and fro over another (brushes, towels, sponges); now
    // and then the touch is cancelled instead of let go.
    const Target* over = pick(all);
    const Vec2 a = pointIn(target->box);
    const Vec2 centre = over ? pointIn(over->box) : anyPoint();
    const double radius = uniform(10, 80);
    lines = dragLines(a, centre, between(10, 120), radius, chance(0.1));
    lines.push_back(waitLine(0.1, 1.0));
  } else if ((r -= kFailCapture) < 0) {
    lines.push_back("fail capture");
    lines.push_back(waitLine(0.1, 1.0));
  } else if ((r -= kLongWait) < 0) {
    lines.push_back(waitLine(1.0, 6.0));
  } else if ((r -= kFlurry) < 0) {
    const double frame = Director::shared().animationInterval();
    for (int i = between(2, 8); i > 0; --i) {
      const Target* t = pick(all);
      lines.push_back(tapLine(t && chance(0.8) ? pointIn(t->box) : anyPoint()));
      if (i > 1 && chance(0.7)) lines.push_back("wait " + seconds(frame * between(1, 3)));
    }
    lines.push_back(waitLine(0.1, 1.0));
  } else {
    lines.push_back(tapLine(pointIn(target->box)));
    lines.push_back(waitLine(0.05, 1.2));
  }
  return lines;
}

}  // namespace gd::host
