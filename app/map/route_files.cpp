#include "app/map/route_files.h"

#include <GL/gl.h>

#include <cmath>
#include <string>
#include <string_view>

#include "app/core/file_checks.h"
#include "app/core/run_log.h"
#include "app/core/settings_state.h"
#include "app/core/simulator_files.h"
#include "app/core/startup_state.h"
#include "app/core/step_guard.h"
#include "app/gfx/circles.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/text.h"
#include "app/core/trig.h"
#include "app/gfx/gl_check.h"
#include "app/gfx/view3d.h"
#include "app/gfx/view3d_state.h"
#include "app/gfx/list_numbers.h"
#include "app/map/navaid_symbols.h"
#include "app/map/route_file_read.h"
#include "app/map/route_state.h"
#include "platform/files.h"

namespace {

void Log(const char* word) {
  RunStep([word] { WriteLog(word); });
}

void Cyan() { glColor3f(0, 1, 1); }
void Pink() { glColor3f(1, 0.5f, 1); }

// A directory listing of the (Windows) name finds an ordinary, visible file.
bool ListingFinds(const std::string& name) {
  const std::string path = plat::ResolvePath(name);
  if (path.empty() || !plat::IsRegularFile(path)) return false;
  const size_t slash = path.find_last_of('/');
  return path[slash == std::string::npos ? 0 : slash + 1] != '.';
}

// Copies the network file over its local copy (a failed copy leaves the
// older copy in place) and reads the local copy into Route() when it is
// not empty.
void CopyAndRead(const std::string& networkName, const char* localName) {
  plat::CopyFileComplete(plat::ResolvePath(networkName), plat::ResolvePath(localName));
  ReadRouteFile(plat::ResolvePath(localName), Route);
}

// A valid position: |Lon| below 180 and |Lat| below 90.
bool ValidPosition(const RouteRecord& r) { return std::fabs(r.Lon) < 180 && std::fabs(r.Lat) < 90; }

void Vertex(const RouteRecord& r) {
  glVertex2f(static_cast<float>(r.Lon * 60), static_cast<float>(r.Lat * 60));
}

unsigned char First(const RouteRecord& r) { return static_cast<unsigned char>(r.Ident.c[0]); }

// Labelled and drawn as a waypoint: a non-blank ident whose first character
// is printable (above code 10) and not a blank.
bool UsableIdent(const RouteRecord& r) {
  return !r.Ident.trimmed().empty() && First(r) > 10 && First(r) != ' ';
}

// A line vertex: an unnamed point (blank ident) or a named one; never a
// NUL-filled or control-character ident.
bool LinePoint(const RouteRecord& r) { return r.Ident.trimmed().empty() || First(r) > 10; }

std::string Label(const RouteRecord& r) { return "   " + r.Ident.str(); }

void Restart() {
  glEnd();
  glBegin(GL_LINE_STRIP);
}

void DrawAirwayRoute() {
  const size_t n = Route.size();
  if (n == 0) return;
  if (Route[0].Kind.trimmed() == "E") {
    // Points only.
    for (size_t i = 0; i < n; ++i) {
      const RouteRecord& r = Route[i];
      if (!UsableIdent(r)) continue;
      Cyan();
      glLineWidth(1);
      glRotText(Label(r), r.Lat, r.Lon, 0, 0, 0);
      glWptSymbol(r.Lat, r.Lon);
    }
    return;
  }
  for (size_t i = 1; i < n; ++i) {
    const RouteRecord& r = Route[i];
    if (!UsableIdent(r)) continue;
    Cyan();
    glRotText("   " + std::string(r.Ident.trimmed()) + " (" + std::string(r.Name.trimmed()) + ")",
              r.Lat, r.Lon, 0, 0, 0);
    glWptSymbol(r.Lat, r.Lon);
  }
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(1, 0x00FF);
  Cyan();
  glBegin(GL_LINE_STRIP);
  // Every branch of the airway starts at the route's first point.
  Vertex(Route[0]);
  for (size_t i = 1; i < n; ++i) {
    const RouteRecord& r = Route[i];
    if (!LinePoint(r) || !ValidPosition(r)) continue;
    Vertex(r);
    if (r.BranchEnd != 0) {
      Restart();
      Vertex(Route[0]);
    }
  }
  glEnd();
  glDisable(GL_LINE_STIPPLE);
}

void DrawPlanRoute(double& prevLon) {
  const size_t n = Route.size();
  for (size_t i = 1; i < n; ++i) {
    const RouteRecord& r = Route[i];
    if (!UsableIdent(r) || r.Ident.view().find("(DIR") != std::string_view::npos) continue;
    Pink();
    glRotText(Label(r), r.Lat, r.Lon, 0, 0, 0);
    Pink();
    glWptSymbol(r.Lat, r.Lon);
  }
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(1, 0x00FF);
  Pink();
  glBegin(GL_LINE_STRIP);
  for (size_t i = 0; i < n; ++i) {
    const RouteRecord& r = Route[i];
    if (LinePoint(r)) {
      if (!ValidPosition(r)) continue;
      // A leg across the 180th meridian is not drawn across the map.
      if (std::fabs(prevLon - r.Lon) > 180) Restart();
      Vertex(r);
      prevLon = r.Lon;
    } else if (First(r) == 8) {
      Restart();
    }
  }
  glEnd();
  glDisable(GL_LINE_STIPPLE);
}

// One pass of the flight path's line. After a break marker (code 8) the
// unnamed points are left out until the next named point; unnamed points
// at longitude exactly 0 (unset) are never vertices.
void FlightPathLine(double& prevLon) {
  bool broken = false;
  glBegin(GL_LINE_STRIP);
  for (size_t i = 1; i < Route.size(); ++i) {
    const RouteRecord& r = Route[i];
    if (r.Ident.trimmed().empty()) {
      if (!ValidPosition(r)) continue;
      if (std::fabs(prevLon - r.Lon) > 180) Restart();
      if (r.Lon != 0 && !broken) {
        Vertex(r);
        prevLon = r.Lon;
      }
    } else if (First(r) == 8) {
      broken = true;
      Restart();
    } else {
      broken = false;
    }
  }
  glEnd();
}

void DrawFlightPath(double& prevLon) {
  ColorBlack();
  glLineWidth(3);
  FlightPathLine(prevLon);
  Pink();
  glLineWidth(2);
  FlightPathLine(prevLon);
  for (size_t i = 1; i < Route.size(); ++i) {
    const RouteRecord& r = Route[i];
    if (r.Ident.trimmed().empty() || First(r) <= 10) continue;
    const std::string_view id = r.Ident.view();
    if (id.find('/') != std::string_view::npos || First(r) == ' ' ||
        id.find("(DIR)") != std::string_view::npos) {
      // A path point with a made-up name: a small circle, no label.
      gldCircle(r.Lon * 60, r.Lat * 60, 0.3);
    } else if (id.find("[H]") == std::string_view::npos) {
      Pink();
      glRotText(Label(r), r.Lat, r.Lon, 0, 0, 0);
      Pink();
      glWptSymbol(r.Lat, r.Lon);
    }
  }
}

}  // namespace

void DrawAirwayFile(double&) {
  Log("awy check");
  RunStep([] {
    // With no network folder in use (none named yet, or the one named
    // not usable here) there is no file of the family's to read: a name
    // alone would lead into the working folder.
    if (NetDir.empty() || !ListingFinds(FileInFolder(NetDir, "awy.tmp"))) return;
    CopyAndRead(FileInFolder(NetDir, "awy.tmp"), "kawy.tmp");
    ColorLightGrey();
    glLineWidth(2);
    DrawAirwayRoute();
  });
  Log("awy check end");
}

void DrawPlanFile(double& prevLon) {
  Log("tmp check");
  RunStep([&prevLon] {
    if (NetDir.empty() || !FileExists(FileInFolder(NetDir, "tmp.pln"))) return;
    CopyAndRead(FileInFolder(NetDir, "tmp.pln"), "ktmp.pln");
    ColorLightGrey();
    glLineWidth(2);
    DrawPlanRoute(prevLon);
  });
  Log("tmp check end");
}

void DrawFlightPathFile(double& prevLon) {
  Log("pln check");
  RunStep([&prevLon] {
    if (NetDir.empty() || !ListingFinds(FileInFolder(NetDir, "pfd.pln"))) return;
    // Nothing in the program reads this copy; it is kept for the family's
    // other programs that look for it beside the others.
    if (ListingFinds(FileInFolder(NetDir, "pfd.plnb")))
      plat::CopyFileComplete(plat::ResolvePath(FileInFolder(NetDir, "pfd.plnb")),
                             plat::ResolvePath("kpfd.plnb"));
    Route.assign(1, RouteRecord{});
    // A failed copy draws nothing from the flight path (not an older copy).
    if (plat::CopyFileComplete(plat::ResolvePath(FileInFolder(NetDir, "pfd.pln")), plat::ResolvePath("kpfd.pln")))
      ReadRouteFile(plat::ResolvePath("kpfd.pln"), Route);
    DrawFlightPath(prevLon);
  });
  Log("pln checkend");
}

void BuildRouteFileList() {
  // The 3-D view takes the route from Route() once there is one to take.
  if (!View3dCallbacks().ViewRouteLegs) InstallRouteViewSource();
  RunStep(CheckError);
  RunStep([] { glDeleteLists(kViewRouteList, 1); });
  {
    ListCompile compiling(kRouteList);
    double prevLon = 0;  // degrees; the 180th-meridian test's previous vertex
    DrawAirwayFile(prevLon);
    RunStep(CheckError);
    DrawPlanFile(prevLon);
    DrawFlightPathFile(prevLon);
  }
  RunStep(CheckError);
  RunStep(CheckError);
}

void InstallRouteViewSource() {
  View3dCallbacks().ViewRouteLegs = [] {
    std::vector<ViewRouteLeg> legs;
    legs.reserve(Route.size());
    for (const RouteRecord& r : Route)
      legs.push_back({r.Ident.str(), r.Lat, r.Lon, r.Altitude});
    return legs;
  };
}

void DrawRouteLayer() {
  if (Settings.PlanMode) RunStep([] { glCallList(kRouteList); });
}
