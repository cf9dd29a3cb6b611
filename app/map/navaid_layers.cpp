// Index: label rule; selection (latitude band, radius); class lists of the
// VOR, NDB and fix family; the navaid step in its order.
#include "app/map/navaid_layers.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/core/hash_mix.h"
#include "app/core/convert.h"
#include "app/core/run_log.h"
#include "app/core/settings_state.h"
#include "app/core/aircraft_state.h"
#include "app/core/step_guard.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/text.h"
#include "app/core/trig.h"
#include "app/gfx/gl_check.h"
#include "app/gfx/list_numbers.h"
#include "app/map/navaid_pieces.h"
#include "app/map/navaid_symbols.h"
#include "app/core/radio_state.h"
#include "app/map/runway_lists.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/core/geodesy.h"
#include "app/navdata/navdata_state.h"
#include "platform/clock.h"

namespace {

struct Rgb {
  float r, g, b;
};

// What the three kinds of the class lists differ in.
struct KindStyle {
  const char* kind;
  unsigned firstList;
  Rgb green, white, other;  // label and symbol colour by map background
  const char* freqFormat;   // nullptr: no frequency in the label
};

constexpr KindStyle kVorStyle{"VOR", kVorClassList, {0.4f, 1, 0.4f}, {0.4f, 1, 0.4f},
                              {0.4f, 1, 0.4f}, kMhzFormat};
constexpr KindStyle kNdbStyle{"NDB", kNdbClassList, {0, 0.8f, 1}, {0.2f, 0.6f, 0.7f},
                              {0.4f, 0.8f, 1}, kKhzFormat};
constexpr KindStyle kFixStyle{"FIX", kFixClassList, {1, 1, 0}, {0.7f, 0.7f, 0.2f},
                              {1, 1, 0.4f}, nullptr};

const KindStyle* StyleOf(std::string_view kind) {
  for (const KindStyle* s : {&kVorStyle, &kNdbStyle, &kFixStyle})
    if (kind == s->kind) return s;
  return nullptr;
}

// Class k of the family: 0 above 150, 1 above 60 up to 150, 2 up to 60.
bool InClass(int k, double value) {
  switch (k) {
    case 0: return value > 150;
    case 1: return value > 60 && value <= 150;
    default: return value <= 60;
  }
}

void Log(const char* word) {
  RunStep([&] { WriteLog(word); });
}

// A real-valued index as a whole one (halves to even).
long long WholeIndex(double v) {
  const double r = RoundHalfEven(v);
  if (!std::isfinite(r) || std::fabs(r) > 9e15) throw StepFailed("index");
  return static_cast<long long>(r);
}

// Southern and northern edge of the band: the centre moved NavaidRange
// along 181 and 1 degrees (just off the meridian).
void LatitudeBand() {
  const double range = Settings.NavaidRange;
  double southLat = MapLat, southLon = MapLon;
  LatLonToMap(southLat, southLon, 181, range);
  double northLat = MapLat, northLon = MapLon;
  LatLonToMap(northLat, northLon, 1, range);
  // The table is in ascending latitude. The band holds exactly the records
  // from the first at or north of the southern edge to the last at or south
  // of the northern one: a halving walk from the table's middle can never
  // reach the few records at either end of the table (most of a small
  // database), so the edges are found by an exact search instead.
  if (Navaids.size() < 2) {  // not loaded: an empty band
    NavFirst = 1;
    NavLast = 0;
    return;
  }
  const auto begin = Navaids.begin() + 1;
  const auto first = std::partition_point(begin, Navaids.end(),
                                          [&](const NavaidRecord& r) { return r.Lat < southLat; });
  const auto last = std::partition_point(
      begin, Navaids.end(), [&](const NavaidRecord& r) { return r.Lat <= northLat; });
  NavFirst = static_cast<double>(first - Navaids.begin());
  NavLast = static_cast<double>(last - Navaids.begin()) - 1;
}

}  // namespace

namespace {

void AppendLabel(std::string& out, const NavaidRecord& r, const char* freqFormat) {
  if (Settings.ShowID) out.append(r.Ident.trimmed()).push_back(' ');
  if (Settings.ShowName) out.append(r.Name.trimmed()).push_back(' ');
  if (freqFormat && Settings.ShowFreq) out += FormatPattern(r.Freq, freqFormat);
}

}  // namespace

std::string NavaidLabel(const NavaidRecord& r, const char* freqFormat) {
  std::string label;
  AppendLabel(label, r, freqFormat);
  return label;
}

void DrawNavaidLabel(const NavaidRecord& r, const char* freqFormat, double lat, double lon) {
  // One buffer for every label of a rebuild (tens of thousands of them).
  static std::string text;
  text.assign(3, ' ');
  AppendLabel(text, r, freqFormat);
  glRotText(text, lat, lon, 0, 0, 0);
}

void SelectPicked() {
  RunStep(LatitudeBand);
  Picked.clear();  // keeps its room from one rebuild to the next
  Picked.emplace_back();
  ++PickedSelections;
  RunStep(ColorLightGrey);
  double r = Settings.NavaidRange;
  RunStep([&] {
    const double z = std::fabs(Settings.Zoom);
    if (z < r) r = RoundHalfEven(z);
  });
  RunStep([&] {
    const long long upper = static_cast<long long>(Navaids.size()) - 1;
    const long long from = std::max<long long>(WholeIndex(NavFirst), 1);
    const long long to = std::min(WholeIndex(NavLast), upper);
    int n = 0;
    for (long long i = from; i <= to && n < kMaxPicked; ++i) {
      const NavaidRecord& rec = Navaids[static_cast<size_t>(i)];
      // Flat degrees: the longitude difference is not scaled by the
      // latitude's cosine (cheap; slightly short east-west far north).
      if (PointDistance(rec.Lat, rec.Lon, MapLat, MapLon) * 60 < r) {
        Picked.push_back(rec);
        ++n;
      }
    }
  });
  RunStep(CheckError);
}

void BuildClassLists(const char* kind) {
  const KindStyle* style = StyleOf(kind);
  if (!style) return;
  const uint64_t settings = LabelSettings(
      HashMix(Settings.BackGroundGreen ? 1 : BackGroundWhite ? 2 : 3, 0));
  for (int k = 0; k < 3; ++k) {
    PiecedList list;
    list.list = style->firstList + static_cast<unsigned>(k);
    list.settings = settings;
    list.kinds[0] = list.kinds[1] = KindCode(style->kind);
    list.takes = [style, k](const NavaidRecord& r) {
      return r.Kind == style->kind && InClass(k, r.Value2);
    };
    list.draw = [style](const NavaidRecord& r) {
      RunStep([&] {
        const Rgb& c = Settings.BackGroundGreen ? style->green
                       : BackGroundWhite        ? style->white
                                                : style->other;
        glColor3f(c.r, c.g, c.b);
      });
      RunStep([&] {
        if (style == &kVorStyle) {
          glVorSymbol(r.Lat, r.Lon, r.Value2);
        } else if (style == &kFixStyle) {
          glFixSymbol(r.Lat, r.Lon);
        } else {
          glNdbSymbol(r.Lat, r.Lon);
        }
      });
      RunStep([&] { DrawNavaidLabel(r, style->freqFormat, r.Lat, r.Lon); });
    };
    RunStep([&] { PlanOrBuildPieces(std::move(list)); });
  }
}

void BuildNavaidLayers() {
  const uint32_t start = plat::TickMs();
  SelectPicked();
  // The lists below are planned here and compiled a piece at a time.
  NavaidPiecesPlanning planning(start);
  if (Settings.ShowVOR) BuildClassLists("VOR");
  Log("showfix");
  if (Settings.ShowFIX) BuildClassLists("FIX");
  RunStep(CheckError);
  Log("showils");
  if (Settings.ShowILS) RunStep(BuildIlsList);
  Log("showndb");
  if (Settings.ShowNDB) {
    BuildClassLists("NDB");
    RunStep(CheckError);
  }
  Log("showrwy");
  if (Settings.ShowRwy) RunStep(BuildRunwayList);
  Log("showairp");
  if (Settings.ShowAirp) RunStep(BuildAirportList);
  RunStep(CheckError);
  BuildLat = MapLat;
  BuildLon = MapLon;
  RunStep(CheckError);
}

uint64_t LabelSettings(uint64_t h) {
  h = HashMix(h, Settings.ShowID ? 1 : 0);
  h = HashMix(h, Settings.ShowName ? 1 : 0);
  h = HashMix(h, Settings.ShowFreq ? 1 : 0);
  return HashMix(h, static_cast<uint64_t>(Settings.FontSmooth));
}
