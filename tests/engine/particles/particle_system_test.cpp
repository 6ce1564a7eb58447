/*
 * Checks how a particle system emits, moves, stops and restarts, by running it for a known number
 * of fixed frames and reading back counts and particle state. Most tests start from a small
 * description, change a few fields and call update by hand; the auto-remove test puts the system
 * into a running parent and lets the scheduler step it. Index 0 is the oldest living particle,
 * which lets a test follow one particle through its life. The trace sink, the random generator and
 * the scheduler are shared by the whole program, so a test that depends on one has to set it up or
 * put it back itself.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/config.h"
#include "engine/base/random.h"
#include "engine/base/trace.h"
#include "engine/platform/scheduler.h"
#include "engine/scene/node.h"

namespace gd {
namespace {

// The frame counts below rest on thirty frames a second: 6 frames are 0.2 s and 15 are 0.5 s.
constexpr float kFrame = static_cast<float>(config::kFrameInterval);

// Fields not set here keep the defaults of ParticleConfig. Emission runs at maxParticles / life a
// second, so still(30, 1.0f) gives one birth a frame.
ParticleConfig still(int maxParticles, float life) {
  ParticleConfig c;
  c.maxParticles = maxParticles;
  c.life = life;
  c.startSize = 8;
  return c;
}

void frames(ParticleSystem& ps, int n) {
  for (int i = 0; i < n; ++i) ps.update(kFrame);
}

TEST(ParticleSystemTest, EmitsMaxParticlesOverLifeEachSecondUpToTheLimit) {
  // 10 particles over a life of 2 s: 5 a second.
  RefPtr<ParticleSystem> ps = ParticleSystem::createWithConfig(still(10, 2.0f));
  EXPECT_EQ(ps->particleCount(), 0u);
  frames(*ps, 6);  // 0.2 s
  EXPECT_EQ(ps->particleCount(), 1u);
  frames(*ps, 24);  // 1.0 s
  EXPECT_EQ(ps->particleCount(), 5u);
  frames(*ps, 30);  // 2.0 s: the tenth is born, the first has not died yet
  EXPECT_EQ(ps->particleCount(), 10u);
  EXPECT_TRUE(ps->isFull());
  // From here on deaths and births fall at about the same moments. One particle may have died with
  // its successor still to come, so both 9 and 10 are accepted.
  frames(*ps, 60);
  EXPECT_LE(ps->particleCount(), 10u);
  EXPECT_GE(ps->particleCount(), 9u);

  // A full system does not burst when room appears.
  ParticleConfig c = still(3, 1.0f);
  c.lifeVar = 0;
  RefPtr<ParticleSystem> small = ParticleSystem::createWithConfig(c);
  // Ten seconds are ten full lives, enough for the system to fill and empty its places many times.
  frames(*small, 300);
  EXPECT_LE(small->particleCount(), 3u);
  // Being full holds births back but does not end the system.
  EXPECT_TRUE(small->isActive());
}

TEST(ParticleSystemTest, StoppingEndsEmissionAndLiveParticlesFinishTheirLives) {
  RefPtr<ParticleSystem> ps = ParticleSystem::createWithConfig(still(30, 1.0f));
  // One birth a frame, so after 15 frames the ages range from 0 to 14 frames.
  frames(*ps, 15);
  EXPECT_EQ(ps->particleCount(), 15u);
  ps->stopSystem();
  EXPECT_FALSE(ps->isActive());
  frames(*ps, 3);
  EXPECT_EQ(ps->particleCount(), 15u) << "nobody is born, nobody dies before their time";
  // This makes 32 frames in all. A life is 30 frames, so the particles of the first frames are
  // gone and the later ones still live.
  frames(*ps, 14);  // past the life of the first two
  EXPECT_LT(ps->particleCount(), 15u);
  EXPECT_GT(ps->particleCount(), 0u);
  // Frame 62 is well past the end of the last particle, which was born in frame 15.
  frames(*ps, 30);
  EXPECT_EQ(ps->particleCount(), 0u);

  // A reset starts emission again from the beginning: three frames, three particles.
  ps->resetSystem();
  EXPECT_TRUE(ps->isActive());
  frames(*ps, 3);
  EXPECT_EQ(ps->particleCount(), 3u);
}

TEST(ParticleSystemTest, TheGameRestartingOrStoppingANamedSystemIsTraced) {
  std::vector<std::pair<std::string, bool>> seen;
  // The sink writes into a local vector through a reference, so it has to be taken out before the
  // test returns. A failing ASSERT in it leaves the lambda, not the test.
  trace::setSink([&seen](const trace::Event& e) {
    ASSERT_EQ(e.ev, "particles");
    ASSERT_EQ(e.fields.size(), 2u);
    EXPECT_EQ(e.fields[0].first, "node");
    EXPECT_EQ(e.fields[1].first, "on");
    seen.emplace_back(std::get<std::string>(e.fields[0].second), std::get<bool>(e.fields[1].second));
  });
  ParticleConfig c = still(30, 1.0f);
  // 0.2 s are 6 frames, so the 10 frames run further down pass the end of emission.
  c.duration = 0.2f;
  RefPtr<ParticleSystem> unnamed = ParticleSystem::createWithConfig(c);
  RefPtr<ParticleSystem> named = ParticleSystem::createWithConfig(c);  // made and started quietly
  named->setName("burst");
  // Neither call may show up in the list, because this system has no name to report.
  unnamed->resetSystem();
  unnamed->stopSystem();
  named->resetSystem();
  frames(*named, 10);  // its duration ends: the system's own stop, not the game's
  EXPECT_FALSE(named->isActive());
  named->stopSystem();  // already stopped: nothing changes
  named->setConfig(c);  // a new description restarts it quietly
  EXPECT_TRUE(named->isActive());
  named->stopSystem();
  named->stopSystem();
  named->resetSystem();
  named->resetSystem();  // a restart of a running system starts it over: reported each time
  trace::setSink({});
  // The entries come from the first reset, the one stop that ended a running system, and the last
  // two resets. The creation, the end of the duration, the repeated stops and setConfig leave no
  // trace.
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, bool>>{
                      {"burst", true}, {"burst", false}, {"burst", true}, {"burst", true}}));
}

TEST(ParticleSystemTest, AFiniteDurationEndsTheSystemAndAutoRemoveTakesItAway) {
  ParticleConfig c = still(30, 1.0f);
  c.duration = 0.5f;
  RefPtr<Node> parent = Node::create();
  RefPtr<ParticleSystem> ps = ParticleSystem::createWithConfig(c);
  ps->setAutoRemoveOnFinish(true);
  parent->addChild(ps.get());
  // The system is a child by now, so it enters with its parent. This test makes no update calls of
  // its own.
  parent->onEnter();  // as part of the running scene the system steps itself
  // Queued functions run before the timers, so work queued during one tick is done at the start of
  // the next.
  auto tick = [](int n) {
    for (int i = 0; i < n; ++i) {
      Scheduler::shared().runMainThreadQueue();
      Scheduler::shared().update(kFrame);
    }
  };
  tick(14);
  EXPECT_TRUE(ps->isActive());
  EXPECT_EQ(ps->particleCount(), 14u);
  // Frame 15 completes the 0.5 s. The particle due in that frame is still born, hence 15 and not
  // 14.
  tick(1);  // 0.5 s
  EXPECT_FALSE(ps->isActive());
  EXPECT_EQ(ps->particleCount(), 15u);
  // Two seconds cover the one-second life of the last particle and the removal after it. The
  // test's own reference keeps the system readable once the parent has dropped it.
  tick(60);
  EXPECT_EQ(ps->particleCount(), 0u);
  EXPECT_EQ(ps->parent(), nullptr) << "removed at the start of the frame after the last death";
  parent->onExit();
}

TEST(ParticleSystemTest, ThePositionTypeDecidesWhetherLiveParticlesFollowTheEmitter) {
  struct Case {
    ParticlePositionType type;
    // The emitter moves 50 to the right and then the parent moves 30 up. Free ignores both moves,
    // Relative takes the parent's 30 only, and Grouped takes both, ending at (150, 130).
    Vec2 afterEmitterMove, afterParentMove;  // world position of a particle born at (100, 100)
  } cases[] = {
      {ParticlePositionType::Free, {100, 100}, {100, 100}},
      {ParticlePositionType::Relative, {100, 100}, {100, 130}},
      {ParticlePositionType::Grouped, {150, 100}, {150, 130}},
  };
  for (const Case& c : cases) {
    RefPtr<Node> parent = Node::create();
    ParticleConfig cfg = still(300, 10.0f);  // one particle a frame
    cfg.positionType = c.type;
    RefPtr<ParticleSystem> ps = ParticleSystem::createWithConfig(cfg);
    parent->addChild(ps.get());
    ps->setPosition(100, 100);
    frames(*ps, 1);
    ASSERT_EQ(ps->particleCount(), 1u);
    EXPECT_NEAR(ps->particleWorldPosition(0).x, 100, 1e-3);
    ps->setPosition(150, 100);  // the trail follows the finger
    frames(*ps, 1);
    Vec2 p = ps->particleWorldPosition(0);
    EXPECT_NEAR(p.x, c.afterEmitterMove.x, 1e-3) << int(c.type);
    EXPECT_NEAR(p.y, c.afterEmitterMove.y, 1e-3) << int(c.type);
    EXPECT_NEAR(ps->particleWorldPosition(1).x, 150, 1e-3) << "new particles are born at the emitter";
    parent->setPosition(0, 30);
    // No frame runs between the parent's move and this reading, so the particle's world position
    // has to reflect the parent's present transform.
    p = ps->particleWorldPosition(0);
    EXPECT_NEAR(p.x, c.afterParentMove.x, 1e-3) << int(c.type);
    EXPECT_NEAR(p.y, c.afterParentMove.y, 1e-3) << int(c.type);
  }
}

TEST(ParticleSystemTest, ParticlesMoveGrowAndFadeAsTheirParametersSay) {
  ParticleConfig c = still(30, 1.0f);  // one particle a frame; particle 0 is the eldest
  c.speed = 100;
  c.angle = 90;
  c.gravity = {0, -100};
  c.startSize = 10;
  c.endSize = 30;
  c.startColor = {1, 0, 0, 1};
  c.endColor = {0, 0, 1, 0};
  c.startSpin = 0;
  c.endSpin = 180;
  RefPtr<ParticleSystem> ps = ParticleSystem::createWithConfig(c);
  // The new particle has age 0 after this frame, so the next 15 frames bring it to exactly half
  // its life.
  frames(*ps, 1);  // born at the end of this frame
  ASSERT_EQ(ps->particleCount(), 1u);
  frames(*ps, 15);  // half its life
  float t = 15 * kFrame;
  // Size runs evenly from 10 to 30: 10 + 20 * 0.5 = 20. Colour and spin are halfway in the same
  // manner.
  EXPECT_NEAR(ps->particleSize(0), 20, 0.01);
  EXPECT_NEAR(ps->particleColor(0).r, 0.5, 0.01);
  EXPECT_NEAR(ps->particleColor(0).b, 0.5, 0.01);
  EXPECT_NEAR(ps->particleColor(0).a, 0.5, 0.01);
  EXPECT_NEAR(ps->particleRotation(0), 90, 0.1);
  Vec2 p = ps->particleLocalPosition(0);
  EXPECT_NEAR(p.x, 0, 1e-3);
  // With t = 0.5 the formula gives 50 - 12.5 = 37.5. The margin of 2 leaves room for motion that
  // is added up frame by frame.
  EXPECT_NEAR(p.y, 100 * t - 0.5f * 100 * t * t, 2.0) << "up at 100 pt/s, pulled down at 100 pt/s^2";

  ParticleConfig same = c;
  // A marker value instead of a size: the particle keeps the size it was born with.
  same.endSize = ParticleConfig::kSizeSameAsStart;
  RefPtr<ParticleSystem> keep = ParticleSystem::createWithConfig(same);
  frames(*keep, 10);
  EXPECT_FLOAT_EQ(keep->particleSize(0), 10);
}

TEST(ParticleSystemTest, RadiusModeCirclesFromTheStartRadiusToTheEndRadius) {
  ParticleConfig c = still(30, 1.0f);
  c.mode = EmitterMode::Radius;
  c.maxRadius = 100;
  c.minRadius = 0;
  c.angle = 0;
  c.rotatePerSecond = 90;
  RefPtr<ParticleSystem> ps = ParticleSystem::createWithConfig(c);
  frames(*ps, 1);
  Vec2 p0 = ps->particleLocalPosition(0);
  EXPECT_NEAR(p0.x, 100, 1e-3);
  EXPECT_NEAR(p0.y, 0, 1e-3);
  frames(*ps, 15);
  Vec2 p = ps->particleLocalPosition(0);
  // At half its life the radius has shrunk from 100 to 50, and 90 degrees a second have turned it
  // by 45.
  EXPECT_NEAR(p.length(), 50, 0.5);
  EXPECT_NEAR(radToDeg(std::atan2(p.y, p.x)), 45, 0.5);
}

TEST(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
  ParticleConfig c = still(40, 1.0f);
  c.speed = 100;
  c.speedVar = 50;
  c.angleVar = 180;
  c.lifeVar = 0.5f;
  c.sourcePositionVar = {20, 20};
  auto run = [&] {
    // Seeding comes before the system is made, so that each random draw of the run starts from the
    // same state.
    Random::shared().seed(77);
    RefPtr<ParticleSystem> ps = ParticleSystem::createWithConfig(c);
    frames(*ps, 45);
    std::vector<float> out;
    // Positions go in by index, so equal lists also mean an equal number of particles in the same
    // order.
    for (size_t i = 0; i < ps->particleCount(); ++i) {
      out.push_back(ps->particleLocalPosition(i).x);
      out.push_back(ps->particleLocalPosition(i).y);
    }
    return out;
  };
  std::vector<float> a = run();
  // Two empty runs would be equal too and prove nothing.
  EXPECT_FALSE(a.empty());
  // Compared bit by bit with no margin: the same seed must lead through the same arithmetic.
  EXPECT_EQ(a, run());
}

}  // namespace
}  // namespace gd
