// A run of the built program (e2e::Station) beside the same program run
// in-process as its shadow (vt_test::UserWalk, the same edition, the same
// working-folder files, the same window size, a stand-in in the same
// state), each on an X display of its own and both read back the same way
// (xwd), so that the two windows are drawn by the same Mesa rasteriser
// through the same window system. The shadow says where to press: every point pressed is where the
// shadow drew the button (page items, the command bar's captions, the
// option list's rows, the map's navaids), never a number of pixels written
// here. Each press goes to both; the real window is then awaited until it
// shows what the shadow drew where the press changed the shadow's frame (a
// new page, a lit cell, an open entry), so that the next press meets the
// same screen in both and the real program's drawing is checked press by
// press.
//
// Every comparison waits for a picture that stays. The status line shows a
// line for its seconds (1 to 5) of each program's own clock, and the real
// window, read whenever the machine lets xwd run, may be before, inside or
// past that time: so each picture of the shadow that the real window is
// held to is taken once the shadow's status line has gone (Shadow::Settled),
// and the real window is awaited until its line has gone too. Only the
// steps about a status line (the lines of a stall and of a new simulator,
// each shown 4 s or more) await a line, and they watch for it from before
// it comes up.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/station.h"
#include "tests/support/user_walk.h"
#include "tests/support/x_display.h"

namespace e2e {

// The program in-process (vt_test::UserWalk) with its window on an X
// display of its own (SDL's X11 driver while it lives), so that its window
// has the size it is given (the offscreen driver's surface keeps the size
// the window was made with) and is read back as the real one is.
class Shadow {
 public:
  Shadow(const vt_test::UserWalk::Options& options, const std::string& xLog);
  ~Shadow();
  Shadow(const Shadow&) = delete;
  Shadow& operator=(const Shadow&) = delete;

  // False with why when the display or the window did not come.
  bool ok(std::string* why) const;
  vt_test::UserWalk& walk() { return *walk_; }
  // The frame drawn next (one tick), as the window shows it.
  vt_test::Picture Frame();
  // The frame once no status line is up: the shadow goes on until its line
  // has gone (a line shows 5 s at most; the wait ends after 12 s whatever;
  // a line under the option list is not drawn, so not waited for).
  vt_test::Picture Settled();

 private:
  std::unique_ptr<vt_test::XServer> x_;
  std::string oldDriver_, oldDisplay_;
  std::unique_ptr<vt_test::UserWalk> walk_;
  vt_test::XWindow window_;
};

// The pixels (index y * width + x) at which two pictures of one size differ
// by more than the tolerance on a channel, inside the box (x0, y0) to
// (x1, y1) exclusive; the whole picture when the box is empty.
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// Pixels left out of every comparison (1 a pixel, rows from the top): what
// each program draws on its own clock.
using Mask = std::vector<uint8_t>;
std::vector<size_t> Differing(const vt_test::Picture& a, const vt_test::Picture& b, Box box = {},
                              const Mask* leftOut = nullptr);
// The share (0..1) of the given pixels at which real shows what shadow does
// (within the tolerance); 1 when none are given.
double ShareAlike(const vt_test::Picture& real, const vt_test::Picture& shadow,
                  const std::vector<size_t>& at);
// Every pixel of a box (or the whole picture).
std::vector<size_t> PixelsOf(const vt_test::Picture& p, Box box = {},
                             const Mask* leftOut = nullptr);

class Pair {
 public:
  Pair(Station& real, Shadow& shadow) : real_(real), shadow_(shadow), walk_(shadow.walk()) {}

  // Waits for the real program to come up as the shadow did: connected
  // (its run log says so), the logo over and its window showing what the
  // shadow shows; checks that the two windows are of one size.
  ::testing::AssertionResult Up();

  // A press on the page item labelled item (markers off, "/" kept), the
  // command bar's caption, or a client point (the map) in both, then the
  // real window awaited.
  ::testing::AssertionResult Press(std::string_view item);
  ::testing::AssertionResult Bar(std::string_view caption);
  ::testing::AssertionResult ClickAt(vt_test::ClientPoint p, const std::string& what);
  // A key (its SDL code in the shadow, its X name for the real one).
  ::testing::AssertionResult Key(SDL_Keycode sym, const std::string& xName);
  // Digits typed into the open entry, then Return.
  ::testing::AssertionResult Type(const std::string& digits);

  // Waits until the real window shows, at the given pixels, what the
  // shadow's picture holds there (at least the given share of them).
  ::testing::AssertionResult Shows(const vt_test::Picture& shadow, const std::vector<size_t>& at,
                                   const std::string& what, double share = 0.95,
                                   std::chrono::milliseconds limit = std::chrono::seconds(20));

  Station& real() { return real_; }
  Shadow& shadow() { return shadow_; }
  vt_test::UserWalk& walk() { return walk_; }
  // The pixels no comparison looks at.
  const Mask& leftOut() const { return leftOut_; }

 private:
  // The shadow's frame before an action, then the real window awaited for
  // what the action changed in the shadow's.
  ::testing::AssertionResult Awaited(const vt_test::Picture& before, const std::string& what);
  Station& real_;
  Mask leftOut_;
  Shadow& shadow_;
  vt_test::UserWalk& walk_;
};

}  // namespace e2e
