#include "scenes/levels/GamePlaySceneGym.h"

#include <string>

#include "engine/actions/builders.h"
#include "engine/base/log.h"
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
constexpr const char* kGirl1SirttingFile = "girl1Sirtting.csb";
constexpr const char* kGirl2SirttingFile = "girl2Sirtting.csb";
constexpr const char* kButtonsFile = "gym_Btns.csb";
constexpr const char* kTextFile = "text.csb";
constexpr const char* kArrowPicture = "arrow.png";

// Sounds.
constexpr const char* kHoldIt = "sounds/party/speaking/hold-it.mp3";
constexpr const char* kWhileExercise1 = "sounds/gym/speaking/while-exercise (1).mp3";
constexpr const char* kWhileExercise2 = "sounds/gym/speaking/while-exercise (2).mp3";

// Animations.
constexpr const char* kBreathing = "breathing";
constexpr const char* kSpeak = "speak";
constexpr const char* kBtnsCome = "btnsCome";
constexpr const char* kText1 = "text1";
constexpr const char* kText2 = "text2";

// One row per station.
struct Station {
  const char* button;
  const char* exercise;    // the figure's animation while held
  const char* voice;       // played at each press
  const char* expression;  // played when the bar is full
  const char* hint;        // the panel's invitation loop for this station
};
constexpr Station kStationRows[GamePlaySceneGym::kStations] = {
    {"btn0", "hulaAni", kWhileExercise1, "sounds/expressions/3.mp3", "btnAni1"},
    {"btn1", "exercise", kWhileExercise2, "sounds/expressions/5.mp3", "btnAni2"},
    {"btn2", "cycleAni", kWhileExercise2, "sounds/expressions/7.mp3", "btnAni3"},
};

gd::RefPtr<gd::Timeline> runOn(gd::Node* n, const char* file) {
  gd::RefPtr<gd::Timeline> t = gd::SceneReader::createTimeline(file);
  if (n && t) n->runAction(t);
  return t;
}

}  // namespace

gd::RefPtr<gd::Scene> GamePlaySceneGym::createScene() { return createPhysicsScene<GamePlaySceneGym>(); }

gd::RefPtr<GamePlaySceneGym> GamePlaySceneGym::create(gd::PhysicsWorld* world) {
  return createLevel<GamePlaySceneGym>(world);
}

GamePlaySceneGym::GamePlaySceneGym() : LevelBase(levels::values(kLevel)) {}

GamePlaySceneGym::~GamePlaySceneGym() = default;

float GamePlaySceneGym::fill() const { return timer_ ? timer_->scale() : 0.0f; }

// --- set-up -----------------------------------------------------------------------------------

bool GamePlaySceneGym::setUpLevel() {
  for (int k = 0; k < kStations; ++k) girl_[size_t(k)] = lookUp("girl" + std::to_string(k + 1));
  girl1Sirtting_ = lookUp("girl1Sirtting");
  girl2Sirtting_ = lookUp("girl2Sirtting");
  btns_ = lookUp("btns");
  for (int k = 0; k < kStations; ++k) {
    btn_[size_t(k)] = btns_ ? btns_->getChildByName(kStationRows[k].button) : nullptr;
    if (!btn_[size_t(k)])
      gd::logWarn("game", std::string("gym.csb: no button ") + kStationRows[k].button + " under btns");
  }
  bar_ = lookUp("bar");
  timer_ = bar_ ? bar_->getChildByName("timer") : nullptr;
  text_ = lookUp("text");
  // The hold bar and the figures are what the stations work on.
  if (!bar_ || !timer_ || !girl_[0] || !girl_[1] || !girl_[2]) return false;

  girl1SirttingTimeline_ = runOn(girl1Sirtting_, kGirl1SirttingFile);
  girl2SirttingTimeline_ = runOn(girl2Sirtting_, kGirl2SirttingFile);
  btnsTimeline_ = runOn(btns_, kButtonsFile);
  textTimeline_ = runOn(text_, kTextFile);
  bar_->setVisible(false);
  arrow_ = gd::Sprite::create(kArrowPicture);

  // The three stations, in the order they are tested. A press keeps the station enabled (it
  // can be pressed again after an early release) and does not end the handler.
  for (int k = 0; k < kStations; ++k) {
    addStep(LevelStep("station" + std::to_string(k + 1), btn_[size_t(k)], enabled_[size_t(k)])
                .stopAt(btnsTimeline_.get(), kPanelRestFrame)
                .keepFlag()
                .also([this, k] { press(k); }));
  }
  return true;
}

gd::Node* GamePlaySceneGym::characterNode(int i) {
  return i >= 0 && i < kStations ? girl_[size_t(i)] : nullptr;
}

void GamePlaySceneGym::enterLevel() {
  girl_[1]->setVisible(false);
  girl_[2]->setVisible(false);
}

// --- intro ------------------------------------------------------------------------------------

void GamePlaySceneGym::introStart() {
  // The seated women, for ever: both animations restart every 3.6667 s.
  auto round = [this] {
    play(girl1SirttingTimeline_.get(), kBreathing, false);
    play(girl2SirttingTimeline_.get(), kSpeak, false);
  };
  runAction(gd::repeatForever(seq(call(round), wait(kBackgroundRound), call(round), wait(kBackgroundRound))));
}

gd::RefPtr<gd::ActionInterval> GamePlaySceneGym::introSequence() {
  return seq(call([this] {
               playOpeningSpeech();
               play(characterTimeline(0), kBreathing, true);
               play(btnsTimeline_.get(), kBtnsCome, false);
             }),
             wait(kPanelComeTime), call([this] {
               play(btnsTimeline_.get(), kStationRows[0].hint, true);
               enabled_[0] = true;
             }));
}

// --- the stations -----------------------------------------------------------------------------

void GamePlaySceneGym::press(int k) {
  const Station& row = kStationRows[k];
  if (k > 0) {
    girl_[size_t(k - 1)]->setVisible(false);
    girl_[size_t(k)]->setVisible(true);
  }
  play(characterTimeline(k), row.exercise, true);
  bar_->setVisible(true);
  holding_[size_t(k)] = true;
  play(textTimeline_.get(), kText1, true);
  const float d = (1.0f - timer_->scale()) * kFillTime;
  playEffect(row.voice, false);
  // A second press without a release in between (a second finger) restarts the fill from
  // where it is instead of running two fills at once.
  timer_->stopAllActions();
  timer_->runAction(seq(call([this] { playEffect(kHoldIt, false); }), gd::scaleTo(d, 1.0f),
                        call([this, k] { stationDone(k); })));
}

void GamePlaySceneGym::stationDone(int k) {
  const Station& row = kStationRows[k];
  bar_->setVisible(false);
  timer_->setScaleX(0);
  holding_[size_t(k)] = false;
  stopAt(textTimeline_.get(), kCaptionOffFrame);
  burst()->resetSystem();
  enabled_[size_t(k)] = false;
  stopAllEffect();
  playEffect(kCompletionSound, false);
  playEffect(row.expression, false);
  stopAt(characterTimeline(k), kFigureRestFrame);
  play(characterTimeline(k), kBreathing, true);
  if (k + 1 < kStations) {
    play(btnsTimeline_.get(), kStationRows[k + 1].hint, true);
    enabled_[size_t(k + 1)] = true;
  } else {
    runSequence(seq(wait(kLastWait), call([this] { levelComplete(); })));
  }
}

// --- release ----------------------------------------------------------------------------------

void GamePlaySceneGym::touchEndedLevel(gd::Vec2) {
  for (int k = 0; k < kStations; ++k) {
    if (!(timer_->scaleX() < 1.0f && holding_[size_t(k)])) continue;
    stopAllEffect();
    holding_[size_t(k)] = false;
    stopAt(characterTimeline(k), kFigureRestFrame);
    play(characterTimeline(k), kBreathing, true);
    play(btnsTimeline_.get(), kStationRows[k].hint, true);
    // The fill stays where it got and the bar stays up: the next press continues from there.
    timer_->stopAllActions();
    play(textTimeline_.get(), kText2, false);
  }
}
