// Index: the OpenGL surface's format and palette; the fatal-error exit; the
// display font check; the square viewport on every resize.
#include <GL/gl.h>

#include <cmath>

#include "app/core/convert.h"
#include "app/core/file_checks.h"
#include "app/core/run_log.h"
#include "app/core/startup_state.h"
#include "app/core/step_guard.h"
#include "app/gfx/gfx_state.h"
#include "app/program/frame_memory.h"
#include "app/program/loading_screen_files.h"
#include "app/program/main_window.h"
#include "app/program/shutdown.h"
#include "app/program/startup_program.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/outline_font.h"
#include "platform/window.h"

namespace {

constexpr const char* kDisplayFace = "duvad";

}  // namespace

void SetupPixelformat() {
  plat::Window* w = MainWindow();
  if (!w || !w->HasGL()) FatalError("Could not retrieve pixel format!");
}

void SetupPalette() {
  // Palettes exist only on displays of 256 colours or fewer; the surface
  // here is always true colour.
  PaletteHandle = 0;
}

void FatalError(std::string_view place) {
  plat::MessageBox("Fatal Error: " + std::string(place), "Fatal Error In " + ProgramTitle(),
                   plat::kMbOk | plat::kMbCritical);
  bool cancel = false;
  ExitAsFailed();
  Form_Unload(cancel);
  // Only when the exit was already under way does control come back here.
  DestroyMainWindow();
  EndProgram(1);
}

bool FontFaceAvailable(std::string_view face) {
  bool fellBack = false;
  std::string file = plat::ResolveFontFile(face, &fellBack);
  return !file.empty() && !fellBack;
}

namespace {

// Copies the working folder's display font to its private name, read by
// the program's own checked read. The copy is the program's alone: it is
// written only as its own file (never through a link, not even one to a
// file or to nothing), and what stands at its name and is no such file is
// left as it is, with one run-log line; the font is then taken from
// duvad.ttf itself. False when no copy was made.
bool CopyDisplayFont() {
  std::string bytes;
  if (!plat::ReadFileBytes(plat::ResolvePath("duvad.ttf"), bytes)) {
    WriteLog("duvad.ttf not read: " + plat::LastFileError());
    return false;
  }
  if (plat::WriteOwnFileAtomic(plat::ResolvePath("pfd.dat"), bytes) != plat::OwnWrite::kWritten) {
    WriteLog("pfd.dat not written: " + plat::LastFileError() +
             "; left as it is, the font is read from duvad.ttf");
    return false;
  }
  return true;
}

// Nothing at the working folder's display font, but a link there that
// leads nowhere: said, as what is there and no file is, before the
// installed face is drawn in its place.
void LogDanglingDisplayFont() {
  const std::string path = plat::ResolvePath("duvad.ttf");
  if (!plat::FileExists(path) && !plat::OwnFileRefusal(path).empty())
    WriteLog("duvad.ttf not read: a link to nothing, not a file");
}

// A display font of 0 bytes (a copy cut short, a file made empty): passed
// over for the installed face as what is no file is, and said as it is.
void LogEmptyDisplayFont() {
  const std::string path = plat::ResolvePath("duvad.ttf");
  const auto size = plat::FileSize(path);
  if (size && *size == 0) WriteLog("duvad.ttf not read: empty (0 bytes)");
}

}  // namespace

void CheckFont() {
  auto step = [](auto&& f) { RunStep(f); };
  bool installed = false;
  // The copy shipped in the working folder comes first, so that the map
  // looks the same on every system; an installed face only without it.
  if (!FileExists("duvad.ttf")) {
    // Something there that is no file is passed over for the installed
    // face, with a line.
    step([] {
      LogUnreadableFile("duvad.ttf");
      LogDanglingDisplayFont();
      LogEmptyDisplayFont();
    });
    step([&] { installed = FontFaceAvailable(kDisplayFace); });
  }
  if (installed) {
    WriteLog("font installed");
    return;
  }
  WriteLog("font not installed");
  WriteLog("adding font");
  bool copyRefused = false;
  step([&] {
    if (FileExists("duvad.ttf")) copyRefused = !CopyDisplayFont();
  });
  TakeUpTerminationRequest();
  step([&] {
    // A refused copy leaves the font in the program's own file.
    const char* fontFile = copyRefused ? "duvad.ttf" : "pfd.dat";
    int added = plat::RegisterFontFile(plat::ResolvePath(fontFile)) ? 1 : 0;
    // A refused copy was said already; an older copy that is no file, or
    // no font, is said here.
    if (added == 0 && !copyRefused) {
      if (ReadRefusal(plat::ResolvePath("pfd.dat")).empty())
        WriteLog("pfd.dat not used: no font the program can read");
      else
        LogUnreadableFile("pfd.dat");
    }
    WriteLog("font result " + StrNum(added));
  });
  PrivateFontFile = "pfd.dat";
  step([] {
    plat::PumpEventsOnce();
    PauseTheStart(200);
    plat::PumpEventsOnce();
  });
  step([] { WriteLog(FontFaceAvailable(kDisplayFace) ? "font loaded OK" : "font NOT loaded OK"); });
  WriteLog(std::string("font ") + kDisplayFace);
}

Viewport SquareViewport(int w, int h) {
  // 0.4 x a whole number never ends in a half, so the rounding rule does
  // not matter here.
  if (w > h) return {0, -static_cast<int>(std::lround(0.4 * (w - h))), w, w};
  return {static_cast<int>(std::lround(0.4 * (w - h))), 0, h, h};
}

void Form_Resize() {
  WriteLog("resizing form");
  plat::Window* win = MainWindow();
  int state = MainWindowState();
  if (state == static_cast<int>(plat::WindowState::Minimised)) {
    WriteLog("resizing form done");
    return;
  }
  WriteLog("resizing form " + StrNum(state));
  RunStep([&] {
    if (!win) return;
    int w = 0, h = 0;
    win->DrawableSize(&w, &h);
    NoteDrawableSize(w, h);
    if (win->HasGL() && win->MakeCurrent()) {
      Viewport v = SquareViewport(w, h);
      glViewport(v.x, v.y, v.width, v.height);
    }
    ClientWidth = win->ClientWidth();
    ClientHeight = win->ClientHeight();
    WindowMaximised = state == static_cast<int>(plat::WindowState::Maximised);
    InfoText.top = ClientHeight - InfoText.height;
    InfoText.left = 5;
  });
  WriteLog("resizing form done");
}
