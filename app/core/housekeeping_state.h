// Variables of the main cycle's housekeeping steps (altitude lock, page
// rules, systems tick, map rebuild, flight-log lines, configuration reload,
// tank levels, magnetic-variation grid). Clock values are seconds since
// midnight (single precision). Only the UI thread touches these.
#pragma once

#include <array>
#include <cstdint>
#include <string>

extern bool AltitudeLock;  // toggled by the key "l"
// The links the altitude lock and the LOAD/FUEL page's tank levels were
// switched on with (WorkLostItsLink, link_work.h).
extern uint32_t AltitudeLockLink, LoadPageLink;
extern bool SystemsWanted;  // a malfunction is active: the systems tick runs
extern float SystemsSince, SystemsIdleSince;  // first seen set / clear; 0 = not running
extern float MapRebuildAt;  // when a deferred map rebuild was asked for; 0 = none
extern std::string LastRepositionTarget, LastAircraftTitle;  // last written to the logbook
extern bool CommandKeys;  // the executable is not named "veltrane": command keys on
extern float LastConfigCheck;  // last check of the configuration file dates; 0 = never
// Modification times of the control and failure files at their last load
// (ns since 1970); -1 = not loaded by the check yet.
extern int64_t ControlFileDate, FailFileDate;
// Fuel tank levels in percent (0 to 20 from the LOAD/FUEL page), elements 1
// to 11 in the order of the simulator's eleven tank-level offsets.
extern std::array<int32_t, 12> TankPercent;
extern float TankWriteTime;
extern float MagVarUpdateTime;

// Values the housekeeping reads whose owners (instructor pages, reference
// airport and aircraft, failure definitions) do not declare them yet.
// Defaults as at start.
extern std::string RepositionTarget;  // name of the last reposition ("RUNWAY", ...)
extern std::string RefRunway;         // ident of the reference runway end
extern std::string AircraftTitle;     // the simulator's aircraft title, cleaned
extern bool LoadPageMode;             // the LOAD/FUEL page writes the tank levels
