// Cost of the commands and writers through the loaded library, against the
// in-process stand-in with the poll's sleeps off: staging a command (no
// exchange), a reposition queued and sent with fsRequest (against fsRequest
// alone), and a poll carrying every staged command (against a plain poll).
#include <benchmark/benchmark.h>

#include <array>

#include "link/zq_exports.h"
#include "standin/standin.h"
#include "tests/support/standin_fixture.h"

namespace {

struct Linked {
  vt_test::IpcRuntimeFolder folder;
  standin::Standin sim{[] {
    standin::StandinOptions o;
    o.keepLog = false;
    return o;
  }()};
  vt_test::LinkLibrary lib;  // sleeps off
  bool ok = false;
  decltype(&fsReadData) poll = nullptr;

  // The exported name and the type F are given separately, so a mismatched pair still compiles and
  // would call through the wrong signature.
  template <class F>
  F* Fn(const char* name) {
    return lib.fn<F>(name);
  }

  Linked() {
    if (!sim.Start()) return;
    const double one = 1.0, mask = 513;
    double d[2];
    poll = Fn<decltype(fsReadData)>("fsReadData");
    if (!poll || Fn<decltype(fsInitialize)>("fsInitialize")(&one) != 0) return;
    Fn<decltype(fsProgSet)>("fsProgSet")(&mask, d, d + 1);
    ok = Poll() == 0;
  }
  // The thirteen outputs land in a local array and are dropped; callers get only the return code,
  // where 0 means success.
  int32_t Poll() {
    std::array<double, 13> o{};
    double* p = o.data();
    return poll(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10, p + 11, p + 12);
  }
};

void BM_StageHeading(benchmark::State& state) {
  Linked z;
  if (!z.ok) return state.SkipWithError("no link");
  auto fn = z.Fn<decltype(setAPHdg)>("setAPHdg");
  double hdg = 90;
  for (auto _ : state) {
    // Changes the value on every call and keeps it within 0 to 359: 90 becomes 91, and 359 wraps
    // to 0.
    hdg = hdg < 359 ? hdg + 1 : 0;
    benchmark::DoNotOptimize(fn(&hdg));
  }
}

void BM_RequestAlone(benchmark::State& state) {
  Linked z;
  if (!z.ok) return state.SkipWithError("no link");
  auto request = z.Fn<decltype(fsRequest)>("fsRequest");
  int32_t unused = 0;
  for (auto _ : state) benchmark::DoNotOptimize(request(&unused));
}

void BM_RepositionQueuedAndSent(benchmark::State& state) {
  Linked z;
  if (!z.ok) return state.SkipWithError("no link");
  auto pos = z.Fn<decltype(fsWritePos)>("fsWritePos");
  auto request = z.Fn<decltype(fsRequest)>("fsRequest");
  const double lat = 51.5, lon = -0.5, alt = 1000, hdg = 90, ias = 250, selector = 99;
  int32_t unused = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(pos(&lat, &lon, &alt, &hdg, &ias, &selector));
    benchmark::DoNotOptimize(request(&unused));
  }
}

void BM_PollPlain(benchmark::State& state) {
  Linked z;
  if (!z.ok) return state.SkipWithError("no link");
  for (auto _ : state) benchmark::DoNotOptimize(z.Poll());
}

void BM_PollWithEveryStagedCommand(benchmark::State& state) {
  Linked z;
  if (!z.ok) return state.SkipWithError("no link");
  auto hdg = z.Fn<decltype(setAPHdg)>("setAPHdg");
  auto alt = z.Fn<decltype(setAPAlt)>("setAPAlt");
  auto vs = z.Fn<decltype(setAPVS)>("setAPVS");
  auto ias = z.Fn<decltype(setAPIAS)>("setAPIAS");
  auto mach = z.Fn<decltype(setAPMach)>("setAPMach");
  auto throttle = z.Fn<decltype(fsThrottleSet)>("fsThrottleSet");
  auto fix = z.Fn<decltype(zqSetFix)>("zqSetFix");
  auto modes = z.Fn<decltype(fsAPModesSet)>("fsAPModesSet");
  auto elev = z.Fn<decltype(setElevAxis)>("setElevAxis");
  auto aile = z.Fn<decltype(setAileAxis)>("setAileAxis");
  auto ctl = z.Fn<decltype(myAPHdgControls)>("myAPHdgControls");
  const double d = 1;
  const int32_t feet = 10000;
  const int16_t w = 100;
  // All eleven commands are staged again before each poll, so the difference from BM_PollPlain
  // includes the staging calls themselves as well as what they add to the poll.
  for (auto _ : state) {
    hdg(&d);
    alt(&feet);
    vs(&w);
    ias(&d);
    mach(&d);
    throttle(&d);
    fix(&d, &d, &d);
    modes(&d, &d, &d);
    elev(&w, &w);
    aile(&w, &w);
    ctl(&d, &d, &d, &d, &d, &d, &d, &d, &d, &d);
    benchmark::DoNotOptimize(z.Poll());
  }
}

BENCHMARK(BM_StageHeading);
BENCHMARK(BM_RequestAlone);
BENCHMARK(BM_RepositionQueuedAndSent);
BENCHMARK(BM_PollPlain);
BENCHMARK(BM_PollWithEveryStagedCommand);

}  // namespace

BENCHMARK_MAIN();
