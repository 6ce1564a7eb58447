// The sound device opening on its own thread: what the game asks for meanwhile, and what
// the device (or the recorder, without one) plays once it has opened.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/audio/pending_audio_backend.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/system/file_utils.h"
#include "tests/engine/platform/test_support.h"
#include "wav_support.h"

namespace gd {
namespace {

using test::toneWav;

// --- the stand-in's hand-over, onto the recorder ------------------------------------------

struct HandOverCase {
  // Names the row in failure messages, as all rows run in one test.
  const char* name;
  bool loop;
  double askedAt;
  bool paused;
  bool stopped;
  double handOverAt;
  EffectState expected;  // on the back end that takes over
};

TEST(PendingAudioBackendTest, HandsOverWhatIsStillLiveAndDropsEffectsThatWouldComeTooLate) {
  // The limit is taken from the class, so the rows around it stay right if it changes. A one-shot
  // exactly at the limit still plays, and one 0.05 seconds beyond it is dropped. Looping effects
  // have no limit: one asked for 30 seconds earlier is still handed over.
  const double late = PendingAudioBackend::kLateEffectSeconds;
  const std::vector<HandOverCase> cases = {
      {"once, just asked", false, 1.0, false, false, 1.0, EffectState::Playing},
      {"once, at the limit", false, 1.0, false, false, 1.0 + late, EffectState::Playing},
      {"once, too late", false, 1.0, false, false, 1.0 + late + 0.05, EffectState::Stopped},
      {"looping, long ago", true, 0.0, false, false, 30.0, EffectState::Playing},
      {"looping, paused", true, 0.0, true, false, 30.0, EffectState::Paused},
      {"once, paused, in time", false, 1.0, true, false, 1.1, EffectState::Paused},
      {"looping, stopped again", true, 0.0, false, true, 0.5, EffectState::Stopped},
  };
  for (const HandOverCase& c : cases) {
    PendingAudioBackend pending;
    double now = c.askedAt;
    // The clock only supplies the time of the request. The time of the hand-over is passed to
    // handOver() directly, so now never has to advance.
    pending.setClock([&] { return now; });
    EffectParams p;
    p.loop = c.loop;
    p.gain = 0.5f;
    pending.playEffect(7, "click.wav", "/x/click.wav", p);
    if (c.paused) pending.pauseEffect(7);
    if (c.stopped) pending.stopEffect(7);
    RecordingAudioBackend to;
    size_t dropped = pending.handOver(to, c.handOverAt);
    // An effect that was never handed over is unknown to the recorder, and an unknown id reads as
    // Stopped. That is how the dropped and the stopped rows are both checked here.
    EXPECT_EQ(to.effectState(7), c.expected) << c.name;
    bool played = !to.records(AudioCall::PlayEffect).empty();
    // The return value counts only effects dropped for lateness. The "too late" row gives 1, while
    // the row the game stopped itself gives 0, although neither reaches the recorder.
    EXPECT_EQ(dropped, (!played && !c.stopped) ? 1u : 0u) << c.name;
    if (played) {
      const AudioRecord r = to.records(AudioCall::PlayEffect).front();
      EXPECT_EQ(r.id, 7u) << c.name << ": the id the game holds stays valid";
      EXPECT_EQ(r.loop, c.loop) << c.name;
      EXPECT_FLOAT_EQ(r.gain, 0.5f) << c.name;
    }
  }
}

// Only the final state of the music is handed over, not the calls that led to it. Music that was
// stopped or whose file is missing produces no PlayMusic at all, and a pause made before there was
// any music does not hold back the music that follows.
TEST(PendingAudioBackendTest, MusicStartsOnceOpenAsTheGameLastLeftIt) {
  struct Case {
    const char* name;
    std::vector<const char*> calls;
    bool expectPlay, expectPaused;
  };
  const std::vector<Case> cases = {
      {"played", {"play"}, true, false},
      {"played, paused", {"play", "pause"}, true, true},
      {"played, paused, resumed", {"play", "pause", "resume"}, true, false},
      {"played, stopped", {"play", "stop"}, false, false},
      {"paused before any music, then played", {"pause", "play"}, true, false},
      {"a missing file", {"missing"}, false, false},
  };
  for (const Case& c : cases) {
    PendingAudioBackend pending;
    // Each entry becomes a std::string, so that == below compares the text and not the pointers.
    for (const std::string call : c.calls) {
      if (call == "play") pending.playMusic("bg.mp3", "/x/bg.mp3", true);
      // An empty path is how the engine's side reports a file that was not found.
      if (call == "missing") pending.playMusic("gone.mp3", "", true);
      if (call == "pause") pending.pauseMusic();
      if (call == "resume") pending.resumeMusic();
      if (call == "stop") pending.stopMusic();
    }
    EXPECT_EQ(pending.isMusicPlaying(), c.expectPlay && !c.expectPaused) << c.name;
    RecordingAudioBackend to;
    pending.handOver(to, 0);
    auto plays = to.records(AudioCall::PlayMusic);
    ASSERT_EQ(plays.size(), c.expectPlay ? 1u : 0u) << c.name;
    if (c.expectPlay) {
      EXPECT_EQ(plays[0].file, "bg.mp3") << c.name;
      EXPECT_TRUE(plays[0].loop) << c.name;
    }
    // Paused music is started on the new back end and then paused there, so a later resume has
    // something to continue.
    EXPECT_EQ(to.records(AudioCall::PauseMusic).size(), c.expectPaused ? 1u : 0u) << c.name;
  }
}

// Four preloads end as a single one at the hand-over: the second "a.wav" is a duplicate,
// "gone.wav" has no path, and "b.wav" is unloaded again. Unloading also ends effect 1, which plays
// "b.wav", while effect 2 goes on.
TEST(PendingAudioBackendTest, PreloadsOnceAndUnloadingStopsWhatPlaysTheSound) {
  PendingAudioBackend pending;
  pending.preloadEffect("a.wav", "/x/a.wav");
  pending.preloadEffect("a.wav", "/x/a.wav");
  pending.preloadEffect("b.wav", "/x/b.wav");
  pending.preloadEffect("gone.wav", "");
  EffectParams loop;
  // Looping keeps the lateness rule out of this test, which sets no clock.
  loop.loop = true;
  pending.playEffect(1, "b.wav", "/x/b.wav", loop);
  pending.playEffect(2, "a.wav", "/x/a.wav", loop);
  pending.unloadEffect("b.wav", "/x/b.wav");
  EXPECT_EQ(pending.liveEffects(), std::vector<unsigned>{2});
  RecordingAudioBackend to;
  pending.handOver(to, 0);
  auto preloads = to.records(AudioCall::PreloadEffect);
  ASSERT_EQ(preloads.size(), 1u);
  EXPECT_EQ(preloads[0].file, "a.wav");
  EXPECT_EQ(to.effectState(2), EffectState::Playing);
  EXPECT_EQ(to.effectState(1), EffectState::Stopped);
}

// --- the engine with the device opening on its own thread ---------------------------------

class AudioStartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = getenv("SDL_AUDIODRIVER");
    // Remembers whether the variable existed at all, so TearDown() can unset it instead of leaving
    // it empty.
    hadDriver_ = old != nullptr;
    savedDriver_ = old ? old : "";
    fu.reset();
    fu.setDefaultRoot(dir.path());
    test::writeFile(dir / "bg.wav", toneWav(1.0));
    test::writeFile(dir / "click.wav", toneWav(3.0));
    audio.useRecorder();
    audio.setMusicVolume(1);
    audio.setEffectsVolume(1);
    audio.setClock([this] { return now; });
  }
  void TearDown() override {
    // Must come before the environment is changed. The device may still be opening on its own
    // thread, and setenv() is not safe against a getenv() running elsewhere.
    audio.shutdown();
    // The lambda refers to this fixture's now, so the shared engine must let go of it before the
    // fixture ends.
    audio.setClock({});
    if (hadDriver_) {
      setenv("SDL_AUDIODRIVER", savedDriver_.c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
    fu.reset();
  }

  AudioEngine& audio = AudioEngine::shared();
  FileUtils& fu = FileUtils::shared();
  test::ScratchDir dir;
  test::LogCapture logs;
  double now = 0;
  bool hadDriver_ = false;
  std::string savedDriver_;
};

TEST_F(AudioStartupTest, WhatTheGameAsksWhileTheDeviceOpensPlaysOnceItIsOpen) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  test::TraceCapture trace;
  audio.startSdl();
  // This holds however fast the thread is, because the switch to the new back end is made by the
  // waitForDevice() or update() call and not by the opening thread. Without that rule the checks
  // up to the wait would be a race.
  ASSERT_TRUE(audio.deviceOpening());
  EXPECT_STREQ(audio.backend().name(), "pending") << "nothing waits for the device";

  audio.playMusic("bg.wav");
  unsigned loop = audio.playEffect("click.wav", true);
  unsigned early = audio.playEffect("click.wav");  // at 0: too late by the hand-over at 1
  audio.setMusicVolume(0.5f);
  now = 1.0;
  // Asked for at 1.0, the same clock value the hand-over will see, so its age is 0 and it plays.
  // The one asked for at 0 has an age of 1 second, which is beyond the limit.
  unsigned fresh = audio.playEffect("click.wav");
  EXPECT_TRUE(audio.isMusicPlaying()) << "the music counts as playing: it starts when the device opens";
  // The trace has every call when the game made it, none at the hand-over.
  EXPECT_EQ(trace.events("effect").size(), 3u);
  EXPECT_EQ(trace.events("music").size(), 1u);

  ASSERT_EQ(audio.waitForDevice(30), AudioEngine::DeviceEvent::Opened);
  EXPECT_FALSE(audio.deviceOpening());
  EXPECT_STREQ(audio.backend().name(), "sdl");
  EXPECT_EQ(trace.events("effect").size(), 3u);
  EXPECT_EQ(trace.events("music").size(), 1u);
  // Applying the stored volume to the device is not a new request by the game, so the trace still
  // has only the one call.
  EXPECT_EQ(trace.events("music_volume").size(), 1u);

  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2) << "the volume set meanwhile applies";
  EXPECT_EQ(Mix_Playing(-1), 2) << "the looping effect and the fresh one; the early one is dropped";
  EXPECT_EQ(logs.count({"audio", "1 sound effect", "too late"}), 1u);
  // The ids the game holds reach the channels the effects got.
  audio.stopEffect(fresh);
  // The id of the dropped effect must stay harmless: the count goes from 2 to 1 because of "fresh"
  // alone.
  audio.stopEffect(early);
  EXPECT_EQ(Mix_Playing(-1), 1);
  audio.stopEffect(loop);
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(audio.update(), AudioEngine::DeviceEvent::None) << "the hand-over happens once";
}

TEST_F(AudioStartupTest, WithoutADeviceTheRecorderTakesOverWhatWasAskedFor) {
  // SDL has no driver of this name, so opening fails on the thread and the failure is reported
  // only when the engine is asked.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  audio.startSdl();
  audio.playMusic("bg.wav");
  unsigned loop = audio.playEffect("click.wav", true);
  ASSERT_EQ(audio.waitForDevice(30), AudioEngine::DeviceEvent::Failed);
  // Fetched after the wait, since the recorder to look at is the one that took over the pending
  // requests.
  RecordingAudioBackend* rec = audio.recorder();
  ASSERT_NE(rec, nullptr);
  EXPECT_TRUE(audio.isMusicPlaying());
  EXPECT_EQ(rec->musicFile(), "bg.wav");
  EXPECT_EQ(rec->effectState(loop), EffectState::Playing);
  EXPECT_EQ(logs.count({"audio", "recording audio calls instead"}), 1u);
  EXPECT_EQ(logs.count({"audio", "no-such-driver"}), 1u) << "the reason is logged once";
}

// Shutting down has to deal with a device that may finish opening at any moment. The requests
// collected so far are discarded and not given to the recorder, so the music no longer counts as
// playing.
TEST_F(AudioStartupTest, ShuttingDownWhileTheDeviceOpensClosesItAndLeavesTheRecorder) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  audio.startSdl();
  audio.playMusic("bg.wav");
  audio.shutdown();
  EXPECT_FALSE(audio.deviceOpening());
  ASSERT_NE(audio.recorder(), nullptr);
  EXPECT_FALSE(audio.isMusicPlaying());
  // SDL_WasInit() returns the subsystems of the mask that are running, so 0 means audio was shut
  // down completely.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the device that opened meanwhile is closed again";
  // A device opens again after that.
  EXPECT_TRUE(audio.useSdl());
  EXPECT_STREQ(audio.backend().name(), "sdl");
}

}  // namespace
}  // namespace gd
