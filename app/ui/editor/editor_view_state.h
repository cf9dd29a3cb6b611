// The text editor's state beyond the buffer and cursor (those are in
// app/core/editor_state.h, where the file loader sets them): the save
// question, the selection as drawn, the editor's own clipboard, the pointer
// in lines and columns, and the panel's geometry. Definitions in
// editor_view_state.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The save question while it is shown, else empty.
extern std::string EditPrompt;
inline constexpr const char* kSaveQuestion =
    "Do you want to save this file? [Y]es/[N]o - [Esc] Cancel ";
// The letter ('Y' or 'N') of the key that answered the save question: the
// character that key types next is no text and no map key. Cleared by the
// next key pressed; 0 when none.
extern int16_t EditAnswerKey;
// The selected lines (elements 1..m), rebuilt by the drawing.
extern std::vector<std::string> EditSelLines;
// The editor's own clipboard, lines 1..n (element 0 holds no line).
extern std::vector<std::string> EditClipLines;
// Buffer line and column under the pointer, worked out by the drawing.
extern int32_t EditMouseLine, EditMouseCol;

// Panel geometry (panel units; the drawing sets them every frame).
extern double EditPanelX, EditPanelY, EditPanelZ;
extern double EditLineHeight;    // line pitch, 15.6
extern double EditTextSize;      // glyph size, 10.4
extern double EditCharWidth;     // column grid of the pointer, 4.2
extern double EditVisibleLines;  // lines per screen, 25 (the page step)
