#pragma once
// The monkey: plays the game by itself, as a child would who presses everything. Before each
// of its actions it looks at the running scene (the visible nodes with a box on the screen)
// and writes what it does as lines of the host's script language, which the host runs with
// its script runner, so a recorded run replays through --script to the same trace. Points
// are design points, never @names, so a replay does not depend on node lookup.
//
// It aims mostly at nodes: named ones before unnamed ones, names that look like buttons,
// tools' steps and grid icons ("btn...", "icon_...", "next...") most; on the level map it
// often picks one of the level buttons, so runs over many seeds reach every level. It stays
// in a scene for a while (its patience, 20 to 150 game seconds, drawn anew for each scene;
// 150 to 600 in a level when it is guided): until then the buttons that leave ("home",
// "next", "next_btn") are seldom pressed, after it they are pressed most. Sometimes it taps
// a random point, presses the back key, rubs over a node (a second finger now and then),
// drags one node onto another, waits, makes the next capture fail, or hands the bridge a
// reply of the Java part. Its choices come from its own generator, seeded once: the game's
// random numbers are not touched, so the game runs the same with the monkey or with its
// record.
//
// Guided: with the share `guide` of its actions it does what the running scene waits for,
// read from the scene itself: a level's waiting steps (a tap on the step's node; a held tool
// dragged onto one of its targets and rubbed there, in one move a frame as a finger makes
// them; a button held down), the item grids' icons, arrows and kinds, the stage's tabs,
// thumbnails, moves, slots and start, the level-up popup's buttons once it is ready, the
// camera (a failed capture now and then), and the photo scene's buttons. Main thread.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

class LevelStep;
class LevelUp;
namespace gd {
class Node;
}

namespace gd::host {

class Monkey {
 public:
  explicit Monkey(uint64_t seed, double guide = 0);

  /// The script lines of the next action, chosen from the running scene as it stands now;
  /// the last line always takes at least one frame.
  [[nodiscard]] std::vector<std::string> next();

  /// A node the monkey may aim at: its box on the screen (design points) and how much it is
  /// preferred.
  struct Target {
    Rect box;
    double weight = 0;
    std::string name;
  };
  /// The visible nodes of the running scene whose world box has some area on the screen,
  /// weighted (see above). Nodes under a hidden parent are left out.
  /// `restless`: the monkey's patience with the scene has run out.
  [[nodiscard]] static std::vector<Target> targets(bool restless);
  /// How much a node named `name` with a box of `area` square points and `opacity` is
  /// preferred (0: never aimed at).
  [[nodiscard]] static double weightFor(const std::string& name, float area, uint8_t opacity, bool restless);

 private:
  double uniform(double lo, double hi);
  int between(int lo, int hi);  // inclusive
  bool chance(double p) { return uniform(0, 1) < p; }
  const Target* pick(const std::vector<Target>& from);
  [[nodiscard]] bool endsTheGame(Vec2 p) const;
  Vec2 pointIn(const Rect& box);
  Vec2 anyPoint();
  std::string tapLine(Vec2 p) const;
  std::string waitLine(double lo, double hi);
  std::string javaLine();
  /// The lines of a guided action in the running scene; empty when it waits for nothing
  /// the monkey knows.
  std::vector<std::string> guided();
  std::vector<std::string> guidedPopup(const LevelUp& popup);
  std::vector<std::string> playStep(const LevelStep& step);
  /// A tap on `n` (its part on the screen) and a short wait, added to `lines`.
  void tapOn(const Node* n, std::vector<std::string>& lines);
  /// tapOn one of the tappable `nodes` at random; false when none is.
  bool tapOneOf(const std::vector<const Node*>& nodes, std::vector<std::string>& lines);
  /// Unguided play: one action at random among all the monkey can do.
  std::vector<std::string> randomPlay(const std::vector<Target>& all);
  /// Down on `from`, one move a frame (at most kFingerStep points apart) to `to`, then
  /// `rubs` moves around `to` within `radius` (a second finger down and up among them now
  /// and then), then up (or a cancel).
  std::vector<std::string> dragLines(Vec2 from, Vec2 to, int rubs, double radius, bool cancel = false);

  std::mt19937_64 rng_;
  double guide_ = 0;
  // The scene the patience is for (compared by address and type), since when it runs, and
  // how long the monkey stays before it looks for the way out (game seconds).
  // Boxes of the shown "yes" buttons (the exit dialog's: it ends the game): points for other
  // targets are drawn again when they fall in one.
  std::vector<Rect> endBoxes_;
  const void* scene_ = nullptr;
  std::string sceneType_;
  double sceneSince_ = 0, patience_ = 0;
};

}  // namespace gd::host
