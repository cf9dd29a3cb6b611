/*
 * Defines the shared state of the text editor. The line lists and EditPositions start with one
 * element, the unused element 0, so real entries count from 1.
 */
#include "app/core/editor_state.h"

#include "app/core/state_registry.h"

VT_STATE(EditPositions, 1);
VT_STATE(EditFileName);
VT_STATE(EditReadOnly);
VT_STATE(EditLoaded);
VT_STATE(EditActive);
VT_STATE(EditCursorCol);
VT_STATE(EditCursorLine);
VT_STATE(EditTopLine);
VT_STATE(EditSelCol);
VT_STATE(EditSelLine);
VT_STATE(EditLines, 1);
VT_STATE(EditUndo1, 1);
VT_STATE(EditUndo2, 1);
VT_STATE(EditUndo3, 1);
VT_STATE(EditUndo4, 1);
VT_STATE(EditLinesCopy, 1);
VT_STATE(EditLinesAtLoad, 1);
VT_STATE(EditFindText);
VT_STATE(EditLastFind);
