#include "app/map/info_box.h"

#include <cmath>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/convert.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/step_guard.h"
#include "app/core/map_centre.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/map/number_fields.h"
#include "app/gfx/overlay_state.h"
#include "app/gfx/steering_target.h"
#include "app/core/geodesy.h"
#include "app/navdata/navdata_state.h"
#include "platform/files.h"

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kPannedBanner =
    " PRESS <SPACEBAR> OR RIGHT-CLICK TWICE TO RETURN TO ACFT POSITION\r\n";

void Upper(std::string& s) {
  for (char& c : s) c = plat::UpperCp1252(c);
}

// Lines 2 and 3 for the selected navaid, when it names a record.
void NavaidLines() {
  const NavaidRecord* picked = PickedRecord();
  if (!picked) return;
  const NavaidRecord& n = *picked;
  InfoLine2.append(n.Kind.trimmed()).push_back(' ');
  InfoLine2.append(n.Ident.trimmed()).push_back(' ');
  InfoLine2.append(n.Name.trimmed());
  if (!(n.Kind == "ARP" || n.Kind == "ICA" || n.Kind == "FIX")) {
    InfoLine2 += StrSingle(n.Freq);
    if (n.Kind == "NDB") InfoLine2 += " KHz";
    if (n.Kind == "VOR" || n.Kind == "ILS") InfoLine2 += " MHz";
  }
  // The course and distance are from the aircraft: none before a position
  // was read.
  double acftLat = 0, acftLon = 0;
  if (!AircraftAsRead(acftLat, acftLon)) return;
  const double d = DistanceNM(n.Lat, n.Lon, acftLat, acftLon);
  const double c = RhumbCourse(acftLat, acftLon, n.Lat, n.Lon);
  InfoLine3 += " ";
  InfoLine3 += FieldFormat(d, "0.0 NM ");
  InfoLine3 += "CRS ";
  InfoLine3 += FieldFormat(ShownDirection(c + AcftMagVar, 1), "000.0\xB0 ");
}

// The line says DIRECT, IAF or FINAL only while the steering flies: with
// no navaid to fly to (none picked, or the pick gone) it waits.
void SteeringText() {
  if (!ApLock) return;
  InfoLine3 += "A/P LOCK";
  if (!SteeringToPick()) {
    InfoLine3 += " STANDBY";
  } else if (SteerPhase == 0) {
    InfoLine3 += " DIRECT";
  } else if (SteerPhase == 1) {
    InfoLine3 += " IAF";
  } else if (SteerPhase == 2) {
    InfoLine3 += " FINAL";
  }
}

}  // namespace

void UpdateInfoBox() {
  if (!Settings.ShowInfo) return;
  // The lines keep their room from frame to frame: an idle frame allocates
  // nothing.
  RunStep([] {
    InfoLine1.assign("IAS");
    InfoLine1 += StrNum(StepValue(CLngChecked(AcftIAS), "airspeed"));
    InfoLine1 += " HDG";
    // The link's heading is true plus variation, not brought into 0 to 360.
    InfoLine1 += FieldFormat(ShownDirection(AcftHdg, 1), " 000.0\xB0");
    InfoLine1 += " ALT ";
    InfoLine1 += FormatPattern(AcftAlt, "0");
    InfoLine1 += " ft";
  });
  InfoLine2.clear();
  InfoLine3.clear();
  if (FoundNavaid != 0) RunStep(NavaidLines);
  Upper(InfoLine2);
  Upper(InfoLine3);
  RunStep(SteeringText);
  if (InfoLine2.empty() && InfoLine3.empty()) {
    InfoLine3.swap(InfoLine1);
    InfoLine1.clear();
  }
  if (MapPanned) InfoLine3.assign(kPannedBanner);
  std::string& t = InfoText.text;
  t.assign(" ");
  t += InfoLine1;
  t += kCrLf;
  t += " ";
  t += InfoLine2;
  t += kCrLf;
  t += InfoLine3;
  t += kCrLf;
}
