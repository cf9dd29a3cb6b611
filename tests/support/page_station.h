// The instructor station started in-process (the zqInst edition, offscreen
// video, virtual time, no simulator) so that every page can be drawn at any
// window size through the program's own painter: for the layout check and
// for the screenshot tool.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace vt_test {

class PageStation {
 public:
  // binDir: the folder of the program and its link library; dataDir: the
  // shipped data/ folder, whose configuration files (pages defined by
  // files, weather presets, objects) the working folder gets.
  // exe: "zqInst" for the instructor edition, "Veltrane" for the map
  // edition.
  PageStation(const std::string& binDir, const std::string& dataDir,
              const std::string& exe = "zqInst");
  ~PageStation();
  bool started() const { return started_; }

  // Every page the frame knows (each registered section's page, once, in
  // frame order), with "MAIN" first.
  static std::vector<std::string> Pages();

  // The main window's client area, in pixels, as a user sizes it; full
  // screen as the command bar's key switches it. The frames are drawn into
  // a framebuffer of that size (the offscreen driver's drawable keeps the
  // window's first size), so that Pixels sees the whole window.
  void Resize(int width, int height, bool fullScreen = false);
  // One frame of `page` with the instructor pages shown (the text trace,
  // when on, holds this frame's texts).
  void Paint(const std::string& page);
  // One frame with the instructor pages hidden: the map, the command bar
  // and its read-out, as the pages must leave them.
  void PaintWithoutPages();
  // A left click at window pixel (x, y) (rows from the top), through the
  // window's events, then one frame of whatever page it leads to.
  void Click(int x, int y);
  // A key pressed and released (an SDL key code), through the window's
  // events, then one frame.
  void Key(int sdlKey);
  // The window's pixels as RGB rows, top row first.
  std::vector<uint8_t> Pixels(int& width, int& height) const;

 private:
  void DrawInto(int width, int height);
  void DropFramebuffer();

  TempFolder dir_{true};
  bool started_ = false;
  // The framebuffer the frames are drawn into, and its renderbuffers.
  unsigned framebuffer_ = 0, colour_ = 0, depth_ = 0;
};

// Writes RGB rows (top first) as a binary PPM file.
bool WritePpm(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height);

}  // namespace vt_test
