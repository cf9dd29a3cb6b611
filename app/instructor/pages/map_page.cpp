// The MAP page: the map's buttons (zoom, font, layers, modes) and up to
// three read-out blocks: the NAV1 station with its DME, the navaid picked
// on the map and the reference airport, each with course and distance
// from the aircraft.
#include <GL/gl.h>

#include <cmath>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/convert.h"
#include "app/core/link_api.h"
#include "app/core/settings_record.h"
#include "app/core/settings_state.h"
#include "app/core/step_guard.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/text.h"
#include "app/gfx/fixed_pages_state.h"
#include "app/instructor/page_format.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/pages/map_readouts.h"
#include "app/instructor/pages/page_sections.h"
#include "app/core/radio_state.h"
#include "app/core/byte_strings.h"
#include "app/core/geodesy.h"
#include "app/navdata/navdata_state.h"
#include "app/navdata/radio_decode.h"

namespace {

void Buttons() {
  const SettingsRecord& s = Settings;
  SetSlot(178, "ZOOM IN@");
  SetSlot(180, "ZOOM OUT@");
  SetSlot(182, "FONT +@");
  SetSlot(184, "FONT -@");
  SetSlot(2, "INFO@" + IsActive(s.ShowInfo));
  SetSlot(4, "NAME@" + IsActive(s.ShowName));
  SetSlot(6, "ID@" + IsActive(s.ShowID));
  SetSlot(8, "FREQ@" + IsActive(s.ShowFreq));
  SetSlot(186, "ROSE@" + IsActive(s.ShowRose));
  SetSlot(188, "FLIGHTPLAN@" + IsActive(s.PlanMode));
  SetSlot(190, "PLOT@" + IsActive(s.ShowTrace));
  SetSlot(192, "NORTH UP@");
  SetSlot(194, "CTR AIRCR@");
  SetSlot(10, "MEASURE@" + IsActive(MeasureActive));
  SetSlot(12, "REF AIRP@" + IsActive(RefAirportShown));
  SetSlot(14, "TAXIWAYS@" + IsActive(TaxiwaysShown));
  SetSlot(16, "ATC RINGS@" + IsActive(s.AirportCircle));
  SetSlot(18, MapSelectMode ? "PAN MODE@" : "SELECT MODE@");
  // Beside REF AIRP and TAXIWAYS: choosing the reference airport, its
  // runway, and a gate of it to put the aircraft at (option lists).
  SetSlot(34, "REF APT/SELECT@");
  SetSlot(36, "REF RWY/SELECT@");
  SetSlot(38, "GATE/SELECT@");
}

void LayerRow() {
  const SettingsRecord& s = Settings;
  SetSlot(1, "AIRPORTS@" + IsActive(s.ShowAirp));
  SetSlot(23, "RUNWAYS@" + IsActive(s.ShowRwy));
  SetSlot(45, "VOR@" + IsActive(s.ShowVOR));
  SetSlot(67, "ILS@" + IsActive(s.ShowILS));
  SetSlot(89, "NDB@" + IsActive(s.ShowNDB));
  SetSlot(111, "FIXES@" + IsActive(s.ShowFIX));
  SetSlot(133, "AIRWAYS@");
  SetSlot(155, "TRAFFIC@" + IsActive(!DisableTCAS));
  SetSlot(177, "FIND@");
}

// One read-out block at the current origin.
void Block(std::string_view ident, std::string_view course, std::string_view distance) {
  glColText(ident, 128, 165, 60, 10, 0.5f);
  if (!course.empty()) glColText(course, 130, 145, 18, 10, 1.4f);
  glColText(distance, 170, 145, 18, 10, 1.4f);
  glColText("      NM", 170, 145, 18, 10, 0.7f);
}

void CourseBlock(std::string_view ident, double lat, double lon) {
  const std::string course = Myformat(RhumbCourse(AcftLat, AcftLon, lat, lon), "000") + "\xB0";
  const std::string distance = LastSix(Myformat(DistanceNM(AcftLat, AcftLon, lat, lon), "   0.0"));
  ColorSkyBlue();
  Block(ident, course, distance);
}

void Readouts() {
  PushMatrix();
  glTranslated(-5, CommandbarY - 265, 0);
  double ids[3] = {};
  RunStep([&] { zq::fsNavIDs(ids[0], ids[1], ids[2]); });
  if (Settings.ShowInfo) {
    if (NavsOut1 != 0) {
      PushMatrix();
      glTranslated(-340, 0, 0);
      ColorSkyBlue();
      Block(Nav1Ident(MKD(ids[0])), "", DmeText(NavsOut5));
      PopMatrix();
    }
    const long picked = std::lround(PickedNavaid);
    if (picked > 0 && picked < static_cast<long>(Navaids.size())) {
      PushMatrix();
      glTranslated(-170, 0, 0);
      const NavaidRecord& n = Navaids[picked];
      CourseBlock(n.Ident.view(), n.Lat, n.Lon);
      PopMatrix();
    }
  }
  CourseBlock(RefAirport, RefLat, RefLon);
  PopMatrix();
}

}  // namespace

void MapSection() {
  Buttons();
  if (Settings.ShowInfo || RefAirportShown) Readouts();
  LayerRow();
}
