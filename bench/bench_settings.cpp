// Settings store: the cost of one write that survives a killed process (goal: median <= 1 ms),
// of a read, and, for comparison, of the same write on a bare SQLite connection in other
// journal modes.
// Counters median_us / p99_us are per single write.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/settings_store.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The benchmark's store lives on the same disk as the default writable directory would.
struct Scratch {
  Scratch() {
    std::string templ = (fs::temp_directory_path() / "gd-bench-XXXXXX").string();
    dir = mkdtemp(templ.data());
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string dir;
};

void reportLatencies(benchmark::State& state, std::vector<double>& us) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

template <class Fn>
void timed(benchmark::State& state, Fn&& fn) {
  std::vector<double> us;
  for (auto _ : state) {
    auto t0 = Clock::now();
    fn();
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  reportLatencies(state, us);
}

void BM_SettingsSetInt(benchmark::State& state) {
  Scratch scratch;
  gd::SettingsStore store(scratch.dir + "/settings.sqlite");
  store.setInt("adData", 0);  // opens the file outside the timed loop
  int32_t i = 0;
  timed(state, [&] { store.setInt("adData", ++i); });
}
BENCHMARK(BM_SettingsSetInt)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_SettingsSetString(benchmark::State& state) {
  Scratch scratch;
  gd::SettingsStore store(scratch.dir + "/settings.sqlite");
  std::string body(300, 'x');  // about the size of a promotion configuration
  store.setString("rulesMetaResponce", body);
  int i = 0;
  timed(state, [&] {
    body[0] = static_cast<char>('a' + (++i % 26));
    store.setString("rulesMetaResponce", body);
  });
}
BENCHMARK(BM_SettingsSetString)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_SettingsGetBool(benchmark::State& state) {
  Scratch scratch;
  gd::SettingsStore store(scratch.dir + "/settings.sqlite");
  store.setBool("touchState", true);
  for (auto _ : state) benchmark::DoNotOptimize(store.getBool("touchState"));
}
BENCHMARK(BM_SettingsGetBool)->Unit(benchmark::kMicrosecond);

// The same upsert on a bare connection: journal mode x synchronous level.
void BM_BareSqliteWrite(benchmark::State& state) {
  static const char* kModes[][2] = {
      {"WAL", "FULL"}, {"WAL", "NORMAL"}, {"DELETE", "FULL"}, {"TRUNCATE", "FULL"}, {"PERSIST", "FULL"}};
  const auto& mode = kModes[state.range(0)];
  state.SetLabel(std::string(mode[0]) + "+" + mode[1]);
  Scratch scratch;
  sqlite3* db = nullptr;
  sqlite3_open((scratch.dir + "/bare.sqlite").c_str(), &db);
  std::string setup = std::string("PRAGMA journal_mode=") + mode[0] + "; PRAGMA synchronous=" + mode[1] +
                      "; CREATE TABLE s(key TEXT PRIMARY KEY, type INTEGER, value) WITHOUT ROWID;";
  sqlite3_exec(db, setup.c_str(), nullptr, nullptr, nullptr);
  sqlite3_stmt* put = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO s VALUES('adData', 1, ?1)", -1, &put, nullptr);
  int i = 0;
  timed(state, [&] {
    sqlite3_bind_int(put, 1, ++i);
    sqlite3_step(put);
    sqlite3_reset(put);
  });
  sqlite3_finalize(put);
  sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteWrite)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace

int main(int argc, char** argv) {
  gd::setLogToStderr(false);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
