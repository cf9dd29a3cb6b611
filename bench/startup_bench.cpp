// The start-up from the loading screen's load to SetupDone, in-process on the
// offscreen video driver against the in-process stand-in, on virtual time
// (the fixed waits of the start-up, 2 s and more, take no time here): what
// the program itself spends on windows, OpenGL set-up, fonts, the navaid
// database and the settings files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/core/link_api.h"
#include "app/program/loading_screen.h"
#include "app/program/main_cycle.h"
#include "app/program/main_window.h"
#include "app/core/startup_state.h"
#include "platform/clock.h"
#include "platform/library.h"
#include "platform/message_box.h"
#include "platform/outline_font.h"
#include "platform/timers.h"
#include "tests/support/program_state.h"
#include "tests/support/standin_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

void BM_StartupToSetupDone(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  vt_test::StandinFixture sim;
  plat::SetVirtualClock({2026, 4, 10, 14, 30, 0, 0});
  plat::SetExePathOverride(plat::ExeFolder() + "/Veltrane");
  plat::SetMessageBoxSink([](const plat::MessageBoxCall&) { return int(plat::kIdOk); });
  // A database of the size a real installation ships (about 40,000 records).
  const size_t records = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    vt_test::TempFolder dir(/*enter=*/true);
    dir.write("data/Veltrane.dat", std::string(records * 74, '\0'));
    dir.write("data/Veltrane.apd", "NAM,TEST\r\n");
    dir.write("configs/.keep", "");
    vt_test::ResetProgramState();
    state.ResumeTiming();

    frmLoad_Load("");
    frmLoad_Activate();

    state.PauseTiming();
    if (!SetupDone) state.SkipWithError("the start-up did not reach SetupDone");
    vt_test::TakeDownProgram();
    state.ResumeTiming();
  }
  plat::SetMessageBoxSink(nullptr);
  plat::SetExePathOverride("");
  plat::SetRealClock();
}
BENCHMARK(BM_StartupToSetupDone)->Arg(1)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
BENCHMARK_MAIN();
