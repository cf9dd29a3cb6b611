// Cost of one getter call through the loaded library, after a poll has
// filled the cache: a guard that getters stay a few memory reads and
// conversions (nanoseconds), since the program calls dozens per cycle. A
// small getter, the widest ones, the fuel formulas and a hand-written one.
#include <benchmark/benchmark.h>

#include <array>

#include "link/zq_exports.h"
#include "standin/standin.h"
#include "tests/support/standin_fixture.h"

namespace {

// A connected library whose cache holds one poll's answers, every getter's
// groups demanded.
struct Linked {
  vt_test::IpcRuntimeFolder folder;
  standin::Standin sim{[] {
    standin::StandinOptions o;
    o.keepLog = false;
    return o;
  }()};
  vt_test::LinkLibrary lib;  // sleeps off
  bool ok = false;

  template <class F>
  F* Fn(const char* name) {
    return lib.fn<F>(name);
  }

  // Any early return leaves ok false, which the benchmarks turn into a skip with an error instead
  // of timing a library without a filled cache.
  Linked() {
    if (!sim.Start()) return;
    // Set before the library connects, so that the polls below can bring these nonzero values into
    // the cache. The template argument fixes how many bytes are written at each offset.
    sim.SetValue<uint16_t>(0x0924, 16383);
    sim.SetValue<uint16_t>(0x3300, 4166);
    sim.SetValue<uint32_t>(0x0B7C, 8388608);
    sim.SetValue<uint16_t>(0x0AF4, 1792);
    sim.SetValue<uint16_t>(0x0EEE, 100);
    const double one = 1.0, mask = 513;
    double d[20];
    int32_t l[20];
    if (Fn<decltype(fsInitialize)>("fsInitialize")(&one) != 0) return;
    Fn<decltype(fsProgSet)>("fsProgSet")(&mask, d, d + 1);
    // Each round calls all six getters first and polls after them, so the last poll follows two
    // calls of every getter timed below. A getter added to the benchmarks belongs in this list
    // too, ahead of the poll. The getters' outputs here are scratch: they overwrite the same two
    // arrays, whose highest used indices are 13 in d and 10 in l.
    for (int round = 0; round < 2; ++round) {
      Fn<decltype(fsThrottles)>("fsThrottles")(d, d + 1, d + 2);
      Fn<decltype(fsNavs)>("fsNavs")(d, d + 1, l, l + 1, d + 2, d + 3, d + 4, d + 5, d + 6, d + 7,
                                     l + 2, l + 3, d + 8, d + 9, d + 10, d + 11, d + 12, d + 13);
      Fn<decltype(fsEngines)>("fsEngines")(d, d + 1, d + 2, d + 3, d + 4, d + 5, d + 6, d + 7,
                                           d + 8, d + 9, d + 10, d + 11, d + 12);
      Fn<decltype(fsWX)>("fsWX")(d, d + 1);
      Fn<decltype(fsAutoPilotRead)>("fsAutoPilotRead")(d, d + 1, d + 2, d + 3, d + 4, d + 5, d + 6,
                                                       d + 7);
      Fn<decltype(fsGAStuff)>("fsGAStuff")(l, l + 1, l + 2, l + 3, l + 4, d, d + 1, d + 2, d + 3,
                                           l + 5, l + 6, l + 7, d + 4, l + 8, l + 9, l + 10, d + 5,
                                           d + 6, d + 7);
      auto poll = Fn<decltype(fsReadData)>("fsReadData");
      // Only the poll's result decides success; a nonzero code in either round abandons the setup.
      if (poll(d, d + 1, d + 2, d + 3, d + 4, d + 5, d + 6, d + 7, d + 8, d + 9, d + 10, d + 11,
               d + 12) != 0)
        return;
    }
    ok = true;
  }
};

// The pattern of all the loops below: the function is looked up before timing starts, and no poll
// runs inside the loop, so the getter is called repeatedly with no new poll in between.
void BM_GetterThrottles(benchmark::State& state) {
  Linked z;
  if (!z.ok) return state.SkipWithError("no link");
  auto fn = z.Fn<decltype(fsThrottles)>("fsThrottles");
  std::array<double, 3> o{};
  for (auto _ : state) {
    fn(&o[0], &o[1], &o[2]);
    benchmark::DoNotOptimize(o);
  }
}

void BM_GetterNavs(benchmark::State& state) {
  Linked z;
  if (!z.ok) return state.SkipWithError("no link");
  auto fn = z.Fn<decltype(fsNavs)>("fsNavs");
  std::array<double, 14> d{};
  std::array<int32_t, 4> l{};
  for (auto _ : state) {
    // Eighteen outputs, 14 double and 4 int32_t, with the integers in positions 3, 4, 11 and 12.
    // The compiler catches a pointer of the wrong type, but not two of the same type swapped.
    fn(&d[0], &d[1], &l[0], &l[1], &d[2], &d[3], &d[4], &d[5], &d[6], &d[7], &l[2], &l[3], &d[8],
       &d[9], &d[10], &d[11], &d[12], &d[13]);
    benchmark::DoNotOptimize(d);
    benchmark::DoNotOptimize(l);
  }
}

void BM_GetterEngines(benchmark::State& state) {
  Linked z;
  if (!z.ok) return state.SkipWithError("no link");
  auto fn = z.Fn<decltype(fsEngines)>("fsEngines");
  std::array<double, 13> o{};
  for (auto _ : state) {
    fn(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &o[10], &o[11],
       &o[12]);
    benchmark::DoNotOptimize(o);
  }
}

void BM_GetterGAStuff(benchmark::State& state) {
  Linked z;
  if (!z.ok) return state.SkipWithError("no link");
  auto fn = z.Fn<decltype(fsGAStuff)>("fsGAStuff");
  std::array<double, 8> d{};
  std::array<int32_t, 11> l{};
  for (auto _ : state) {
    // The widest call here: 19 outputs, 11 int32_t and 8 double, interleaved in the order the
    // export declares.
    fn(&l[0], &l[1], &l[2], &l[3], &l[4], &d[0], &d[1], &d[2], &d[3], &l[5], &l[6], &l[7], &d[4],
       &l[8], &l[9], &l[10], &d[5], &d[6], &d[7]);
    benchmark::DoNotOptimize(d);
    benchmark::DoNotOptimize(l);
  }
}

void BM_GetterWeatherLayer(benchmark::State& state) {
  Linked z;
  if (!z.ok) return state.SkipWithError("no link");
  auto fn = z.Fn<decltype(fsWX)>("fsWX");
  double a, b;
  for (auto _ : state) {
    fn(&a, &b);
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
  }
}

void BM_GetterAutoPilot(benchmark::State& state) {
  Linked z;
  if (!z.ok) return state.SkipWithError("no link");
  auto fn = z.Fn<decltype(fsAutoPilotRead)>("fsAutoPilotRead");
  std::array<double, 8> o{};
  for (auto _ : state) {
    fn(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7]);
    benchmark::DoNotOptimize(o);
  }
}

// With no Unit call these report in nanoseconds, the library's default, which suits calls this
// short.
BENCHMARK(BM_GetterThrottles);
BENCHMARK(BM_GetterNavs);
BENCHMARK(BM_GetterEngines);
BENCHMARK(BM_GetterGAStuff);
BENCHMARK(BM_GetterWeatherLayer);
BENCHMARK(BM_GetterAutoPilot);

}  // namespace

// Stays outside the unnamed namespace because it defines main, which has to be at global scope.
BENCHMARK_MAIN();
