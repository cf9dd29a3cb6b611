// The frame of the main cycle. Sub-tasks whose code belongs to other parts
// of the program are called here by name as they land; the comments in the
// sequence name those not yet called.
#include "app/program/main_cycle.h"

#include <memory>

#include "app/core/action_callbacks.h"
#include "app/core/aircraft_state.h"
#include "app/core/approach_monitor.h"
#include "app/core/conflict_traffic.h"
#include "app/core/cycle_callbacks.h"
#include "app/core/flight_logger.h"
#include "app/core/link_api.h"
#include "app/core/link_work.h"
#include "app/core/settings_state.h"
#include "app/core/sim_control.h"
#include "app/core/sim_status_state.h"
#include "app/core/startup_state.h"
#include "app/core/step_guard.h"
#include "app/core/trig.h"
#include "app/core/value_cache.h"
#include "app/gfx/gl_check.h"
#include "app/gfx/plot_trace_state.h"
#include "app/instructor/failures/failures_link.h"
#include "app/instructor/reposition.h"
#include "app/instructor/systems/procedures.h"
#include "app/instructor/weather/weather_writer.h"
#include "app/map/map_frame.h"
#include "app/map/traffic_reader.h"
#include "app/navdata/page_grid_state.h"
#include "app/navdata/terrain_state.h"
#include "app/program/cycle_end.h"
#include "app/program/housekeeping.h"
#include "app/program/link_poll.h"
#include "app/program/reference_airport.h"
#include "app/program/remote_requests.h"
#include "app/ui/keys/remote_keys.h"
#include "platform/clock.h"
#include "platform/timers.h"

bool CycleTraceOn = false;
std::vector<CycleStep> CycleTrace;

void TraceCycleStep(const char* step) {
  if (CycleTraceOn) CycleTrace.push_back({step, plat::TickMs()});
}

namespace {

constexpr uint32_t kCycleMs = 15;
constexpr uint32_t kMinimisedMs = 1000;
constexpr int kMinimised = 1;

std::function<int()> gWindowState;

int WindowStateNow() {
  return gWindowState ? gWindowState() : 0;
}

// The cycle's repaint. The instructor page frame raises
// InstructorPageActive when it draws the pages; lowered first, the flag
// tells the keys until the next repaint whether the pages are on show.
void PaintFrame() {
  InstructorPageActive = false;
  FormPaint();
}

// Ends the cycle early after the timer was disabled: enable it first, so
// that the next cycle comes.
void EndEarly(plat::UiTimer& gps, const char* why) {
  gps.SetEnabled(true);
  TraceCycleStep(why);
}

}  // namespace

plat::UiTimer& GpsTimer() {
  static plat::UiTimer timer("GPS", 100, false, [] { GPS_Timer(); });
  return timer;
}

void SetWindowStateQuery(std::function<int()> query) {
  gWindowState = std::move(query);
}

void GPS_Timer() {
  // Writes the cycle drops while the link is down are its own, not those
  // of a press that runs it at once (a zoom, back to the aircraft): the
  // count a press is judged by is left as the cycle found it.
  struct KeepPressDrops {
    uint32_t count = LinkCallsDropped;
    ~KeepPressDrops() { LinkCallsDropped = count; }
  } keepPressDrops;
  plat::UiTimer& gps = GpsTimer();
  TraceCycleStep("start");
  RunStep([&] { gps.SetInterval(kCycleMs); });

  // Housekeeping comes here, before the set-up and drag checks, so that it
  // also runs in direct runs during a drag and before set-up is done.
  RunStep(AltitudeLockStep);
  RunStep(CommandLinePageStep);
  RunStep(InhibitedPageStep);
  RunStep(SystemsTickStep);
  RunStep(DeferredMapRebuildStep);
  RunStep(FlightLogLinesStep);
  RunStep(FontSmoothStep);
  RunStep(CommandKeysStep);
  RunStep(CompactFaultBlock);
  RunStep(ConfigReloadStep);
  RunStep(TankLevelsStep);
  RunStep(PauseWhileSlewingStep);
  RunStep(MagVarGridStep);

  if (!SetupDone) {
    TraceCycleStep("F3 end");
    return;
  }
  if (MapDragging) {
    TraceCycleStep("F4 end");
    return;
  }
  gps.SetEnabled(false);
  if (CycleTest([] { return WindowStateNow() == kMinimised; })) {
    RunStep([&] { gps.SetInterval(kMinimisedMs); });
  }

  RunStep(ConflictTrafficStep);

  if (TerrainTile || !SetupDone || ProgramEnding) {
    EndEarly(gps, "F7 end");
    return;
  }

  RunStep(FlightLoggerSample);

  RunStep(CheckError);
  RunStep(ProtocolProc);  // engine values and queued start-up procedures

  if (WorldReady == 0) {
    EndEarly(gps, "F9 end");
    return;
  }
  RunStep(CheckError);
  RunStep(CheckError);

  int16_t status = 0;
  if (!ConnectStep(status)) {
    EndEarly(gps, "connect wait");
    return;
  }
  if (FsConnected) {
    TraceCycleStep("cache");
    RunStep(RefreshValueCache);
  }
  PlaceholderPosition();
  if (!PollStep(status)) {
    // The exchange failed: show the map as it stands and end here.
    EndEarly(gps, "poll failed");
    TraceCycleStep("paint");
    RunStep(PaintFrame);
    return;
  }
  ReadsAfterPoll();
  SimulatorIdentity();
  ZeroPositionCheck();
  WindAndTrack();
  ReconnectStep(status);

  // Work begun on a link lost since is dropped before anything of it is
  // written again, every kind at once (link_work.h), so that one line
  // names all of it; failures wait to be read back.
  RunStep(DropWorkOfLostLinks);
  if (FsConnected) {
    TraceCycleStep("requests");
    RemoteRequestsStep();
  }
  // After the requests, so that a preset asked for in this pass starts at
  // once; link down or not (a command whose link is lost is then dropped).
  RunStep(WeatherProc);
  if (FsConnected) RunStep(ApproachMonitorStep);
  if (FsConnected) {
    TraceCycleStep("sim control");
    SimControlSubTask();
  }
  ReferenceAirportSubTask(status);
  CycleEndSubTask(status);

  TraceCycleStep("paint");
  RunStep(PaintFrame);

  gps.SetEnabled(true);
  gps.SetInterval(gps.Interval());  // restarts the count: 15 ms from now
  TraceCycleStep("end");
}
