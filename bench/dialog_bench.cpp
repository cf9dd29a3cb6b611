// The dialogs' per-frame and per-command costs: the navaid search over a
// database of realistic size, and one frame of a paged option list and of
// the value entry on the offscreen context (software rasteriser).
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <string>

#include "app/program/entry_commands.h"
#include "app/gfx/gfx_state.h"
#include "app/navdata/navaid_record.h"
#include "app/navdata/navdata_state.h"
#include "app/ui/dialog_open.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/entry_commands.h"
#include "app/gfx/menu_state.h"
#include "app/ui/message_proc.h"
#include "app/ui/pointer_state.h"
#include "tests/support/gl_harness.h"

namespace {

// 400 000 records, every 10 000th named "...AMS...".
void FillNavaids() {
  Navaids.assign(1, NavaidRecord{});
  Navaids.reserve(400001);
  for (int i = 1; i <= 400000; ++i) {
    NavaidRecord r;
    r.Kind.Set(i % 3 ? "FIX" : "VOR");
    r.Ident.Set("X" + std::to_string(i % 99999));
    r.Name.Set((i % 10000 ? "WAYPOINT " : "AMSTERDAM ") + std::to_string(i));
    Navaids.push_back(r);
  }
}

void BM_FindNavaid400k(benchmark::State& state) {
  FillNavaids();
  for (auto _ : state) {
    EntryCommand = "FIND";
    EntryText = state.range(0) ? "AMS" : "ZZZ";
    ExecuteEntryCommand();
    benchmark::DoNotOptimize(FindList[1].data());
  }
}
// 1: 40 hits in the table; 0: no hit, the whole table scanned.
BENCHMARK(BM_FindNavaid400k)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

struct Gl {
  Gl() : harness(700, 700) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 20000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ClientWidth = ClientHeight = 700;
  }
  vt::test::GlHarness harness;
};

void BM_OptionListFrame(benchmark::State& state) {
  static Gl gl;
  std::string options;
  for (int i = 1; i <= 22; ++i) options += "OPTION NUMBER " + std::to_string(i) + "&";
  OpenMessageList("LOAD POSITION", options);
  MouseX = 350;
  MouseY = 300;
  for (auto _ : state) {
    MessageProc();
    glFinish();
  }
  MessageActive = false;
}
BENCHMARK(BM_OptionListFrame)->Unit(benchmark::kMicrosecond);

void BM_ValueEntryFrame(benchmark::State& state) {
  static Gl gl;
  AskForValue("SETALTITUDE", "SET ALTITUDE#", 5, "3000");
  StatusText = "NOT FOUND/1000";
  for (auto _ : state) {
    MessageProc();
    glFinish();
  }
  EntryOpen = false;
}
BENCHMARK(BM_ValueEntryFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
