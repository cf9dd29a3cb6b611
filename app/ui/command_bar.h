// The map command bar: 24 labelled cells over the map (zoom, layers, find,
// plot, the heading steering, help, the instructor pages, the options
// menu, minimise, exit) with up to three info lines and the link word
// above it. CommandProc rebuilds the captions and hit-tests the bar on
// every frame, draws it from display list 38 (compiled anew only when what
// it draws changed) and runs a clicked cell through CommandButton.
#pragma once

#include <array>
#include <string>
#include <string_view>

// The bar's downward slide while it auto-hides, bar units (0 in place .. 150
// away); the full-screen copies of its placement, taken each frame.
extern float CommandSlide;
extern double CommandXFull, CommandYFull, CommandZFull;
// Captions of slots 1 to 40 as this frame built them (0 unused).
inline constexpr int kCommandSlots = 40;
extern std::array<std::string, kCommandSlots + 1> CommandCaptions;

// Builds the caption table of the edition and mode (slots 1 to 40).
void BuildCommandCaptions();
// The caption of a slot is drawn lit (green).
bool CommandCaptionLit(std::string_view caption);

// The slot under the pointer (MouseX, MouseY) as the next frame's hover
// test will find it; 0 for none, during the logo and while the option list
// is shown. The press handler asks it whether the bar takes a press.
int CommandSlotUnderPointer();

// One frame of the bar; the painter calls it inside a saved matrix.
void CommandProc();
// Runs a button by its caption (trimmed at the right, upper-cased first).
void CommandButton(std::string_view caption);
