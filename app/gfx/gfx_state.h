// Process-wide variables of the graphics toolkit. Only the UI thread
// touches them; each is defined with its start value in gfx_state.cpp (see
// app/core/state_registry.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// ---- Drawing state, pens, text buffer and view origin ----------------------

// Open PushMatrix calls less PopMatrix calls; signed 16-bit like the
// original counter, never reset. A frame ends at 0.
extern int16_t MatrixDepth;

// Current point shared by the 2-D and the 3-D pen (map units), the height
// of the 3-D pen's last point, and the height at which the 3-D pen draws.
extern double PenX, PenY, PenZ;
extern double PenHeight;

// Codes of the text being drawn: elements 1..400 hold one text's
// Windows-1252 bytes for glCallLists; element 0 is unused. Every text
// procedure overwrites it; longer texts are cut to fit.
inline constexpr int kTextCodesMax = 400;
extern std::array<uint8_t, kTextCodesMax + 1> TextCodes;

// Origin of the 3-D view coordinates (degrees) and view units per nautical
// mile (1852 once the map or the 3-D view has set it; 0 before).
extern double ViewLat, ViewLon;
extern double ViewScale;

// ---- Text trace (for tests and diagnostics) --------------------------------

// The box (in the frame of the texts drawn next) that a drawer means the
// texts to stay in: a page cell, a command bar cell. Set by the drawers
// only while the trace is on; `set` false outside any box.
struct TraceBox {
  bool set = false;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const TraceBox&) const = default;
};

// One text drawn by a text procedure. `x`, `y` are where the glyphs start
// in the model-view frame the procedure was called in (after its own
// placement, e.g. the centring of glTextCenter); `size` is the em height it
// was given; `winX`, `winY` the start point and `winEm` the em height in
// window pixels under the matrices of the moment; `color` the current
// colour as the glyphs were drawn. glMarkText records one entry per
// colour run, `offset` being the run's first character in the text.
struct TextTraceEntry {
  std::string proc;  // "glgText", "glTextCenter", ...
  std::string text;  // Windows-1252 bytes as drawn
  int offset = 0;
  double x = 0, y = 0, size = 0;
  double winX = 0, winY = 0, winEm = 0;
  std::array<float, 4> color{};
  // The text's width from its start, in the caller's frame (the glyph
  // advances times the em) and in window pixels, and the box its drawer
  // meant it for.
  double width = 0, winWidth = 0;
  TraceBox box;
  // Drawn with the scissor test on: cut to a window of its drawer (the
  // rolling digits of a counter), the box in window pixels (left, bottom,
  // width, height).
  bool clipped = false;
  std::array<int, 4> scissor{};
  // The edges of the box that were cut down to the page area (the
  // drawer's window reached past it, so there the page's edge, not the
  // instrument, clips the text): kEdgeLeft | kEdgeBottom | ...
  int pageCutEdges = 0;
  // Drawn as a scale's text inside its instrument's window (a tape's or
  // ladder's labels, a counter's rolling digits), which moves through the
  // window's edges as the value changes.
  bool scale = false;
  bool operator==(const TextTraceEntry&) const = default;
};

// Off by default: the trace costs a few GL state reads per text when on.
extern bool TextTraceOn;
extern std::vector<TextTraceEntry> TextTraceLog;
// Set by the drawers only while the trace is on.
extern TraceBox TextTraceBox;
// Set while a scale's texts are drawn in their instrument's window.
extern bool TextTraceScale;
// While this and the trace are on and OpenGL is in feedback mode, each
// glyph run of a text is fed back between two pass-through markers: the
// start marker is kTraceGlyphsMark plus the text's index in TextTraceLog,
// the end marker kTraceGlyphsEnd; so a test reads which geometry each text
// drew.
extern bool TextTraceGlyphMarks;
inline constexpr float kTraceGlyphsEnd = 900000, kTraceGlyphsMark = 900001;
// The edges of the scissor box last set that were cut down to the page
// area (none after the box is reset to the whole window).
inline constexpr int kEdgeLeft = 1, kEdgeBottom = 2, kEdgeRight = 4, kEdgeTop = 8;
extern int ScissorPageCutEdges;

// Glyph advances (em) of the display and the console font by character
// code, measured when the fonts are built (0 for codes without a glyph).
extern std::array<float, 256> DisplayFontAdvance, ConsoleFontAdvance;

// ---- Main window surface, as the resize handler last reported it ----------
// Client area in pixels and whether the window is maximised; the scissor
// boxes place page rectangles with them. Written by the main window's
// resize handler; tests set them directly.
extern int ClientWidth, ClientHeight;
extern bool WindowMaximised;

// ---- Symbols, gauges and the globe list: hooks to the rest of the program --
// The map's display-list builder (glData). The globe list builder asks it
// for a full rebuild (mode 2) once the last input is more than 2 s old;
// the map sets it at start-up. While unset the request is dropped.
struct GfxCallbackSlots {
  void (*glData)(int16_t mode) = nullptr;
  // Shows the back buffer of the main window at once (the platform's buffer
  // swap); glSmashText calls it. While unset nothing is swapped.
  void (*SwapMainBuffers)() = nullptr;
};
GfxCallbackSlots& GfxCallbacks();

// ---- Blink phase -------------------------------------------------------------
// Toggled every 500 ms by the main window's Blink timer; blinking captions
// and symbols read it.
extern bool BlinkOn;

// Every variable of this file back to its start value (the hooks are
// wiring, not state, and are kept).
void ResetGfxState();

// ---- World lists -------------------------------------------------------------
// What the world outline list (2, world_layer.cpp) and the globe list (4,
// globe_list.cpp) were last compiled from: WorldPointsKey() mixed with the
// settings each list reads; 0 before the first. A recentre that finds the
// same key and the list still there keeps it: compiling either anew holds
// the frame some 20 ms for a world-size outline, and deleting the old one
// some more.
extern uint64_t WorldOutlineListKey, GlobeListKey;

// ---- Lists kept while their inputs are unchanged -----------------------------
// A key of what each list was last compiled from, 0 before the first: the
// command bar (list 38, command_bar.cpp), the compass rose (22) and the
// scale tape (6405) with their numbers' font smoothing, and the world
// layer's fixed shapes (1, 10, 11, 24, 25, 111, 5010-5012). The frame asks
// for all of them on every frame while no world outline is loaded.
extern uint64_t CommandBarListKey, RoseListKey, ScaleTapeListKey, WorldShapeListsKey;
// The world outline file as the last load that found nothing usable saw it
// (name, size and modification time, and the second of the clock), 0 for
// none: the file is read again once it has changed, or a second later.
extern uint64_t WorldOutlineFileKey;
