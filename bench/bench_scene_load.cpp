// Loading scene files as the game does at set-up: the node tree (with every picture read,
// decoded and uploaded: the texture cache is emptied before each load) and, read a second
// time, the timeline. "Largest" is the scene file of the built asset tree with the most text
// counting the files it embeds, so the figure follows the scenes as they are added; "Sample"
// is sample.csb. Target: the largest scene with its pictures within 30 ms.
//
// The "ColdAtlas" variant also throws away the shared texture atlas before each load, so it
// includes making a new atlas page (what only the first scene of a run pays). Headless GL
// (llvmpipe).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/common/SearchPaths.h"
#include "engine/base/log.h"
#include "engine/system/file_utils.h"
#include "engine/render/headless_context.h"
#include "engine/render/texture_atlas.h"
#include "engine/render/texture_cache.h"
#include "engine/timeline/scene_document.h"
#include "engine/timeline/scene_reader.h"

namespace {

gd::HeadlessContext* context() {
  static std::unique_ptr<gd::HeadlessContext> ctx = gd::HeadlessContext::create({64, 64});
  return ctx.get();
}

void useAssetTree() {
  auto& fu = gd::FileUtils::shared();
  fu.reset();
  fu.setDefaultRoot(GLOWDAY_ASSET_DIR);
  for (const char* p : assets::kSearchPaths) fu.addSearchPath(p);
}

/// Bytes of scene text a load of `file` reads: the file and, once each, the files it embeds.
size_t sceneWeight(const std::string& file, int depth = 0) {
  auto text = gd::FileUtils::shared().getDataFromFile(file);
  auto doc = text ? gd::SceneDocument::parse(*text, file) : std::nullopt;
  if (!doc) return 0;
  size_t weight = text->size();
  if (depth < 8)
    for (const auto& f : doc->dependencies().files) weight += sceneWeight(f, depth + 1);
  return weight;
}

std::string largestScene() {
  useAssetTree();
  std::string best;
  size_t most = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(GLOWDAY_ASSET_DIR)) {
    if (e.path().extension() != ".csb") continue;
    std::string name = e.path().filename().string();
    size_t w = sceneWeight(name);
    if (w > most) most = w, best = name;
  }
  return best;
}

void load(benchmark::State& state, const std::string& file, bool coldAtlas) {
  if (!context() || !context()->makeCurrent()) {
    state.SkipWithError("no headless GL context");
    return;
  }
  useAssetTree();
  size_t nodes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    gd::TextureCache::shared().removeAllTextures();
    if (coldAtlas) gd::TextureAtlas::shared().clear();
    state.ResumeTiming();
    auto root = gd::SceneReader::createNode(file);
    auto timeline = gd::SceneReader::createTimeline(file);
    if (!root || !timeline) {
      state.SkipWithError(("cannot load " + file).c_str());
      return;
    }
    nodes = 0;
    root->walk([&](gd::Node*) { ++nodes; });
    benchmark::DoNotOptimize(timeline.get());
  }
  state.counters["nodes"] = double(nodes);
  state.counters["textures"] = double(gd::TextureCache::shared().size());
  state.SetLabel(file);
}

void loadLargest(benchmark::State& state, bool coldAtlas) {
  static const std::string file = largestScene();
  if (file.empty()) {
    state.SkipWithError("no scene files in the asset tree");
    return;
  }
  load(state, file, coldAtlas);
}

void BM_LoadLargestScene(benchmark::State& state) { loadLargest(state, false); }
void BM_LoadLargestSceneColdAtlas(benchmark::State& state) { loadLargest(state, true); }
void BM_LoadSampleScene(benchmark::State& state) { load(state, "sample.csb", false); }

BENCHMARK(BM_LoadLargestScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLargestSceneColdAtlas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSampleScene)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  gd::setLogToStderr(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Textures go before the GL context does.
  gd::TextureCache::shared().removeAllTextures();
  gd::TextureAtlas::shared().clear();
  return 0;
}
