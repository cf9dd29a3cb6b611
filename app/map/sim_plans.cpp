#include "app/map/sim_plans.h"

#include <GL/gl.h>

#include <string_view>
#include <vector>

#include "app/core/reference_airport_state.h"
#include "app/core/file_checks.h"
#include "app/core/run_log.h"
#include "app/core/settings_state.h"
#include "app/core/setters_state.h"
#include "app/core/simulator_files.h"
#include "app/core/status_line.h"
#include "app/core/step_guard.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/text.h"
#include "app/gfx/list_numbers.h"
#include "app/core/map_frame_state.h"
#include "app/map/navaid_symbols.h"
#include "app/map/plan_text_line.h"
#include "app/map/route_state.h"
#include "app/navdata/flight_plan_state.h"
#include "app/navdata/xml_plan.h"
#include "platform/files.h"

namespace {

// Lines as the simulator writes them: CR LF, but a plan edited elsewhere
// may end its lines with LF or CR alone.
std::vector<std::string_view> PlanLines(std::string_view text) {
  std::vector<std::string_view> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    out.push_back(text.substr(at, end - at));
    at = end;
    if (at < text.size() && text[at] == '\r') ++at;
    if (at < text.size() && text[at] == '\n') ++at;
  }
  return out;
}

void DrawTextWaypoint(const PlanPointRecord& p) {
  ColorPurple();
  glRotText("   " + p.Ident.str(), p.Lat, p.Lon, 0, 0, 0);
  glWptSymbol(p.Lat, p.Lon);
  RouteRecord& r = XmlRoute.emplace_back();
  r.Ident.Set(p.Ident.str() + "   ");
  r.Lat = p.Lat;
  r.Lon = p.Lon;
}

// Reads the plan's lines into XmlRoute() and draws their waypoints. Each
// file starts in text mode with the usual layout.
void ReadPlan(const std::string& path) {
  std::string bytes;
  if (!plat::ReadFileBytes(path, bytes)) return;
  bool xml = false;
  bool altLayout = false;
  int incomplete = 0;
  for (std::string_view line : PlanLines(bytes)) {
    RunStep([&] {
      if (!xml && line.find("<?xml") != std::string_view::npos) xml = true;
      if (xml) {
        xmlPlanFile(line);
      } else if (line.find("waypoint.") != std::string_view::npos) {
        const PlanPointRecord p = ParsePlanWaypointLine(line, altLayout);
        if (!p.complete) ++incomplete;
        DrawTextWaypoint(p);
      }
    });
  }
  if (incomplete)
    RunStep([&] {
      // Said once for the file as it is, not at every rebuild of the map.
      WriteLogOnce("flight plan " + path + ": " + std::to_string(incomplete) +
                       " waypoint lines without a full position",
                   bytes);
    });
}

}  // namespace

std::optional<std::string> PlanFolder(const std::string& fsPath) {
  const std::string root = SimulatorRoot(fsPath);
  if (root.empty()) return std::nullopt;
  return root + "fsplans";
}

std::optional<std::string> PlanSearchPattern(const std::string& fsPath) {
  const auto folder = PlanFolder(fsPath);
  if (!folder) return std::nullopt;
  return FileInFolder(*folder, "*.pln");
}

std::string NewestPlan(const std::string& windowsFolder) {
  // Named from the simulator's path: an unmapped folder, or one that leads
  // out of the mapped folders, is not looked into.
  const std::string folder = SimulatorFilePath(windowsFolder);
  if (folder.empty())
    WriteLogOnce("flight plans not read from " + windowsFolder + ": " +
                 std::string(SimulatorFileRefusal(windowsFolder)));
  if (folder.empty() || !plat::IsFolder(folder)) return {};
  std::string best;
  int64_t bestTime = INT64_MIN;  // earlier than any file
  for (const std::string& name : plat::ListFiles(folder, "*.pln")) {
    const std::string path = folder + "/" + name;
    const auto ns = plat::FileMTime(path);
    if (!ns) continue;
    // File times count in whole seconds: plans saved within the same
    // second tie, and the first listed wins.
    const int64_t t = *ns >= 0 ? *ns / 1000000000 : -((-*ns + 999999999) / 1000000000);
    if (t > bestTime) {
      bestTime = t;
      best = path;
    }
  }
  return best;
}

void BuildSimulatorPlanList() {
  std::string chosen;
  if (FSPlansCheck && !FsPlansMissing && FrameCount > 200) {
    if (const auto folder = PlanFolder(FsPath)) {
      chosen = NewestPlan(*folder);
      if (chosen.empty()) {
        FsPlansMissing = true;
        RunStep([] { WriteLog("FSPLANS folder not found"); });
        ShowStatus("Please share FS Flightplan folder as FSPLANS");
      }
    }
  }
  if (FsPath.empty() || chosen.empty()) return;

  XmlPlanReset();  // XmlRoute() back to its blank element 0
  ListCompile compiling(kRouteList);
  glColor3f(1, 0.5f, 1);
  if (FileExists(chosen)) RunStep([&] { ReadPlan(chosen); });
  glBegin(GL_LINE_STRIP);
  for (size_t i = 1; i < XmlRoute.size(); ++i) {
    ColorPurple();
    glVertex2f(static_cast<float>(XmlRoute[i].Lon * 60), static_cast<float>(XmlRoute[i].Lat * 60));
  }
  glEnd();
}
