// Process-wide variables of the navigation data. Only the UI thread touches
// them; each is defined with its start value in navdata_state.cpp (see
// app/core/state_registry.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// ---- Navaid database, byte strings, magnetic variation, coastline shapes
// and simulator flight plans (navaid_db, magvar, world_shapes, xml_plan).
#include "app/navdata/navaid_record.h"

struct GLUtesselator;

// The database: element i is record i of .\data\<base>.dat (i from 1);
// element 0 is never read from the file. The upper bound (size() - 1) is the
// record count; 0 means not loaded.
extern std::vector<NavaidRecord> Navaids;
// Index lists into Navaids: element 0 holds 0 and is no entry; entries from
// 1 up, in record order. AirportIdx: "ICA" longer than MinRwyLen; IlsIdx:
// every "ILS"; RunwayIdx: every "RWY" and "RWE" longer than MinRwyLen.
extern std::vector<int32_t> AirportIdx, IlsIdx, RunwayIdx;
// Copies of the records near the map centre, element 0 unused; filled by the
// map's display-list builder.
extern std::vector<NavaidRecord> Picked;

// Time of day (seconds since midnight) of the last magnetic-variation
// recording attempt; 0 at program start.
extern float MagVarStamp;

// The GLU tessellator of the coastline build, kept for the rest of the run.
extern GLUtesselator* TessObject;

// Parser state of the XML flight-plan reader: the identifier of the last
// waypoint line and the latitude and longitude texts of the last position
// line. Cleared at the start of every plan file (XmlPlanReset). The plan's
// waypoints are XmlRoute (flight_plan_state.h).
extern std::string XmlWptId, XmlLatText, XmlLonText;

// Every variable of this file back to its start value (the tessellator,
// when one exists, is kept).
void ResetNavdataState();
