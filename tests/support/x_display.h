// A virtual X display of a test's own (Xvfb), and the desktop tools a test
// drives a real program's window with, as a user's hand and eyes would:
// xdotool (finds the window by its caption, moves the pointer, clicks,
// types) and xwd (what the window shows). For end-to-end runs of the built
// executables; a test skips when a tool is not installed.
//
//   vt_test::XServer x(logs.at("xvfb.txt"));
//   auto ids = vt_test::RunTool({xdotool, "search", "--name", "^Brelune"}, x.Env());
#pragma once
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vt_test {

// The full path of an installed program, "" when it is not installed.
std::string FindTool(const std::string& name);

// An Xvfb server on a display number it chose itself (-displayfd: no two
// servers of tests run at once can take the same), 1280 x 1024 x 24; ended
// with the object.
class XServer {
 public:
  explicit XServer(const std::string& logFile);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // The display's number, -1 when the server did not start.
  int display() const { return display_; }
  // ":<n>" for DISPLAY.
  std::string name() const { return ":" + std::to_string(display_); }
  // The environment entry for a child on this display.
  std::vector<std::string> Env() const { return {"DISPLAY=" + name()}; }

 private:
  pid_t pid_ = -1;
  int display_ = -1;
};

// A tool run to its end (at most `limit`, a guard against a hang): its exit
// code (-1 when it did not end or could not start) and standard output.
struct ToolRun {
  int code = -1;
  std::string out;
};
ToolRun RunTool(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                std::chrono::milliseconds limit = std::chrono::seconds(20));

// Pixels of a window or of a frame drawn in-process: rows from the top,
// three bytes (red, green, blue) a pixel.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  const uint8_t* at(int x, int y) const {
    return rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
  }
};

// An X window dump (xwd's file format, ZPixmap of 24 or 32 bits a pixel)
// as a picture; nullopt when the bytes are no such dump.
std::optional<Picture> ParseXwd(const std::string& bytes);

// A top-level window of a display, found by its caption, pressed and typed
// at with xdotool (the X test extension: as from the devices), and read
// back with xwd.
class XWindow {
 public:
  // Waits for the largest shown window whose caption matches the pattern
  // (xdotool's, e.g. "^zuVizadoreva - Brelune"); false when none came
  // within the limit, or while givingUp() holds.
  bool Find(const XServer& x, const std::string& caption, std::chrono::milliseconds limit,
            const std::function<bool()>& givingUp = nullptr);
  bool found() const { return !id_.empty(); }
  // Its client size (pixels) when it was found.
  int width() const { return width_; }
  int height() const { return height_; }
  // A left click at a client pixel, as a hand makes it: the pointer moves
  // there, a moment passes, the button goes down and up.
  bool Click(int x, int y) const;
  // Keys by their X names ("Escape", "Return", "1"), one after another, to
  // the window given the input focus.
  bool Keys(const std::vector<std::string>& names) const;
  // What the window shows now.
  std::optional<Picture> Screen() const;

 private:
  std::vector<std::string> env_;
  std::string id_;
  int width_ = 0, height_ = 0;
};

}  // namespace vt_test
