#pragma once
// Shared by the tests of the level map, the level-up popup and the photo scene: the front
// scene harness, plus the running layer as its class and the audio calls in order.

#include <string>
#include <vector>

#include "engine/audio/recording_audio_backend.h"
#include "engine/events/event_dispatcher.h"
#include "front_menu_support.h"
#include "promo/exitMenu.h"
#include "scenes/front/LevelTable.h"

namespace game_test {

class FrontMapTest : public FrontSceneTest {
 protected:
  void SetUp() override {
    FrontSceneTest::SetUp();
    keys::set(keys::kSoundState, true);  // as every run starts (the policy scene writes it)
  }

  /// The running scene's first layer as T, or null.
  template <class T>
  static T* running() {
    gd::Scene* s = gd::Director::shared().runningScene();
    if (!s || s->children().empty()) return nullptr;
    return dynamic_cast<T*>(s->children().front().get());
  }
  /// Past the exit dialog's busy time, during which the touch gate is closed.
  void pastExitDialogBusyTime() { advance(exitMenu::kBusyTime + 0.1); }
  /// Runs frames until the fade that is under way is over (at most `limit` seconds).
  void finishFade(double limit = 2.0) {
    for (int i = 0; i < int(limit * 30) && gd::Director::shared().isInTransition(); ++i) frames(1);
  }
  /// Whether level n is on stage (its own class).
  static ::testing::AssertionResult levelOnStage(int n) {
    const LevelTable::Level* row = LevelTable::level(n);
    if (!row) return ::testing::AssertionFailure() << "no level " << n;
    if (runningLayer() == row->className) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << runningLayer() << " on stage, not " << row->className;
  }
  /// Index of the first audio record of `call` (and `file`, when given) at or after `from`;
  /// -1 when there is none.
  int audioIndex(gd::AudioCall call, const std::string& file = "", int from = 0) const {
    const auto& recs = audio().records();
    for (int i = from; i < int(recs.size()); ++i) {
      if (recs[size_t(i)].call == call && (file.empty() || recs[size_t(i)].file == file)) return i;
    }
    return -1;
  }
};

}  // namespace game_test
