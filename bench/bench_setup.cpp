// Every scene of the day set up and shown once, timed: its creation (createScene, or for the
// popup createLevelUp, addChild and showLevel on a running level 1) plus its first frame
// (entry, update, draw, and the wait for the frame to be finished), headless at 960 x 640.
// The scenes come in the day's order, each replacing the one before (no fade), so the
// texture cache holds what the day leaves in it: policy, splash, main menu, map, level 1,
// the popup over level 1, levels 2 to 10, the photo scene (its picture a capture of level
// 10). Not a Google Benchmark: it prints one table.
//
//   bench_setup [--runs N] [--skip-decode]   (default 7 runs; the tables give medians)
//
// Columns: set-up, first frame and their sum (ms, wall; the median and the best run), the
// sum's CPU time over the whole process (the decode workers and llvmpipe's thread included)
// and on the main thread alone, a later frame of the same scene as its floor
// (the median of frames 2 to 6), the number of pictures decoded, and the sum against the
// goal of half a 33 ms frame (16 ms). LP_NUM_THREADS is 1 unless set (llvmpipe draws on one thread,
// as a small machine or a phone's budget would); the picture workers keep their threads.
// The machine may be shared: compare the CPU column too, and run it more than once.
//
// Before it, the picture decode on this thread: every picture of the asset build decoded and
// premultiplied by libpng and by the fast reader (into one reused buffer, and into a fresh
// buffer each time, which faults its pages in), then the same pixels written again with the
// asset build's filter (none) at zlib levels 1, 6 (the asset build's) and 9 and decoded by the
// fast reader: the files' size against the decode time.

#include <sys/resource.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/common/SettingsKeys.h"
#include "bench/bench_play.h"
#include "engine/platform/director.h"
#include "engine/render/image.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "host/host_config.h"
#include "scenes/front/Capture.h"
#include "scenes/front/GamePlaySceneSelection.h"
#include "scenes/front/GamePlaySceneSnapShot.h"
#include "scenes/front/LevelUp.h"
#include "scenes/front/MainMenu.h"
#include "scenes/front/Policy.h"
#include "scenes/front/Splash.h"
#include "scenes/front/LevelTable.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kGoalMs = 16.0;
constexpr int kLaterFrames = 5;  // frames 2 to 6, for the floor
constexpr int kBannerPx = gd::host::config::kBannerHeight;

double since(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

double cpuMs(int who = RUSAGE_SELF) {
  rusage u{};
  getrusage(who, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-3;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Sample {
  double setUp = 0, firstFrame = 0, cpu = 0, mainCpu = 0, later = 0;
  double decodes = 0;
};

struct Row {
  std::string name;
  std::vector<Sample> samples;
};

// One step of the day: makes the scene (or adds the popup) and puts it on stage; false when
// its set-up failed.
struct Step {
  std::string name;
  std::function<bool()> show;
};

class Runner {
 public:
  explicit Runner(gd::host::JavaStandIn& java) : java_(java) {}

  void frame() {
    java_.tick(gd::Director::shared().gameTime());
    gd::Director::shared().mainLoop(gd::Director::shared().animationInterval());
    bench::context()->swapBuffers();  // the driver finishes the frame
  }

  // Times `step`: its set-up, then its first frame, then kLaterFrames more.
  bool measure(const Step& step, Sample& out) {
    gd::TextureCache& cache = gd::TextureCache::shared();
    const uint64_t decodes0 = cache.decodeCount();
    const double cpu0 = cpuMs(), main0 = cpuMs(RUSAGE_THREAD);
    const Clock::time_point t0 = Clock::now();
    if (!step.show()) return false;
    out.setUp = since(t0);
    const Clock::time_point t1 = Clock::now();
    frame();
    out.firstFrame = since(t1);
    out.cpu = cpuMs() - cpu0;
    out.mainCpu = cpuMs(RUSAGE_THREAD) - main0;
    out.decodes = double(cache.decodeCount() - decodes0);
    std::vector<double> later;
    for (int i = 0; i < kLaterFrames; ++i) {
      const Clock::time_point t = Clock::now();
      frame();
      later.push_back(since(t));
    }
    out.later = median(later);
    return true;
  }

 private:
  gd::host::JavaStandIn& java_;
};

bool replaceWith(const gd::RefPtr<gd::Scene>& scene) {
  if (!scene) return false;
  gd::Director::shared().replaceScene(scene);
  return true;
}

// The running scene's layer (the scene's first child), or null.
gd::Layer* runningLayer() {
  gd::Scene* s = gd::Director::shared().runningScene();
  if (!s || s->children().empty()) return nullptr;
  return dynamic_cast<gd::Layer*>(s->children().front().get());
}

std::vector<Step> daySteps() {
  std::vector<Step> steps;
  steps.push_back({"policy", [] { return replaceWith(Policy::createScene()); }});
  steps.push_back({"splash", [] { return replaceWith(Splash::createScene()); }});
  steps.push_back({"main menu", [] { return replaceWith(MainMenu::createScene()); }});
  steps.push_back({"map", [] { return replaceWith(GamePlaySceneSelection::createScene()); }});
  for (int n = LevelTable::kFirstLevel; n <= LevelTable::kLastLevel; ++n) {
    steps.push_back(
        {"level " + std::to_string(n), [n] { return replaceWith(LevelTable::createLevelScene(n)); }});
    if (n == LevelTable::kFirstLevel) {
      steps.push_back({"level-up popup", [] {
                         gd::Layer* level = runningLayer();
                         if (!level) return false;
                         gd::RefPtr<LevelUp> popup =
                             LevelUp::createLevelUp(nullptr, level, LevelTable::kFirstLevel);
                         if (!popup) return false;
                         level->addChild(popup.get(), LevelUp::kHostZOrder);
                         popup->showLevel();
                         return true;
                       }});
    }
  }
  steps.push_back({"photo scene", [] { return replaceWith(GamePlaySceneSnapShot::createScene()); }});
  return steps;
}

// --- the picture decode ------------------------------------------------------------------

struct Picture {
  std::string path, bytes;
};

std::vector<Picture> assetPictures() {
  std::vector<Picture> out;
  for (const auto& e : fs::recursive_directory_iterator(GLOWDAY_ASSET_DIR)) {
    if (e.path().extension() != ".png") continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    out.push_back({e.path().string(), text.str()});
  }
  return out;
}

// The picture's pixels as the asset build writes them: filter none, zlib at `level`.
std::string reencode(const gd::Image& img, int level) {
  const size_t stride = size_t(img.width()) * 4;
  std::string raw;
  raw.reserve((stride + 1) * size_t(img.height()));
  for (int y = 0; y < img.height(); ++y) {
    raw.push_back(0);
    raw.append(reinterpret_cast<const char*>(img.data()) + size_t(y) * stride, stride);
  }
  uLongf n = compressBound(uLong(raw.size()));
  std::string z(n, '\0');
  compress2(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>(raw.data()),
            uLong(raw.size()), level);
  z.resize(n);
  auto chunk = [](const char* type, const std::string& body) {
    std::string c;
    auto put32 = [&c](uint32_t v) {
      for (int k = 0; k < 4; ++k) c.push_back(char(v >> (24 - 8 * k)));
    };
    put32(uint32_t(body.size()));
    const std::string typed = std::string(type, 4) + body;
    c += typed;
    put32(uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
    return c;
  };
  std::string ihdr;
  for (uint32_t v : {uint32_t(img.width()), uint32_t(img.height())})
    for (int k = 0; k < 4; ++k) ihdr.push_back(char(v >> (24 - 8 * k)));
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", z) + chunk("IEND", "");
}

// Milliseconds to read, decode and premultiply every picture once (median of `passes`), as
// the texture cache does; false when one fails.
bool timeDecode(const std::vector<Picture>& pics, gd::PngReader reader, bool reuse, int passes, double& ms) {
  std::vector<double> times;
  std::vector<uint8_t> buffer;
  std::string error;
  for (int p = 0; p < passes; ++p) {
    const Clock::time_point t = Clock::now();
    for (const Picture& pic : pics) {
      auto img = gd::Image::loadPremultipliedPng(pic.path, reuse ? &buffer : nullptr, &error, reader);
      if (!img) return false;
      if (reuse) buffer = img->releasePixels();
    }
    times.push_back(since(t));
  }
  ms = median(times);
  return true;
}

bool printDecode(int passes) {
  const std::vector<Picture> pics = assetPictures();
  size_t fileBytes = 0, pixelBytes = 0;
  std::vector<gd::Image> straight;
  for (const Picture& p : pics) {
    fileBytes += p.bytes.size();
    auto img = gd::Image::loadPngFromMemory(p.bytes.data(), p.bytes.size(), p.path, gd::PngReader::Libpng);
    if (!img) return false;
    pixelBytes += img->byteSize();
    straight.push_back(std::move(*img));
  }
  std::printf(
      "picture decode, one thread: %zu pictures, %.2f MB of files, %.1f MB of pixels (median of %d)\n",
      pics.size(), double(fileBytes) / 1e6, double(pixelBytes) / 1e6, passes);
  struct Way {
    const char* name;
    gd::PngReader reader;
    bool reuse;
  };
  const Way ways[] = {{"libpng (zlib), reused buffer", gd::PngReader::Libpng, true},
                      {"libpng (zlib), fresh buffers", gd::PngReader::Libpng, false},
                      {"fast reader (libdeflate), reused buffer", gd::PngReader::Fast, true},
                      {"fast reader (libdeflate), fresh buffers", gd::PngReader::Fast, false}};
  for (const Way& w : ways) {
    double ms = 0;
    if (!timeDecode(pics, w.reader, w.reuse, passes, ms)) return false;
    std::printf("  %-42s %8.1f ms  %6.0f MB/s of pixels\n", w.name, ms, double(pixelBytes) / 1e3 / ms);
  }
  const fs::path dir = fs::temp_directory_path() / "glowday_bench_setup_levels";
  fs::create_directories(dir);
  for (int level : {1, 6, 9}) {
    std::vector<Picture> again;
    size_t bytes = 0;
    for (size_t i = 0; i < pics.size(); ++i) {
      const std::string path = (dir / (std::to_string(i) + ".png")).string();
      again.push_back({path, reencode(straight[i], level)});
      std::ofstream(path, std::ios::binary) << again.back().bytes;
      bytes += again.back().bytes.size();
    }
    double fast = 0, slow = 0;
    if (!timeDecode(again, gd::PngReader::Fast, true, passes, fast) ||
        !timeDecode(again, gd::PngReader::Libpng, true, passes, slow))
      return false;
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::printf("  zlib level %d, filter none: %6.2f MB of files, fast reader %7.1f ms, libpng %7.1f ms\n",
                level, double(bytes) / 1e6, fast, slow);
  }
  fs::remove_all(dir);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 7;
  bool decode = true;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--skip-decode")) {
      decode = false;
    } else {
      std::fprintf(stderr, "usage: %s [--runs N] [--skip-decode]\n", argv[0]);
      return 2;
    }
  }
  if (decode && !printDecode(std::max(3, runs / 2))) {
    std::fprintf(stderr, "bench_setup: a picture of the asset build did not decode\n");
    return 1;
  }
  setenv("LP_NUM_THREADS", "1", 0);  // before the GL context is made

  const fs::path dir = fs::temp_directory_path() / "glowday_bench_setup";
  bench::PlaySetup setup = bench::setUpPlay(dir, kBannerPx, true);
  if (!setup.error.empty()) {
    std::fprintf(stderr, "bench_setup: %s\n", setup.error.c_str());
    return 1;
  }
  AppDelegate app;
  app.initGLContextAttrs();
  if (!app.applicationDidFinishLaunching()) {
    std::fprintf(stderr, "bench_setup: the application did not start\n");
    return 1;
  }
  // What the main menu leaves for the scenes after it.
  keys::set(keys::kIsOnMain, true);
  keys::set(keys::kBannerAllowed, true);

  Runner runner(*setup.java);
  runner.frame();
  std::vector<Step> steps = daySteps();
  std::vector<Row> rows;
  for (const Step& s : steps) rows.push_back({s.name, {}});
  for (int r = 0; r < runs; ++r) {
    for (size_t i = 0; i < steps.size(); ++i) {
      if (steps[i].name == "photo scene") {
        // The photo scene shows the last capture: level 10's screen, taken before the clock.
        bool written = false;
        setup.renderer->captureScreen(Capture::kPictureFile,
                                      [&](bool ok, const std::string&) { written = ok; });
        runner.frame();
        setup.renderer->finishCaptures();
        if (!written) {
          std::fprintf(stderr, "bench_setup: the capture for the photo scene failed\n");
          return 1;
        }
      }
      Sample sample;
      if (!runner.measure(steps[i], sample)) {
        std::fprintf(stderr, "bench_setup: %s could not be set up\n", steps[i].name.c_str());
        return 1;
      }
      rows[i].samples.push_back(sample);
    }
  }

  const char* threads = std::getenv("LP_NUM_THREADS");
  std::printf("scene set-up plus first frame, headless 960 x 640, LP_NUM_THREADS=%s, median of %d runs\n",
              threads ? threads : "(unset)", runs);
  std::printf("%-16s %8s %8s %8s %8s %8s %8s %8s %8s  %s\n", "scene", "set-up", "frame 1", "sum", "best sum",
              "CPU", "main CPU", "later", "pictures", "goal 16 ms");
  int over = 0;
  double worst = 0;
  for (const Row& row : rows) {
    auto med = [&](double Sample::*field) {
      std::vector<double> v;
      for (const Sample& s : row.samples) v.push_back(s.*field);
      return median(v);
    };
    std::vector<double> sums;
    for (const Sample& s : row.samples) sums.push_back(s.setUp + s.firstFrame);
    const double sum = median(sums), best = *std::min_element(sums.begin(), sums.end());
    worst = std::max(worst, sum);
    if (sum > kGoalMs) ++over;
    std::printf("%-16s %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f %8.0f  %s\n", row.name.c_str(),
                med(&Sample::setUp), med(&Sample::firstFrame), sum, best, med(&Sample::cpu),
                med(&Sample::mainCpu), med(&Sample::later), med(&Sample::decodes),
                sum <= kGoalMs ? "ok" : "OVER");
  }
  std::printf("worst %.1f ms; %d of %zu scenes over %.0f ms\n", worst, over, rows.size(), kGoalMs);
  gd::Director::shared().reset();
  return 0;
}
