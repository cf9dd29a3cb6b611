// The steps of the instructor item selection (item_selection.cpp holds
// their order). Each takes the chosen item's text.
#pragma once

#include <cstdint>
#include <string_view>

// Items containing "IAS": the speed entries and the fixed speeds.
void AirspeedItems(std::string_view item);
// The SESSIONS, CHECK SYSTEM and OBJECTS pages hand the item on.
void PageHookItems(std::string_view item);
// The INSTRUMENTS page's receiver entries by slot.
void InstrumentEntries(int32_t slot);
// Items containing "FUEL/FREEZE": toggles the fuel freeze.
void FuelFreezeItem();
// Items containing "SIM RATE": opens the rate list; true when it did (the
// selection then ends).
bool SimRateItem(std::string_view item);
// The exact items; false when none matches.
bool ExactItem(std::string_view item);
// The instructor's question of a simulator shutdown (the list "SHUTDOWN
// SIM", which also offers to quit the program), or the status "PROGRAM
// EXIT DISABLED" while the exit is disabled.
void AskSimShutdown();
