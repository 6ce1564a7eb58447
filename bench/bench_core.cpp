// Engine core: one fixed-step frame (logic only, no drawing) of a 2,000-node tree with
// 1,000 running actions, and one touch dispatched through a tree with 200 touch listeners.
// Goal: a frame in at most 0.5 ms (median).

#include <benchmark/benchmark.h>

#include "engine/actions/action_manager.h"
#include "engine/actions/builders.h"
#include "engine/base/config.h"
#include "engine/base/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/platform/director.h"
#include "engine/scene/scene.h"

namespace {

using namespace gd;

// One of four typical game actions: a bob, a timer, a pulse, a blink.
void runTypical(Node* n, int kind, int* counter) {
  switch (kind % 4) {
    case 0:
      n->runAction(repeatForever(easeExponentialInOut(seq(moveBy(0.5f, {0, -5}), moveBy(0.5f, {0, 5})))));
      break;
    case 1:
      n->runAction(repeatForever(seq(wait(0.2f), call([counter] { ++*counter; }))));
      break;
    case 2:
      n->runAction(repeatForever(
          easeBounceInOut(seq(wait(0.3f), scaleTo(0.3f, 1.2f), wait(0.3f), scaleTo(0.3f, 0.9f)))));
      break;
    default:
      n->runAction(repeatForever(seq(fadeIn(0.05f), wait(0.5f), fadeOut(0.05f), wait(5.0f))));
      break;
  }
}

// A scene with 20 layers of 99 nodes: 2,001 nodes. Every other leaf and the first ten layers
// run an action: 1,000 actions.
RefPtr<Scene> buildTree(int* counter) {
  auto scene = Scene::create();
  int leaf = 0;
  for (int l = 0; l < 20; ++l) {
    auto layer = Layer::create();
    scene->addChild(layer.get(), l);
    if (l < 10) runTypical(layer.get(), l, counter);
    for (int i = 0; i < 99; ++i, ++leaf) {
      auto n = Node::create();
      n->setContentSize({40, 40});
      n->setPosition(float(i * 9 % 960), float(l * 31 % 640));
      layer->addChild(n.get(), i % 3);
      if (leaf % 2 == 0) runTypical(n.get(), leaf / 2, counter);
    }
  }
  return scene;
}

void BM_FixedStepFrame(benchmark::State& state) {
  setLogToStderr(false);
  Director& d = Director::shared();
  d.reset();
  int calls = 0;
  d.runWithScene(buildTree(&calls));
  for (int i = 0; i < 30; ++i) d.mainLoop(config::kFrameInterval);  // past the first steps
  for (auto _ : state) d.mainLoop(config::kFrameInterval);
  benchmark::DoNotOptimize(calls);
  state.counters["actions"] = double(ActionManager::shared().totalActions());
  d.reset();
}
BENCHMARK(BM_FixedStepFrame)->Unit(benchmark::kMicrosecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_TouchThroughTree(benchmark::State& state) {
  setLogToStderr(false);
  Director& d = Director::shared();
  d.reset();
  int calls = 0;
  auto scene = buildTree(&calls);
  d.runWithScene(scene);
  int k = 0;
  for (auto& layer : scene->children()) {
    for (auto& n : layer->children()) {
      if (k++ % 10 != 0) continue;
      auto l = EventListenerTouchOneByOne::create();
      l->onTouchBegan = [](Touch*, Event*) { return false; };
      EventDispatcher::shared().addEventListenerWithSceneGraphPriority(l, n.get());
    }
  }
  auto& ed = EventDispatcher::shared();
  for (auto _ : state) {
    ed.dispatchTouch(EventDispatcher::TouchPhase::Began, 1, {480, 320});
    ed.dispatchTouch(EventDispatcher::TouchPhase::Ended, 1, {480, 320});
  }
  d.reset();
}
BENCHMARK(BM_TouchThroughTree)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
