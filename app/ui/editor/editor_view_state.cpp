/*
 * Defines the editor's view variables through VT_STATE, starting the panel geometry with the same
 * numbers glEditProc sets in each frame.
 */
#include "app/ui/editor/editor_view_state.h"

#include "app/core/state_registry.h"

VT_STATE(EditPrompt);
VT_STATE(EditAnswerKey, 0);
VT_STATE(EditSelLines, 1);
VT_STATE(EditClipLines, 1);
VT_STATE(EditMouseLine, 0);
VT_STATE(EditMouseCol, 0);
VT_STATE(EditPanelX, 0);
VT_STATE(EditPanelY, 50);
VT_STATE(EditPanelZ, -110);
VT_STATE(EditLineHeight, 15.6);
VT_STATE(EditTextSize, 10.4);
VT_STATE(EditCharWidth, 4.2);
VT_STATE(EditVisibleLines, 25);
