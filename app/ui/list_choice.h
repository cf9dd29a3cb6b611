// The option list's list-selection handler: what a click on the list does.
// The mouse-down handler calls MessageProc (so that MessageItem is the row
// under the pointer), raises MessageClick and calls SelectListProc.
//
// The handler turns the page on "MORE...", closes the list on "ESC -
// CANCEL", ignores a click beside the list, or takes the chosen option:
// MessageItem becomes the option's number (11 (page - 1) + row), the list
// closes, and the actions registered for MessageId run with the list state
// already closed (an action may open a new list). The actions of the lists
// are registered by the parts that own them; a list without one closes
// and nothing else happens.
#pragma once

#include <string>

// One list's action: `id` is compared with MessageId exactly, or only as
// its first characters when `prefix` is set ("VALUE" for "VALUE1",
// "VALUE2", ...). The option chosen is MessageList()[MessageItem]. An
// action that returns true ends the dispatch; the others let the next
// registered tests run.
struct ListChoice {
  std::string id;
  bool prefix = false;
  bool (*act)() = nullptr;
};

// Adds an action after those registered before (the dispatch order); an
// action for the same id and test replaces the earlier one in its place.
// The actions are the program's wiring, not its state: resetting the
// process state keeps them.
void RegisterListChoice(ListChoice choice);
// Forgets every action (tests).
void ClearListChoices();

void SelectListProc();

// What cancelling the shown list drops, whichever way it is cancelled (its
// "ESC - CANCEL" row or the Esc key): a question about a move ("CONFIRM
// ...") drops the move asked about, as its NO does, so that it is neither
// asked again nor made. The caller closes the list.
void DropWhatListAsked();
