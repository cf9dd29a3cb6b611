// Process-wide variables of the program core. Settings: the settings file
// <base>.ini and the display record <base>.Set.
// Only the UI thread touches them; each is defined with its start value in
// settings_state.cpp (see app/core/state_registry.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/core/settings_record.h"

// ---- Settings: the settings file <base>.ini and the display record <base>.Set.
// Flags are bools here (the files hold -1/0 or "On"/"Off"); menu and
// command-bar positions and zooms are Doubles; window geometry in twips.
#include <array>

#include "app/core/settings_record.h"

extern std::string BaseName;    // "Veltrane", or "zqInst" in the instructor edition
extern bool InstructorStation;  // the instructor edition
extern SettingsRecord Settings;

// Keys of "[Instructor]".
extern std::string SimulatorName, LocationName, zqVideoServer;
extern std::string LastScreen;  // upper case: the instructor page shown first
extern bool ForceFlightFreeze, FullScreenMode, InstBlack;
extern double iMenuXFull, iMenuYFull, iMenuZFull;
extern bool AllowEdit, ThreeDButton, ScratchPadFull, WeightKG;
extern int32_t FillRate;
extern int16_t FillSequence;
// Keys of "[Display]" (other display keys are fields of Settings).
extern bool UnlimitedDots, AllowSetFrq, RemoveEngStart, RemoveEngStop;
extern bool DisableTCAS, DisableTCASCallSigns;
extern int32_t MinRwyLen;  // feet
extern bool ShowTraceDots, AircraftSymbol;
extern std::array<std::string, 7> LogChannel;  // elements 1 to 6: logged channels, upper case
extern int16_t FirstRun;                       // build that last wrote the settings file
extern bool PhaseMonitor, DisableCrosshair;
extern std::string InhibitMenus;  // blank-separated page names
extern bool DisableMenu, DisableExit, DisableSimRate, DisableView, HideInstructorCommand;
extern double CommandbarFactor;  // -1.0/1.0 large command bar, 0.0 normal
extern double CommandbarY;
extern bool FSPlansCheck;
// Keys of "[Other]".
extern bool DAVAzedede, ShowOffsets, ConfirmReposition;
extern std::string AtaType;
// Keys of "[Positioning]" (Topmost, Top and Left are fields of Settings).
extern int32_t ScreenSelect;  // twips: left edge of a maximised window on a second screen
// Keys of "[Menus]".
extern double MenuX, MenuY, MenuZ, iMenuX, iMenuY, iMenuZ;
extern bool CommandView, AutohideCommand;
extern double CommandX, CommandY, CommandZ;
// Keys of "[Background Handling]" (BackGroundGreen is a field of Settings).
extern bool BackGroundWhite, BackGroundBlue, BackGroundWorld, DisableFKeyPositioning;
// Keys read but never written.
extern std::string FontName;
extern bool DisableVoice;

// Every variable of this file back to its start value.
void ResetSettingsState();
