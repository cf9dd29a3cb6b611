#include "tests/support/page_station.h"

#include <GL/gl.h>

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

PageStation::PageStation(const std::string& binDir, const std::string& dataDir) {
  // A working folder as an installation holds it.
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const char* sub : {"configs", "objects"}) {
    fs::copy(fs::path(dataDir) / sub, fs::path(dir_.path()) / sub,
             fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
  }
  dir_.write("data/zqInst.dat", std::string(3 * 74, '\0'));
  dir_.write("data/zqInst.apd", "NAM,TEST\r\n");
  dir_.write("configs/.keep", "");
  ResetProgramState();
  plat::SetExePathOverride(binDir + "/zqInst");
  plat::SetVirtualClock({2026, 4, 10, 14, 30, 0, 0});
  plat::SetMessageBoxSink([](const plat::MessageBoxCall&) { return int(plat::kIdOk); });
  frmLoad_Load("");
  frmLoad_Activate();
  started_ = MainWindow() != nullptr && MainWindow()->HasGL();
  LogoDone = true;
  StartPageDone = true;
}

PageStation::~PageStation() {
  TakeDownProgram();
  plat::SetMessageBoxSink(nullptr);
  plat::SetExePathOverride("");
  plat::SetRealClock();
}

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
  w->SetState(plat::WindowState::Normal);
  w->Move(0, 0, plat::PixelsToTwips(width), plat::PixelsToTwips(height));
  FullScreenMode = fullScreen;
  plat::PumpEventsOnce();
  if (w->Handlers().resize) w->Handlers().resize();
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

void PageStation::Click(int x, int y) {
  plat::Window* w = MainWindow();
  if (!w) return;
  // Apart from any click before: two presses at one spot within the
  // double-click time would make a double click.
  plat::AdvanceVirtualMs(1000);
  // The pointer comes first, and frames go on while it rests there.
  PushMove(w->Id(), x, y);
  plat::PumpEventsOnce();
  if (w->Handlers().paint) w->Handlers().paint();
  PushButton(w->Id(), true, SDL_BUTTON_LEFT, x, y);
  PushButton(w->Id(), false, SDL_BUTTON_LEFT, x, y);
  plat::PumpEventsOnce();
  if (w->Handlers().paint) w->Handlers().paint();
}

std::vector<uint8_t> PageStation::Pixels(int& width, int& height) const {
  std::vector<uint8_t> rgb;
  plat::Window* w = MainWindow();
  if (!w || !w->MakeCurrent()) return rgb;
  width = w->ClientWidth();
  height = w->ClientHeight();
  std::vector<uint8_t> up(static_cast<size_t>(width) * height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, up.data());
  rgb.resize(up.size());
  const size_t row = static_cast<size_t>(width) * 3;
  for (int y = 0; y < height; ++y)
    std::copy_n(&up[row * (height - 1 - y)], row, &rgb[row * y]);
  return rgb;
}

bool WritePpm(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "P6\n%d %d\n255\n", width, height);
  bool ok = std::fwrite(rgb.data(), 1, rgb.size(), f) == rgb.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace vt_test
