#include "app/gfx/object_load.h"

#include <GL/gl.h>

#include "app/core/main_cycle.h"
#include "app/core/run_log.h"
#include "app/core/step_guard.h"
#include "app/gfx/object_file.h"
#include "app/gfx/object_lists.h"
#include "app/gfx/objects_state.h"
#include "app/instructor/fixed_pages_state.h"
#include "app/instructor/page_frame.h"
#include "app/instructor/page_grid_state.h"
#include "platform/files.h"

namespace {

// Hides the status label and allows repaints again however the load ends.
struct ParseScreen {
  ParseScreen() {
    ScanInfo.Visible = true;
    SuppressPaint = true;
  }
  ~ParseScreen() {
    ScanInfo.Visible = false;
    SuppressPaint = false;
  }
  ParseScreen(const ParseScreen&) = delete;
  ParseScreen& operator=(const ParseScreen&) = delete;
};

void CloseObject() {
  ObjFileList.assign(1, std::string());
  ObjectFile.clear();
  ObjectCount = 0;  // the page lists the folder again
}

void FirstView() {
  if (ObjExtent == 0) ObjExtent = 1;
  ObjScale = 300 / ObjExtent;
  ObjOffX = -(ObjMinX + ObjMaxX) / 2;
  ObjOffY = -(ObjMinY + ObjMaxY) / 2;
  ObjOffZ = -(ObjMinZ + ObjMaxZ) / 2;
}

}  // namespace

void LoadObjectFile(const std::string& name) {
  if (name == "CLOSE OBJECT") return CloseObject();
  if (name.find('.') == std::string::npos || !ObjectFile.empty()) return;

  for (int slot = 1; slot <= 40; ++slot) PageSlot[static_cast<size_t>(slot)].clear();
  // The last frame before the load holds the thread: drawn while nothing
  // is loaded yet.
  InstructorProc();
  RunStep(GPS_Timer);

  std::string text;
  if (!plat::ReadFileBytes(plat::ResolvePath(".\\objects\\" + name), text)) {
    WriteLog("object file not readable, loaded as empty: " + name);
  }
  ObjectFile = name;
  ClearObjects();
  glDeleteLists(kObjectModelList, 1);

  ParseScreen screen;
  const ObjectParseSkips skips = ParseObjectText(text);
  if (skips.counts > 0)
    WriteLog("object file " + name + ": " + std::to_string(skips.counts) +
             " POINT_COUNTS line(s) with a negative or oversized count skipped");
  if (skips.placements > 0)
    WriteLog("object file " + name + ": " + std::to_string(skips.placements) +
             " OBJECT line(s) naming no definition skipped");
  ScanInfo.Visible = false;
  FirstView();
  CompileObjectAxes();
  const int badTriangles = CompileObjectModel();
  if (badTriangles > 0)
    WriteLog("object file " + name + ": " + std::to_string(badTriangles) +
             " triangle(s) naming missing indices or vertices skipped");
}
