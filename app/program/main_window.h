// The main window frmMain: its platform window with the OpenGL surface, and
// the operations that prepare and keep that surface (pixel format, display
// font, placement from the settings, the square viewport, the top-most
// switch and the caption toggle).
//
// Geometry of the window's frame and of the settings is in twips (1/1440
// inch, 15 per pixel); the client area, the viewport and the controls inside
// the client area are in pixels. Window states are those of the settings
// record: 0 normal, 1 minimised, 2 maximised.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace plat {
class Window;
}

// ---- The window itself -------------------------------------------------------

// The main window, or nullptr before CreateMainWindow (and after the end).
plat::Window* MainWindow();
// Creates the main window hidden, with its OpenGL context when one can be
// had (a window without one reaches SetupPixelformat, which then ends the
// program through FatalError, as a missing pixel format does). Wires the
// window's handlers (resize, close) and the hooks the graphics toolkit and
// the map ask of it. False with *error when no window at all can be made.
bool CreateMainWindow(std::string* error);
// Closes the window and its context (shutdown, tests).
void DestroyMainWindow();
// The window's state (0 normal, 1 minimised, 2 maximised); 0 without one.
int MainWindowState();
// The handle the wheel hook keeps for the window (its window-system id).
uintptr_t MainWindowHandle();

// ---- Surface and placement ----------------------------------------------------

// Checks that the window has an OpenGL surface of the requested kind (RGBA,
// double buffered, at least 8 depth bits; the window system picks the
// closest format when the window is made). None: FatalError("Could not
// retrieve pixel format!"), which ends the program.
void SetupPixelformat();
// A true-colour surface needs no palette: PaletteHandle stays 0.
void SetupPalette();
// Message box "Fatal Error: " + place, titled "Fatal Error In Veltrane",
// then the window's unload, which ends the program. Never returns.
[[noreturn]] void FatalError(std::string_view place);

// Installs the working folder's "duvad.ttf" privately as "pfd.dat" for the
// run (PrivateFontFile) when it is there; without it, checks that the
// display font's face "duvad" is available. Logs each step.
void CheckFont();
// True when the program can draw in the face (asked of the font layer).
bool FontFaceAvailable(std::string_view face);

// The second start-up stage: places the window, hides the loading screen,
// focuses the window and recomputes the viewport; the main cycle's timer
// starts here.
void FormLoader();
// Places and sizes the window from Settings (and ScreenSelect), enables the
// GPS timer and puts the window on top when Settings.Topmost asks for it.
// A normal window without a size in the record opens as FirstRunWindow.
void SetFormPosition();

// A rectangle of the screen, in pixels.
struct DisplayRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const DisplayRect&) const = default;
};
// The window of a first run on a display: 1024 x 768 pixels (no larger than
// the display), centred on it.
constexpr int kFirstRunWidthPx = 1024, kFirstRunHeightPx = 768;
DisplayRect FirstRunWindow(const DisplayRect& display);
// The smallest window the user can size the program to: below 800 x 600
// pixels the captions of the instructor pages' nine columns would shrink
// under 8 pixels. A display smaller than that is the limit itself; a window
// placed into a host window is sized by the host.
constexpr int kSmallestReadableWidthPx = 800, kSmallestReadableHeightPx = 600;
// Runs on every size change: the square viewport and the info line's place.
void Form_Resize();
// Puts the window into (or out of) the top-most band; nothing unless
// Settings.Topmost is set.
void SetTopMost(bool onTop);
// Flips the caption bar (the window's frame) and Settings.TitleHide, then
// brings the window to the front.
void ToggleTitleBar();

// The square viewport for a client area of w x h pixels: its side is the
// larger of the two, overhanging the other axis by 40 % on the left or
// bottom and 60 % on the right or top.
struct Viewport {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Viewport&) const = default;
};
Viewport SquareViewport(int w, int h);
