// The state of the two modal dialogs and the status banner: the option
// list, the value entry and the short message any part may raise. Any part
// opens a choice, asks for a value or shows a message by setting these
// variables (dialog_open.h has the openers' helpers); MessageProc
// (message_proc.h) draws, tracks and executes them on every frame. Only the
// UI thread touches them. Definitions in dialog_state.cpp.
//
// Page units: the square viewport spans -350..350 in x and y; the dialogs
// are drawn at depth -350.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/core/setters_state.h"  // StatusText

// ---- Option list ---------------------------------------------------------------

// Identifier of the open list, also its title ("SETPOSITION", "SHUTDOWN
// SIM", ...). Kept after the list closes, until the next opener.
extern std::string MessageId;
// Element 0: the options, each followed by "&"; elements 1 to n: the options
// split from it, each keeping its "&" (option texts are compared with their
// "&" everywhere). Always at least kMessageListSize elements; a longer list
// grows it (options past the last one are empty, so no reader ever meets
// an option of an earlier list).
inline constexpr size_t kMessageListSize = 401;
extern std::vector<std::string> MessageList;
extern bool MessageActive;   // the list is shown
extern int16_t MessagePage;  // page shown, from 1; 0 = start at page 1
extern int16_t MessagePages;
// Row of the current page under the pointer, 1 to 12; 0 for none. The
// list-selection handler rewrites it to the chosen option's number.
extern int16_t MessageItem;
extern bool MessageClick;          // a click on the list is pending
extern std::string MessageLastId;  // MessageId as the previous list frame saw it

// ---- Value entry ---------------------------------------------------------------

extern std::string EntryCommand;  // command that executes the submitted value
extern std::string EntryPrompt;   // question above the text; "#" marks a number
extern std::string EntryText;     // typed so far (openers may preset it)
extern int16_t EntryMaxLen;       // most characters the keys accept; 0 = no limit
extern bool EntryOpen;            // the box is shown and takes keys
extern bool EntryEnter;           // submitted; execution pending
extern bool EntryArmed;           // the submission has been seen by one frame
// The page to go back to after the full-screen scratchpad entry of the
// instructor edition.
extern std::string ReturnPage;

// ---- Status banner ---------------------------------------------------------------

// StatusText, StatusSeconds and StatusTime (app/core/setters_state.h): the
// text, shown whole, the seconds to show it (1 when 0 or below 1) and when
// its showing time started.

// ---- Pointer in page units ---------------------------------------------------------

// The pointer in the units of the drawing procedure that ran last (each
// recomputes them before it hit-tests), and the centre of the crosshair
// drawn over the option list and the pages.
extern float MouseGLX, MouseGLY;
extern float CrossX, CrossY;
