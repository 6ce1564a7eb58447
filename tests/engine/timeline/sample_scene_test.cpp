// The sample scene from the asset build, loaded headless: its tree of sprites, bones and
// particles, the scene's timeline on the root and the character's timeline on the node that
// embeds the character, checked at chosen frames and after playing engine frames.

#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/timeline/bone.h"
#include "engine/timeline/node_lookup.h"
#include "engine/timeline/scene_reader.h"
#include "timeline_test_support.h"

namespace gd {
namespace {

// Loads a built scene once per test and checks what its nodes show at given frames. SetUp makes
// the GL context current before reading the scene, because its sprites load textures, then enters
// the root and runs the scene's timeline on it. Tests either jump to a frame and stop, or play a
// named animation and step engine frames, each worth two timeline frames. The node pointers they
// read are borrowed from the tree that root_ owns.
constexpr int kRestFrame = 250;  // the sample's frame with everything at rest
const Vec2 kBrushRest{751.05f, 128.46f};
const Vec2 kMouth{372, 373};

// The captures are members, so they are already recording when SetUp loads the scene, and a
// complaint from loading is seen too.
class SampleScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(test::glContext(), nullptr) << "no EGL surfaceless context (Mesa needed)";
    ASSERT_TRUE(test::glContext()->makeCurrent());
    test::useAssetTree();
    root_ = SceneReader::createNode("sample.csb");
    ASSERT_TRUE(root_);
    timeline_ = SceneReader::createTimeline("sample.csb");
    ASSERT_TRUE(timeline_);
    brush_ = dynamic_cast<Sprite*>(root_->getChildByName("brush"));
    sparkle_ = root_->getChildByName("sparkle");
    girl_ = root_->getChildByName("girl");
    // A failed ASSERT here ends SetUp and skips the test body, so the tests may use the three
    // pointers without checking them.
    ASSERT_TRUE(brush_ && sparkle_ && girl_);
    // The root must be entered for its actions to step; without this the timeline would stand
    // still in runFrames.
    root_->onEnter();
    root_->runAction(timeline_);
  }
  void TearDown() override {
    // TearDown also runs when SetUp gave up early, and then there may be no root.
    if (root_) {
      root_->onExit();
      root_->cleanup();
    }
    // The texture cache and the file lookup are shared by the whole process, so they are emptied
    // to keep one test's state out of the next.
    TextureCache::shared().removeAllTextures();
    FileUtils::shared().reset();
  }

  test::LogCapture capture_;
  test::TraceCapture trace_;
  RefPtr<Node> root_;
  RefPtr<Timeline> timeline_;
  Sprite* brush_ = nullptr;
  Node* sparkle_ = nullptr;
  Node* girl_ = nullptr;
};

TEST_F(SampleScene, TheTreeHoldsTheCharactersBonesTheToolAndTheParticles) {
  for (const char* bone : {"centreBone", "centreBone/bodyBone", "centreBone/bodyBone/faceBone",
                           "centreBone/bodyBone/armLeftBone", "centreBone/bodyBone/armRightBone",
                           "centreBone/legLeftBone", "centreBone/bodyBone/faceBone/lensBone"})
    EXPECT_TRUE(dynamic_cast<Bone*>(girl_->getChildByPath(bone))) << bone;
  auto* face = dynamic_cast<Bone*>(findNode(girl_, "faceBone"));
  ASSERT_TRUE(face);
  EXPECT_TRUE(face->texture());
  EXPECT_EQ(face->fileName(), "sampleCharacter/head.png");
  EXPECT_EQ(face->contentSize(), Size(100, 110));
  // The long path crosses from the scene into the embedded character at "girl". It must reach the
  // same node as a search by name inside the character.
  EXPECT_EQ(findNodeByPath(root_.get(), "girl/centreBone/bodyBone/faceBone/lensBone/lens"),
            findNode(girl_, "lens"));
  EXPECT_EQ(brush_->fileName(), "sample/brush.png");
  EXPECT_TRUE(brush_->texture());
  EXPECT_EQ(girl_->position(), Vec2(330, 80));
  EXPECT_FLOAT_EQ(girl_->scaleX(), 1.2f);
  auto* foam = dynamic_cast<ParticleSystem*>(root_->getChildByName("foam"));
  ASSERT_TRUE(foam);
  EXPECT_FALSE(foam->isActive());
  EXPECT_FALSE(root_->getChildByName("teethDummy")->isVisible());
  // The streamed front() is evaluated only when the check fails, that is when there is a line to
  // show.
  EXPECT_TRUE(capture_.lines().empty()) << capture_.lines().front();
}

TEST_F(SampleScene, StoppedFramesShowTheAuthoredState) {
  struct Case {
    int frame;
    Vec2 brushPos;
    float brushScale, brushRotation;
    const char* picture;
    bool sparkleVisible;
    uint8_t sparkleOpacity;
  };
  // Frame 60 is a third of the way from 50 to the peak at 80, on a sine ease: 0.5 * (1 - cos(60
  // deg)) = 0.25. So the brush is up by 12 * 0.25 = 3 and scaled by 1 + 0.12 * 0.25 = 1.03. The
  // other rows are checked against plain key values.
  const Case cases[] = {
      {60,
       {751.05f, 128.46f + 12 * 0.5f * (1 - std::cos(float(M_PI) / 3))},
       1.0f + 0.12f * 0.5f * (1 - std::cos(float(M_PI) / 3)),
       0,
       "sample/brush.png",
       true,
       210},
      {80, {751.05f, 140.46f}, 1.12f, 0, "sample/brush.png", false, 120},
      {150, kMouth, 1, -10, "sample/brush_paste.png", false, 120},
      {kRestFrame, kBrushRest, 1, 0, "sample/brush.png", false, 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    timeline_->gotoFrameAndPause(c.frame);
    EXPECT_NEAR(brush_->positionX(), c.brushPos.x, 1e-3);
    EXPECT_NEAR(brush_->positionY(), c.brushPos.y, 1e-3);
    EXPECT_NEAR(brush_->scaleX(), c.brushScale, 1e-4);
    EXPECT_NEAR(brush_->rotation(), c.brushRotation, 1e-4);
    EXPECT_EQ(brush_->fileName(), c.picture);
    EXPECT_EQ(sparkle_->isVisible(), c.sparkleVisible);
    EXPECT_EQ(sparkle_->opacity(), c.sparkleOpacity);
  }
  // None of the jumps may have moved the character's node.
  EXPECT_EQ(girl_->position(), Vec2(330, 80));
}

TEST_F(SampleScene, TheBrushGoesToTheMouthAndBackToItsRestPlace) {
  std::vector<std::string> events;
  int ends = 0;
  timeline_->setFrameEventCallback([&](const std::string& name, int) { events.push_back(name); });
  timeline_->setLastFrameCallback([&] { ++ends; });
  ASSERT_TRUE(timeline_->play("brushUse", false));
  // Changed before any engine frame has run: play() writes the animation's first frame at once.
  EXPECT_EQ(brush_->fileName(), "sample/brush_paste.png");
  test::runFrames(15);
  EXPECT_EQ(timeline_->currentFrame(), 150);
  EXPECT_NEAR(brush_->positionX(), kMouth.x, 1e-3);
  EXPECT_NEAR(brush_->positionY(), kMouth.y, 1e-3);
  EXPECT_EQ(events, std::vector<std::string>{"brushAtMouth"});
  // 45 engine frames are 90 timeline frames, from 150 to the end at 240, where a play without
  // looping stops and reports its end once.
  test::runFrames(45);
  EXPECT_FALSE(timeline_->isPlaying());
  EXPECT_EQ(timeline_->currentFrame(), 240);
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(brush_->positionX(), kBrushRest.x, 1e-3);
  EXPECT_NEAR(brush_->positionY(), kBrushRest.y, 1e-3);
  EXPECT_EQ(brush_->fileName(), "sample/brush.png");
  EXPECT_EQ(events, (std::vector<std::string>{"brushAtMouth", "brushBack"}));
}

TEST_F(SampleScene, TheInvitationLoopsUntilTheGameStopsAtTheRestFrame) {
  ASSERT_TRUE(timeline_->play("brushAni", true));  // 50..110, 61 frames a round
  test::runFrames(15);                             // frame 80: the peak
  EXPECT_NEAR(brush_->scaleX(), 1.12f, 1e-4);
  test::runFrames(31);  // 62 frames later: one round and one frame on
  // 46 engine frames are 92 timeline frames; 92 - 61 = 31, and 50 + 31 = 81.
  EXPECT_EQ(timeline_->currentFrame(), 81);
  EXPECT_TRUE(timeline_->isPlaying());
  timeline_->gotoFrameAndPause(kRestFrame);
  // Frames run after the stop must leave the brush at rest; a loop still going would move it.
  test::runFrames(10);
  EXPECT_NEAR(brush_->positionX(), kBrushRest.x, 1e-3);
  EXPECT_NEAR(brush_->scaleX(), 1.0f, 1e-5);
  EXPECT_FALSE(sparkle_->isVisible());
}

TEST_F(SampleScene, TheCharacterTimelineRunsOnTheEmbeddingNode) {
  auto character = SceneReader::createTimeline("sampleCharacter.csb");
  ASSERT_TRUE(character);
  // The track paths start below the character's own root. They resolve here because the embedding
  // node takes that root's place.
  EXPECT_TRUE(character->unresolvedPaths(girl_).empty());
  girl_->runAction(character);
  Node* body = girl_->getChildByPath("centreBone/bodyBone");
  auto* mouth = dynamic_cast<Sprite*>(findNode(girl_, "mouth"));
  Node* arm = findNode(girl_, "armRightBone");
  ASSERT_TRUE(body && mouth && arm);

  ASSERT_TRUE(character->play("breathing", true));
  test::runFrames(15);  // frame 30: the deepest breath
  EXPECT_NEAR(body->scaleX(), 1.01f, 1e-4);
  EXPECT_NEAR(body->scaleY(), 1.03f, 1e-4);
  // Another 30 timeline frames bring the body back from the breath to its normal size.
  test::runFrames(15);
  EXPECT_NEAR(body->scaleY(), 1.0f, 1e-4);

  ASSERT_TRUE(character->play("wave", false));
  character->gotoFrameAndPause(100);
  EXPECT_NEAR(arm->rotation(), -120, 1e-3);
  EXPECT_EQ(mouth->fileName(), "sampleCharacter/mouth_open.png");
  // The jump to frame 100 left the timeline stopped, so the wave is started again from its
  // beginning to see it run out.
  ASSERT_TRUE(character->play("wave", false));
  test::runFrames(30);
  EXPECT_FALSE(character->isPlaying());
  EXPECT_NEAR(arm->rotation(), 8, 1e-3);
  EXPECT_EQ(mouth->fileName(), "sampleCharacter/mouth.png");

  int anims = 0;
  for (const auto& e : trace_.all()) {
    // The trace holds other events as well, such as the stop made by the jump above.
    if (e.ev != "anim") continue;
    ++anims;
    EXPECT_EQ(std::get<std::string>(test::field(e, "node")), "girl");
  }
  // One for breathing and two for the wave. The scene's own timeline runs too, but no animation is
  // played on it here.
  EXPECT_EQ(anims, 3);
}

}  // namespace
}  // namespace gd
