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
  PageStation(const std::string& binDir, const std::string& dataDir);
  ~PageStation();
  bool started() const { return started_; }

  // Every page the frame knows (each registered section's page, once, in
  // frame order), with "MAIN" first.
  static std::vector<std::string> Pages();

  // The main window's client area, in pixels, as a user sizes it; full
  // screen as the command bar's key switches it.
  void Resize(int width, int height, bool fullScreen = false);
  // One frame of `page` with the instructor pages shown (the text trace,
  // when on, holds this frame's texts).
  void Paint(const std::string& page);
  // A left click at window pixel (x, y) (rows from the top), through the
  // window's events, then one frame of whatever page it leads to.
  void Click(int x, int y);
  // The back buffer as RGB rows, top row first.
  std::vector<uint8_t> Pixels(int& width, int& height) const;

 private:
  TempFolder dir_{true};
  bool started_ = false;
};

// Writes RGB rows (top first) as a binary PPM file.
bool WritePpm(const std::string& path, const std::vector<uint8_t>& rgb, int width, int height);

}  // namespace vt_test
