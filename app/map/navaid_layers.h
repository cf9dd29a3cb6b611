// The navaid step of the map's full rebuild (glData, mode 2): the navaids
// around the map centre are selected from the whole database into Picked(),
// and the symbol-and-label lists of the VORs, NDBs and fixes are compiled
// from it, three per kind, one per class, so that the frame shows the
// higher classes at wide zoom and adds the lower ones as the user zooms in:
//
//   4000 / 4010 / 4020   VOR / NDB / fix, class value above 150
//   4001 / 4011 / 4021   above 60 and at most 150
//   4002 / 4012 / 4022   at most 60
//
// The same step compiles the ILS, runway and airport lists (runway_lists.h)
// and records the centre it built for (BuildLat, BuildLon).
//
// Labels: three blanks, then the ident ("ShowID") and the name ("ShowName"),
// each without its padding and followed by one blank, then the frequency
// ("ShowFreq", kinds that have one) as "000.00" (VOR, ILS) or "000.0" (NDB).
// Label colours follow the map background (green, white, default).
#pragma once

#include <cstdint>
#include <string>

#include "app/navdata/navaid_record.h"

// Frequency formats of the label rule.
inline constexpr const char* kMhzFormat = "000.00";  // VOR, ILS
inline constexpr const char* kKhzFormat = "000.0";   // NDB

// The label of a record by the label rule, without the three leading
// blanks; freqFormat nullptr for kinds without a frequency part.
std::string NavaidLabel(const NavaidRecord& r, const char* freqFormat);
// "   " + the label, at (lat, lon) in the colour in force (glRotText draws
// nothing for a blank text, so a navaid with every part off shows only its
// symbol).
void DrawNavaidLabel(const NavaidRecord& r, const char* freqFormat, double lat, double lon);

// The whole navaid step, in its order: selection; VOR lists; "showfix", fix
// lists; "showils", ILS list; "showndb", NDB lists; "showrwy", runway list;
// "showairp", airport list; BuildLat/BuildLon. A kind's lists are compiled
// only while its toggle is on (otherwise they keep their last content); the
// progress words are logged either way. Every statement is guarded. Needs
// the map's GL context current and no list open.
void BuildNavaidLayers();

// Selection alone: the latitude band of NavaidRange around (MapLat, MapLon)
// into NavFirst/NavLast, then every record of the band whose flat-degree
// distance x 60 is below the radius (NavaidRange, or |Zoom| rounded when
// smaller) into Picked() elements 1 up, at most 150,000 (the southernmost
// in table order are kept). Picked()[0] stays empty.
void SelectPicked();

// One kind's three class lists (list, list + 1, list + 2) from Picked():
// kind "VOR", "NDB" or "FIX" (exact), compiled as described above.
void BuildClassLists(const char* kind);

// The label settings (ident, name, frequency, smoothing) mixed into h: what
// a label drawn by DrawNavaidLabel reads besides its record.
uint64_t LabelSettings(uint64_t h);

// Most navaids Picked() takes.
inline constexpr int kMaxPicked = 150000;
