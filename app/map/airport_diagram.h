// Airport diagrams from `.\data\<base>.apd`: area outlines, runways as
// filled rectangles, taxiway lines with their names and gate names of a few
// airports, and the table of runway ends the reference runway is taken from.
//
// The file: 24-byte records back to back, no header. Name (8 characters,
// blank-padded; the first three give the kind, the first two for gates),
// Value1 and Value2 (little-endian Doubles; in "RN2" Value2 holds 8
// characters). Kinds: "NAM" (characters 4-7 the airport code; starts its
// block), "APM"/"APL" (outline start and next point: lat, lon), "RW1"
// (runway centre), "RW2" (length, width in feet), "RW3" (elevation in feet,
// true heading; completes the runway), "RN1" (runway end position), "RN2"
// (characters after the kind end with the code; Value1 = elevation in whole
// feet + heading / 1000, Value2 = designator), "TW1"/"TW2" (taxiway points,
// characters 4-8 the name, "0" none), "G1"/"G2" (gate label point and
// position, characters 3-6 the gate). Other kinds are kept and ignored.
//
// Which airports: those whose code followed by "#" occurs in the wanted key
// K = FoundAirport # RefAirport # RefAirportCode # RouteAirports, and every
// airport from its first runway centre within 160 NM of the aircraft on.
// The file is read only when one of those four codes changed since the
// last load (or ApdLoadedKey was cleared).
//
// Lists: 6667 the diagram (drawn by the frame at Zoom > -50 with
// ShowTaxiways), 6668 its taxiway and gate names (Zoom > -50 with
// ShowName), both compiled when the file was read and gave records; 6664
// the diagram in three dimensions for the perspective view, compiled in
// every full rebuild while the point list holds records.
#pragma once

#include <cstddef>
#include <string_view>

inline constexpr size_t kApdRecordBytes = 24;

// The diagram step of the full rebuild (glData modes 2 and 0). Logs "apd
// file check" and "apd file check end"; every step is guarded.
void AirportDiagramSection();

// The file pass alone: refills ApdPoints() from the file at path with the
// airports of wanted key k, and adds their runway ends to ApdRecords().
// A file that cannot be read ends the pass with what was collected.
void ReadAirportDiagrams(const char* path, const char* k);

// One record of the pass (24 bytes at record): kept in ApdPoints() while
// inBlock, which the record may change; a runway end also goes into
// ApdRecords(). A record in the block whose numbers no airport has (not
// finite, a latitude beyond 90, a runway longer than 100000 ft, ...) is
// skipped, and so are the records after it that continue its item (skipItem
// carries that over); the result then says why, else it is nullptr. The
// file pass starts with ApdPoints() emptied to element 0, inBlock and
// skipItem false, and logs each record skipped (the first 20, then a count).
const char* TakeAirportDiagramRecord(const unsigned char* record, std::string_view wanted,
                                     bool& inBlock, bool& skipItem);

// The three lists from ApdPoints().
void BuildDiagramList();
void BuildDiagramLabelsList();
void BuildDiagram3dList();
