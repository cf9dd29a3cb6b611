#include "app/instructor/reference_lists.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <istream>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/convert.h"
#include "app/core/file_checks.h"
#include "app/core/geodesy.h"
#include "app/core/map_centre.h"
#include "app/core/map_frame_state.h"
#include "app/core/program_callbacks.h"
#include "app/core/reference_airport_state.h"
#include "app/core/run_log.h"
#include "app/core/setters_state.h"
#include "app/core/settings_record.h"
#include "app/core/settings_state.h"
#include "app/core/status_line.h"
#include "app/core/text_utils.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/menu_state.h"
#include "app/instructor/gear_lever.h"
#include "app/instructor/lists/instructor_lists.h"
#include "app/instructor/page_format.h"
#include "app/instructor/selection/saved_positions.h"
#include "app/map/map_lists.h"
#include "app/navdata/navdata_state.h"
#include "app/ui/dialog_open.h"
#include "app/ui/list_choice.h"
#include "app/ui/reference_state.h"
#include "app/ui/reposition_request.h"
#include "app/ui/reposition_state.h"
#include "platform/files.h"

namespace {

constexpr double kMinRunwayFeet = 6000;  // longest runway must exceed this
constexpr double kMaxDistanceNm = 200;
constexpr int kMaxAirports = 100;        // taken in index order before sorting
constexpr int kListedAirports = 10;

// Characters `from` (1-based) .. from + n - 1 of the text, as far as it goes.
std::string_view Mid(std::string_view s, size_t from, size_t n) {
  if (from - 1 >= s.size()) return {};
  return s.substr(from - 1, n);
}

const NavaidRecord* Record(int32_t index) {
  if (index < 1 || static_cast<size_t>(index) >= Navaids.size()) return nullptr;
  return &Navaids[index];
}

// A runway end of the airport (and of the runway, when one is given).
bool RunwayEndOf(const NavaidRecord& r, std::string_view airport, std::string_view runway) {
  if (!(r.Kind == "RWE")) return false;
  const std::string_view name = TrimBlanks(r.Name.view());
  if (Mid(name, 9, 4) != airport) return false;
  return runway.empty() || Mid(name, 1, 3) == runway;
}

void TakeRunwayEnd(const NavaidRecord& r, std::string_view airport) {
  RefAirport = std::string(airport);
  Settings.RefAirportCode = RefAirport;
  RefRunway = std::string(TrimBlanks(r.Ident.view()));
  RefLat = r.Lat;
  RefLon = r.Lon;
  RefAlt = r.Freq;  // a runway end's elevation, feet
  RefHdg = r.Heading;
}

bool IlsOfReference(const NavaidRecord& r) {
  const std::string_view name = r.Name.view();
  return r.Kind == "ILS" && name.find(RefAirport) != std::string_view::npos &&
         name.find(RefRunway) != std::string_view::npos;
}

std::string Chosen4() {
  return std::string(Mid(ChosenOption(), 1, 4));
}

// This edition's airport-diagram file (the map's own), not a fixed name.
std::string DiagramFile() {
  return ".\\data\\" + BaseName + ".apd";
}

// Hands each record of the reference airport's section of the diagram file
// to f(name, value1, value2), in file order: from the record after the
// "NAM" record that opens it to the "NAM" record of another airport (a
// second "NAM" of the same airport is handed on like any record). Stops
// early when f returns false.
template <class F>
void ForEachReferenceRecord(F f) {
  // Opened without waiting: a named pipe in its place gives no records
  // (the diagram layer names it in the run log) instead of holding the page.
  plat::InputFileBuf file;
  file.Open(plat::ResolvePath(DiagramFile()));
  std::istream in(&file);
  bool inSection = false;
  std::array<char, 24> rec{};
  while (in.read(rec.data(), rec.size())) {
    const std::string_view name(rec.data(), 8);
    double v1 = 0, v2 = 0;
    std::memcpy(&v1, rec.data() + 8, 8);
    std::memcpy(&v2, rec.data() + 16, 8);
    if (name.starts_with("NAM")) {
      const bool ours = Mid(name, 4, 4) == RefAirport;
      if (!inSection && ours) {
        inSection = true;
        continue;
      }
      if (inSection && !ours) return;  // the next airport's section
    }
    if (inSection && !f(name, v1, v2)) return;
  }
}

}  // namespace

std::string NearestAirportsList(double lat, double lon) {
  std::vector<std::pair<double, std::string>> kept;
  for (size_t k = 1; k < AirportIdx.size() && static_cast<int>(kept.size()) < kMaxAirports; ++k) {
    const NavaidRecord* r = Record(AirportIdx[k]);
    if (!r || !(r->Kind == "ICA")) continue;
    const double nm = DistanceNM(lat, lon, r->Lat, r->Lon);
    if (r->Value1 > kMinRunwayFeet && nm < kMaxDistanceNm)
      kept.emplace_back(nm, r->Ident.str() + " " + r->Name.str());
  }
  // The exchange sort: equal distances keep no particular order beyond it.
  for (size_t i = 0; i + 1 < kept.size(); ++i) {
    for (size_t j = i + 1; j < kept.size(); ++j) {
      if (kept[j].first < kept[i].first) std::swap(kept[i], kept[j]);
    }
  }
  std::string list;
  for (size_t i = 0; i < kept.size() && static_cast<int>(i) < kListedAirports; ++i)
    list += kept[i].second + "&";
  return list;
}

bool ChooseNearestAirport() {
  EntryText = Chosen4();
  if (EntryText.size() == 4) {
    for (size_t k = 1; k < RunwayIdx.size(); ++k) {
      const NavaidRecord* r = Record(RunwayIdx[k]);
      if (!r || !RunwayEndOf(*r, EntryText, {})) continue;
      TakeRunwayEnd(*r, EntryText);
      glData(2);
      RefIls.clear();
      for (size_t m = 1; m < IlsIdx.size(); ++m) {
        const NavaidRecord* ils = Record(IlsIdx[m]);
        if (ils && IlsOfReference(*ils)) {
          RefIls = Myformat(ils->Freq, "000.00");
          break;
        }
      }
      break;
    }
  }
  EntryText.clear();
  return false;
}

bool ChooseReferenceRunway() {
  const std::string option = ChosenOption();
  RefRunway = std::string(Mid(option, 10, 3));
  EntryText = std::string(Mid(option, 1, 4));
  WriteLog("pr: " + RefRunway);
  WriteLog("sp: " + EntryText);
  WriteLog("runway index max: " + StrNum(static_cast<double>(RunwayIdx.size()) - 1));
  const NavaidRecord* found = nullptr;
  if (EntryText.size() == 4) {
    for (size_t k = 1; k < RunwayIdx.size() && !found; ++k) {
      const NavaidRecord* r = Record(RunwayIdx[k]);
      if (!r || !RunwayEndOf(*r, EntryText, RefRunway)) continue;
      found = r;
      WriteLog("db runway sel: " + NumText(RunwayIdx[k]));
    }
    WriteLog("max navaids: " + NumText(static_cast<double>(Navaids.size()) - 1));
  }
  if (found) {
    TakeRunwayEnd(*found, EntryText);
    WriteLog("gldata");
    glData(2);
    WriteLog("checkfs");
    ProgramCallbacks().CheckFSData();
    WriteLog("lookfor ils");
    RefIls.clear();
    for (size_t i = 1; i < Navaids.size(); ++i) {
      if (IlsOfReference(Navaids[i])) {
        RefIls = Myformat(Navaids[i].Freq, "000.00");
        break;
      }
    }
    WriteLog("posils: " + RefIls);
    WriteLog("foundils done");
  }
  EntryText.clear();
  return false;
}

bool ChooseAirportListOption() {
  switch (MessageItem) {
    case 1:
      AskForValue("SELREFAIRP", "REFERENCE AIRPORT", 4);
      break;
    case 2: {
      // Nearest the aircraft as read, wherever the map has been moved;
      // before any simulator has given a position, nearest where the map
      // looks (the map centre of the last tick), the only place there is.
      double lat = 0, lon = 0;
      if (!AircraftAsRead(lat, lon)) {
        lat = LastMapLat;
        lon = LastMapLon;
      }
      OpenMessageList("NEAREST AIRPORTS", NearestAirportsList(lat, lon));
      break;
    }
    case 3:
      // The saved positions as the list that loads the chosen one (the
      // map menu has no submenu of them).
      OpenLoadPositionList();
      break;
    case 4:
      AskForValue("SAVEPOS", "POSITION NAME", 10);
      break;
    default:
      break;
  }
  return false;
}

bool ChooseGate() {
  if (RefAirport.empty() || !FileExists(DiagramFile())) return false;
  RefGateName.clear();
  const std::string option = ChosenOption();
  const std::string gate = option.substr(0, option.find(' '));
  // Without a blank the option names no gate: nothing is searched.
  if (gate.empty() || gate.size() == option.size()) {
    ShowStatus("GATE NOT FOUND");
    return false;
  }
  bool found = false;
  double prevLat = 0, prevLon = 0;
  ForEachReferenceRecord([&](std::string_view name, double v1, double v2) {
    if (name.starts_with("G2") && name.find(gate + " ") != std::string_view::npos) {
      RefGateName = gate;
      RepositionTarget = "GATE " + gate;
      PendingLat = prevLat;
      PendingLon = prevLon;
      RepositionRequest = 1;
      // The gate record holds the gate's latitude and longitude, no
      // heading: 0 keeps the aircraft's own heading (its first number read
      // as a heading would turn the aircraft to its latitude).
      PendingHdg = 0;
      PendingAlt = 1;
      // A gate is a ground target from the air too: the gear goes down
      // as for the other ground moves, with the move when it is asked
      // about or waits for a simulator.
      if (GearDownNow()) SetGear(1);
      glData(2);
      found = true;
      return false;
    }
    prevLat = v1;
    prevLon = v2;
    return true;
  });
  // Decided by this search alone, not by whether another reposition waits.
  if (!found) ShowStatus("GATE NOT FOUND");
  return false;
}

void OpenReferenceAirportList() {
  OpenMessageList("REFERENCE AIRPORT",
                  "TYPE AN AIRPORT&NEAREST AIRPORTS&SAVED POSITIONS&SAVE THIS POSITION&");
}

std::string ReferenceRunwayOptions() {
  std::string list;
  if (RefAirport.size() != 4) return list;
  for (size_t k = 1; k < RunwayIdx.size(); ++k) {
    const NavaidRecord* r = Record(RunwayIdx[k]);
    if (!r || !RunwayEndOf(*r, RefAirport, {})) continue;
    // The chosen option's characters 1-4 and 10-12 name the runway end.
    std::string designator(Mid(TrimBlanks(r->Name.view()), 1, 3));
    designator.resize(3, ' ');
    list += RefAirport + " RWY " + designator + "&";
  }
  return list;
}

void OpenReferenceRunwayList() {
  OpenMessageList("REFERENCE RUNWAY", ReferenceRunwayOptions());
}

std::string GateOptions() {
  std::string list;
  if (RefAirport.empty() || !FileExists(DiagramFile())) return list;
  std::vector<std::string> gates;
  ForEachReferenceRecord([&](std::string_view name, double, double) {
    if (!name.starts_with("G2")) return true;
    const std::string_view rest = name.substr(2);
    const std::string gate(rest.substr(0, rest.find(' ')));
    if (!gate.empty() && std::find(gates.begin(), gates.end(), gate) == gates.end())
      gates.push_back(gate);
    return true;
  });
  // The gate name, a blank, then the airport for the reader.
  for (const std::string& g : gates) list += g + " AT " + RefAirport + "&";
  return list;
}

void OpenSelectGateList() {
  const std::string gates = GateOptions();
  // With nothing to choose the list's title says why (a status line could
  // be taken over at once by the reference airport's loading); it offers
  // only its cancel row.
  OpenMessageList(gates.empty() ? "NO GATES" : "SELECT GATE", gates);
}

void RegisterReferenceListChoices() {
  RegisterListChoice({"NEAREST AIRPORTS", false, ChooseNearestAirport});
  RegisterListChoice({"REFERENCE RUNWAY", false, ChooseReferenceRunway});
  RegisterListChoice({"REFERENCE AIRPORT", false, ChooseAirportListOption});
  RegisterListChoice({"SELECT GATE", false, ChooseGate});
}
