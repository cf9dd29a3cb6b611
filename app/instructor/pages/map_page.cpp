// The MAP page: the map's buttons (zoom, font, layers, modes) and up to
// three read-out blocks: the NAV1 station with its DME, the navaid picked
// on the map and the reference airport, each with course and distance
// from the aircraft.
#include <GL/gl.h>

#include <cmath>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/byte_strings.h"
#include "app/core/convert.h"
#include "app/core/geodesy.h"
#include "app/core/link_api.h"
#include "app/core/map_centre.h"
#include "app/core/radio_state.h"
#include "app/core/settings_record.h"
#include "app/core/settings_state.h"
#include "app/core/step_guard.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/fixed_pages_state.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/steering_target.h"
#include "app/gfx/text.h"
#include "app/instructor/page_format.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/pages/map_readouts.h"
#include "app/instructor/pages/page_sections.h"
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

// The read-out blocks share the free band of the page from column 2 to
// column 7, below the layer row (page units), one third each; the
// blocks are drawn in a frame whose x starts at the band's left edge.
constexpr double kBandLeft = -210, kBandRight = 206, kBlockWidth = (kBandRight - kBandLeft) / 3;
constexpr double kBandBottom = -172, kBandTop = 186 - 16 * 2;
constexpr double kIdentEm = 60, kValueEm = 18;
// glColText draws at 0.95 of its em.
constexpr double kColTextEm = 0.95;

// One read-out block in its third of the band (0 left, 1 middle, 2
// right): the ident large above, course and distance below, "NM" after
// the distance; each shrunk to fit the block.
void Block(int third, std::string_view ident, std::string_view course,
           std::string_view distance) {
  const double left = kBlockWidth * third + 3, room = kBlockWidth - 6;
  if (TextTraceOn) TextTraceBox = {true, left - 3, kBandBottom, left - 3 + kBlockWidth, kBandTop};
  glColText(ident, left, 165 - 265, FitSize(ident, room / kColTextEm, kIdentEm), 10, 0.5f);
  if (course.empty() && distance.empty()) {
    TextTraceBox = {};
    return;
  }
  // Course, distance and "NM" in one run, shrunk together.
  const double gap = 0.5;
  const double em = TextWidthEm(course) + gap + TextWidthEm(distance) + gap + TextWidthEm("NM");
  const double size = em * kValueEm * kColTextEm > room ? room / (em * kColTextEm) : kValueEm;
  double x = left;
  if (!course.empty()) {
    glColText(course, x, 145 - 265, size, 10, 1.4f);
    x += (TextWidthEm(course) + gap) * size * kColTextEm;
  }
  glColText(distance, x, 145 - 265, size, 10, 1.4f);
  x += (TextWidthEm(distance) + gap) * size * kColTextEm;
  glColText("NM", x, 145 - 265, size, 10, 0.7f);
  TextTraceBox = {};
}

// Course and distance from the aircraft where the map draws it; with no
// position known, the identifier alone.
void CourseBlock(int third, std::string_view ident, double lat, double lon) {
  double acftLat = 0, acftLon = 0;
  std::string course, distance;
  if (AircraftAsRead(acftLat, acftLon)) {
    course = Myformat(ShownDirection(RhumbCourse(acftLat, acftLon, lat, lon), 0), "000") + "\xB0";
    distance = LastSix(Myformat(DistanceNM(acftLat, acftLon, lat, lon), "   0.0"));
  }
  ColorSkyBlue();
  Block(third, ident, course, distance);
}

void Readouts() {
  PushMatrix();
  glTranslated(kBandLeft, CommandbarY, 0);
  double ids[3] = {};
  RunStep([&] { zq::fsNavIDs(ids[0], ids[1], ids[2]); });
  if (Settings.ShowInfo) {
    if (NavsOut1 != 0) {
      ColorSkyBlue();
      Block(0, Nav1Ident(MKD(ids[0])), "", DmeText(NavsOut5));
    }
    if (const NavaidRecord* n = PickedRecord()) CourseBlock(1, n->Ident.view(), n->Lat, n->Lon);
  }
  CourseBlock(2, RefAirport, RefLat, RefLon);
  PopMatrix();
}

}  // namespace

void MapSection() {
  Buttons();
  if (Settings.ShowInfo || RefAirportShown) Readouts();
  LayerRow();
}
