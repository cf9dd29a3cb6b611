// After the real start-up, every slot through which a lower layer calls an
// upper one is filled: an empty slot is a feature that silently does
// nothing (a key, a page click, a remote request). Gaps left on purpose are
// named in one allow-list, with their reason.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/core/action_callbacks.h"
#include "app/core/cycle_callbacks.h"
#include "app/core/map_frame_state.h"
#include "app/core/program_callbacks.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/view3d_state.h"
#include "app/map/traffic_state.h"
#include "app/ui/keys/key_callbacks.h"
#include "app/ui/mouse_state.h"
#include "tests/program/startup_harness.h"
#include "tests/support/standin_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using startup_test::PrepareWorkingFolder;
using startup_test::ProgramRun;
using vt_test::StandinFixture;
using vt_test::TempFolder;

// A new slot in a table must be added to the rows below too.
static_assert(sizeof(ProgramCallbackSlots) == 15 * sizeof(void (*)()));
// Each table is measured as a number of equal slots, so adding or removing one changes the size
// and stops the build until the count here is corrected. The signature inside the brackets does
// not matter, since function objects of different signatures have the same size; what counts is
// whether a table holds std::function objects or plain pointers.
static_assert(sizeof(CycleCallbackSlots) == 2 * sizeof(std::function<void()>));
static_assert(sizeof(ActionCallbackSlots) == 7 * sizeof(std::function<void()>));
static_assert(sizeof(KeyCallbackSlots) == 5 * sizeof(std::function<void()>));
// From here on the tables hold plain function pointers, which are smaller than std::function. A
// slot changed from one kind to the other also trips its check, and its row in Slots() then needs
// the other form of test.
static_assert(sizeof(MouseCallbackSlots) == 1 * sizeof(void (*)()));
static_assert(sizeof(WindowCallbackSlots) == 3 * sizeof(void (*)()));
static_assert(sizeof(GfxCallbackSlots) == 2 * sizeof(void (*)()));
static_assert(sizeof(View3dCallbackSlots) == 1 * sizeof(void (*)()));
static_assert(sizeof(TrafficCallbackSlots) == 1 * sizeof(void (*)()));

// Takes a snapshot of which slots are filled at the moment of the call, so it is useful only after
// the start-up has run. The keys are written by hand as table name, dot, slot name, and the
// allow-list is looked up by the same text: a key spelled differently there would excuse nothing.
// The size checks above notice a new slot, but not a row that is missing here.
std::map<std::string, bool> Slots() {
  const ProgramCallbackSlots& p = ProgramCallbacks();
  const CycleCallbackSlots& c = CycleCallbacks();
  const ActionCallbackSlots& a = ActionCallbacks();
  const KeyCallbackSlots& k = KeyCallbacks();
  // Pointers are compared with nullptr. A std::function converts to bool only explicitly, hence
  // the casts in the other rows.
  return {
      {"ProgramCallbacks.GPS_Timer", p.GPS_Timer != nullptr},
      {"ProgramCallbacks.MainWindow", p.MainWindow != nullptr},
      {"ProgramCallbacks.MainWindowState", p.MainWindowState != nullptr},
      {"ProgramCallbacks.ToggleTitleBar", p.ToggleTitleBar != nullptr},
      {"ProgramCallbacks.ExitProgram", p.ExitProgram != nullptr},
      {"ProgramCallbacks.Form_Unload", p.Form_Unload != nullptr},
      {"ProgramCallbacks.PollAircraftNow", p.PollAircraftNow != nullptr},
      {"ProgramCallbacks.LoadingScreen", p.LoadingScreen != nullptr},
      {"ProgramCallbacks.HideLoadingScreen", p.HideLoadingScreen != nullptr},
      {"ProgramCallbacks.CheckFSData", p.CheckFSData != nullptr},
      {"ProgramCallbacks.ExecuteEntryCommand", p.ExecuteEntryCommand != nullptr},
      {"ProgramCallbacks.InstructorProc", p.InstructorProc != nullptr},
      {"ProgramCallbacks.Track_Timer", p.Track_Timer != nullptr},
      {"ProgramCallbacks.ForgetPickAfterReload", p.ForgetPickAfterReload != nullptr},
      {"ProgramCallbacks.ResetWorldLayerLogs", p.ResetWorldLayerLogs != nullptr},
      {"CycleCallbacks.AtaSystemsTick", static_cast<bool>(c.AtaSystemsTick)},
      {"CycleCallbacks.LoggerMinMax", static_cast<bool>(c.LoggerMinMax)},
      {"ActionCallbacks.IMenuSel", static_cast<bool>(a.IMenuSel)},
      {"ActionCallbacks.SetGear", static_cast<bool>(a.SetGear)},
      {"ActionCallbacks.ClearWeather", static_cast<bool>(a.ClearWeather)},
      {"ActionCallbacks.ApplyWeatherPreset", static_cast<bool>(a.ApplyWeatherPreset)},
      {"ActionCallbacks.RunPageAction", static_cast<bool>(a.RunPageAction)},
      {"ActionCallbacks.BuildPageLines", static_cast<bool>(a.BuildPageLines)},
      {"ActionCallbacks.RepositionRunning", static_cast<bool>(a.RepositionRunning)},
      {"KeyCallbacks.AtaItemEscape", static_cast<bool>(k.AtaItemEscape)},
      {"KeyCallbacks.LogMarkTime", static_cast<bool>(k.LogMarkTime)},
      {"KeyCallbacks.ObjectView", static_cast<bool>(k.ObjectView)},
      {"KeyCallbacks.ToggleKeyboardHelp", static_cast<bool>(k.ToggleKeyboardHelp)},
      {"KeyCallbacks.ExitProgram", static_cast<bool>(k.ExitProgram)},
      {"MouseCallbacks.InstructorPageClick", MouseCallbacks().InstructorPageClick != nullptr},
      {"WindowCallbacks.SetMousePointer", WindowCallbacks().SetMousePointer != nullptr},
      {"WindowCallbacks.MainWindowVisible", WindowCallbacks().MainWindowVisible != nullptr},
      {"WindowCallbacks.HookWheel", WindowCallbacks().HookWheel != nullptr},
      {"GfxCallbacks.glData", GfxCallbacks().glData != nullptr},
      {"GfxCallbacks.SwapMainBuffers", GfxCallbacks().SwapMainBuffers != nullptr},
      {"View3dCallbacks.ViewRouteLegs", View3dCallbacks().ViewRouteLegs != nullptr},
      {"TrafficCallbacks.Form_KeyDown", TrafficCallbacks().Form_KeyDown != nullptr},
  };
}

// Left empty on purpose, with the reason.
const std::map<std::string, std::string> kAllowedGaps = {
    {"KeyCallbacks.ExitProgram", "unset, the keys end the program through ProgramCallbacks"},
    {"View3dCallbacks.ViewRouteLegs",
     "the route's owner fills it when it first builds its lists; before that there is no route"},
};

// Runs the real start-up once for each edition, because the two programs are told apart by their
// executable name and either could leave a slot empty that the other fills.
TEST(Callbacks, EverySlotIsFilledAfterTheStartUp) {
  struct Edition {
    const char* name;
    const char* exe;
  } editions[] = {{"map edition", "Veltrane"}, {"instructor edition", "zqInst"}};
  for (const auto& e : editions) {
    SCOPED_TRACE(e.name);
    TempFolder dir(/*enter=*/true);
    PrepareWorkingFolder(dir, e.exe);
    StandinFixture sim;
    ProgramRun run(e.exe);
    // Slots() has to be read after this call and while the run still exists, since the check is
    // about the state the start-up leaves behind.
    run.Start();
    for (const auto& [slot, installed] : Slots()) {
      // An allowed gap is tested the other way round: once such a slot is filled, the test fails
      // until its entry is removed, so the list cannot keep outdated excuses. Both branches use
      // EXPECT, so a single run names all the slots that are wrong, not just the first.
      if (kAllowedGaps.count(slot))
        EXPECT_FALSE(installed) << slot << " is filled: take it off the allowed gaps";
      else
        EXPECT_TRUE(installed) << slot << " is empty after the start-up";
    }
  }
}

}  // namespace
