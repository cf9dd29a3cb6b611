// The reference airport, the loaded aircraft and the simulator's folder,
// kept by the main cycle.
//
// Reference airport: while none is set, the runway end nearest to the map
// centre becomes the reference runway (its airport, ident, position,
// elevation and heading), with the runway data of the airport diagrams, its
// ILS frequency and the gate nearest to the map centre from
// .\data\zqInst.apd (24-byte records: 8-character name, latitude and
// longitude as Doubles; "NAM" + ident opens an airport's section, a gate is
// a position record followed by one named "G2" + the gate's name).
//
// Aircraft: detected while the title is empty and whenever the simulator's
// aircraft counter (0x32FC) changes: the title block (0x3D00) and the path
// of the flight-model file (0x3C00), each fetched with one extra poll. The
// simulator needs a moment to finish loading an aircraft, so the read comes
// 2 s after the change, on a later cycle: no cycle waits. A detection that
// finds no title is tried again at most every 10 s (a server that publishes
// no title would otherwise cost two extra polls on every cycle).
//
// Simulator folder: read once, in 8-byte pieces from 0x3E00.
#pragma once

#include <cstdint>
#include <string>

// The main cycle's sub-task: runs only with the map centre known, the logo
// phase over, the link up and navaids loaded. pollStatus becomes the status
// of the extra polls of an aircraft detection.
void ReferenceAirportSubTask(int16_t& pollStatus);

// Parts of the sub-task.
void ChooseReferenceAirport();
void DetectAircraft(int16_t& pollStatus);

// The reference runway's position, heading and elevation from the runway
// ends of the loaded airport diagrams (loading them first when none are).
void CheckFSData();

// Reads the simulator's folder into FsPath, once (again after FsPathState
// was emptied, at most 11 reads in all).
void getFSPath();

// The title as the program shows it: upper case, without the first
// "COCKPIT", "CABIN", "VC+" and " - " (each once, in that order).
std::string CleanAircraftTitle(std::string_view title);
// The aircraft.cfg beside a flight-model file: upper case, the name after
// the last "\" or "/" replaced by "aircraft.cfg"; a path without either is
// kept whole (it then names no aircraft.cfg, which the editor refuses).
std::string AircraftCfgFromModelPath(std::string_view path);

