// The whole day played headless by the glowday program, with one llvmpipe render thread
// (LP_NUM_THREADS=1: a small CI machine, a phone's budget) and with the driver's default
// threads, each run writing its --frame-stats table, printed here side by side with the
// run's own CPU time (every thread, from the kernel) and wall time. Not a Google Benchmark:
// one run each, since the figures are the tables.
//
//   bench_frame_stats [--script FILE] [--glowday PATH] [--runs N] [--banner-height PX]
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
  long peakRssKb = 0;
  std::string table;
};

RunResult play(const std::string& glowday, const std::string& script, const std::string& bannerHeight,
               const char* lpThreads) {
  RunResult r;
  char tmpl[] = "/tmp/gd-bench-fs-XXXXXX";
  if (!mkdtemp(tmpl)) return r;
  const fs::path dir = tmpl;
  const std::string stats = (dir / "frame-stats.txt").string();
  const std::string writable = (dir / "w").string();
  std::vector<std::string> args = {
      glowday,    "--headless",    "--quiet",    "--promo-host", "none",
      "--script", script,          "--writable", writable,       "--seed",
      "1",        "--frame-stats", stats,        "--shots",      (dir / "shots").string()};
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
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--script") {
      script = argv[i + 1];
    } else if (a == "--glowday") {
      glowday = argv[i + 1];
    } else if (a == "--banner-height") {
      bannerHeight = argv[i + 1];
    } else if (a == "--runs") {
      runs = std::max(1, std::atoi(argv[i + 1]));
    } else {
      std::fprintf(stderr, "usage: %s [--script FILE] [--glowday PATH] [--runs N] [--banner-height PX]\n",
                   argv[0]);
      return 2;
    }
  }
  std::printf("glowday: %s\nscript: %s\n", glowday.c_str(), script.c_str());
  int failures = 0;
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
      "\nTimes in ms. upd: update (logic, actions, scene set-ups); draw: the renderer's drawScene;\n"
      "gpu: the wait for the frame to be finished (glFinish); cpu: process CPU time over the frame\n"
      "(all threads). longest: update + draw + gpu of the slowest frame, with its cause.\n");
  return failures == 0 ? 0 : 1;
}
