// Launch to first frame: wall time from fork+exec of a program to its first frame done,
// the game against the floor of a bare program that does nothing but open its GL context
// and show one cleared frame, measured in the same run, repetitions interleaved so that
// the machine's noise falls on both alike.
//
//   headless   glowday --headless --until-frames 1   vs launch_floor_egl (EGL surfaceless,
//              one clear, glFinish)
//   window     glowday --until-frames 1 in an Xvfb  vs launch_floor_sdl (SDL2 window with a
//              GLES2 context, one clear, one swap), the game with SDL's dummy audio driver
//              and without an audio device (SDL's own driver search on this machine), and
//              with a sound server that takes the connection and never answers (a slow
//              device)
//
// The game's first frame is done when its trace's "end" line arrives (--until-frames 1
// writes it right after the first frame was shown); a floor's when it writes "frame".
// Printed per case: median, minimum and 90th percentile of the time to the first frame,
// the median of the time to exit and of the processor time (user + system, every thread)
// of the whole run, and the ratio of the medians to the floor with the goal. Then what is
// loaded before main: the shared objects mapped at exec (LD_TRACE_LOADED_OBJECTS) and the
// dynamic loader's own start-up time (LD_DEBUG=statistics) of the game and the floors.
//
//   bench_launch [--reps N] [--headless-only] [--keep]
//
// Runs its own Xvfb (-displayfd) for the window cases; without Xvfb they are skipped.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#ifndef GLOWDAY_PROGRAM
#error "GLOWDAY_PROGRAM: the glowday executable (set by bench/CMakeLists.txt)"
#endif

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kTimeoutSeconds = 20;

struct Sample {
  bool ok = false;
  double firstFrameMs = 0;
  double exitMs = 0;
  double cpuMs = 0;
  std::string error;
};

struct Case {
  std::string name;
  std::vector<std::string> argv;
  std::map<std::string, std::optional<std::string>> env;  // nullopt: unset
  std::string marker;                                     // a line containing it = first frame
  std::string floor;                                      // the case it is compared with ("" = a floor)
  double goal = 0;                                        // ratio to the floor (0 = none)
  std::vector<Sample> samples;
};

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Runs one launch: the child's standard output is read line by line until the marker shows,
// then to its end; standard error goes to `errLog`.
Sample launch(const Case& c, const std::string& errLog) {
  Sample s;
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) {
    s.error = "pipe";
    return s;
  }
  std::vector<char*> args;
  for (const std::string& a : c.argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  const Clock::time_point t0 = Clock::now();
  pid_t pid = fork();
  if (pid < 0) {
    s.error = "fork";
    return s;
  }
  if (pid == 0) {
    for (const auto& [k, v] : c.env) {
      if (v) {
        setenv(k.c_str(), v->c_str(), 1);
      } else {
        unsetenv(k.c_str());
      }
    }
    dup2(out[1], STDOUT_FILENO);
    int err = open(errLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (err >= 0) dup2(err, STDERR_FILENO);
    execv(args[0], args.data());
    _exit(127);
  }
  close(out[1]);

  std::string buffer;
  bool seen = false;
  char chunk[4096];
  for (;;) {
    double left = kTimeoutSeconds * 1000 - ms(Clock::now() - t0);
    if (left <= 0) {
      kill(pid, SIGKILL);
      s.error = "timed out";
      break;
    }
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    ssize_t n = read(out[0], chunk, sizeof chunk);
    if (n <= 0) break;
    buffer.append(chunk, static_cast<size_t>(n));
    if (!seen) {
      size_t nl;
      while ((nl = buffer.find('\n')) != std::string::npos) {
        if (buffer.compare(0, nl, c.marker) == 0 ||
            buffer.substr(0, nl).find(c.marker) != std::string::npos) {
          s.firstFrameMs = ms(Clock::now() - t0);
          seen = true;
          break;
        }
        buffer.erase(0, nl + 1);
      }
    }
    if (seen) buffer.clear();
  }
  close(out[0]);
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  s.exitMs = ms(Clock::now() - t0);
  s.cpuMs = (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1000.0 +
            (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1000.0;
  if (s.error.empty() && !seen) s.error = "no first frame";
  if (s.error.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
    s.error =
        "exit status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  }
  s.ok = s.error.empty();
  return s;
}

double quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  double pos = q * static_cast<double>(v.size() - 1);
  size_t i = static_cast<size_t>(pos);
  double f = pos - static_cast<double>(i);
  return i + 1 < v.size() ? v[i] * (1 - f) + v[i + 1] * f : v[i];
}

// Runs `command` through the shell and returns its standard error, and its standard output
// unless `dropOutput`.
std::string capture(const std::string& command, bool dropOutput = false) {
  std::string out;
  FILE* p = popen((command + (dropOutput ? " 2>&1 >/dev/null" : " 2>&1")).c_str(), "r");
  if (!p) return out;
  char buf[4096];
  while (fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  return out;
}

// The shared objects the dynamic loader maps for `program` at exec.
int loadedObjects(const std::string& program) {
  std::string list = capture("LD_TRACE_LOADED_OBJECTS=1 " + program);
  int n = 0;
  for (size_t at = 0; (at = list.find(".so", at)) != std::string::npos; at = list.find('\n', at)) ++n;
  return n;
}

// The dynamic loader's own start-up before main (LD_DEBUG=statistics), in cycles: the
// median of `runs` launches of `command`.
double loaderCycles(const std::string& command, int runs) {
  std::vector<double> cycles;
  for (int i = 0; i < runs; ++i) {
    std::string out = capture("LD_DEBUG=statistics " + command, true);
    const std::string key = "total startup time in dynamic loader:";
    size_t at = out.find(key);
    if (at != std::string::npos) cycles.push_back(std::strtod(out.c_str() + at + key.size(), nullptr));
  }
  return quantile(cycles, 0.5);
}

// An Xvfb of our own: its display number comes back on a pipe (-displayfd).
struct Xvfb {
  pid_t pid = -1;
  std::string display;

  bool start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
      close(fds[0]);
      int null = open("/dev/null", O_WRONLY);
      if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
      }
      std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char ch;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
    close(fds[0]);
    if (number.empty()) {
      stop();
      return false;
    }
    display = ":" + number;
    return true;
  }
  void stop() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
    pid = -1;
  }
};

// A sound server that takes every connection and never answers: what a hung or very slow
// audio daemon looks like to a client.
struct SilentServer {
  int fd = -1;
  std::string path;
  std::atomic<bool> stop{false};
  std::thread thread;
  std::vector<int> clients;

  bool start(const std::string& socketPath) {
    path = socketPath;
    fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    if (fd < 0 || path.size() >= sizeof a.sun_path) return false;
    std::strcpy(a.sun_path, path.c_str());
    unlink(path.c_str());
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 64) != 0) return false;
    thread = std::thread([this] {
      while (!stop) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        int c = accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (c >= 0) clients.push_back(c);  // held open, never read or written
      }
    });
    return true;
  }
  ~SilentServer() {
    stop = true;
    if (thread.joinable()) thread.join();
    for (int c : clients) close(c);
    if (fd >= 0) close(fd);
    if (!path.empty()) unlink(path.c_str());
  }
};

void printTable(const std::vector<Case>& cases) {
  std::map<std::string, double> medians;
  for (const Case& c : cases) {
    std::vector<double> first;
    for (const Sample& s : c.samples)
      if (s.ok) first.push_back(s.firstFrameMs);
    medians[c.name] = quantile(first, 0.5);
  }
  std::printf("\n%-44s %5s %9s %8s %8s %9s %9s %9s  %s\n", "case", "runs", "median", "min", "p90", "exit",
              "cpu", "x floor", "goal");
  for (const Case& c : cases) {
    std::vector<double> first, exit, cpu;
    int failed = 0;
    for (const Sample& s : c.samples) {
      if (!s.ok) {
        ++failed;
        continue;
      }
      first.push_back(s.firstFrameMs);
      exit.push_back(s.exitMs);
      cpu.push_back(s.cpuMs);
    }
    std::string ratio = "-", goal = c.floor.empty() ? "(floor)" : "";
    if (!c.floor.empty() && medians[c.floor] > 0 && !first.empty()) {
      double r = quantile(first, 0.5) / medians[c.floor];
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.2f", r);
      ratio = buf;
      if (c.goal > 0) {
        std::snprintf(buf, sizeof buf, "<= %.1f %s", c.goal, r <= c.goal ? "met" : "NOT met");
        goal = buf;
      } else {
        goal = "vs " + c.floor;
      }
    }
    std::printf("%-44s %5zu %7.1fms %6.1fms %6.1fms %7.1fms %7.1fms %9s  %s%s\n", c.name.c_str(),
                first.size(), quantile(first, 0.5),
                first.empty() ? 0.0 : *std::min_element(first.begin(), first.end()), quantile(first, 0.9),
                quantile(exit, 0.5), quantile(cpu, 0.5), ratio.c_str(), goal.c_str(),
                failed ? (" (" + std::to_string(failed) + " failed)").c_str() : "");
  }
}

}  // namespace

int main(int argc, char** argv) {
  int reps = 15;
  bool headlessOnly = false, keep = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--reps" && i + 1 < argc) {
      reps = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--headless-only") {
      headlessOnly = true;
    } else if (a == "--keep") {
      keep = true;
    } else {
      std::fprintf(stderr, "usage: bench_launch [--reps N] [--headless-only] [--keep]\n");
      return 2;
    }
  }
  signal(SIGPIPE, SIG_IGN);

  fs::path dir = fs::temp_directory_path() / ("bench_launch." + std::to_string(getpid()));
  fs::create_directories(dir / "writable");
  const std::string errLog = (dir / "stderr.log").string();
  const std::string game = GLOWDAY_PROGRAM;
  // The game as a player starts it (the embedded promotion server included), told to stop
  // after its first frame and to write its trace where we read it.
  const std::vector<std::string> gameArgs = {
      game, "--until-frames", "1",          "--writable", (dir / "writable").string(), "--seed",
      "1",  "--trace",        "/dev/stdout"};
  auto with = [](std::vector<std::string> v, std::initializer_list<std::string> more) {
    v.insert(v.begin() + 1, more);
    return v;
  };

  std::vector<Case> cases;
  cases.push_back(
      {"headless: floor (EGL surfaceless, one clear)", {LAUNCH_FLOOR_EGL}, {}, "frame", "", 0, {}});
  cases.push_back({"headless: glowday",
                   with(gameArgs, {"--headless", "--quiet"}),
                   {},
                   "\"ev\":\"end\"",
                   "headless: floor (EGL surfaceless, one clear)",
                   1.3,
                   {}});

  Xvfb xvfb;
  std::optional<SilentServer> silent;
  if (!headlessOnly) {
    if (!xvfb.start()) {
      std::fprintf(stderr, "bench_launch: cannot start Xvfb; the window cases are skipped\n");
    } else {
      std::map<std::string, std::optional<std::string>> x = {{"DISPLAY", xvfb.display},
                                                             {"WAYLAND_DISPLAY", std::nullopt}};
      const std::string floorName = "window: floor (SDL2 window, one clear)";
      auto env = [&](std::map<std::string, std::optional<std::string>> more) {
        more.insert(x.begin(), x.end());
        return more;
      };
      cases.push_back(
          {floorName, {LAUNCH_FLOOR_SDL}, env({{"SDL_AUDIODRIVER", std::nullopt}}), "frame", "", 0, {}});
      cases.push_back({"window: glowday, SDL_AUDIODRIVER=dummy",
                       gameArgs,
                       env({{"SDL_AUDIODRIVER", "dummy"}}),
                       "\"ev\":\"end\"",
                       floorName,
                       1.2,
                       {}});
      cases.push_back({"window: glowday, no audio device",
                       gameArgs,
                       env({{"SDL_AUDIODRIVER", std::nullopt}}),
                       "\"ev\":\"end\"",
                       floorName,
                       1.2,
                       {}});
      silent.emplace();
      if (silent->start((dir / "silent-pulse").string())) {
        cases.push_back({"window: glowday, sound server never answers",
                         gameArgs,
                         env({{"SDL_AUDIODRIVER", "pulseaudio"}, {"PULSE_SERVER", "unix:" + silent->path}}),
                         "\"ev\":\"end\"",
                         floorName,
                         1.2,
                         {}});
      }
    }
  }

  std::printf(
      "bench_launch: %d repetitions of %zu cases, interleaved (the machine is shared: expect noise)\n", reps,
      cases.size());
  // One unmeasured run of each case: the page cache, the settings store's first creation.
  for (Case& c : cases) {
    Sample s = launch(c, errLog);
    if (!s.ok)
      std::fprintf(stderr, "bench_launch: %s: warm-up run failed: %s\n", c.name.c_str(), s.error.c_str());
  }
  for (int r = 0; r < reps; ++r) {
    for (size_t k = 0; k < cases.size(); ++k) {
      Case& c = cases[(k + static_cast<size_t>(r)) % cases.size()];
      c.samples.push_back(launch(c, errLog));
      if (!c.samples.back().ok)
        std::fprintf(stderr, "bench_launch: %s: %s\n", c.name.c_str(), c.samples.back().error.c_str());
    }
  }
  printTable(cases);

  // What is loaded before main.
  const std::string headlessCommand = game +
                                      " --headless --quiet --until-frames 1 --promo-host none --writable " +
                                      (dir / "writable").string();
  std::printf("\nloaded at exec: glowday %d shared objects, launch_floor_egl %d, launch_floor_sdl %d\n",
              loadedObjects(game), loadedObjects(LAUNCH_FLOOR_EGL), loadedObjects(LAUNCH_FLOOR_SDL));
  std::printf(
      "dynamic loader before main (LD_DEBUG=statistics, median of 5): glowday %.1fM cycles, "
      "launch_floor_egl %.1fM cycles\n",
      loaderCycles(headlessCommand, 5) / 1e6, loaderCycles(LAUNCH_FLOOR_EGL, 5) / 1e6);
  std::printf(
      "\nmedian/min/p90: exec to the first frame done; exit: exec to the process's end; cpu: user +\n"
      "system time of the whole run, all threads. Standard error of the runs: %s\n",
      keep ? errLog.c_str() : "(removed; --keep keeps it)");
  silent.reset();
  xvfb.stop();
  if (!keep) fs::remove_all(dir);
  return 0;
}
