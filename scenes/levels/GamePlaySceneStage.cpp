/*
 * Runs a level in two parts: the player decorates a stage from tabs of pictures, then fills slots
 * with dance moves and plays them as a looping routine. addSteps registers the presses, and their
 * callbacks drive the rest, while busy_ is held during panel movements. done_ collects the
 * decorated categories until the confirm tick appears; slotFilled_ and slotMove_ hold the routine,
 * which danceFrom reads slot by slot through delayed calls. stopped_ and routineRun_ end a chain
 * of such calls that no longer applies. A full pass of the routine arms the finish button, which
 * leads to the popup and levelComplete.
 */
#include "scenes/levels/GamePlaySceneStage.h"

#include <limits>
#include <utility>

#include "engine/actions/builders.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/timeline/scene_reader.h"
#include "engine/timeline/timeline.h"

using gd::call;
using gd::seq;
using gd::wait;

namespace {

// Timelines of the level's parts.
constexpr const char* kStageBtnFile = "stageBtn.csb";
constexpr const char* kDanceBtnFile = "danceBtn.csb";
constexpr const char* kPopUpFile = "resultPopUp.csb";

// Particle systems made in code, all at (480, 320), z-order 6.
constexpr std::array<const char*, 5> kParticleFiles{"particles/click.plist", "particles/moveParticle.plist",
                                                    "particles/stagePar.plist", "particles/magic.plist",
                                                    "particles/heartEx.plist"};
// Paired by index with kParticleFiles: entry i names the system loaded from file i.
constexpr std::array<const char*, 5> kParticleNames{"click", "moveParticle", "stagePar", "magic", "heartEx"};
// This and the next two constants index particles_, which follows the order of kParticleFiles, so
// reordering the files means changing these numbers as well.
constexpr int kStagePar = 2;
constexpr int kMagic = 3;
constexpr int kHeartEx = 4;
constexpr int kParticleZ = 6;

// Sounds.
constexpr const char* kIntroMusic = "play_7.mp3";
constexpr const char* kJump = "jump_0.mp3";
constexpr const char* kMoveSound = "move_sound.mp3";
constexpr const char* kPlainSelection = "selection.mp3";
constexpr const char* kPlainCompletion = "completion.mp3";
constexpr const char* kDancingMusic = "sounds/stage-dancing-bg.mp3";
constexpr const char* kStarParticles = "sounds/star-particles-2.mp3";
constexpr const char* kWinner = "sounds/stage/when-winner.mp3";
constexpr const char* kShowSpeechPrefix = "stage-show/speaking/";  // + 0 .. 3 + ".mp3"
constexpr int kShowSpeechCount = 4;
constexpr const char* kCheerPrefix = "nEx_";  // + 0 .. 5 + ".mp3"
constexpr int kCheerCount = 6;
constexpr const char* kSuccessPrefix = "sounds/success_";  // + 0 .. 2 + ".mp3"
constexpr int kSuccessCount = 3;

// The lights: "backLed/0..3.png", 0.3 s a frame, for ever.
constexpr const char* kLedPrefix = "backLed/";
constexpr int kLedFrames = 4;
constexpr float kLedFrameTime = 0.3f;

// Timings of the intro and the panels.
constexpr float kIntroSwishWait = 0.8333f;
constexpr float kSwishGap = 0.33f;
constexpr int kSwishCount = 4;
constexpr float kThumbnailsGone = 0.33f;
constexpr float kFlashFade = 0.3f;
constexpr float kFlashHold = 0.2f;
constexpr float kSlotScaleTime = 0.3f;
constexpr float kSlotCrossScale = 0.8f;
constexpr float kTickTime = 0.2f;
constexpr float kInnerFade = 0.3f;
// The replay button's hop.
constexpr gd::Vec2 kHop{0, 7};
constexpr float kHopTime = 0.3f;
constexpr float kHopRest = 3.0f;

// Character animations.
constexpr const char* kBreathing = "breathing";
constexpr const char* kDancePrefix = "dance_";  // + the move

// Builds numbered names and paths: numbered("stage/d_", 2, ".png") gives "stage/d_2.png".
std::string numbered(const char* prefix, int n, const char* suffix = "") {
  return std::string(prefix) + std::to_string(n) + suffix;
}

// The folder of a catalogue category's pictures, and thumbnail k in it.
std::string categoryFolder(int c) { return numbered("stage/item_", c, "/"); }
// Thumbnail 5 of category 1 is "stage/item_1/small/5.png"; the picture put on the stage has the
// same path without "small/".
std::string thumbnailPicture(const std::string& folder, int k) {
  return folder + "small/" + std::to_string(k) + ".png";
}

// n must be at least 1. A count of 4 asks for range(0, 3), which fits files numbered 0 to 3.
int randomBelow(int n) { return gd::Random::shared().range(0, n - 1); }

// A null parent gives null, so setUpLevel can look up a whole panel without testing each level and
// check the nodes it needs afterwards.
gd::Node* child(gd::Node* parent, const std::string& name) {
  return parent ? parent->getChildByName(name) : nullptr;
}

// Scales `n` to `s` in `t` seconds, cubic ease-in-out.
void easeScale(gd::Node* n, float t, float s) {
  if (!n) return;
  n->runAction(gd::easeCubicInOut(gd::scaleTo(t, s)));
}

}  // namespace

gd::RefPtr<gd::Scene> GamePlaySceneStage::createScene() { return createPlainScene<GamePlaySceneStage>(); }

gd::RefPtr<GamePlaySceneStage> GamePlaySceneStage::create() {
  return createLevel<GamePlaySceneStage>(nullptr);
}

GamePlaySceneStage::GamePlaySceneStage() : LevelBase(levels::values(kLevel)) {}

GamePlaySceneStage::~GamePlaySceneStage() = default;

// --- set-up ---------------------------------------------------------------------------------

std::vector<std::string> GamePlaySceneStage::ownPictures() const {
  // Names the same thumbnails that setUpLevel creates, so the loop bounds here and there must stay
  // equal. The full-size stage pictures are not in the list.
  std::vector<std::string> names;
  for (int c = 0; c < categories_; ++c)
    for (int k = 0; k < perPage_ * pages_; ++k) names.push_back(thumbnailPicture(categoryFolder(c), k));
  return names;
}

bool GamePlaySceneStage::setUpLevel() {
  // The systems are only created and named here; enterLevel places them in the level. One that
  // fails to load stays null, which enterLevel and restart both test for.
  for (size_t i = 0; i < particles_.size(); ++i) {
    particles_[i] = gd::ParticleSystem::create(kParticleFiles[i]);
    if (particles_[i]) particles_[i]->setName(kParticleNames[i]);
  }

  stageBtn_ = lookUp("stageBtn");
  for (int c = 0; c < kCategoryCount; ++c) stageTab_[size_t(c)] = child(stageBtn_, numbered("btn_", c));
  grid_ = child(stageBtn_, "grid");
  stageTick_ = child(stageBtn_, "tickBtn");
  danceBtnPanel_ = lookUp("danceBtn");
  // Buttons 0 to 2 are the moves, 3 switches the falling sparkles and 4 is the finish flag. The
  // literal indices 3 and 4 further down rely on this order.
  for (int c = 0; c < 5; ++c) danceBtn_[size_t(c)] = child(danceBtnPanel_, numbered("btn_", c));
  for (int j = 0; j < kSlotCount; ++j) {
    slot_[size_t(j)] = child(danceBtnPanel_, numbered("opt_", j));
    slotSprite_[size_t(j)] = child(slot_[size_t(j)], "sprite");
    slotCross_[size_t(j)] = child(slot_[size_t(j)], "cross");
  }
  startBtn_ = child(danceBtnPanel_, "tickBtn");
  replay_ = child(danceBtnPanel_, "replay");
  mainChar_ = lookUp("mainChar");
  backLed_ = lookUp("backLed");
  popUp_ = lookUp("popUp");
  // There is one item node more than there are categories, because the last category is shown on
  // two nodes.
  for (int i = 0; i <= kCategoryCount; ++i) item_[size_t(i)] = lookUp(numbered("item_", i));
  for (int i = 0; i < 2; ++i)
    fall_[size_t(i)] = dynamic_cast<gd::ParticleSystem*>(lookUp(numbered("partFall_", i)));
  dumy_ = lookUp("dumy");
  touchLoc_ = lookUp("touchLoc");

  // The panels and the dancer are what the level is played with.
  if (!stageBtn_ || !grid_ || !stageTick_ || !danceBtnPanel_ || !startBtn_ || !replay_ || !mainChar_)
    return false;
  for (int c = 0; c < kCategoryCount; ++c) {
    if (!stageTab_[size_t(c)]) return false;
  }
  // Later code uses the slots and their pictures without a null test, so a missing one has to fail
  // the set-up here. The crosses and ticks are optional and are tested where they are used.
  for (int j = 0; j < kSlotCount; ++j) {
    if (!slot_[size_t(j)] || !slotSprite_[size_t(j)]) return false;
  }

  // Attaches a panel's timeline to its node and returns it, so that the named animations can be
  // started later through the member that keeps it. Without a node the timeline is returned but
  // not run.
  auto runOn = [](gd::Node* n, const char* file) -> gd::RefPtr<gd::Timeline> {
    gd::RefPtr<gd::Timeline> t = gd::SceneReader::createTimeline(file);
    if (n && t) n->runAction(t);
    return t;
  };
  stageBtnTimeline_ = runOn(stageBtn_, kStageBtnFile);
  danceBtnTimeline_ = runOn(danceBtnPanel_, kDanceBtnFile);
  popUpTimeline_ = runOn(popUp_, kPopUpFile);

  if (backLed_) backLed_->setVisible(true);
  mainChar_->setVisible(false);

  // The catalogue: a folder per category and its thumbnails in the grid, hidden until the
  // category is selected. Each is named "icon_" + category + "_" + k for scripts.
  for (int c = 0; c < categories_; ++c) {
    folder_[size_t(c)] = categoryFolder(c);
    for (int k = 0; k < perPage_ * pages_; ++k) {
      gd::RefPtr<gd::Sprite> s = gd::Sprite::create(thumbnailPicture(folder_[size_t(c)], k));
      // A picture that fails to load leaves its thumb_ entry null and the remaining thumbnails
      // keep their own index and position.
      if (!s) continue;  // logged by the sprite
      s->setName("icon_" + std::to_string(c) + "_" + std::to_string(k));
      s->setTag(k);
      s->setScale(kThumbnailScale);
      // k counts across the pages, so the position table needs an entry for each of the perPage_ *
      // pages_ thumbnails.
      s->setPosition(kThumbnailPositions[size_t(k)]);
      s->setVisible(false);
      grid_->addChild(s.get(), kThumbnailZ);
      thumb_[size_t(c)][size_t(k)] = s.get();
    }
  }

  // Scale is the shown state of these three buttons: 0 while hidden, 1 once offered. dance reads
  // the replay button's scale back to tell which it is.
  stageTick_->setScale(0);
  startBtn_->setScale(0);
  replay_->setScale(0);
  // The two moves cancel out, so the button does not drift however often the hop repeats. One
  // cycle lasts 0.3 + 0.3 + 3 = 3.6 s, and the easing is applied to that whole cycle, not to each
  // move.
  replay_->runAction(gd::repeatForever(gd::easeExponentialInOut(
      seq(gd::moveBy(kHopTime, kHop), gd::moveBy(kHopTime, -kHop), wait(kHopRest)))));
  // Stopped at the start so that the first press on the sparkles button finds the system inactive
  // and turns it on.
  for (gd::ParticleSystem* p : fall_) {
    if (p) p->stopSystem();
  }
  // Must come after the thumbnails are made, because the steps capture the thumb_ pointers as they
  // are at this moment.
  addSteps();
  return true;
}

// --- presses --------------------------------------------------------------------------------

void GamePlaySceneStage::addSteps() {
  // Every press is an open step, tested in this order (the busy flag closes the gate).
  // 3. The decoration is done: the dancer comes on and the routine panel comes in.
  addStep(LevelStep("confirm", stageTick_).click(nullptr).also([this] {
    stageTick_->setScale(0);
    play(stageBtnTimeline_.get(), "outGoing", false);
    mainChar_->setVisible(true);
    restart(kMagic);
    restart(kHeartEx);
    // The routine panel starts to come in only when the wait is over, which gives the decoration
    // panel time to leave.
    busyFor(kPanelBusy, [this] { play(danceBtnTimeline_.get(), "inComing", false); });
  }));
  // 4. Start the show.
  addStep(LevelStep("start", startBtn_).also([this] {
    startBtn_->setScale(0);
    play(danceBtnTimeline_.get(), "outGoing", false);
    restart(kHeartEx);
    busyFor(kPanelBusy, [this] {
      stopbackGroundMusic();
      playbackGroundMusic(kDancingMusic);
      // Both changes have to precede dance(), which returns at once while stopped_ is set. The new
      // run number retires delayed calls of an earlier show: if run 1 was stopped and a new show
      // starts before its last move has timed out, the pending call carries 1 while routineRun_ is
      // 2, and it ends without dancing.
      stopped_ = false;
      ++routineRun_;
      dance();
    });
  }));
  // 5. Stop the show: back to editing.
  addStep(LevelStep("replay", replay_).also([this] {
    replay_->setScale(0);
    stopbackGroundMusic();
    playbackGroundMusic(kMusic);
    character(kBreathing, true);
    play(danceBtnTimeline_.get(), "inComing", false);
    restart(kHeartEx);
    // The chain ends when its next delayed danceFrom sees this flag. The slots keep their moves,
    // so the start button can offer the same routine again.
    stopped_ = true;
    busyFor(kPanelBusy, [this] { startBtn_->setScale(1.0f); });
  }));
  // 6. Tabs, dance buttons and slots, by index. A tab shown selects its category and leaves
  //    the touch unclaimed; the dance buttons are the three moves, the sparkles switch and
  //    the finish flag (which answers once armed); a slot with its picture is emptied.
  for (int c = 0; c < 5; ++c) {
    // The loop counts the five dance buttons. The tests on c keep the tabs and the slots, which
    // have their own counts, within their arrays.
    if (c < kCategoryCount) {
      addStep(LevelStep(numbered("tab_", c), stageTab_[size_t(c)])
                  .whileShown()
                  .click(nullptr)
                  .endsUnclaimed()
                  .also([this, c] { selectCategory(c); }));
    }
    // The index picks the meaning: below kMoveCount a move, then the sparkles, then the finish
    // flag. A press on the flag before the first full pass finds finishArmed_ false and does
    // nothing.
    addStep(LevelStep(numbered("move_", c), danceBtn_[size_t(c)]).also([this, c] {
      if (c < kMoveCount) addMove(c);
      if (c == kMoveCount) toggleParticles();
      if (c == kMoveCount + 1 && finishArmed_) finish();
    }));
    if (c < kSlotCount) {
      // The slot answers while its picture is larger than half size. Just after an emptying press
      // the shrinking picture can still pass this test, which is why emptySlot checks the slot's
      // record again.
      addStep(LevelStep(numbered("slot_", c), slot_[size_t(c)])
                  .when([this, c] { return slotSprite_[size_t(c)]->scaleX() > 0.5f; })
                  .also([this, c] { emptySlot(c); }));
    }
  }
  // 7. The selected category's thumbnails, shown in the grid (tested in its space); the
  //    first one hit is the choice.
  for (int c = 0; c < categories_; ++c) {
    for (int k = 0; k < perPage_; ++k) {
      // Thumbnails with the same k share one position whatever their category, so the selected_
      // test is what keeps a press from reaching another category's picture.
      gd::Node* thumb = thumb_[size_t(c)][size_t(k)];
      addStep(LevelStep(thumb ? thumb->name() : numbered("icon_", c), thumb)
                  .when([this, c] { return selected_ == c && grid_->isVisible(); })
                  .whileShown()
                  .pointIn(grid_)
                  .endsHandler()
                  .also([this, c, k, thumb] {
                    playEffect(numbered(kShowSpeechPrefix, randomBelow(kShowSpeechCount), ".mp3"), false);
                    // Passes the full-size picture, for example "stage/item_2/3.png" for category
                    // 2 and k 3. updateTexture ignores the thumbnail and the index it is given.
                    updateTexture(c, folder_[size_t(c)] + std::to_string(k) + ".png", thumb,
                                  dynamic_cast<gd::Sprite*>(item_[size_t(c)]), k);
                    gridFunOut();
                  }));
    }
  }
}

void GamePlaySceneStage::enterLevel() {
  for (const gd::RefPtr<gd::ParticleSystem>& p : particles_) {
    if (!p) continue;
    p->setPosition(kParticleHome);
    addChild(p.get(), kParticleZ);
    // Stopped once added, so that the systems stay quiet until restart() resets one of them.
    p->stopSystem();
  }
}

// --- intro ----------------------------------------------------------------------------------

void GamePlaySceneStage::introStart() {
  playEffect(kIntroMusic, false);
  playOpeningSpeech();
  character(kBreathing, true);
  // The largest int stands in for an endless repeat; one pass of the four frames takes 1.2 s.
  playAnimation(backLed_, kLedFrames, kLedPrefix, kLedFrameTime, std::numeric_limits<int>::max(), false);
}

gd::RefPtr<gd::ActionInterval> GamePlaySceneStage::introSequence() {
  // Times the swish sounds to follow the incoming panel: they fall at about 0.83, 1.16, 1.49 and
  // 1.82 s. The gap is added before each swish but the first, so the sequence ends with the last
  // sound.
  std::vector<gd::RefPtr<gd::ActionInterval>> parts;
  parts.push_back(call([this] {
    play(stageBtnTimeline_.get(), "inComing", false);
    playEffect(kJump, false);
  }));
  parts.push_back(wait(kIntroSwishWait));
  for (int i = 0; i < kSwishCount; ++i) {
    if (i > 0) parts.push_back(wait(kSwishGap));
    parts.push_back(call([this] { playEffect(kMoveSound, false); }));
  }
  return seq(std::move(parts));
}

void GamePlaySceneStage::character(const std::string& animation, bool loop) {
  play(characterTimeline(0), animation, loop);
}

void GamePlaySceneStage::restart(int particles) {
  if (particles_[size_t(particles)]) particles_[size_t(particles)]->resetSystem();
}

// Holds busy_ for the given time, then runs the callback and releases the flag. Since the release
// comes after the callback, what the callback sets up is in place before presses count again. A
// callback must not call busyFor itself, because the flag would be cleared straight afterwards.
void GamePlaySceneStage::busyFor(float seconds, std::function<void()> then) {
  busy_ = true;
  runAction(seq(wait(seconds), call([this, then = std::move(then)] {
                  if (then) then();
                  busy_ = false;
                })));
}

void GamePlaySceneStage::selectCategory(int c) {
  selected_ = c;
  busyFor(kGridBusy);
  // Puts out the highlight of every tab before lighting the chosen one. A fade still running has
  // to be stopped first, or it would raise the opacity again after it was set to 0.
  for (gd::Node* tab : stageTab_) {
    if (gd::Node* inner = child(tab, "inner")) {
      inner->stopAllActions();
      inner->setOpacity(0);
    }
  }
  if (gd::Node* inner = child(stageTab_[size_t(c)], "inner")) inner->runAction(gd::fadeIn(kInnerFade));
  play(stageBtnTimeline_.get(), "gridIn", false);
  // gridFun reads selected_, so the category has to be stored before this call. It also stops all
  // effects, which is why the selection sound is played after it and not before.
  gridFun();
  playEffect(kPlainSelection, false);
}

// --- the decoration -------------------------------------------------------------------------

void GamePlaySceneStage::hideThumbnails() {
  for (const auto& row : thumb_) {
    for (gd::Node* t : row) {
      if (t) t->setVisible(false);
    }
  }
}

void GamePlaySceneStage::gridFun() {
  // The categories overlap in the grid, so everything is hidden before the chosen one is shown. A
  // negative selected_ means no category has been picked, and the grid stays empty.
  hideThumbnails();
  if (selected_ < 0) return;
  for (int k = 0; k < perPage_; ++k) {
    stopAllEffect();
    if (gd::Node* t = thumb_[size_t(selected_)][size_t(k)]) t->setVisible(true);
  }
}

void GamePlaySceneStage::gridFunOut() {
  play(stageBtnTimeline_.get(), "gridOut", false);
  busyFor(kGridBusy);
  // The thumbnails stay visible for the first 0.33 s of the closing animation instead of vanishing
  // at the press.
  runAction(seq(wait(kThumbnailsGone), call([this] { hideThumbnails(); })));
}

void GamePlaySceneStage::updateTexture(int category, const std::string& path, gd::Node*, gd::Sprite* target,
                                       int) {
  // The category indexes done_ and stageTab_ below, so a value outside the range is dropped before
  // anything changes.
  if (category < 0 || category >= kCategoryCount) return;
  playEffect(kPlainCompletion, false);
  restart(kStagePar);
  // A category counts from its first picture on; choosing another one later replaces the picture
  // and leaves the flag set. The confirm tick grows only when each category has its flag.
  done_[size_t(category)] = true;
  easeScale(child(stageTab_[size_t(category)], "tick"), kTickTime, 1.0f);
  bool all = true;
  for (bool d : done_) all = all && d;
  if (all) easeScale(stageTick_, kTickTime, 1.0f);
  // The picture changes on the next frame, with the audience's cheer.
  runAction(seq(wait(0), call([this, category, path, target] {
                  playEffect(numbered(kCheerPrefix, randomBelow(kCheerCount), ".mp3"), false);
                  playEffect(numbered(kSuccessPrefix, randomBelow(kSuccessCount), ".mp3"), false);
                  // The helper borrows the path held by the delayed action and is used only within
                  // this call, so the reference stays valid.
                  auto put = [this, &path](gd::Sprite* s) {
                    if (!s) return;
                    s->setVisible(true);
                    changeTexture(s, path);
                  };
                  put(target);
                  // The last category covers two nodes, so the extra item at index kCategoryCount
                  // receives the same picture.
                  if (category == kCategoryCount - 1)
                    put(dynamic_cast<gd::Sprite*>(item_[size_t(kCategoryCount)]));
                })));
}

// --- the routine ----------------------------------------------------------------------------

bool GamePlaySceneStage::anySlotFilled() const {
  for (bool f : slotFilled_) {
    if (f) return true;
  }
  return false;
}

void GamePlaySceneStage::addMove(int c) {
  gd::Node* button = danceBtn_[size_t(c)];
  gd::Node* tick = child(button, "tick");
  // The tick's scale records whether the move is in the routine. addMove and emptySlot set it to 1
  // and 0 without easing, so the next press reads the right answer and a move cannot fill two
  // slots.
  if (tick && tick->scaleX() >= 0.5f) return;  // already in a slot
  // Takes the lowest free slot. With slots 0 and 2 filled the move goes into slot 1, between the
  // others; filled slots are never shifted.
  int j = 0;
  while (j < kSlotCount && slotFilled_[size_t(j)]) ++j;
  if (j == kSlotCount) return;  // every slot taken (three moves, three slots: not reached)
  if (gd::Node* inner = child(button, "inner"))
    inner->runAction(seq(gd::fadeIn(kFlashFade), wait(kFlashHold), gd::fadeOut(kFlashFade)));
  startBtn_->setScale(1.0f);
  slotFilled_[size_t(j)] = true;
  if (auto* s = dynamic_cast<gd::Sprite*>(slotSprite_[size_t(j)]))
    changeTexture(s, numbered("stage/d_", c, ".png"));
  if (tick) tick->setScale(1.0f);
  slotMove_[size_t(j)] = c;
  // Stops a shrink left over from emptying this slot, which would otherwise work against the
  // growth started here. The picture below is treated the same way.
  if (gd::Node* cross = slotCross_[size_t(j)]) {
    cross->stopAllActions();
    cross->runAction(gd::scaleTo(kSlotScaleTime, kSlotCrossScale));
  }
  slotSprite_[size_t(j)]->stopAllActions();
  slotSprite_[size_t(j)]->runAction(gd::scaleTo(kSlotScaleTime, 1.0f));
}

void GamePlaySceneStage::emptySlot(int j) {
  // While the slot's picture still shrinks from an earlier press it is already empty.
  if (!slotFilled_[size_t(j)] || slotMove_[size_t(j)] < 0) return;
  // The tick is found through the move stored in the slot, so this has to happen before slotMove_
  // is reset to -1.
  if (gd::Node* tick = child(danceBtn_[size_t(slotMove_[size_t(j)])], "tick")) tick->setScale(0);
  if (gd::Node* cross = slotCross_[size_t(j)]) {
    cross->stopAllActions();
    cross->runAction(gd::scaleTo(kSlotScaleTime, 0));
  }
  slotSprite_[size_t(j)]->stopAllActions();
  slotSprite_[size_t(j)]->runAction(gd::scaleTo(kSlotScaleTime, 0));
  slotMove_[size_t(j)] = -1;
  slotFilled_[size_t(j)] = false;
  // Hides the start button and brings it back only if another slot still holds a move, so an empty
  // routine is not offered for starting.
  startBtn_->setScale(0);
  if (anySlotFilled()) startBtn_->setScale(1.0f);
}

void GamePlaySceneStage::toggleParticles() {
  gd::ParticleSystem* fall = fall_[0];
  if (!fall) return;
  // The switch keeps no flag of its own: the particle system's active state decides the direction,
  // and the tick on button 3 follows it.
  gd::Node* tick = child(danceBtn_[3], "tick");
  if (!fall->isActive()) {
    fall->resetSystem();
    easeScale(tick, kTickTime, 1.0f);
  } else {
    easeScale(tick, kTickTime, 0);
    fall->stopSystem();
  }
}

void GamePlaySceneStage::finish() {
  finishArmed_ = false;
  // stopped_ stays false, so the dancer goes on behind the popup. This flag keeps dance() from
  // showing the replay button again at the start of the next pass.
  finished_ = true;
  if (gd::Node* ready = child(danceBtn_[4], "ready")) ready->setVisible(false);
  play(popUpTimeline_.get(), "popCome", false);
  burst()->resetSystem();
  playEffect(kStarParticles, false);
  play(danceBtnTimeline_.get(), "outGoing", false);
  startBtn_->setScale(0);
  replay_->setScale(0);
  // The winner sound starts at once, and the level is completed after kFinishWait, which leaves
  // the popup time to be seen.
  runAction(seq(call([this] { playEffect(kWinner, false); }), wait(kFinishWait),
                call([this] { levelComplete(); })));
}

void GamePlaySceneStage::dance() {
  if (stopped_) return;
  // dance() runs at the start of every pass, so the scale test limits the growing to a button that
  // is still hidden.
  if (!finished_ && replay_->scaleX() < 0.3f) easeScale(replay_, kTickTime, 1.0f);
  danceFrom(0, routineRun_);
}

void GamePlaySceneStage::danceFrom(int from, int run) {
  // Each delayed call comes back through this test, so stopping the show or starting a new one
  // ends the old chain without cancelling its action.
  if (stopped_ || run != routineRun_) return;
  int j = from;
  while (j < kSlotCount && !slotFilled_[size_t(j)]) ++j;
  // No filled slot is left from here on. The test on from matters for more than tidiness: with all
  // slots empty, dance() would call danceFrom(0) and come straight back here without any wait,
  // recursing without end.
  if (j == kSlotCount) {
    // Past the last filled slot: one pass is done, and the routine starts again. With no
    // slot filled at all there is nothing to dance.
    if (from == 0) return;
    finishArmed_ = true;
    if (gd::Node* ready = child(danceBtn_[4], "ready")) ready->setVisible(true);  // the flag lights up
    dance();
    return;
  }
  // With move 1 in slot 0 and move 0 in slot 2, this plays dance_1, waits kMoveTime, looks on from
  // slot 1, skips it and plays dance_0. The call from slot 3 then finds the end and begins the
  // next pass. Each slot is read when its turn comes, not copied at the start.
  character(numbered(kDancePrefix, slotMove_[size_t(j)]), false);
  runAction(seq(wait(kMoveTime), call([this, j, run] { danceFrom(j + 1, run); })));
}
