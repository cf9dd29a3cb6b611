// Index: outline file loading; the compass rose; the outline and grid; the
// circles and navaid shapes; the scale tape; crtWorld.
#include "app/map/world_layer.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "app/core/hash_mix.h"
#include "app/core/convert.h"
#include "app/core/run_log.h"
#include "app/core/settings_state.h"
#include "app/core/aircraft_state.h"
#include "app/core/geodesy.h"
#include "app/core/step_guard.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/globe_list.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/text.h"
#include "app/core/trig.h"
#include "app/gfx/gl_check.h"
#include "app/gfx/list_numbers.h"
#include "app/map/map_lists.h"
#include "app/core/map_frame_state.h"
#include "app/map/window_hooks.h"
#include "app/navdata/navdata_state.h"
#include "app/gfx/world_shapes.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

// ---- The outline file ------------------------------------------------------

constexpr size_t kRecordBytes = 6;

// One run-log line per kind of trouble per run: the frame retries the load
// on every frame while no outline is loaded.
bool loggedNoOutline = false;
bool loggedUnreadable = false;
bool loggedRagged = false;
bool loggedNoCoastlines = false;

void LogOnce(bool& done, const std::string& line) {
  if (done) return;
  done = true;
  WriteLog(line);
}

int16_t Int16At(const std::string& bytes, size_t at) {
  const auto byte = [&](size_t i) -> unsigned {
    return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u;
  };
  return static_cast<int16_t>(static_cast<uint16_t>(byte(at) | (byte(at + 1) << 8)));
}

// The outline file as it is now: where it lies (the working folder and the
// name), its size and its modification time; and the second of the clock,
// so that a change these do not show (a file made readable) is still seen
// within a second. Never 0.
uint64_t FileKey(const std::string& path) {
  std::error_code ec;
  const std::string here = std::filesystem::current_path(ec).string();
  uint64_t h = HashMix(std::hash<std::string>{}(here), std::hash<std::string>{}(path));
  h = HashMix(h, static_cast<uint64_t>(plat::FileSize(path).value_or(-1)));
  h = HashMix(h, static_cast<uint64_t>(plat::FileMTime(path).value_or(-1)));
  h = HashMix(h, plat::TickMs() / 1000);
  return h == 0 ? 1 : h;
}

void LoadWorldOutline() {
  if (Navaids.size() <= 1 || WorldCount != 0) return;
  const std::string name = WorldOutlineFileName();
  const std::string path = plat::ResolvePath(name);
  // The frame asks again on every frame while nothing is loaded; a file
  // that gave nothing is read again only once it has changed (a copy that
  // arrives later is picked up at the next frame), or a second later. Taken
  // before the read, so that a file still being written is read again when
  // it is done.
  const uint64_t seen = FileKey(path);
  if (seen == WorldOutlineFileKey) return;
  WorldOutlineFileKey = seen;
  if (!plat::FileExists(path)) {
    // Created empty, as the program always has; the next load finds it.
    plat::WriteFileAtomic(path, "");
    WorldOutlineFileKey = FileKey(path);
    LogOnce(loggedNoOutline, "world outline " + name + " missing; the map has no outline");
    return;
  }
  std::string bytes;
  if (!plat::ReadFileBytes(path, bytes)) {
    LogOnce(loggedUnreadable, "world outline " + name + " cannot be read (" + plat::LastFileError() +
                                  "); the map has no outline");
    return;
  }
  if (bytes.empty()) {
    LogOnce(loggedNoOutline, "world outline " + name + " is empty; the map has no outline");
    return;
  }
  if (bytes.size() % kRecordBytes != 0) {
    LogOnce(loggedRagged, "world outline " + name + " ends in a partial record of " +
                              std::to_string(bytes.size() % kRecordBytes) + " bytes");
  }
  // Elements 0 .. M, M the record count rounded (halves to even); element
  // k - 1 holds record k, elements beyond the file are zero.
  WorldCount = static_cast<double>(bytes.size()) / kRecordBytes;
  const auto last = static_cast<size_t>(RoundHalfEven(WorldCount));
  WorldPoints.assign(last + 1, WorldPoint{});
  for (size_t k = 0; k <= last; ++k) {
    const size_t at = k * kRecordBytes;
    if (at >= bytes.size()) break;
    WorldPoints[k] = {Int16At(bytes, at), Int16At(bytes, at + 2), Int16At(bytes, at + 4)};
  }
}

// ---- Lists kept while their inputs are unchanged ---------------------------
// crtWorld runs on every frame while no outline is loaded (and on every
// recentre); a list is compiled anew only when what it is compiled from
// changed or it is gone (a new context).

// The numbers of the rose and the tape follow the font smoothing. The text
// trace of a test sees every text drawn, so while it records they are
// compiled at every call.
bool TextListKept(uint64_t& stored, GLuint list) {
  const uint64_t key =
      HashMix(0x7E47, static_cast<uint64_t>(static_cast<int64_t>(Settings.FontSmooth)));
  return ListsKept(stored, key, {list}) && !TextTraceOn;
}

// ---- Drawing helpers ---------------------------------------------------------

// The point at bearing a (degrees clockwise from up) and radius r.
void Polar(double r, double a) {
  glVertex2d(r * MySin(a), r * MyCos(a));
}

struct RB {
  double r, a;
};

template <size_t N>
void Loop(const RB (&points)[N]) {
  glBegin(GL_LINE_LOOP);
  for (const RB& p : points) Polar(p.r, p.a);
  glEnd();
}

// The same closed outline as a strip that returns to its first point. Used
// where one list holds several outlines: Mesa mishandles a list of three or
// more line loops in feedback mode (it crashes), and a closed strip draws the
// same lines.
template <size_t N>
void ClosedStrip(const RB (&points)[N]) {
  glBegin(GL_LINE_STRIP);
  for (const RB& p : points) Polar(p.r, p.a);
  Polar(points[0].r, points[0].a);
  glEnd();
}

// ---- List 22: the compass rose -------------------------------------------

void CompileRose() {
  if (TextListKept(RoseListKey, kRoseList)) return;
  CompileList(kRoseList, [] {
    glCallList(kRoseTransformList);
    glLineWidth(3);
    glColor4f(0, 0, 0, 0.1f);  // a faint ring from radius 65 to 82
    glBegin(GL_QUADS);
    for (int a = 0; a <= 350; a += 10) {
      Polar(82, a);
      Polar(65, a);
      Polar(65, a + 10);
      Polar(82, a + 10);
    }
    glEnd();
    ColorLightGrey();
    glBegin(GL_LINES);
    for (int a = 0; a <= 360; a += 5) {  // 360 repeats the 0 tick
      Polar(80, a);
      Polar(a % 10 == 0 ? 74 : 76, a);
    }
    glEnd();
    // A number every 30 degrees, 36 at north; the bearing is nudged left so
    // that the characters sit centred on their mark.
    for (int n = 3; n <= 9; n += 3) glPairText(std::to_string(n), "", 10 * n - 1, 10);
    for (int n = 12; n <= 36; n += 3) {
      const std::string digits = std::to_string(n);
      glPairText(digits.substr(0, 1), digits.substr(1, 1), 10 * n - 3, 10);
    }
  });
}

// ---- List 2: the outline and the grid -----------------------------------

WorldPoint PointAt(long i) {
  if (i < 0 || static_cast<size_t>(i) >= WorldPoints.size()) return {};
  return WorldPoints[static_cast<size_t>(i)];
}

void StartColour(bool blue) {
  if (blue) {
    glColor3f(0, 0, 1);
  } else {
    glColor3f(0, 1, 0);
  }
}

// A longitude step this large (minutes) between continuation points is a
// wrap across the date line, not a line to draw.
constexpr int kDateLineJump = 10000;

void OutlineStrips() {
  ColorGreen();
  bool open = false;
  bool blue = false;  // colour of the last start; green before any
  int lastLon = 0;
  const long last =
      std::isfinite(WorldCount) && WorldCount > 0 ? static_cast<long>(std::floor(WorldCount)) : 0;
  for (long i = 1; i <= last; ++i) {
    const WorldPoint p = PointAt(i);
    if (p.code > 7) {
      if (open) glEnd();
      const int cls = p.code / 1000;
      blue = cls == 6 || cls == 7;
      StartColour(blue);
      glBegin(GL_LINE_STRIP);
      open = true;
      glVertex2i(p.lon, p.lat);
      lastLon = p.lon;
    } else if (p.code >= 1) {
      // Left out while the line is across the date line; the following
      // points are measured against the last one drawn. A point right
      // after a start record is always drawn.
      if (std::abs(p.lon - lastLon) > kDateLineJump && PointAt(i - 1).code < 1000) continue;
      if (!open) {
        StartColour(blue);
        glBegin(GL_LINE_STRIP);
        open = true;
      }
      glVertex2i(p.lon, p.lat);
      lastLon = p.lon;
    }
  }
  if (open) glEnd();
}

void Grid() {
  const float grey = BackGroundWhite ? 0.6f : 0.2f;
  glColor3f(grey, grey, grey);
  glBegin(GL_LINES);
  for (int lon = -180; lon <= 180; lon += 10) {
    glVertex2i(60 * lon, -5400);
    glVertex2i(60 * lon, 5400);
  }
  for (int lat = -90; lat <= 90; lat += 10) {
    glVertex2i(-10800, 60 * lat);
    glVertex2i(10800, 60 * lat);
  }
  glEnd();
}

// List 2, kept while what it draws is unchanged (the outline, the grid
// switch and the background that colours the grid).
void CompileOutline() {
  const uint64_t key = WorldPointsKey() ^ (Settings.Showgrid ? 0x5A17ull : 0) ^
                       (BackGroundWhite ? 0xB6E0ull << 16 : 0);
  if (ListsKept(WorldOutlineListKey, key, {kWorldOutlineList})) return;
  CompileList(kWorldOutlineList, [] {
    OutlineStrips();
    if (Settings.Showgrid) Grid();
  });
}

// ---- Circles and navaid shapes ------------------------------------------

void CompileCircle(unsigned list, double r) {
  CompileList(list, [r] {
    glBegin(GL_LINE_LOOP);
    for (int a = 0; a <= 360; a += 30) Polar(r, a);
    glEnd();
  });
}

void CompileHexagon(unsigned list, double r) {
  CompileList(list, [r] { Loop<6>({{r, 30}, {r, 90}, {r, 150}, {r, 210}, {r, 270}, {r, 330}}); });
}

void CompileNavaidShapes() {
  CompileList(kVorList, [] {
    ClosedStrip<6>({{5, 30}, {5, 90}, {5, 150}, {5, 210}, {5, 270}, {5, 330}});
    ClosedStrip<4>({{5, 30}, {7, 40}, {7, 80}, {5, 90}});
    ClosedStrip<4>({{5, 150}, {7, 160}, {7, 200}, {5, 210}});
    ClosedStrip<4>({{5, 270}, {7, 280}, {7, 320}, {5, 330}});
  });
  CheckError();
  CompileList(kVorLobesList, [] {
    Loop<12>({{4, 30},
              {7, 40},
              {7, 80},
              {4, 90},
              {4, 150},
              {7, 160},
              {7, 200},
              {4, 210},
              {4, 270},
              {7, 280},
              {7, 320},
              {4, 330}});
  });
  CheckError();
  CompileHexagon(kVorHexList, 4);
  CheckError();
  CompileHexagon(kVorSmallHexList, 2);
  CheckError();
  // A triangle pointing up: bearings 60, 180, 300 with y mirrored.
  CompileList(kTriangleList, [] {
    glBegin(GL_LINE_LOOP);
    for (int a = 60; a <= 300; a += 120) glVertex2d(5 * MySin(a), -5 * MyCos(a));
    glEnd();
  });
  CheckError();
  CompileList(kStarList, [] {
    static const int kStar[9][2] = {{-6, 0}, {-1, 1}, {0, 6},   {1, 1}, {6, 0},
                                    {1, -1}, {0, -6}, {-1, -1}, {-6, 0}};
    glBegin(GL_LINE_LOOP);
    for (const auto& p : kStar) glVertex2i(p[0], p[1]);
    glEnd();
  });
}

// ---- List 6405: the head-up display's low-altitude scale -----------------
// One unit per foot, the ground at y = 0, the tape from x = 0 to 50.

void CompileScaleTape() {
  if (TextListKept(ScaleTapeListKey, kScaleTapeList)) return;
  CompileList(kScaleTapeList, [] {
    ColorLightGrey();
    glLineWidth(2);
    glBegin(GL_LINES);
    for (int y = -150; y <= 0; y += 14) {  // hatching below the ground
      glVertex2i(0, y);
      glVertex2i(50, y + 50);
    }
    glEnd();
    glLineWidth(1);
    ColorBlack();
    glRecti(0, 0, 50, 500);
    glColor3f(0, 1, 0);
    glBegin(GL_LINES);
    glVertex2i(10, 0);
    glVertex2i(50, 200);
    for (int v = 0; v <= 2800; v += 100) {
      glVertex2i(0, v);
      glVertex2i(10, v);
    }
    for (int v = 0; v <= 500; v += 10) {
      glVertex2i(0, v);
      glVertex2i(6, v);
    }
    glEnd();
    for (int v = 300; v <= 900; v += 100) glgText(std::to_string(v), 25, v - 5, 0, 16);
    for (int v = 1000; v <= 2500; v += 100) glgText(std::to_string(v), 17, v - 5, 0, 16);
    for (int v = 0; v <= 250; v += 50) glgText(FormatPattern(v, "000"), 25, v - 5, 0, 16);
  });
}

}  // namespace

std::string WorldOutlineFileName() {
  return BaseName + ".wrl";
}

void ResetWorldLayerLogs() {
  loggedNoOutline = loggedUnreadable = loggedRagged = loggedNoCoastlines = false;
}

void LoadCoastlines() {
  LoadWorldShapes();
  // A damaged shape file is logged by the shape reader, which still leaves
  // the list; no list means no shape file was found.
  if (!glIsList(kWorldShapesList))
    LogOnce(loggedNoCoastlines, "world shapes: no data\\world*.wshp; the map has no coastlines");
}

void crtWorld(int16_t) {
  // The globe list's "rebuild after the last input" request reaches the
  // map's builder through this hook.
  if (!GfxCallbacks().glData) GfxCallbacks().glData = &glData;

  LoadWorldOutline();
  CheckError();
  // The clear list, the circles and the navaid shapes never change.
  const bool shapesKept =
      ListsKept(WorldShapeListsKey, 1,
           {kClearList, kAirportCircleList, kCircle12List, kVorList, kVorLobesList, kVorHexList,
            kVorSmallHexList, kTriangleList, kStarList});
  if (!shapesKept)
    CompileList(kClearList, [] { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); });
  CheckError();
  CompileRose();
  CheckError();
  CompileOutline();
  CheckError();
  make3dlist();
  CheckError();
  if (!shapesKept) {
    CompileCircle(kAirportCircleList, 5);
    CheckError();
    CompileCircle(kCircle12List, 12);
    CheckError();
    CompileNavaidShapes();
    CheckError();
  }
  CompileScaleTape();
  CheckError();
  SetMainMousePointer(kPointerDefault);
}

// The world: its recentre, outline, coastlines and land; the trace and the
// logged points.
void DrawWorldBackground() {
  // Recentre the world layer once the map centre is farther than the map
  // size from the last recentre (both in nautical miles).
  RunStep([] {
    if (Settings.MapSize == 0) Settings.MapSize = 1000;
  });
  RunStep([] {
    if (GreatCircleDist(RecentreLat, RecentreLon, MapLat, MapLon) > Settings.MapSize) glData(1);
  });
  // The world outline cannot be hidden unless the world background is on.
  if (!BackGroundWorld) {
    RunStep([] { Settings.ShowMap = true; });
    RunStep([] { glLineWidth(0.1f); });
    if (Settings.ShowMap) RunStep([] { glCallList(kWorldOutlineList); });
  }
  RunStep(LoadCoastlines);
  RunStep([] {
    glPushMatrix();
    struct Pop {
      ~Pop() { glPopMatrix(); }
    } pop;
    glScaled(60, 60, 0);  // the coastlines are in degrees
    CompileList(kLandColourList, [] { glColor3f(0.5f, 0.5f, 0.5f); });
    if (BackGroundWorld) {
      glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
      glCallList(kWorldShapesList);
    }
  });
  if (Settings.ShowTrace)
    RunStep([] { glCallList(ShowTraceDots ? kTraceDotsList : kPlotLineList); });
  RunStep([] { glCallList(kLogPointsList); });
}
