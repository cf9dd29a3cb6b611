// Index: the loading screen's window and picture; frmLoad_Load (command
// line, edition, first values, run log, data files); frmLoad_Activate (link
// library, databases, navaid database, main window).
#include "app/program/loading_screen.h"

#include <GL/gl.h>

#include <memory>

#include "app/core/command_line.h"
#include "app/core/convert.h"
#include "app/core/file_checks.h"
#include "app/core/flight_logger_state.h"
#include "app/core/link_api.h"
#include "app/program/loading_screen_files.h"
#include "app/program/main_window.h"
#include "app/core/run_log.h"
#include "app/core/settings_file.h"
#include "app/program/shutdown.h"
#include "app/program/startup_program.h"
#include "app/program/startup_sequence.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/cache_state.h"
#include "app/core/step_guard.h"
#include "app/core/wait.h"
#include "app/gfx/object_file.h"
#include "app/navdata/navaid_db.h"
#include "app/navdata/navdata_state.h"
#include "platform/clock.h"
#include "platform/library.h"
#include "platform/event_loop.h"
#include "platform/message_box.h"
#include "platform/outline_font.h"
#include "platform/window.h"

namespace {

// ---- The window and its picture ---------------------------------------------

constexpr int kWidthPx = 480, kHeightPx = 160;
// Display lists of the text line's glyphs, in the loading screen's own
// OpenGL context (codes 32 to 255).
constexpr unsigned kGlyphLists = 100;

std::unique_ptr<plat::Window> gLoad;
std::string gBuildLine;
bool gGlyphsBuilt = false;

void DrawLoadingScreen() {
  if (!gLoad || !gLoad->HasGL() || !gLoad->MakeCurrent()) return;
  int w = 0, h = 0;
  gLoad->DrawableSize(&w, &h);
  glViewport(0, 0, w, h);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, kWidthPx, 0, kHeightPx, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The picture: a night sky over a dark ground, split by a lit horizon.
  glClearColor(0.02f, 0.05f, 0.16f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBegin(GL_QUADS);
  glColor3f(0.05f, 0.05f, 0.04f);
  glVertex2f(0, 0);
  glVertex2f(kWidthPx, 0);
  glColor3f(0.10f, 0.12f, 0.10f);
  glVertex2f(kWidthPx, 60);
  glVertex2f(0, 60);
  glEnd();
  glColor3f(0.95f, 0.70f, 0.25f);
  glBegin(GL_LINES);
  glVertex2f(0, 60);
  glVertex2f(kWidthPx, 60);
  glEnd();
  // The text line Build, in Tahoma.
  if (!gGlyphsBuilt) {
    gGlyphsBuilt =
        plat::UseFontOutlines("Tahoma", 32, 224, kGlyphLists, 0, plat::GlyphFormat::kPolygons).ok;
  }
  if (gGlyphsBuilt && !gBuildLine.empty()) {
    glColor3f(1, 1, 1);
    glTranslatef(20, 22, 0);
    glScalef(20, 20, 1);
    glListBase(kGlyphLists - 32);
    std::string shown;
    for (char c : gBuildLine)
      if (static_cast<unsigned char>(c) >= 32) shown += c;
    glCallLists(static_cast<GLsizei>(shown.size()), GL_UNSIGNED_BYTE, shown.data());
    glListBase(0);
  }
  glFinish();
  gLoad->SwapBuffers();
  // Drawing here must not leave the main window's surface without its
  // context.
  if (plat::Window* main = MainWindow()) main->MakeCurrent();
}

void CreateLoadingScreenWindow() {
  if (gLoad) return;
  plat::WindowOptions o;
  o.caption = "Veltrane";
  o.widthTwips = plat::PixelsToTwips(kWidthPx);
  o.heightTwips = plat::PixelsToTwips(kHeightPx);
  int x = 0, y = 0, dw = 0, dh = 0;
  if (plat::DisplayBounds(0, &x, &y, &dw, &dh)) {
    o.leftTwips = plat::PixelsToTwips(x + (dw - kWidthPx) / 2);
    o.topTwips = plat::PixelsToTwips(y + (dh - kHeightPx) / 2);
  }
  o.visible = false;  // shown by the activation handler
  o.borders = false;
  std::string error;
  gLoad = plat::Window::Create(o, &error);
  if (!gLoad) {
    // The start-up goes on without its picture.
    WriteLog("no loading screen: " + error);
    return;
  }
  plat::InputHandlers h;
  h.paint = [] { DrawLoadingScreen(); };
  gLoad->SetHandlers(std::move(h));
}

// ---- Ends of a start that cannot go on ---------------------------------------

[[noreturn]] void EndForMissingFiles() {
  plat::MessageBox(MissingFilesMessage(), ProgramTitle(), plat::kMbOk | plat::kMbCritical);
  EndProgram(1);
}

[[noreturn]] void EndForLinkLibrary(const std::string& why) {
  std::string file = plat::ExeFolder() + "/" + plat::LibraryFileName("zq.dll");
  WriteLog("link library not loaded " + file);
  plat::MessageBox("The simulator link library " + file + " could not be loaded.\r\n" + why,
                   ProgramTitle(), plat::kMbOk | plat::kMbCritical);
  EndProgram(1);
}

// ---- Steps of the load handler --------------------------------------------------

void CreateSharedArrays() {
  Picked.assign(1, NavaidRecord{});
  // SysVars() (named simulator variables) and PageSlot() (the instructor
  // page grid) are created by their owners.
  ClearObjects();
}

void SetStartingValues() {
  // AtaDescLines() is kept by the failure pages.
  AirportIdx.assign(1, 0);
  IlsIdx.assign(1, 0);
  RunwayIdx.assign(1, 0);
  PresetSpeed = 250;
  RepositionSpeed = 220;
}

void RestartLogs() {
  RestartRunLog();
  LogFlight("Program Start", false);
  WriteLog("program start");
  WriteLog("build" + StrNum(kProgramBuild));
  std::string exeDate = ExeDateLogLine();
  if (!exeDate.empty()) WriteLog(exeDate);
}

void ChooseEdition() {
  AllowSetFrq = true;
  InstructorProgram = false;
  BaseName = "Veltrane";
  if (IsInstructorExeName(plat::ExeBaseName())) {
    InstructorProgram = true;
    InstructorStation = true;
    BaseName = "zqInst";
  }
  CommandView = true;
  Navaids.assign(1, NavaidRecord{});
  // Route() (the network folder's route legs) is kept by the map.
}

// Copies one edition's database from the working folder into .\data\ and,
// once the copy is complete, deletes the working-folder file.
void MoveDatabase(const char* name) {
  if (!FileExists(name)) return;
  if (!CopyIntoDataFolder(name)) return;
  double twoSeconds = 2;
  WaitMs(twoSeconds);
  RemoveWorkingCopy(name);
}

}  // namespace

std::string BuildLineText() {
  return (InstructorStation ? "zuVizadoreva - Build" : "Brelune Veltrane - Build") +
         StrNum(kProgramBuild);
}

const std::string& LoadingScreenBuildLine() {
  return gBuildLine;
}

plat::Window* LoadingScreen() {
  return gLoad.get();
}

void HideLoadingScreen() {
  if (gLoad) gLoad->Hide();
}

void DestroyLoadingScreen() {
  gLoad.reset();
  gGlyphsBuilt = false;
  gBuildLine.clear();
}

void frmLoad_Load(std::string_view argumentText) {
  CommandLine = std::string(argumentText);
  LoggerActive = 1;
  ApplyCommandLineSwitches(CommandLine);
  // Started in the wrong folder, the program must leave nothing there: its
  // logs wait in memory until the data check has found its files.
  HoldLogs();
  // From here on a step that fails is skipped and the next step runs.
  RunStep(CreateSharedArrays);
  RunStep(SetStartingValues);
  RunStep(RestartLogs);
  RunStep(CreateLoadingScreenWindow);
  RunStep([] {
    // ApdRecords() is kept by the map's airport diagrams.
    LogData.assign(1, LogValues{});
    ForceFlightFreeze = false;
    PageList.assign(1, 0);
  });
  RunStep(ChooseEdition);
  RunStep(ParseHostHandles);
  int found = 0;
  bool checked = RunStep([&] { found = PrepareBaseDataFiles(); });
  if (checked && found < 2) {
    ReleaseLogs(false);
    EndForMissingFiles();
  }
  ReleaseLogs(true);
  // Written (and cleared of what stopped saves left) only now that this is
  // the working folder.
  RunStep(RemoveLeftTemporariesOfSaves);
  RunStep(CreateFlightModelFile);
  if (checked) WriteLog("file checking done");
  RunStep([] { gBuildLine = BuildLineText(); });
  WriteLog("main init done");
  WriteLog("main init done.");
}

void frmLoad_Activate() {
  WriteLog("activate");
  std::string error;
  if (!LoadLinkLibrary(&error)) EndForLinkLibrary(error);
  if (!MissingLinkExports().empty()) {
    // An older library: the calls of these fail where they are made.
    std::string names;
    for (const auto& n : MissingLinkExports()) names += " " + n;
    WriteLog("link library lacks" + names);
  }
  // A library without the connection export fails at its first call.
  try {
    zq::fsInitialize(0.0);
    zq::fsInitialize(1.0);
  } catch (const std::exception& e) {
    EndForLinkLibrary(e.what());
  }
  if (!HostEmbedded && gLoad) {
    gLoad->Show();
    DrawLoadingScreen();
  }
  plat::PumpEventsOnce();
  Navaids.assign(1, NavaidRecord{});
  // From here on a step that fails is skipped and the next step runs.
  RunStep([] {
    WriteLog("checking wshp");
    if (DataFolderHasWorldShapes()) WorldShapesFound = true;
  });
  TakeUpTerminationRequest();
  RunStep([] {
    WriteLog("checking kzdat");
    MoveDatabase("zqinst.dat");
    MoveDatabase("veltrane.dat");
  });
  RunStep([] {
    if (!RefreshInstructorDatabase()) return;
    double twoSeconds = 2;
    WaitMs(twoSeconds);
  });
  TakeUpTerminationRequest();
  RunStep(LoadNavaids);
  RunStep([] {
    WriteLog("main start x");
    PauseTheStart(2000);
  });
  RunStep(ShowMainWindow);
  plat::PumpEventsOnce();
}
