#pragma once
// GamePlaySceneStage: level 9, the dance show ("dance.csb"). First the player dresses the
// stage: five kinds of decoration (backdrop, floor, lights, a prop, the speakers), each
// chosen from a grid of six thumbnails under its tab in the panel "stageBtn". The panel's
// confirm button brings the dancer on and the panel "danceBtn": up to three dance moves go
// into three routine slots (first free slot, each move in one slot only), a switch lets
// sparkles fall on the stage, and the start button runs the show: the dancer dances the
// filled slots in order, 4.6667 s each, over and over. Replay goes back to editing; once the
// routine has run through, the finish flag shows the result popup and, 3.5 s later, the
// level-up popup for level 9 (the show keeps dancing behind it).
//
// States: decoration -> routine editing -> show running (replay: back to editing) -> result
// and level-up popup. A busy flag closes all input (home and next included) for 0.3 s or
// 0.5 s after a panel change, a category selection or a thumbnail choice. Plain variant of
// LevelBase. Main thread only.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "scenes/levels/LevelBase.h"

namespace gd {
class ParticleSystem;
class Scene;
class Sprite;
class Timeline;
}  // namespace gd

class GamePlaySceneStage : public LevelBase {
 public:
  static constexpr int kLevel = 9;
  /// Decoration catalogue: categories, pages, pictures per page.
  static constexpr int kCategoryCount = 5;
  static constexpr int kPageCount = 1;
  static constexpr int kItemsPerPage = 6;
  /// Routine: slots and dance moves.
  static constexpr int kSlotCount = 3;
  static constexpr int kMoveCount = 3;
  /// Seconds each move of the routine lasts.
  static constexpr float kMoveTime = 4.6667f;
  /// Busy windows, in seconds.
  static constexpr float kPanelBusy = 0.3f;
  static constexpr float kGridBusy = 0.5f;
  /// Seconds from the finish to the level-up popup.
  static constexpr float kFinishWait = 3.5f;
  static constexpr float kThumbnailScale = 0.8f;
  static constexpr int kThumbnailZ = 3;
  /// Where thumbnail k sits in "grid".
  static constexpr std::array<gd::Vec2, kItemsPerPage> kThumbnailPositions{{{50.75f, 48.39f},
                                                                            {121.1f, 48.39f},
                                                                            {191.45f, 48.39f},
                                                                            {261.79f, 48.39f},
                                                                            {332.14f, 48.39f},
                                                                            {402.49f, 48.39f}}};

  /// A plain scene holding a new level; null when the set-up fails.
  static gd::RefPtr<gd::Scene> createScene();
  static gd::RefPtr<GamePlaySceneStage> create();

  GamePlaySceneStage();
  ~GamePlaySceneStage() override;

  /// Hides every thumbnail, then shows the six of the selected category.
  void gridFun();
  /// The grid goes ("gridOut"): busy for 0.5 s, the thumbnails hidden after 0.33 s.
  void gridFunOut();
  /// A decoration chosen: category done, its tick, the confirm button once all are done;
  /// on the next frame the cheers and the picture on `target` (category 4: also "item_5").
  void updateTexture(int category, const std::string& path, gd::Node* thumbnail, gd::Sprite* target, int k);
  /// One pass of the show: the filled slots in order, kMoveTime apart, then again.
  void dance();

  // --- state, for tests and scripts -----------------------------------------------------
  [[nodiscard]] bool isBusy() const { return busy_; }
  [[nodiscard]] bool isStopped() const { return stopped_; }
  [[nodiscard]] bool isFinishArmed() const { return finishArmed_; }
  [[nodiscard]] int selectedCategory() const { return selected_; }
  [[nodiscard]] bool isCategoryDone(int c) const { return done_[size_t(c)]; }
  /// The move in slot j, -1 when empty.
  [[nodiscard]] int slotMove(int j) const { return slotMove_[size_t(j)]; }
  [[nodiscard]] bool isSlotFilled(int j) const { return slotFilled_[size_t(j)]; }
  [[nodiscard]] gd::Node* mainChar() const { return mainChar_; }
  [[nodiscard]] gd::Node* stageTab(int c) const { return stageTab_[size_t(c)]; }
  [[nodiscard]] gd::Node* grid() const { return grid_; }
  [[nodiscard]] gd::Node* stageTick() const { return stageTick_; }
  [[nodiscard]] gd::Node* danceButton(int c) const { return danceBtn_[size_t(c)]; }
  [[nodiscard]] gd::Node* slot(int j) const { return slot_[size_t(j)]; }
  [[nodiscard]] gd::Node* slotSprite(int j) const { return slotSprite_[size_t(j)]; }
  [[nodiscard]] gd::Node* startButton() const { return startBtn_; }
  [[nodiscard]] gd::Node* replayButton() const { return replay_; }
  [[nodiscard]] gd::Node* item(int i) const { return item_[size_t(i)]; }
  [[nodiscard]] gd::Node* thumbnail(int c, int k) const { return thumb_[size_t(c)][size_t(k)]; }
  [[nodiscard]] gd::ParticleSystem* fall() const { return fall_[0]; }
  [[nodiscard]] gd::Timeline* stageBtnTimeline() const { return stageBtnTimeline_.get(); }
  [[nodiscard]] gd::Timeline* danceBtnTimeline() const { return danceBtnTimeline_.get(); }

 protected:
  bool setUpLevel() override;
  /// The catalogue's thumbnails, decoded on the worker threads from the start of the set-up.
  std::vector<std::string> ownPictures() const override;
  gd::Node* characterNode(int) override { return mainChar_; }
  void enterLevel() override;
  void introStart() override;
  gd::RefPtr<gd::ActionInterval> introSequence() override;
  bool touchGateOpen() override { return isSceneTouchEnable() && !busy_; }

 private:
  // The busy window: every press refused for `seconds` (an action on the layer), then `then`
  // (may be empty).
  void busyFor(float seconds, std::function<void()> then = {});
  // The presses as open steps, in the order they are tested.
  void addSteps();
  // Restarts the code-made particle system `particles` (an index of particles_).
  void restart(int particles);
  void hideThumbnails();
  void selectCategory(int c);
  void addMove(int c);
  void emptySlot(int j);
  void toggleParticles();
  void finish();
  // The routine from slot `from` on, for run `run` of the start button.
  void danceFrom(int from, int run);
  void character(const std::string& animation, bool loop);
  bool anySlotFilled() const;

  // Nodes of "dance.csb".
  gd::Node* stageBtn_ = nullptr;
  std::array<gd::Node*, kCategoryCount> stageTab_{};
  gd::Node* grid_ = nullptr;
  gd::Node* stageTick_ = nullptr;
  gd::Node* danceBtnPanel_ = nullptr;
  std::array<gd::Node*, 5> danceBtn_{};
  std::array<gd::Node*, kSlotCount> slot_{};
  std::array<gd::Node*, kSlotCount> slotSprite_{};
  std::array<gd::Node*, kSlotCount> slotCross_{};
  gd::Node* startBtn_ = nullptr;
  gd::Node* replay_ = nullptr;
  gd::Node* mainChar_ = nullptr;
  gd::Node* backLed_ = nullptr;
  gd::Node* popUp_ = nullptr;
  std::array<gd::Node*, kCategoryCount + 1> item_{};
  std::array<gd::ParticleSystem*, 2> fall_{};
  gd::Node* dumy_ = nullptr;
  gd::Node* touchLoc_ = nullptr;

  gd::RefPtr<gd::Timeline> stageBtnTimeline_;
  gd::RefPtr<gd::Timeline> danceBtnTimeline_;
  gd::RefPtr<gd::Timeline> popUpTimeline_;

  // Particle systems made in code: click, moveParticle, stagePar, magic, heartEx.
  std::array<gd::RefPtr<gd::ParticleSystem>, 5> particles_;

  // Decoration catalogue.
  int categories_ = kCategoryCount;
  int pages_ = kPageCount;
  int perPage_ = kItemsPerPage;
  std::array<std::string, kCategoryCount> folder_;
  std::array<std::array<gd::Node*, kItemsPerPage>, kCategoryCount> thumb_{};
  int selected_ = -1;
  std::array<bool, kCategoryCount> done_{};

  // Routine.
  std::array<int, kSlotCount> slotMove_{-1, -1, -1};
  std::array<bool, kSlotCount> slotFilled_{};
  // Counts the presses of the start button; a pending step of an older run does nothing.
  int routineRun_ = 0;

  bool busy_ = false;
  bool stopped_ = false;
  bool finishArmed_ = false;
  // The show has been finished: the routine dances on under the popups, without its replay.
  bool finished_ = false;
};
