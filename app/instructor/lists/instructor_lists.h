// The actions of the option lists that act on the simulation and the
// instructor's tools, registered with the list-selection handler
// (app/ui/list_choice.h) in its dispatch order. When an action runs, the
// list is already closed and MessageItem is the chosen option's number;
// MessageList()[MessageItem] is its text, still ending with "&".
//
//   position_lists.cpp  SETPOSITION, CONFIRM REPOSITION, LOAD POSITION
//   sim_lists.cpp       SIM RATE, SIMULATION RATE, SHUTDOWN SIM, PLOT DISPLAY,
//                       TANK SELECTOR, OTHER WEATHER SETTINGS
//   logger_lists.cpp    VALUEn, LOGDATASET, SAMPLE..., LOADLOG..., CONTROL
//                       OVERVIEW, FAILURES OVERVIEW, LOADLESS...
#pragma once

#include <string>

// Registers every action above; calling it again changes nothing.
void RegisterInstructorListChoices();

// The actions, one per list identifier. Each returns true when it ends
// the dispatch.
bool ChooseMapPosition();      // "SETPOSITION"
bool ChooseConfirmation();     // "CONFIRM REPOSITION"
bool ChooseSavedPosition();    // "LOAD POSITION"
bool ChooseSimRate();          // "SIM RATE"
bool ChooseSimulationRate();   // "SIMULATION RATE"
bool ChooseShutdown();         // "SHUTDOWN SIM"
bool ChoosePlotDisplay();      // "PLOT DISPLAY"
bool ChooseTankSelector();     // "TANK SELECTOR"
bool ChooseWeatherPreset();    // "OTHER WEATHER SETTINGS"
bool ChooseLoggerChannel();    // "VALUE" + channel digit
bool ChooseLogDataSet();       // "LOGDATASET"
bool ChooseSampleRate();       // "SAMPLE..."
bool ChooseSavedLog();         // "LOADLOG..."
bool ChooseControlPage();      // "CONTROL OVERVIEW"
bool ChooseFailPage();         // "FAILURES OVERVIEW"
bool ChooseFlightPlan();       // "LOADLESS..."

// The "LOADLESS" list: the plan files (".pln") of the simulator's plan
// folder (the root of FsPath and "fsplans\"), kept in FsPlanFiles from
// element 1; "NO FLIGHT PLANS" on the status line when there are none.
void OpenFlightPlanList();

// The chosen option's text without its closing "&" (the text up to the
// first "&").
std::string ChosenOption();
