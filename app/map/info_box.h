// The info box: three lines about the aircraft and the navaid selected on
// the map, written into the main window's info text field (InfoText), which
// is created hidden and never shown. Updated by every map frame while
// ShowInfo is on; with it off the lines keep their last text.
//
//   line 1  "IAS 250 HDG 093.5\xB0 ALT 3500 ft"
//   line 2  kind, ident, name and, for VOR, ILS and NDB, the frequency
//           with its unit ("VOR ZUE ZURICH EAST 110.05 MHZ")
//   line 3  " 12.3 NM CRS 045.0\xB0 " from the map centre, then the autopilot
//           steering ("A/P LOCK DIRECT", " IAF", " FINAL", " STANDBY")
// Lines 2 and 3 are upper case. With nothing selected and no steering the
// aircraft line moves to line 3; while the map is panned line 3 is the
// banner that says how to return to the aircraft. The field's text is
// " " line 1, CR LF, " " line 2, CR LF, line 3, CR LF.
#pragma once

void UpdateInfoBox();
