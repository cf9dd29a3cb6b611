#include "app/program/startup_sequence.h"

#include <GL/gl.h>

#include <exception>

#include "app/core/approach_state.h"
#include "app/core/config_files_state.h"
#include "app/core/convert.h"
#include "app/core/editor_state.h"
#include "app/core/page_change.h"
#include "app/program/install_callbacks.h"
#include "app/program/loading_screen_files.h"
#include "app/instructor/lists/instructor_lists.h"
#include "app/core/link_api.h"
#include "app/program/main_window.h"
#include "app/core/page_lines_state.h"
#include "app/core/run_log.h"
#include "app/core/settings_file.h"
#include "app/core/settings_record.h"
#include "app/program/shutdown.h"
#include "app/core/settings_state.h"
#include "app/program/startup_program.h"
#include "app/core/startup_state.h"
#include "app/core/step_guard.h"
#include "app/core/weather_presets.h"
#include "app/program/wheel_hook.h"
#include "app/gfx/background.h"
#include "app/gfx/compass_lists.h"
#include "app/gfx/dxf_model.h"
#include "app/gfx/fonts.h"
#include "app/core/trig.h"
#include "app/gfx/gl_check.h"
#include "app/core/map_frame_state.h"
#include "platform/message_box.h"
#include "platform/window.h"

namespace {

// The settings file written by builds before this one switched the bevelled
// buttons off by default; those files get them back.
constexpr int16_t kFirstBuildWithThreeDSetting = 92;

// One blank frame on the surface; twice clears both buffers.
void BlankFrame() {
  glLoadIdentity();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glCallList(1);  // the world layer: not built before the first paint
  glFinish();
  if (plat::Window* w = MainWindow()) w->SwapBuffers();
}

void ApplyMenuGeometryDefaults() {
  CommandZ = -390;
  CommandY = -230;
  MenuZ = -390;
  MenuX = 0;
  MenuY = -10;
  iMenuZ = -390;
  iMenuX = 0;
  iMenuY = 0;
  iMenuZFull = -330;
  iMenuXFull = 0;
  iMenuYFull = 0;
}

// Steps 1 to 22. `step` names the step under way for the fatal message.
void PrepareStateAndSurface(const char*& step) {
  plat::Window* w = MainWindow();

  step = "shared arrays";
  EditPositions.assign(1, EditPosition{});
  for (auto* lines : {&FailLines, &AtaOkLines, &ControlLines, &SessionLines, &WeatherLines}) {
    lines->assign(1, std::string());
  }
  // FsPlanFiles() and SessionList() are kept by their owners
  // (instructor/lists/logger_lists.cpp, instructor/training/).
  PhaseMonitor = true;
  WriteLog("loading base");

  step = "weather presets";
  LoadWeather();

  // The actions of the option lists: the program's wiring, kept across
  // resets of the process state.
  step = "list actions";
  RegisterInstructorListChoices();
  InstallInstructorCallbacks();

  step = "approach points";
  ApproachPoints.assign(1, ApproachPoint{});
  // ProtocolNames() and ProtocolStates() are kept by the procedures
  // (instructor/systems/procedures.cpp).
  FullScreenMode = true;

  step = "wheel hook";
  HookWheel(MainWindowHandle());

  step = "traffic and trace";
  WorldPoints.assign(1, WorldPoint{});
  // Traffic() and the trace and plot rings (TraceLat() ... PlotAlt()) are
  // kept by the map's traffic and plot layers.
  TcasChanges = -1;

  step = "caption";
  if (InstructorStation) InstructorAtStart = true;
  if (w) w->SetCaption(MainWindowCaption());

  step = "link";
  zq::fsInitialize(0.0);
  zq::fsInitialize(1.0);

  step = "display defaults";
  SetDisplayDefaults(Settings);

  step = "display settings record";
  // A termination request that came during the loading screen ends the run
  // here at the latest, before the settings are read.
  TakeUpTerminationRequest();
  WriteLog("loading ini");
  ReadSettingsRecord();
  ThreeDButton = true;

  step = "settings file";
  RestoreIniFromBackup();
  ReadIniFile();

  step = "caption bar";
  if (Settings.TitleHide) {
    Settings.TitleHide = false;
    ToggleTitleBar();
  }
  if (!InstructorStation) FullScreenMode = false;
  if (CommandZ == 0) ApplyMenuGeometryDefaults();
  WorldReady = 0;

  step = "host window";
  if (HostWnd != 0 && w) {
    // hwnd= names a window of the host program (X11 id; on Windows its
    // handle).
    WriteLog("hwnd=" + NumText(HostWnd));
    std::string why;
    HostParented = w->ReparentInto(static_cast<uint32_t>(HostWnd), &why);
    if (!HostParented) WriteLog("host window not used: " + why);
    w->SetState(plat::WindowState::Maximised);
  }
  if (FirstRun < kFirstBuildWithThreeDSetting) ThreeDButton = true;

  step = "OpenGL surface";
  WriteLog("setup opengl");
  // A host's device context means nothing here: the surface is the main
  // window's own.
  if (PresetDC != 0) WriteLog("hdc=" + NumText(PresetDC) + " ignored");
  SetupPixelformat();
  SetupPalette();
  if (w) w->MakeCurrent();

  step = "view";
  glClearDepth(1.0);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-1, 1, -1, 1, 1, 80000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0, 0, -12000);
  SetBackground(0);
  BlankFrame();
  BlankFrame();
  CheckError();

  step = "font check";
  WriteLog("checking font");
  CheckFont();
}

}  // namespace

std::string MainWindowCaption() {
  if (InstructorStation) return "zuVizadoreva - Brelune";
  return "Brelune Veltrane - Build" + StrNum(kProgramBuild);
}

void Form_Load() {
  const char* step = "start";
  std::string failure;
  try {
    PrepareStateAndSurface(step);
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown failure";
  }
  if (!failure.empty()) {
    WriteLog(std::string("start-up failed: ") + step + ": " + failure);
    FatalError(std::string("Start-up failed (") + step + "): " + failure);
  }

  // From here to the end a step that fails is skipped and the next one runs.
  RunStep([] {
    if (plat::Window* w = MainWindow())
      w->Move(w->LeftTwips(), 0, w->WidthTwips(), w->HeightTwips());
  });
  ExpPitch = ExpYaw = MapRotation = 0;
  MapCentreX = MapCentreY = 0;
  if (DAVAzedede) {
    InhibitMenus = kConnectorInhibitedMenus;
    GoToPage("FSC CONNECT");
  }
  TakeUpTerminationRequest();
  WriteLog("logo");
  RunStep([] { LoadDxf("zqinst.DXF"); });
  WriteLog("form load");
  RunStep(FormLoader);
  TakeUpTerminationRequest();
  WriteLog("setup done");
  RunStep([] {
    if (!FontName.empty())
      InfoText.fontName = FontName;
    else
      FontName = "Arial";
    // The outline fonts always use the display font checked above.
    FontName = "duvad";
  });
  RunStep([] {
    Relist();
    CheckError();
  });
  RunStep([] {
    glDeleteLists(1000, 300);
    glDeleteLists(2000, 300);
  });
  // The four fonts, each into its own list variable. The faces are handed
  // over as copies: FontName stays the display font's name.
  RunStep([] {
    int32_t lists = 0;
    std::string face = FontName;
    MakeOutlineFont(lists, face, 24, 200, 0, 0xFFFFFF);
  });
  RunStep([] {
    int32_t lists = 0;
    std::string face = FontName;
    MakeConsoleFont(lists, face, 24, 200, 0, 0xFFFFFF);
  });
  RunStep([] {
    int32_t lists = 0;
    std::string face = "Tahoma";
    MakeOutlineFont2(lists, face, 24, 200, 0, 0xFFFFFF);
  });
  RunStep([] {
    int32_t created = 0;
    Create3dFont3(created, "fixed", 24, 500, 0, 0xFFFFFF);
  });
  TakeUpTerminationRequest();
  WriteLog("created fonts");
  RunStep(Relist);
  WriteLog("main setup done, flag true");
  SetupDone = true;
}

void ShowMainWindow() {
  std::string error;
  if (!CreateMainWindow(&error)) {
    WriteLog("no main window: " + error);
    plat::MessageBox("Fatal Error: no main window (" + error + ")", "Fatal Error In " + ProgramTitle(),
                     plat::kMbOk | plat::kMbCritical);
    EndProgram(1);
  }
  Form_Load();
  if (plat::Window* w = MainWindow()) {
    w->Show();
    // Only from here does the window's geometry say where the user wants
    // it: the exit stores it back into the settings record.
    WindowPlaced = true;
    // A window that is shown is painted at once (not every window system
    // sends a repaint request for it).
    if (w->Handlers().paint) w->Handlers().paint();
  }
}
