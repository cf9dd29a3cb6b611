// Loading the navaid and airport database into Navaids() and its index
// lists by kind (state.h). The program only reads the file; it is made by
// tools/navdb_build from public data.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/navdata/navaid_record.h"

// A database as read from one file, built aside before it replaces the
// process-wide tables.
struct NavaidTables {
  std::vector<NavaidRecord> navaids{1};                         // element 0 blank
  std::vector<int32_t> airportIdx{0}, ilsIdx{0}, runwayIdx{0};  // element 0 holds 0
  size_t leftoverBytes = 0;  // bytes after the last whole record, ignored
};

// Builds the table from a file's bytes: every whole 74-byte record (at
// least one record: an empty or too short file gives one blank record), and
// the lists with their entries in record order: "ICA" whose Value1 is
// strictly greater than minRwyLen, every "ILS", every "RWY", and "RWE" whose
// Value2 is strictly greater than minRwyLen. Kinds compare case-sensitively.
NavaidTables BuildNavaidTables(std::string_view bytes, int32_t minRwyLen);

// LoadNavaids from a given file (a POSIX path) with a given minimum runway
// length. Logs "loading navaids" and empties the three index lists. Only when
// Navaids() holds nothing but element 0 (callers empty it first) does it read
// the file and replace the table and the lists in one go, so no one ever
// sees a half-loaded table (the emptied table's room is given back first).
// The file is mapped and decoded from the mapping, or read in slices where
// it cannot be mapped; it is opened for reading only: a missing file is not
// created and loads as one blank record; one that cannot be opened or read
// (or is cut by another program while it loads) keeps the whole records
// read before the failure (one blank record when there are none). Trailing
// bytes after the last whole record are ignored. Each of these is logged,
// once.
void LoadNavaidsFrom(const std::string& path, int32_t minRwyLen);

// The program's LoadNavaids: .\data\<BaseName>.dat with MinRwyLen.
void LoadNavaids();
