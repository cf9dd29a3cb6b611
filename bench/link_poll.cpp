// fsReadData through the loaded library against the in-process stand-in,
// with the poll's fixed sleeps off: CPU of the calling thread per poll (the
// stand-in serves on its own thread) and the real-time round trip. Three
// loads: the plain poll; the poll carrying every pipelined read and staged
// write of the raw exports (page slots, the lock, remote and network-folder
// blocks, a general write); and the heaviest poll there is: all that, with
// every demand group raised by its getters before each poll, a client mask
// that reads every mask-dependent group (bit 4 aside, which trades rows 48
// and 49 for row 72) and the cached words that switch on rows 46 and 73.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "link/zq_exports.h"
#include "standin/standin.h"
#include "tests/support/standin_fixture.h"

namespace {

template <class Fn>
Fn* Bind(vt_test::LinkLibrary& lib, const char* name) {
  return lib.fn<Fn>(name);
}

// An export called with each argument in its own 16-byte cell of a scratch
// area, whatever its signature (the getters only need to be called to raise
// their demands).
template <class F>
struct ScratchCall;
template <class... P>
struct ScratchCall<int32_t (*)(P...)> {
  template <size_t... I>
  static int32_t Call(int32_t (*f)(P...), uint8_t* s, std::index_sequence<I...>) {
    return f(static_cast<P>(static_cast<void*>(s + 16 * I))...);
  }
  static std::function<int32_t(uint8_t*)> Make(vt_test::LinkLibrary& lib, const char* name) {
    auto* f = lib.fn<int32_t(P...)>(name);
    if (!f) return nullptr;
    return [f](uint8_t* s) { return Call(f, s, std::index_sequence_for<P...>{}); };
  }
};
#define DEMANDER(name) \
  { #name, ScratchCall < decltype(&::name)> ::Make(lib, #name) }

// One getter (or pipelined read) per demand group, in the poll's order.
std::vector<std::pair<std::string, std::function<int32_t(uint8_t*)>>> Demanders(
    vt_test::LinkLibrary& lib) {
  // clang-format off
  return {
      DEMANDER(zqGetFix), DEMANDER(zqFBW), DEMANDER(zqFDValues), DEMANDER(zqFailures),
      DEMANDER(getQVTRWaypoint), DEMANDER(zqSystemsData), DEMANDER(zqInstData),
      DEMANDER(zqDimmer), DEMANDER(fsWeights), DEMANDER(AirbusExtra), DEMANDER(zqTempQNH),
      DEMANDER(zqMip), DEMANDER(fsStbyGauges), DEMANDER(fsAutoPilotRead), DEMANDER(fsThrottles),
      DEMANDER(fsEngines), DEMANDER(fsEngines34), DEMANDER(fsOverrides),
      DEMANDER(fsStarterFlags), DEMANDER(fsRealThrottles), DEMANDER(fsAllGears),
      DEMANDER(MCPFlowRead), DEMANDER(fsElectrical), DEMANDER(fsLEFlaps), DEMANDER(fsPropRpm),
      DEMANDER(fsEnginesRJ), DEMANDER(fsEnginesRJ34), DEMANDER(fsControls),
      DEMANDER(fsControlsIn), DEMANDER(fsGAStuff), DEMANDER(zqSelex), DEMANDER(fsxNew),
      DEMANDER(fsStandby), DEMANDER(fsComXpdr), DEMANDER(fsWind), DEMANDER(fsExtras),
      DEMANDER(fsAccel), DEMANDER(fsExtendXP), DEMANDER(fsAxis), DEMANDER(fsTrimEx),
      DEMANDER(fsZQSpeeds),
  };
  // clang-format on
}
#undef DEMANDER

enum class Load { Plain, RawExports, EveryGroup };

void RunPoll(benchmark::State& state, Load load) {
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
  auto progSet = Bind<decltype(fsProgSet)>(lib, "fsProgSet");
  auto gps = Bind<decltype(fsGPSData)>(lib, "fsGPSData");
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

  auto demanders = Demanders(lib);
  if (load == Load::EveryGroup) {
    for (auto& [name, call] : demanders)
      if (!call) {
        state.SkipWithError((name + " not exported").c_str());
        return;
      }
    // Rows 46 and 73 test cached words: the first poll below fetches them.
    sim.SetValue<uint8_t>(0x0609, 3);
    sim.SetValue<uint16_t>(0x5BC2, 1);
    const double mask = 1 | 2 | 64 | 128 | 512;
    double d[2];
    progSet(&mask, &d[0], &d[1]);
  }
  std::array<uint8_t, 16 * 20> scratch{};
  for (auto _ : state) {
    if (load != Load::Plain) {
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
    if (load == Load::EveryGroup) {
      for (auto& d : demanders) d.second(scratch.data());
      gps(&o[0], &o[1], &o[2], &one, &o[4], &o[5], &o[6]);
    }
    if (poll(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11],
             &o[12]) != 0)
      state.SkipWithError("poll failed");
  }
  benchmark::DoNotOptimize(o.data());
}

void BM_PollPlain(benchmark::State& state) {
  RunPoll(state, Load::Plain);
}
void BM_PollRawExportsPending(benchmark::State& state) {
  RunPoll(state, Load::RawExports);
}
void BM_PollEveryGroupDemanded(benchmark::State& state) {
  RunPoll(state, Load::EveryGroup);
}

BENCHMARK(BM_PollPlain)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_PollRawExportsPending)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_PollEveryGroupDemanded)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
