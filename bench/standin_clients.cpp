// The stand-in serving several clients polling at once: each client runs
// poll-sized exchanges (55 reads, about 13 KB of request block) back to back
// against one in-process stand-in, whose single server thread serves them
// all. Read "per_client" (exchanges a second of one client, averaged over
// the clients) with 8 clients against 1, and "all_clients" (their sum).
#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>
#include <vector>

#include "platform/ipc/client.h"
#include "standin/standin.h"
#include "tests/support/standin_fixture.h"

namespace {

constexpr int kRecords = 55;
constexpr uint32_t kRecordBytes = 220;  // 55 x (16 + 220) + 4 = 12984 bytes in use

// One stand-in for the whole run, in a runtime folder of its own.
standin::Standin* Server() {
  static std::once_flag once;
  static std::unique_ptr<vt_test::IpcRuntimeFolder> folder;
  static std::unique_ptr<standin::Standin> sim;
  std::call_once(once, [] {
    folder = std::make_unique<vt_test::IpcRuntimeFolder>();
    standin::StandinOptions options;
    options.keepLog = false;
    options.logBytes = false;
    sim = std::make_unique<standin::Standin>(options);
    if (!sim->Start()) sim.reset();
  });
  return sim.get();
}

void BM_ClientsPollingAtOnce(benchmark::State& state) {
  if (!Server()) {
    state.SkipWithError("stand-in did not start");
    return;
  }
  plat::ipc::FsIpcClient client;
  std::vector<uint8_t> answers(kRecords * kRecordBytes);
  std::vector<uint32_t> dest;
  for (int i = 0; i < kRecords; ++i)
    dest.push_back(client.AddDestination(answers.data() + i * kRecordBytes, kRecordBytes));
  if (!client.Open(plat::ipc::FindServer(2000), 65536, 2000)) {
    state.SkipWithError("no connection");
    return;
  }
  for (auto _ : state) {
    client.Begin();
    for (int i = 0; i < kRecords; ++i) client.AddRead(0x0200 + i * 0x400, kRecordBytes, dest[i]);
    if (!client.Process()) {
      state.SkipWithError("exchange failed");
      break;
    }
  }
  using benchmark::Counter;
  state.counters["per_client"] =
      Counter(double(state.iterations()), Counter::kIsRate | Counter::kAvgThreads);
  state.counters["all_clients"] = Counter(double(state.iterations()), Counter::kIsRate);
  benchmark::DoNotOptimize(answers.data());
}

BENCHMARK(BM_ClientsPollingAtOnce)
    ->Threads(1)
    ->Threads(8)
    ->UseRealTime()
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
