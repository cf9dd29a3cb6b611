#include "app/map/map_lists.h"

#include <GL/gl.h>

#include <algorithm>
#include <string>

#include "app/core/convert.h"
#include "app/core/run_log.h"
#include "app/core/startup_state.h"
#include "app/core/aircraft_state.h"
#include "app/core/step_guard.h"
#include "app/gfx/compass_lists.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/text.h"
#include "app/core/trig.h"
#include "app/gfx/gl_check.h"
#include "app/map/airport_diagram.h"
#include "app/map/found_navaid.h"
#include "app/gfx/list_numbers.h"
#include "app/map/navaid_layers.h"
#include "app/map/navaid_symbols.h"
#include "app/map/route_files.h"
#include "app/map/runway_lists.h"
#include "app/map/sim_plans.h"
#include "app/map/terrain_check.h"
#include "app/core/map_frame_state.h"
#include "app/map/window_hooks.h"
#include "app/map/world_layer.h"
#include "platform/clock.h"

namespace {

void Log(const std::string& word) {
  RunStep([&] { WriteLog(word); });
}

// Mode 2 (and 0): the sections run in this order, so each finds the tables
// of the earlier ones current.
void FullRebuild() {
  RunStep(CheckError);
  Log("fmc check");
  if (CduMode6 != 0) {
    // The flight-management computer publishes a route: the route files of
    // the network folder.
    BuildRouteFileList();
  } else {
    Log("nofmc");
    // Otherwise the simulator's newest saved flight plan.
    RunStep(BuildSimulatorPlanList);
  }
  RunStep(CheckError);
  AirportDiagramSection();
  TerrainCheck();
  // The runway ends near the aircraft are collected anew by every rebuild.
  RunStep(ClearNearRunways);
  VerifyNavaidFile();
  RunStep(BuildNavaidLayers);
  // The picked navaid too: its label follows the label toggles (NAMES,
  // FREQS, NAVID) as the layers' do, or its old label stays drawn over the
  // new one.
  RunStep(BuildFoundNavaidList);
  RunStep(CheckError);
}

// Mode 4: a line through the plot points, each with a VOR symbol of class 0
// and its name.
void BuildPlotPointList() {
  ListCompile compiling(kPlotPointsList);
  glColor3f(1, 1, 0);
  const size_t n = std::min({PlotPointName.size(), PlotPointLat.size(), PlotPointLon.size()});
  glBegin(GL_LINE_STRIP);
  for (size_t i = 1; i < n; ++i) glVertex2d(PlotPointLon[i] * 60, PlotPointLat[i] * 60);
  glEnd();
  for (size_t i = 1; i < n; ++i) {
    RunStep([&] { glVorSymbol(PlotPointLat[i], PlotPointLon[i], 0); });
    RunStep(
        [&] { glRotText("   " + PlotPointName[i], PlotPointLat[i], PlotPointLon[i], 0, 0, 0); });
  }
}

}  // namespace

void glData(int16_t mode) {
  if (MapDragged) return;
  if (!LogoDone) return;
  RunStep(CheckError);
  RunStep(Relist);
  RunStep(CheckError);
  if (MapLat == -1.0) return;
  RunStep([] { SetMainMousePointer(kPointerHourglass); });

  if (mode == 1 || mode == 0) {
    RunStep([] { crtWorld(1); });
    RunStep([] {
      RecentreLat = MapLat;
      RecentreLon = MapLon;
    });
  }
  Log("opt");
  if (mode == 2 || mode == 0) FullRebuild();
  Log("opt done" + StrNum(mode));
  if (mode == 3) RunStep(BuildFoundNavaidList);
  if (mode == 4) RunStep(BuildPlotPointList);
  Log("opt done end" + StrNum(mode));
  RunStep([] { SetMainMousePointer(kPointerDefault); });
  if (FirstBuildTime == 0) FirstBuildTime = plat::SecondsSinceMidnight();
}
