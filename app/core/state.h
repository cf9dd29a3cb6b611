// Process-wide variables owned by this subsystem, declared in one place so
// that they can be seen together and reset by tests. Only the UI thread
// touches them. Definitions live in state.cpp beside this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>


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
extern int16_t FirstRun;                        // build that last wrote the settings file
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

// Puts every variable of this section back to its process-start value
// (zero, False, empty; Settings all zero), for tests.
void ResetSettingsState();

// ---- Start-up: command line, edition and loading screen.
extern std::string CommandLine;      // the argument text, exactly as passed
extern std::string CommandLinePage;  // "HARDWARE", "SCRIPT", "OBJECTS", "FLIGHT MODEL" or ""
extern int32_t PresetDC;  // number after "hdc="; a device context has no meaning here (logged)
extern int32_t HostWnd;   // X11 window id after "hwnd=" to embed the main window in, 0 for none
extern bool HostEmbedded;  // loading screen not shown; nothing sets it (a host still sees it)
extern bool InstructorProgram;  // the instructor edition (as InstructorStation)
extern int16_t RepositionSpeed;  // knots, written with a repositioning
extern int16_t PresetSpeed;      // knots, of the set-speed-now entry
extern bool WorldShapesFound;    // .\data\ holds a "*.wshp" file
extern int16_t LoggerActive;     // the flight logger records (1 from the start)

// ---- Main window: start-up sequence, surface, wheel hook and shutdown.
extern bool SetupDone;      // raised as the very last start-up step
extern bool ProgramEnding;  // set by the shutdown; painter and main cycle stop
extern uint8_t WorldReady;  // 0 until the first paint has built the world layer
extern bool HostParented;   // the main window was placed into the host window
extern bool InstructorAtStart;  // the painter shows the instructor pages once
extern int16_t TcasChanges;     // -1 so that the first traffic header counts as a change
extern double ExpPitch, ExpYaw, MapRotation, MapCentreX, MapCentreY;
extern std::string CurrentPage;      // name of the page shown ("MAIN", "FSC CONNECT", ...)
extern std::string PrivateFontFile;  // "pfd.dat" once the display font was installed privately
extern uintptr_t PaletteHandle;      // never a palette on a true-colour surface: stays 0
// The main window's information-line text box: created hidden and never
// shown; the map writes the info-box lines into it.
struct InfoTextBox {
  std::string text;
  std::string fontName;   // the settings key "font" when given
  int left = 5, top = 0;  // client pixels
  int height = 45;        // three lines
};
extern InfoTextBox InfoText;
// Mouse-wheel hook.
extern bool WheelHooked;   // set once, never cleared
extern uintptr_t HookedWnd;  // the window whose wheel messages are taken
// Shutdown.
extern std::array<int32_t, 16> FaultBlock;  // fault slots mirrored to the simulator, 0 = free
extern int32_t CduMode6;  // sixth value of the CDU modes, kept by the main cycle
extern std::string NetDir;  // the product family's network folder (names appended directly)

// Puts every variable of the two sections above back to its process-start
// value, for tests.
void ResetStartupState();

// ---- Link and aircraft state: the connection step, the poll and the reads
// that follow it in the main cycle. Positions in degrees (north and east
// positive), altitudes in feet, speeds in knots, vertical speed in feet per
// minute, angles in degrees.
extern bool FsConnected;      // the link is up, as the main program sees it
extern float LastConnectTry;  // seconds since midnight of the last connect attempt; 0 = none yet
extern bool MouseHeld;        // a mouse button is held: no connect and no reconnect meanwhile
// MapPanned (the map centre is detached from the aircraft) is the map's: app/map/state.h.
extern double MapLat, MapLon;          // map centre; follows the aircraft unless panned
extern double PanAcftLat, PanAcftLon;  // the aircraft while the map is panned
extern double AcftLat, AcftLon;        // always the aircraft; 45.0/10.0 while the link is down
extern double AcftAlt, AcftHdg, AcftPitch, AcftBank, AcftIAS, AcftTAS, AcftVS, AcftRadAlt,
    AcftMach, AcftThrottle, AcftMagVar;  // the poll's outputs 3 to 13
extern double AcftAltCopy;  // AcftAlt as the last poll left it
extern double Control1, Control2, Control3, Control4, Control5, Control6, Control7, Control8,
    Control9, Control10, Control11, Control12;  // fsControls, in output order
extern double ControlIn1, ControlIn2, ControlIn3, ControlIn4, ControlIn5, ControlIn6,
    ControlIn7, ControlIn8, ControlIn9, ControlIn10, ControlIn11, ControlIn12;  // fsControlsIn
inline double& CtlInBrakeLeft = ControlIn8;
extern double AxisIn1, AxisIn2, AxisIn3, AxisIn4, AxisIn5;  // fsAxis, signed and scaled
// Simulator identity (getSimulator): the simulator's version word, the
// interface version as a number (3.481 for the word 0x3481) and its raw
// word, the remaining outputs, and the mode bit 0x100 of the fourth.
extern double SimVersion, InterfaceVersion, InterfaceVersionWord;
extern double SimIdentity3, SimModeWord, SimIdentity5, SimIdentity6;
extern bool SimModeBit;
extern double WindDirNow, WindSpeedNow;  // wind at the aircraft: degrees, knots
extern double FixLat, FixLon, FixAlt;    // the product family's fix
extern double AcftGS;     // ground speed (knots), capped at 999
extern double AcftTrack;  // magnetic ground track from heading, wind and true airspeed
// Flags of other subsystems that the main cycle's frame reads, kept here
// until their owners land: the terrain list builder raises TerrainTile while
// it builds (the cycle ends early), the mouse handlers raise MapDragging
// while the map is dragged (a cycle run from the drag ends early).
extern bool TerrainTile;
extern bool MapDragging;

// ---- Simulator value cache: a mirror of offsets 0x0000-0xDCFF in 256-byte
// pages, refreshed one subscribed page per connected main cycle.
inline constexpr int kCachePages = 221;
extern std::array<uint8_t, kCachePages * 256> PageBuf;  // page p at byte p * 256
extern std::array<int16_t, kCachePages> PageWanted;     // 1 = subscribed
extern std::vector<int16_t> PageList;  // element 0 a placeholder; then the subscribed pages
extern int16_t PageCursor;             // index in PageList of the page fetched last
extern std::array<int32_t, 64> PageBlock;  // the block that the last page read delivered
extern bool PageChanged;                   // drop every subscription at the next refresh
extern std::string PreviousPage;           // CurrentPage as the last refresh saw it

// Put the two sections above back to their process-start values, for tests.
void ResetLinkState();
void ResetValueCache();
