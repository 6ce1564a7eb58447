/*
 * Drives the process-wide AudioEngine through two back ends and checks what comes out of each. The
 * base fixture puts the engine on the recorder, with a hand-set clock and a scratch directory of
 * generated tones, so tests can read back calls, times, log lines and trace events. The derived
 * fixture switches to the real mixer, where results are read from SDL_mixer's own channel and
 * music state. The engine and the file utilities are shared singletons, so whatever one test
 * leaves in them reaches the next unless the fixtures reset it.
 */
#include "engine/audio/audio_engine.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstring>

#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/system/file_utils.h"
#include "tests/engine/platform/test_support.h"
#include "wav_support.h"

namespace gd {
namespace {

using test::field;

using test::toneWav;

class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Reset comes first, so that a root or search path left by an earlier test cannot decide which
    // file a name finds.
    fu.reset();
    fu.setDefaultRoot(dir.path());
    // With this search path "click.wav" and "sounds/click.wav" both find the same file, and the
    // tests use both spellings.
    fu.addSearchPath("sounds");
    test::writeFile(dir / "sounds/click.wav", toneWav(3.0));  // outlasts a slow test run
    test::writeFile(dir / "sounds/bg.wav", toneWav(1.0));
    // The volumes live in the shared engine, and the clamping test changes them, so every test
    // starts again from full volume.
    audio.setMusicVolume(1);
    audio.setEffectsVolume(1);
    audio.useRecorder();
    audio.setClock([this] { return now; });
    // Fetched after useRecorder(), because recorder() returns null while the SDL back end is in
    // use.
    rec = audio.recorder();
    ASSERT_NE(rec, nullptr);
  }
  void TearDown() override {
    // The clock lambda captures this fixture, so it has to be dropped before the fixture is
    // destroyed; the engine outlives both.
    audio.setClock({});
    audio.useRecorder();
    fu.reset();
  }

  AudioEngine& audio = AudioEngine::shared();
  FileUtils& fu = FileUtils::shared();
  test::ScratchDir dir;
  test::LogCapture logs;
  RecordingAudioBackend* rec = nullptr;
  // The game time that the engine's clock returns. It moves only when a test assigns it, so
  // recorded times can be compared exactly.
  double now = 0;
};

TEST_F(AudioEngineTest, TheRecorderKeepsEveryCallInOrderWithTheGameTime) {
  test::TraceCapture trace;
  now = 1.0;
  // The loop argument is left out here and the record below shows loop as true, while playEffect()
  // without it records false.
  audio.playMusic("bg.wav");
  now = 2.5;
  unsigned a = audio.playEffect("click.wav");
  now = 3.0;
  unsigned b = audio.playEffect("sounds/click.wav", true, 1.5f, -0.5f, 0.8f);
  audio.stopEffect(a);
  now = 4.0;
  audio.stopMusic();

  EXPECT_NE(a, 0u);
  // Ids grow from call to call, and 0 is never given to an effect here, so a game can keep 0 for
  // "none".
  EXPECT_GT(b, a);
  const auto& r = rec->records();
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].call, AudioCall::PlayMusic);
  EXPECT_EQ(r[0].file, "bg.wav");
  EXPECT_TRUE(r[0].loop);
  EXPECT_DOUBLE_EQ(r[0].time, 1.0);
  EXPECT_EQ(r[1].call, AudioCall::PlayEffect);
  EXPECT_EQ(r[1].id, a);
  EXPECT_FALSE(r[1].loop);
  EXPECT_DOUBLE_EQ(r[1].time, 2.5);
  EXPECT_EQ(r[2].file, "sounds/click.wav");
  EXPECT_TRUE(r[2].loop);
  EXPECT_FLOAT_EQ(r[2].pitch, 1.5f) << "pitch is recorded even though the mixer ignores it";
  EXPECT_FLOAT_EQ(r[2].pan, -0.5f);
  EXPECT_FLOAT_EQ(r[2].gain, 0.8f);
  EXPECT_EQ(r[3].call, AudioCall::StopEffect);
  EXPECT_EQ(r[3].id, a);
  EXPECT_EQ(r[4].call, AudioCall::StopMusic);
  EXPECT_DOUBLE_EQ(r[4].time, 4.0);
  EXPECT_EQ(rec->effectState(a), EffectState::Stopped);
  EXPECT_EQ(rec->effectState(b), EffectState::Playing);
  // The names are kept as the game spelled them, not as resolved paths: both entries are the same
  // file on disk, yet they stay distinct.
  EXPECT_EQ(rec->effectFiles(), (std::vector<std::string>{"click.wav", "sounds/click.wav"}));

  auto effects = trace.events("effect");
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(field(effects[1], "file"), trace::Value(std::string("sounds/click.wav")));
  EXPECT_EQ(field(effects[1], "loop"), trace::Value(true));
  // The trace holds numbers as doubles, so the unsigned id is converted before the comparison.
  EXPECT_EQ(field(effects[1], "id"), trace::Value(double(b)));
  auto music = trace.events("music");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(field(music[0], "file"), trace::Value(std::string("bg.wav")));
  EXPECT_EQ(field(music[0], "loop"), trace::Value(true));
  EXPECT_EQ(trace.events("music_stop").size(), 1u);
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(AudioEngineTest, AMissingFileLogsAndGetsAValidIdThatPlaysNothing) {
  test::TraceCapture trace;
  // A missing file still uses up an id and leaves a record with found set to false. The caller can
  // therefore pass the id on without checking it first.
  unsigned id = audio.playEffect("sounds/nothing.mp3");
  unsigned next = audio.playEffect("click.wav");
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, next);
  EXPECT_EQ(logs.count({"audio", "sounds/nothing.mp3", "not found"}), 1u);
  EXPECT_EQ(logs.lines().size(), 1u) << "one line for a missing sound";
  ASSERT_EQ(rec->records().size(), 2u);
  EXPECT_FALSE(rec->records()[0].found);
  EXPECT_TRUE(rec->records()[1].found);
  EXPECT_EQ(rec->effectState(id), EffectState::Stopped);
  // Pausing and stopping the id of a sound that never started must do nothing; neither call adds
  // an effect event to the trace.
  audio.pauseEffect(id);
  audio.stopEffect(id);
  EXPECT_EQ(trace.events("effect").size(), 2u) << "the trace shows what the game asked for";

  audio.playMusic("missing.ogg", false);
  EXPECT_FALSE(audio.isMusicPlaying());
  EXPECT_EQ(logs.count({"audio", "missing.ogg"}), 1u);
}

TEST_F(AudioEngineTest, StopAllStopsEveryEffectAndIsTraced) {
  test::TraceCapture trace;
  unsigned a = audio.playEffect("click.wav", true);
  unsigned b = audio.playEffect("click.wav");
  // A paused effect keeps its place but leaves the playing count: two effects with one paused give
  // 1, and resuming gives 2 again.
  audio.pauseEffect(b);
  EXPECT_EQ(rec->effectState(b), EffectState::Paused);
  EXPECT_EQ(rec->playingEffectCount(), 1u);
  audio.resumeEffect(b);
  EXPECT_EQ(rec->playingEffectCount(), 2u);
  audio.stopAllEffects();
  EXPECT_EQ(rec->effectState(a), EffectState::Stopped);
  EXPECT_EQ(rec->effectState(b), EffectState::Stopped);
  EXPECT_EQ(rec->playingEffectCount(), 0u);
  EXPECT_EQ(trace.events("effects_stopped").size(), 1u);
  EXPECT_EQ(rec->records().back().call, AudioCall::StopAllEffects);
}

TEST_F(AudioEngineTest, MusicPlaysPausesResumesAndStopsAndItsVolumeIsClampedAndTraced) {
  test::TraceCapture trace;
  EXPECT_FALSE(audio.isMusicPlaying());
  audio.playMusic("bg.wav", true);
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.pauseMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
  audio.resumeMusic();
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.stopMusic();
  EXPECT_FALSE(audio.isMusicPlaying());

  // Values outside 0 to 1 go to the nearer end, so 1.5 becomes 1 and -2 becomes 0. NaN needs its
  // own rule, since it fails every ordered comparison and can slip through a plain clamp; it
  // becomes 0. The last case leaves the music at full volume.
  struct Case {
    float in, out;
  } cases[] = {{0.0f, 0.0f}, {0.25f, 0.25f}, {1.5f, 1.0f}, {-2.0f, 0.0f}, {NAN, 0.0f}, {1.0f, 1.0f}};
  for (const Case& c : cases) {
    audio.setMusicVolume(c.in);
    EXPECT_FLOAT_EQ(audio.musicVolume(), c.out) << c.in;
    EXPECT_FLOAT_EQ(rec->musicVolume(), c.out) << c.in;
  }
  auto vols = trace.events("music_volume");
  // Each of the six calls is traced, even where the value was clamped, and the trace has the
  // clamped value: the 1.5 at index 2 appears as 1.0. The volume set in SetUp() came before the
  // capture and does not count.
  ASSERT_EQ(vols.size(), std::size(cases));
  EXPECT_EQ(field(vols[2], "v"), trace::Value(1.0));
  EXPECT_EQ(field(vols[1], "v"), trace::Value(0.25));

  audio.setEffectsVolume(3);
  EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
  EXPECT_FLOAT_EQ(rec->effectsVolume(), 1.0f);
}

TEST_F(AudioEngineTest, UnloadingASoundStopsTheEffectsThatPlayIt) {
  // Both effects loop, so neither can end by itself, and a Stopped state can only come from the
  // unloading.
  unsigned a = audio.playEffect("click.wav", true);
  audio.preloadEffect("bg.wav");
  unsigned b = audio.playEffect("bg.wav", true);
  audio.unloadEffect("click.wav");
  EXPECT_EQ(rec->effectState(a), EffectState::Stopped);
  EXPECT_EQ(rec->effectState(b), EffectState::Playing);
}

// The real mixer on SDL's dummy driver (no sound card needed).
class SdlAudioTest : public AudioEngineTest {
 protected:
  void SetUp() override {
    AudioEngineTest::SetUp();
    const char* old = getenv("SDL_AUDIODRIVER");
    // Copied into a string at once, because a later setenv() may invalidate the pointer that
    // getenv() returned.
    saved_ = old ? old : "";
    hadDriver_ = old != nullptr;
  }
  void TearDown() override {
    // The device is closed while the test's driver setting is still in place; only then is the
    // variable put back and the base fixture returns the engine to the recorder.
    audio.shutdown();
    if (hadDriver_) {
      setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
    AudioEngineTest::TearDown();
  }
  std::string saved_;
  // Tells a variable that was unset from one set to an empty string, since saved_ is empty in both
  // cases.
  bool hadDriver_ = false;
};

TEST_F(SdlAudioTest, TheMixerPlaysMusicAndEffectsOnTheDummyDevice) {
  // SDL reads the variable when its audio subsystem starts, so it must be set before useSdl().
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(audio.useSdl());
  EXPECT_STREQ(audio.backend().name(), "sdl");
  EXPECT_EQ(audio.recorder(), nullptr);
  EXPECT_TRUE(Mix_HasMusicDecoder("MP3")) << "the game's music and speech are MP3";
  EXPECT_TRUE(Mix_HasMusicDecoder("OGG"));

  audio.playMusic("bg.wav", true);
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.pauseMusic();
  EXPECT_FALSE(audio.isMusicPlaying());
  audio.resumeMusic();
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.setMusicVolume(0.5f);
  // Passing -1 asks for the volume without changing it. MIX_MAX_VOLUME is 128, so 0.5 gives 64.
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  audio.stopMusic();
  EXPECT_FALSE(audio.isMusicPlaying());

  unsigned looped = audio.playEffect("click.wav", true, 2.0f, 0.5f, 0.5f);
  unsigned once = audio.playEffect("click.wav");
  unsigned missing = audio.playEffect("gone.wav");
  // With -1 the call counts all channels in use. The missing file got an id but no channel, so
  // three requests give 2.
  EXPECT_EQ(Mix_Playing(-1), 2);
  EXPECT_EQ(logs.count({"audio", "pitch"}), 1u);
  audio.playEffect("click.wav", false, 0.5f);
  EXPECT_EQ(logs.count({"audio", "pitch"}), 1u) << "the pitch warning comes once";
  audio.stopEffect(once);
  audio.stopEffect(missing);
  // The effect with pitch 0.5 made it three; stopping "once" brings it back to 2, and stopping the
  // missing id changes nothing.
  EXPECT_EQ(Mix_Playing(-1), 2);
  // The mixer stamps a pause with SDL_GetTicks(), and a stamp of 0 reads as "not paused".
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  audio.pauseEffect(looped);
  EXPECT_EQ(Mix_Paused(-1), 1);
  audio.resumeEffect(looped);
  EXPECT_EQ(Mix_Paused(-1), 0);
  audio.stopAllEffects();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, TheGamesMp3FilesDecode) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(audio.useSdl());
  // Drops the scratch root and its "sounds" search path, so the names below are found in the
  // game's own assets.
  fu.reset();
  fu.setDefaultRoot(GLOWDAY_ASSET_DIR);
  auto* sdl = dynamic_cast<SdlAudioBackend*>(&audio.backend());
  ASSERT_NE(sdl, nullptr);
  audio.preloadEffect("sounds/selection.mp3");
  EXPECT_EQ(sdl->cachedEffectCount(), 1u);
  audio.playEffect("sounds/selection.mp3", true);  // looping: still playing when checked
  EXPECT_EQ(sdl->cachedEffectCount(), 1u) << "a preloaded sound is decoded once";
  EXPECT_EQ(Mix_Playing(-1), 1);
  audio.playMusic("sounds/bg.mp3");
  EXPECT_TRUE(audio.isMusicPlaying());
  // The message after << is evaluated only when the check fails, and then at least one line exists
  // for front() to return.
  EXPECT_EQ(logs.count({"audio"}), 0u) << logs.lines().front();
  audio.unloadEffect("sounds/selection.mp3");
  EXPECT_EQ(sdl->cachedEffectCount(), 0u);
  // Unloading has to halt the looping channel along with dropping its decoded data. Music does not
  // count here, as Mix_Playing() covers effect channels only.
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, WithoutAnAudioDeviceTheRecorderTakesOver) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(audio.useSdl());
  // The recorder is asked for again instead of using rec, because the engine has changed back ends
  // since SetUp().
  ASSERT_NE(audio.recorder(), nullptr);
  EXPECT_GE(logs.count({"audio", "recording"}), 1u);
  unsigned id = audio.playEffect("click.wav");
  EXPECT_EQ(audio.recorder()->effectState(id), EffectState::Playing);
}

}  // namespace
}  // namespace gd
