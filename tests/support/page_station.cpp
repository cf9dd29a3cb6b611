/*
 * Runs the program inside a test: the constructor builds a working folder, replaces clock, message
 * boxes and executable path, and starts the program through its loading screen. Resize then sizes
 * the main window and binds a framebuffer object, which stays bound so that later frames land in
 * it. Paint, Click and Key drive the window through the program's globals, the SDL event queue and
 * the window's own paint handler, and Pixels reads the result back. Without a Resize, Pixels reads
 * the window's back buffer.
 */
#include "tests/support/page_station.h"

// Must stand before the OpenGL headers: glext.h declares the framebuffer functions only when this
// is defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <filesystem>

#include "app/program/main_window.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/gfx_state.h"
#include "app/navdata/page_grid_state.h"
#include "app/instructor/page_registry.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/overlay_state.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "app/program/loading_screen.h"
#include "platform/library.h"
#include "platform/message_box.h"
#include "tests/support/program_state.h"
#include "tests/support/sdl_events.h"

namespace vt_test {

PageStation::PageStation(const std::string& binDir, const std::string& dataDir,
                         const std::string& exe) {
  // A working folder as an installation holds it.
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const char* sub : {"configs", "objects"}) {
    fs::copy(fs::path(dataDir) / sub, fs::path(dir_.path()) / sub,
             fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
  }
  dir_.write("data/" + exe + ".dat", std::string(3 * 74, '\0'));
  dir_.write("data/" + exe + ".apd", "NAM,TEST\r\n");
  dir_.write("configs/.keep", "");
  ResetProgramState();
  plat::SetExePathOverride(binDir + "/" + exe);
  plat::SetVirtualClock({2026, 4, 10, 14, 30, 0, 0});
  // Answers each message box with OK, so that startup does not depend on a user.
  plat::SetMessageBoxSink([](const plat::MessageBoxCall&) { return int(plat::kIdOk); });
  frmLoad_Load("");
  frmLoad_Activate();
  started_ = MainWindow() != nullptr && MainWindow()->HasGL();
  LogoDone = true;
  StartPageDone = true;
}

// The framebuffer goes first, because deleting it needs the main window and its context.
PageStation::~PageStation() {
  DropFramebuffer();
  TakeDownProgram();
  plat::SetMessageBoxSink(nullptr);
  plat::SetExePathOverride("");
  plat::SetRealClock();
}

// MAIN comes first, then the other pages in registry order, each once: sections on A, B, A give
// MAIN, A, B if none of them counts as a main page.
std::vector<std::string> PageStation::Pages() {
  std::vector<std::string> out{"MAIN"};
  for (const PageSection& s : PageSections()) {
    bool known = IsMainPage(s.page);
    for (const auto& p : out) known = known || p == s.page;
    if (!known) out.emplace_back(s.page);
  }
  return out;
}

void PageStation::Resize(int width, int height, bool fullScreen) {
  plat::Window* w = MainWindow();
  if (!w) return;
  // Sizes under the desktop's minimum too, as a host window sizes it.
  w->SetMinimumClientSize(0, 0);
  w->SetState(plat::WindowState::Normal);
  w->Move(0, 0, plat::PixelsToTwips(width), plat::PixelsToTwips(height));
  FullScreenMode = fullScreen;
  plat::PumpEventsOnce();
  // The new framebuffer is bound before the resize handler runs, so anything that handler draws or
  // queries meets the new size.
  if (w->MakeCurrent()) DrawInto(width, height);
  if (w->Handlers().resize) w->Handlers().resize();
}

// SDL's offscreen driver makes the window's drawable once, at the window's
// first size, and keeps it when the window is resized: drawn there, a frame
// larger than 640 x 480 loses all but its bottom left corner. A framebuffer
// object of the window's size, with a depth and stencil buffer as the
// window's, takes the frames instead.
void PageStation::DrawInto(int width, int height) {
  // Frees the previous size's objects first; the calls below overwrite their names.
  DropFramebuffer();
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  // A packed format: this one renderbuffer serves as both depth and stencil buffer.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    std::fprintf(stderr, "page station: no framebuffer of %d x %d\n", width, height);
    // Goes back to the window's own back buffer, which Pixels then reads too.
    DropFramebuffer();
    return;
  }
  glDrawBuffer(GL_COLOR_ATTACHMENT0);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  // New renderbuffers hold undefined contents until cleared.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Does nothing when no framebuffer exists. If the window or its context is gone, the names are
// only forgotten; zeroing them makes a second call harmless.
void PageStation::DropFramebuffer() {
  if (framebuffer_ == 0) return;
  plat::Window* w = MainWindow();
  if (w && w->MakeCurrent()) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
  }
  framebuffer_ = colour_ = depth_ = 0;
}

void PageStation::Paint(const std::string& page) {
  plat::Window* w = MainWindow();
  if (!w) return;
  InstructorVisible = true;
  CurrentPage = page;
  // Past the page change's fade; the text trace holds the last frame only.
  if (w->Handlers().paint) w->Handlers().paint();
  plat::AdvanceVirtualMs(1000);
  TextTraceLog.clear();
  if (w->Handlers().paint) w->Handlers().paint();
}

// The same two frames as Paint, but with the instructor hidden; CurrentPage keeps its value.
void PageStation::PaintWithoutPages() {
  plat::Window* w = MainWindow();
  if (!w) return;
  InstructorVisible = false;
  if (w->Handlers().paint) w->Handlers().paint();
  plat::AdvanceVirtualMs(1000);
  TextTraceLog.clear();
  if (w->Handlers().paint) w->Handlers().paint();
}

void PageStation::Click(int x, int y) {
  plat::Window* w = MainWindow();
  if (!w) return;
  // Apart from any click before: two presses at one spot within the
  // double-click time would make a double click.
  plat::AdvanceVirtualMs(1000);
  // The pointer comes first, and frames go on while it rests there.
  PushMove(w->Id(), x, y);
  // Delivers the move by itself, so that one frame is painted with the pointer in place before the
  // button goes down.
  plat::PumpEventsOnce();
  if (w->Handlers().paint) w->Handlers().paint();
  PushButton(w->Id(), true, SDL_BUTTON_LEFT, x, y);
  PushButton(w->Id(), false, SDL_BUTTON_LEFT, x, y);
  plat::PumpEventsOnce();
  if (w->Handlers().paint) w->Handlers().paint();
}

// Press and release are both queued before the pump, and one frame follows. Unlike Click, this
// leaves the virtual clock alone.
void PageStation::Key(int sdlKey) {
  plat::Window* w = MainWindow();
  if (!w) return;
  PushKey(w->Id(), true, sdlKey);
  PushKey(w->Id(), false, sdlKey);
  plat::PumpEventsOnce();
  if (w->Handlers().paint) w->Handlers().paint();
}

// Returns tightly packed RGB rows, top row first. Without a window or a current context the result
// is empty and width and height stay as the caller set them.
std::vector<uint8_t> PageStation::Pixels(int& width, int& height) const {
  std::vector<uint8_t> rgb;
  plat::Window* w = MainWindow();
  if (!w || !w->MakeCurrent()) return rgb;
  width = w->ClientWidth();
  height = w->ClientHeight();
  std::vector<uint8_t> up(static_cast<size_t>(width) * height * 3);
  // The default alignment of 4 would pad rows: 5 pixels take 15 bytes but would be written as 16,
  // past the end of the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL_BACK is valid only for the window's own framebuffer, a colour attachment only for a
  // framebuffer object.
  glReadBuffer(framebuffer_ != 0 ? GL_COLOR_ATTACHMENT0 : GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, up.data());
  rgb.resize(up.size());
  const size_t row = static_cast<size_t>(width) * 3;
  // OpenGL delivers the bottom row first, so rows are copied in reverse: at height 480, output row
  // 0 comes from row 479.
  for (int y = 0; y < height; ++y)
    std::copy_n(&up[row * (height - 1 - y)], row, &rgb[row * y]);
  return rgb;
}

// Writes a binary PPM, whose rows run from the top as Pixels returns them.
bool WritePpm(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", width, height);
  bool ok = std::fwrite(rgb.data(), 1, rgb.size(), f) == rgb.size();
  // The close comes first in the condition so that it runs even after a short write; its result
  // counts because buffered data may fail to reach the disk only then.
  return std::fclose(f) == 0 && ok;
}

}  // namespace vt_test
