// fsReadData through the loaded library against the in-process stand-in,
// with the poll's fixed sleeps off: CPU of the calling thread per poll (the
// stand-in serves on its own thread) and the real-time round trip. Two
// loads: the plain poll, and the poll carrying every pipelined read and
// staged write the library's exports can ask for today (page slots, the
// lock, remote and network-folder blocks, a general write).
#include <benchmark/benchmark.h>

#include <array>

#include "link/zq_exports.h"
#include "standin/standin.h"
#include "tests/support/standin_fixture.h"

namespace {

template <class Fn>
Fn* Bind(vt_test::LinkLibrary& lib, const char* name) {
  return lib.fn<Fn>(name);
}

void RunPoll(benchmark::State& state, bool everything) {
  vt_test::IpcRuntimeFolder folder;
  standin::StandinOptions options;
  options.keepLog = false;
  standin::Standin sim(options);
  if (!sim.Start()) {
    state.SkipWithError("stand-in did not start");
    return;
  }
  vt_test::LinkLibrary lib;  // sleeps off
  auto init = Bind<decltype(fsInitialize)>(lib, "fsInitialize");
  auto poll = Bind<decltype(fsReadData)>(lib, "fsReadData");
  auto page = Bind<decltype(fsRead256)>(lib, "fsRead256");
  auto page2 = Bind<decltype(fsRead256bis)>(lib, "fsRead256bis");
  auto page3 = Bind<decltype(fsRead256tris)>(lib, "fsRead256tris");
  auto page4 = Bind<decltype(fsRead56256)>(lib, "fsRead56256");
  auto page5 = Bind<decltype(fsRead57256)>(lib, "fsRead57256");
  auto locks = Bind<decltype(PopLocks)>(lib, "PopLocks");
  auto popRemote = Bind<decltype(PopRemote)>(lib, "PopRemote");
  auto pushRemote = Bind<decltype(PushRemote)>(lib, "PushRemote");
  auto netDir = Bind<decltype(fsReadNetDir)>(lib, "fsReadNetDir");
  auto genWrite = Bind<decltype(fsGenWrite)>(lib, "fsGenWrite");
  const double one = 1.0;
  if (!init || init(&one) != 0) {
    state.SkipWithError("no connection");
    return;
  }
  std::array<double, 13> o{};
  std::array<int32_t, 256> buf{};
  int32_t fetched;
  const int32_t off = 0x3000, size = 4;
  const int16_t ask = 1;
  const double value = 1;
  for (auto _ : state) {
    if (everything) {
      page(&off, &fetched, buf.data());
      page2(&off, &fetched, buf.data());
      page3(&off, &fetched, buf.data());
      page4(&off, &fetched, buf.data());
      page5(&off, &fetched, buf.data());
      locks(buf.data());
      popRemote(buf.data());
      pushRemote(buf.data());
      netDir(&ask, buf.data());
      genWrite(&off, &size, &value);
    }
    if (poll(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11],
             &o[12]) != 0)
      state.SkipWithError("poll failed");
  }
  benchmark::DoNotOptimize(o.data());
}

void BM_PollPlain(benchmark::State& state) { RunPoll(state, false); }
void BM_PollEverythingAvailable(benchmark::State& state) { RunPoll(state, true); }

BENCHMARK(BM_PollPlain)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_PollEverythingAvailable)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
