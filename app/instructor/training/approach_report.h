// The approach report: the last recorded ILS approach drawn as an SVG page,
// a vertical profile (radio altitude against distance) above a lateral
// panel (offset from the extended centreline against distance), written to
// reports/output.svg and opened through reports/ILSReport.html with the
// desktop's opener.
//
// View box 800 x 565.6566 user units; 30 units per NM of distance (the ILS
// station at x = 500, 15 NM at x = 50), 32 ft of radio altitude per unit
// above the axis at y = 200, 40 units per NM of lateral offset about the
// centreline at y = 400.
#pragma once

#include <string>

// The whole file as written (CR LF line ends), from ApproachPoints,
// RefAirport and RefRunway.
std::string ApproachReportSvg();

// Writes reports/output.svg (through a temporary file and a rename) and
// opens the report page. False when it failed, the status line saying why:
// no reports folder or a file that could not be written, with the reason
// and the file for 5 s (nothing opened), or an opener that could not be
// started (then with the full path of the report page, for the user to
// open by hand).
bool WriteApproachReport();

// The "REPORT" item: the report written and opened, its failure shown in
// the status line.
void ApproachReportItem();
