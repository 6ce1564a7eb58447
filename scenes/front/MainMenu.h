#pragma once
// MainMenu: the title screen, in a scene with a physics world. The heroine ("girl2") and her
// trainer breathe, talk and exercise in a loop; the title, the play button and the more-fun
// button pulse. Play leads to the level map, more-fun opens the publisher's store page, and
// a tap on the title (once the intro is over) replays it with a greeting; while that finger
// drags on, both characters' eyes follow it and a heart particle trails it. The promotion
// panel lives on top (z-order 30); while one of its windows covers the menu ("isAdShowing")
// the menu takes no touch. Setting up and entering the menu allow banners.
//
// Timings (seconds from the end of the entry fade): the characters breathe at once; the
// greeting and the "incoming" animation at 1.0; the character loop and the idle loops at
// 4.5; the title takes taps from 6.16. Main thread only.

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "scenes/base/loadAd.h"

namespace gd {
class Event;
class Node;
class ParticleSystem;
class PhysicsBody;
class Scene;
class Timeline;
class Touch;
}  // namespace gd

class mainAd;

class MainMenu : public loadAd {
 public:
  static constexpr const char* kMenuFile = "main.csb";
  static constexpr const char* kPlayBtnFile = "playBtn.csb";
  static constexpr const char* kMoreFunFile = "moreFun.csb";
  static constexpr const char* kTitleFile = "title.csb";
  static constexpr const char* kTrainerFile = "trainer.csb";
  static constexpr const char* kGirlFile = "girl2.csb";
  static constexpr const char* kHeartParticleFile = "particles/playHeart.plist";
  /// The store's search for the publisher's apps.
  static constexpr const char* kMoreFunLink = "market://search?q=pub:Orvanta";
  /// Local z-order of the promotion panel.
  static constexpr int kPanelZ = 30;
  /// The title's rest frame, where a replay starts.
  static constexpr int kTitleRestFrame = 120;
  /// How far the eyes lean towards the finger (see Animations::iMover).
  static constexpr float kEyeReach = 3.0f;

  /// A scene with a physics world holding a new MainMenu layer; null when the layer
  /// cannot be set up.
  static gd::RefPtr<gd::Scene> createScene();
  /// A new layer with its set-up run (the menu file and the timelines loaded). Null when
  /// "main.csb" cannot be read.
  static gd::RefPtr<MainMenu> create();
  const char* typeName() const override { return "MainMenu"; }

  /// The entry (once): music, sound button, heart particle, the menu and its timelines, the
  /// black band above the design space, banners allowed, the promotion panel.
  void onEnter() override;
  /// The intro sequence (once).
  void onEnterTransitionDidFinish() override;
  /// The endless character loop: girl "huluAni" and trainer "speak", 3.6667 s, girl "speak"
  /// and trainer "exercise", 3.6667 s, again.
  void girlAnimations();

  bool onTouchBegan(gd::Touch* touch, gd::Event* event);
  void onTouchMoved(gd::Touch* touch, gd::Event* event);
  void onTouchEnded(gd::Touch* touch, gd::Event* event);

  // --- what tests and scripts look at --------------------------------------------------------
  gd::Node* menuRoot() const { return root_.get(); }
  gd::Node* playBtn() const { return playBtn_.get(); }
  gd::Node* moreFun() const { return moreFun_.get(); }
  gd::Node* title() const { return title_.get(); }
  gd::Node* trainer() const { return trainer_.get(); }
  gd::Node* girl() const { return girl_.get(); }
  gd::Node* girlLens() const { return girlLens_.get(); }
  gd::Node* trainerLens() const { return trainerLens_.get(); }
  gd::Vec2 girlLensHome() const { return girlLensHome_; }
  gd::Vec2 trainerLensHome() const { return trainerLensHome_; }
  gd::ParticleSystem* heartParticle() const { return heart_.get(); }
  gd::PhysicsBody* edgeBody() const { return edgeBody_.get(); }
  mainAd* promotionPanel() const;
  gd::Timeline* menuTimeline() const { return mainTimeline_.get(); }
  gd::Timeline* titleTimeline() const { return titleTimeline_.get(); }
  gd::Timeline* playBtnTimeline() const { return playBtnTimeline_.get(); }
  gd::Timeline* moreFunTimeline() const { return moreFunTimeline_.get(); }
  gd::Timeline* girlTimeline() const { return girlTimeline_.get(); }
  gd::Timeline* trainerTimeline() const { return trainerTimeline_.get(); }
  bool isTitleReady() const { return titleReady_; }
  bool isPanelShowing() const { return panelShowing_; }

 private:
  bool init();
  void addEdgeBody();
  void replayTitle();
  void leaveForLevelMap();
  // Turns one eye towards `p` (layer points), unless it is missing.
  void moveEye(gd::Node* lens, gd::Vec2 home, gd::Vec2 p);

  gd::RefPtr<gd::PhysicsBody> edgeBody_;
  gd::WeakRef<gd::Node> edgeNode_;
  gd::WeakRef<mainAd> panel_;
  gd::RefPtr<gd::Node> root_;
  gd::WeakRef<gd::Node> playBtn_;
  gd::WeakRef<gd::Node> moreFun_;
  gd::WeakRef<gd::Node> title_;
  gd::WeakRef<gd::Node> trainer_;
  gd::WeakRef<gd::Node> girl_;
  gd::WeakRef<gd::Node> girlLens_;
  gd::WeakRef<gd::Node> trainerLens_;
  gd::Vec2 girlLensHome_;
  gd::Vec2 trainerLensHome_;
  gd::RefPtr<gd::Timeline> mainTimeline_;
  gd::RefPtr<gd::Timeline> moreFunTimeline_;
  gd::RefPtr<gd::Timeline> playBtnTimeline_;
  gd::RefPtr<gd::Timeline> titleTimeline_;
  gd::RefPtr<gd::Timeline> trainerTimeline_;
  gd::RefPtr<gd::Timeline> girlTimeline_;
  bool panelShowing_ = false;
  bool titleReady_ = false;
  gd::RefPtr<gd::ParticleSystem> heart_;
  bool entered_ = false;
  bool introStarted_ = false;
};
