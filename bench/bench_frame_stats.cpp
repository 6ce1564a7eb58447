// The whole day played headless by the glowday program, with one llvmpipe render thread
// (LP_NUM_THREADS=1: a small CI machine, a phone's budget) and with the driver's default
// threads, each run writing its --frame-stats table, printed here side by side with the
// run's own CPU time (every thread, from the kernel) and wall time. Not a Google Benchmark:
// one run each, since the figures are the tables.
//
//   bench_frame_stats [--script FILE] [--glowday PATH] [--runs N] [--banner-height PX]
//                     [--speed-only]
//
// First, the day's speed with one render thread, the median of --runs (at least 3) runs:
// update-only (--draw none) and with its screenshots drawn and written (--draw shots
// --shots DIR), in game seconds per wall second and per CPU second of the process, next to
// the goals (at least 5,000x and 1,000x real time).
//
// The script defaults to scripts/play/day.script, else level1.script; the program to the
// glowday next to this build's bench folder. The banner height is the host's default unless
// given (the day script aims its rubs at the levels fitted below that banner; the level
// scripts want 0). Frame times are wall-clock and so depend on the
// machine's load; the CPU columns (process CPU over each frame) and the totals do much less.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct RunResult {
  int status = -1;
  double cpuSeconds = 0, wallSeconds = 0;
  double gameSeconds = 0;  // the trace's last time
  long peakRssKb = 0;
  std::string table;
};

// What the run draws: every frame with the frame-stats table, or only the shots, or none.
enum class Draw { AllWithStats, Shots, None };

RunResult play(const std::string& glowday, const std::string& script, const std::string& bannerHeight,
               const char* lpThreads, Draw draw = Draw::AllWithStats) {
  RunResult r;
  char tmpl[] = "/tmp/gd-bench-fs-XXXXXX";
  if (!mkdtemp(tmpl)) return r;
  const fs::path dir = tmpl;
  const std::string stats = (dir / "frame-stats.txt").string();
  const std::string trace = (dir / "trace.jsonl").string();
  const std::string writable = (dir / "w").string();
  std::vector<std::string> args = {glowday,    "--headless", "--quiet",    "--promo-host", "none",
                                   "--script", script,       "--writable", writable,       "--seed",
                                   "1",        "--trace",    trace};
  if (draw == Draw::AllWithStats) args.insert(args.end(), {"--frame-stats", stats});
  if (draw == Draw::Shots) args.insert(args.end(), {"--draw", "shots"});
  if (draw == Draw::None) args.insert(args.end(), {"--draw", "none"});
  if (draw != Draw::None) args.insert(args.end(), {"--shots", (dir / "shots").string()});
  if (!bannerHeight.empty()) {
    args.push_back("--banner-height");
    args.push_back(bannerHeight);
  }
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    if (lpThreads) {
      setenv("LP_NUM_THREADS", lpThreads, 1);
    } else {
      unsetenv("LP_NUM_THREADS");
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The host's own lines (a line a screenshot) would bury the tables; errors still show.
    if (!std::freopen("/dev/null", "w", stdout)) std::perror("bench_frame_stats: /dev/null");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(glowday.c_str(), argv.data());
    std::perror("bench_frame_stats: exec");
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    r.peakRssKb = usage.ru_maxrss;
  }
  r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::ifstream in(stats);
  std::stringstream ss;
  ss << in.rdbuf();
  r.table = ss.str();
  std::ifstream events(trace);
  for (std::string line; std::getline(events, line);) {
    if (line.rfind("{\"t\":", 0) == 0) r.gameSeconds = std::atof(line.c_str() + 5);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path self = fs::canonical("/proc/self/exe");
  std::string glowday = (self.parent_path().parent_path() / "host" / "glowday").string();
  // The scripts, found from this file's place in the source tree.
  const fs::path plays = fs::path(__FILE__).parent_path().parent_path() / "scripts" / "play";
  std::string script =
      fs::exists(plays / "day.script") ? (plays / "day.script").string() : (plays / "level1.script").string();
  int runs = 1;
  std::string bannerHeight;
  bool speedOnly = false;
  for (int i = 1; i < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--speed-only") {
      speedOnly = true;
      --i;
    } else if (i + 1 >= argc) {
      std::fprintf(stderr, "%s: %s needs a value\n", argv[0], a.c_str());
      return 2;
    } else if (a == "--script") {
      script = argv[i + 1];
    } else if (a == "--glowday") {
      glowday = argv[i + 1];
    } else if (a == "--banner-height") {
      bannerHeight = argv[i + 1];
    } else if (a == "--runs") {
      runs = std::max(1, std::atoi(argv[i + 1]));
    } else {
      std::fprintf(stderr,
                   "usage: %s [--script FILE] [--glowday PATH] [--runs N] [--banner-height PX] "
                   "[--speed-only]\n",
                   argv[0]);
      return 2;
    }
  }
  std::printf("glowday: %s\nscript: %s\n", glowday.c_str(), script.c_str());
  int failures = 0;

  // The day's speed, one render thread.
  std::printf("\n== speed, LP_NUM_THREADS=1, median of %d runs ==\n", std::max(runs, 3));
  std::printf("%-34s %9s %9s %8s %8s %9s %8s\n", "run", "game_s", "wall_s", "x_wall", "x_cpu", "goal", "met");
  struct Speed {
    const char* label;
    Draw draw;
    double goal;
  };
  for (const Speed& sp : {Speed{"update-only (--draw none)", Draw::None, 5000},
                          Speed{"shots drawn and written", Draw::Shots, 1000}}) {
    std::vector<RunResult> results;
    for (int run = 0; run < std::max(runs, 3); ++run) {
      results.push_back(play(glowday, script, bannerHeight, "1", sp.draw));
      if (results.back().status != 0) ++failures;
    }
    std::sort(results.begin(), results.end(),
              [](const RunResult& a, const RunResult& b) { return a.wallSeconds < b.wallSeconds; });
    const RunResult& m = results[results.size() / 2];
    std::vector<double> cpu;
    for (const RunResult& r : results) cpu.push_back(r.cpuSeconds);
    std::sort(cpu.begin(), cpu.end());
    const double xWall = m.gameSeconds / m.wallSeconds, xCpu = m.gameSeconds / cpu[cpu.size() / 2];
    std::printf("%-34s %9.1f %9.2f %8.0f %8.0f %8.0fx %8s\n", sp.label, m.gameSeconds, m.wallSeconds, xWall,
                xCpu, sp.goal, xWall >= sp.goal ? "yes" : "no");
  }
  std::printf("x_wall, x_cpu: game seconds per wall second and per process CPU second (every thread)\n");
  if (speedOnly) return failures == 0 ? 0 : 1;

  for (const char* threads : {"1", static_cast<const char*>(nullptr)}) {
    for (int run = 0; run < runs; ++run) {
      RunResult r = play(glowday, script, bannerHeight, threads);
      std::printf(
          "\n== LP_NUM_THREADS=%s, run %d: exit %d, process CPU %.2f s, wall %.2f s, peak RSS %.1f MB ==\n",
          threads ? threads : "(default)", run + 1, r.status, r.cpuSeconds, r.wallSeconds,
          double(r.peakRssKb) / 1024.0);
      std::fputs(r.table.empty() ? "(no frame figures written)\n" : r.table.c_str(), stdout);
      if (r.status != 0 || r.table.empty()) ++failures;
    }
  }
  std::printf(
      "\nTimes in ms. upd: update (logic, actions, scene set-ups); draw: the renderer's drawFrame;\n"
      "gpu: the wait for the frame to be finished (glFinish); cpu: process CPU time over the frame\n"
      "(all threads). longest: update + draw + gpu of the slowest frame, with its cause.\n");
  return failures == 0 ? 0 : 1;
}
