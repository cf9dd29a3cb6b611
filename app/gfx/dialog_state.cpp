/*
 * Sets how the dialogs and the pointer start out: nothing is shown, clicked or submitted, and
 * MessageList already has its 401 elements, so options can be indexed before any list is opened.
 */
#include "app/gfx/dialog_state.h"

#include "app/core/state_registry.h"

VT_STATE(MessageId);
VT_STATE(MessageList, kMessageListSize);
VT_STATE(MessageActive, false);
VT_STATE(MessagePage, 0);
VT_STATE(MessagePages, 0);
VT_STATE(MessageItem, 0);
VT_STATE(MessageClick, false);
VT_STATE(MessageLastId);

VT_STATE(EntryCommand);
VT_STATE(EntryPrompt);
VT_STATE(EntryText);
VT_STATE(EntryMaxLen, 0);
VT_STATE(EntryOpen, false);
VT_STATE(EntryEnter, false);
VT_STATE(EntryArmed, false);
VT_STATE(ReturnPage);


VT_STATE(MouseGLX, 0);
VT_STATE(MouseGLY, 0);
VT_STATE(CrossX, 0);
VT_STATE(CrossY, 0);
