// navdb_build: writes the navaid database <base>.dat (74-byte records, in
// ascending latitude) and the airport-diagram file <base>.apd (24-byte
// records) from the public OurAirports CSV files.
//
//   navdb_build --runways runways.csv --navaids navaids.csv
//               --frequencies airport-frequencies.csv
//               --cycle "OURAIRPORTS 2026-08-22" --out path/Veltrane
//               [--gates gates.csv] [--magvar path/magvar.fms]
//
// What goes in (OurAirports has no airports file here, so airports come from
// their runways):
//   CYC  one record naming the data (--cycle), at latitude -90.
//   VOR  VOR, VOR-DME, VORTAC, DME and TACAN stations on a VHF navigation
//        frequency (108.00 to 117.95 MHz): Freq in MHz.
//   NDB  NDB and NDB-DME stations: Freq in kHz.
//        Value2 of VOR and NDB is the layer value: 200 for high-powered (or
//        high-level) stations, 100 for medium, 40 for low-powered or
//        terminal ones, plus the symbol variant in the last digit for the
//        VOR family: 1 VORTAC, 2 VOR, 3 VOR-DME, 4 DME, 5 TACAN.
//   ICA  an airport with a 4-character code and at least one open runway
//        whose two ends have coordinates: at the centre of its longest
//        runway; Value1 the longest runway's length in feet; the code in
//        Ident. Name is the airport's name, which the data does not hold:
//        blank (the code in it would show twice in the map's label).
//   RWY  each such runway: at its centre, Heading the true course from its
//        first end to the other, Name "09L/27R", Ident the airport code,
//        Value1 width and Value2 length in feet.
//   RWE  each runway end: at the threshold, Heading the true course along
//        the runway from it, Freq its elevation in feet, Ident its
//        designator, Name "09L/27R EDDF" (own designator in 1-3, the other
//        end's in 5-7, airport code in 9-12), Value1 width, Value2 length.
//   ILS  a localiser where the airport's frequency list names one (a type
//        or description with the word ILS, LOC or LLZ, a localiser channel
//        from 108.10 to 111.95 MHz, and exactly one runway designator of
//        that airport): at the far end of the runway, Heading the approach
//        course, Name "<code> <designator>", Ident the "I.." ident when the
//        description gives one.
// Directions are true courses computed from the runway ends' coordinates,
// so that a runway drawn from its threshold along its heading ends at the
// other threshold. A Heading of -180 means "no direction".
//
// The .apd file has one block per airport, by code: "NAM" with the code in
// characters 4-7; per runway "RW1" (centre), "RW2" (length, width in feet),
// "RW3" (elevation in feet, true heading); per runway end "RN1" (position)
// and "RN2" (Value1 = elevation in whole feet + heading in whole degrees /
// 1000, Value2 = the designator as 8 blank-padded characters); per gate of
// the --gates file (columns airport_ident, gate, latitude_deg,
// longitude_deg; OurAirports has no gates) "G1" + name, the label point,
// and "G2" + name, the gate itself, both with Value1 = latitude and Value2 =
// longitude: the label stands on the gate. The name takes characters 3-6
// of "G2" and is followed by a blank, by which the gate list finds it. A
// gate row naming an airport not in the data, a name longer than 4
// characters or holding a blank, or a position that is not a number or
// off the globe is left out with a line on stderr.
//
// --magvar writes the shipped magnetic-variation grid (magvar_grid.h: 1
// degree cells, 130,320 bytes) from the stations' magnetic variation
// (column magnetic_variation_deg, degrees, east positive) of every navaid
// row, whatever its type: each cell that holds stations gets the median of
// their variations (robust against a station entered with a wrong sign),
// in the grid's sign (east negative); the other cells stay 0, "not known".
// A row without a variation, or with one of 180 degrees or more, or off
// the globe, gives nothing.
//
// The files are written through a temporary file and a rename.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/navdata/magvar_grid.h"
#include "app/navdata/navaid_record.h"
#include "platform/files.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kEarthRadiusFt = 6371008.8 / 0.3048;
constexpr double kNoDirection = -180.0;

// ---- CSV (RFC 4180: quoted fields, "" inside quotes) ------------------------

std::vector<std::string> SplitCsvLine(std::string_view line) {
  std::vector<std::string> out;
  std::string field;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field.push_back('"');
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field.push_back(c);
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      out.push_back(std::move(field));
      field.clear();
    } else if (c != '\r') {
      field.push_back(c);
    }
  }
  out.push_back(std::move(field));
  return out;
}

struct Csv {
  std::map<std::string, size_t> column;
  std::vector<std::vector<std::string>> rows;

  const std::string& at(const std::vector<std::string>& row, const char* name) const {
    static const std::string empty;
    auto it = column.find(name);
    if (it == column.end() || it->second >= row.size()) return empty;
    return row[it->second];
  }
};

bool ReadCsv(const std::string& path, Csv& csv) {
  std::string text;
  if (!plat::ReadFileBytes(path, text)) return false;
  size_t start = 0;
  bool header = true;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    auto fields = SplitCsvLine(line);
    if (header) {
      for (size_t i = 0; i < fields.size(); ++i) csv.column[fields[i]] = i;
      header = false;
    } else {
      csv.rows.push_back(std::move(fields));
    }
  }
  return !header;
}

std::optional<double> Number(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end == s.c_str() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// ---- Texts: UTF-8 in, Windows-1252 out ---------------------------------------

char Cp1252(uint32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  static const std::pair<uint32_t, unsigned char> kSpecial[] = {
      {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85},
      {0x2020, 0x86}, {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A},
      {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92},
      {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97},
      {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C},
      {0x017E, 0x9E}, {0x0178, 0x9F}};
  for (auto [u, b] : kSpecial)
    if (u == cp) return static_cast<char>(b);
  return '?';
}

std::string ToCp1252(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
      out.push_back('?');
      ++i;
      continue;
    }
    uint32_t cp = n == 1 ? b : b & (0x7F >> n);
    bool ok = true;
    for (int k = 1; k < n; ++k) {
      auto c = static_cast<unsigned char>(s[i + k]);
      if ((c >> 6) != 2) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    out.push_back(ok ? Cp1252(cp) : '?');
    i += ok ? n : 1;
  }
  return out;
}

std::string Upper(std::string s) {
  for (char& c : s) c = plat::UpperCp1252(c);
  return s;
}

std::string Pad(std::string_view s, size_t n) {
  std::string out(s.substr(0, std::min(n, s.size())));
  out.resize(n, ' ');
  return out;
}

// ---- Geometry on a sphere (enough for runways of a few kilometres) ---------

double Rad(double deg) {
  return deg * kPi / 180.0;
}

double CourseDeg(double lat1, double lon1, double lat2, double lon2) {
  double p1 = Rad(lat1), p2 = Rad(lat2), dl = Rad(lon2 - lon1);
  double y = std::sin(dl) * std::cos(p2);
  double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl);
  double c = std::atan2(y, x) * 180.0 / kPi;
  return c < 0 ? c + 360.0 : c;
}

double DistanceFt(double lat1, double lon1, double lat2, double lon2) {
  double p1 = Rad(lat1), p2 = Rad(lat2);
  double h = std::pow(std::sin((p2 - p1) / 2), 2) +
             std::cos(p1) * std::cos(p2) * std::pow(std::sin(Rad(lon2 - lon1) / 2), 2);
  return 2 * kEarthRadiusFt * std::asin(std::min(1.0, std::sqrt(h)));
}

// ---- The data ---------------------------------------------------------------

struct End {
  std::string designator;  // up to 3 characters
  double lat = 0, lon = 0;
  std::optional<double> elevation;
  double course = 0;  // true course along the runway from this end
};

struct Runway {
  std::string airport;
  End ends[2];
  double length = 0, width = 0;  // feet
  double midLat = 0, midLon = 0;
};

struct Gate {
  std::string name;
  double lat = 0, lon = 0;  // degrees
};

struct Airport {
  std::vector<Runway> runways;
  std::vector<Gate> gates;
};

NavaidRecord Record(std::string_view kind, std::string_view name, std::string_view ident,
                    double lat, double lon) {
  NavaidRecord r;
  r.Kind.Set(kind);
  r.Name.Set(name);
  r.Ident.Set(ident);
  r.Lat = lat;
  r.Lon = lon;
  r.Heading = kNoDirection;
  return r;
}

float LayerValue(const std::string& power, const std::string& usage, int variant) {
  int base = 100;
  if (power == "HIGH")
    base = 200;
  else if (power == "MEDIUM")
    base = 100;
  else if (power == "LOW")
    base = 40;
  else if (usage == "HI" || usage == "BOTH")
    base = 200;
  else if (usage == "TERMINAL")
    base = 40;
  return static_cast<float>(base + variant);
}

struct Counts {
  std::map<std::string, int> kinds;
  int navaidsSkipped = 0, runwaysSkipped = 0, ilsSkipped = 0;
};

void AddNavaids(const Csv& csv, std::vector<NavaidRecord>& out, Counts& n) {
  static const std::map<std::string, int> kVorVariant = {
      {"VORTAC", 1}, {"VOR", 2}, {"VOR-DME", 3}, {"DME", 4}, {"TACAN", 5}};
  for (const auto& row : csv.rows) {
    const std::string& type = csv.at(row, "type");
    auto lat = Number(csv.at(row, "latitude_deg")), lon = Number(csv.at(row, "longitude_deg"));
    auto khz = Number(csv.at(row, "frequency_khz"));
    std::string ident = ToCp1252(csv.at(row, "ident")), name = ToCp1252(csv.at(row, "name"));
    if (!lat || !lon || !khz || ident.empty()) {
      ++n.navaidsSkipped;
      continue;
    }
    const std::string& power = csv.at(row, "power");
    const std::string& usage = csv.at(row, "usageType");
    if (auto v = kVorVariant.find(type); v != kVorVariant.end()) {
      if (*khz < 108000 || *khz >= 118000) {  // not on a VHF navigation channel
        ++n.navaidsSkipped;
        continue;
      }
      NavaidRecord r = Record("VOR", name, ident, *lat, *lon);
      r.Freq = static_cast<float>(*khz / 1000.0);
      r.Value2 = LayerValue(power, usage, v->second);
      out.push_back(r);
    } else if (type == "NDB" || type == "NDB-DME") {
      NavaidRecord r = Record("NDB", name, ident, *lat, *lon);
      r.Freq = static_cast<float>(*khz);
      r.Value2 = LayerValue(power, usage, 0);
      out.push_back(r);
    } else {
      ++n.navaidsSkipped;
    }
  }
}

std::map<std::string, Airport> ReadRunways(const Csv& csv, Counts& n) {
  std::map<std::string, Airport> airports;
  for (const auto& row : csv.rows) {
    Runway rw;
    rw.airport = Upper(ToCp1252(csv.at(row, "airport_ident")));
    const char* prefix[2] = {"le_", "he_"};
    bool ok = csv.at(row, "closed") != "1" && rw.airport.size() == 4;
    for (int e = 0; e < 2 && ok; ++e) {
      auto col = [&](const char* f) { return csv.at(row, (std::string(prefix[e]) + f).c_str()); };
      auto lat = Number(col("latitude_deg")), lon = Number(col("longitude_deg"));
      std::string id = ToCp1252(col("ident"));
      if (!lat || !lon || id.empty() || std::fabs(*lat) > 90 || std::fabs(*lon) > 180) {
        ok = false;
        break;
      }
      rw.ends[e].designator = id.substr(0, 3);
      rw.ends[e].lat = *lat;
      rw.ends[e].lon = *lon;
      rw.ends[e].elevation = Number(col("elevation_ft"));
    }
    if (!ok) {
      ++n.runwaysSkipped;
      continue;
    }
    End &a = rw.ends[0], &b = rw.ends[1];
    a.course = CourseDeg(a.lat, a.lon, b.lat, b.lon);
    b.course = CourseDeg(b.lat, b.lon, a.lat, a.lon);
    auto len = Number(csv.at(row, "length_ft"));
    rw.length = len && *len > 0 ? *len : std::round(DistanceFt(a.lat, a.lon, b.lat, b.lon));
    auto wid = Number(csv.at(row, "width_ft"));
    rw.width = wid && *wid > 0 ? *wid : 0;
    double blon = b.lon;
    if (blon - a.lon > 180) blon -= 360;
    if (a.lon - blon > 180) blon += 360;
    rw.midLat = (a.lat + b.lat) / 2;
    rw.midLon = (a.lon + blon) / 2;
    if (rw.midLon < -180) rw.midLon += 360;
    if (rw.midLon > 180) rw.midLon -= 360;
    airports[rw.airport].runways.push_back(rw);
  }
  return airports;
}

double Elevation(const End& e, const End& other) {
  if (e.elevation) return *e.elevation;
  if (other.elevation) return *other.elevation;
  return 0;
}

void AddAirports(const std::map<std::string, Airport>& airports, std::vector<NavaidRecord>& out) {
  for (const auto& [code, ap] : airports) {
    const Runway* longest = &ap.runways.front();
    for (const Runway& rw : ap.runways)
      if (rw.length > longest->length) longest = &rw;
    NavaidRecord ica = Record("ICA", "", code, longest->midLat, longest->midLon);
    ica.Value1 = static_cast<float>(longest->length);
    out.push_back(ica);
    for (const Runway& rw : ap.runways) {
      const End &a = rw.ends[0], &b = rw.ends[1];
      NavaidRecord r = Record("RWY", Pad(a.designator, 3) + "/" + Pad(b.designator, 3), code,
                              rw.midLat, rw.midLon);
      r.Heading = a.course;
      r.Value1 = static_cast<float>(rw.width);
      r.Value2 = static_cast<float>(rw.length);
      out.push_back(r);
      for (int e = 0; e < 2; ++e) {
        const End &own = rw.ends[e], &other = rw.ends[1 - e];
        NavaidRecord t =
            Record("RWE", Pad(own.designator, 3) + "/" + Pad(other.designator, 3) + " " + code,
                   own.designator, own.lat, own.lon);
        t.Heading = own.course;
        t.Freq = static_cast<float>(Elevation(own, other));
        t.Value1 = static_cast<float>(rw.width);
        t.Value2 = static_cast<float>(rw.length);
        out.push_back(t);
      }
    }
  }
}

// "07" and "7" name the same runway.
std::string DesignatorKey(std::string_view d) {
  std::string s = Upper(std::string(d));
  while (s.size() > 1 && s[0] == '0' && std::isdigit(static_cast<unsigned char>(s[1])))
    s.erase(0, 1);
  return s;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string w;
  for (char c : text + " ") {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      w.push_back(c);
    } else if (!w.empty()) {
      words.push_back(w);
      w.clear();
    }
  }
  return words;
}

void AddIls(const Csv& csv, const std::map<std::string, Airport>& airports,
            std::vector<NavaidRecord>& out, Counts& n) {
  for (const auto& row : csv.rows) {
    std::string code = Upper(ToCp1252(csv.at(row, "airport_ident")));
    std::string text = Upper(ToCp1252(csv.at(row, "type") + " " + csv.at(row, "description")));
    // Runway numbers written together with the letters ("RWY14", "RW27").
    for (const char* tag : {"RWY", "RW"}) {
      for (size_t p = text.find(tag); p != std::string::npos; p = text.find(tag, p + 1)) {
        size_t q = p + std::strlen(tag);
        if (q < text.size() && std::isdigit(static_cast<unsigned char>(text[q])))
          text.insert(q, " ");
      }
    }
    std::vector<std::string> words = Words(text);
    bool localiser = false;
    for (const auto& w : words) localiser |= (w == "ILS" || w == "LOC" || w == "LLZ");
    if (!localiser) continue;
    auto mhz = Number(csv.at(row, "frequency_mhz"));
    auto ap = airports.find(code);
    const long f = mhz ? std::lround(*mhz * 100) : 0;
    if (!mhz || ap == airports.end() || f < 10810 || f > 11195 || (f / 10) % 2 == 0) {
      ++n.ilsSkipped;
      continue;
    }
    // Exactly one of the airport's runway ends must be named.
    std::set<std::pair<const Runway*, int>> hits;
    for (const auto& w : words)
      for (const Runway& rw : ap->second.runways)
        for (int e = 0; e < 2; ++e)
          if (DesignatorKey(rw.ends[e].designator) == DesignatorKey(w)) hits.insert({&rw, e});
    if (hits.size() != 1) {
      ++n.ilsSkipped;
      continue;
    }
    const auto [found, end] = *hits.begin();
    std::string ident;
    for (const auto& w : words)
      if (w.size() >= 3 && w.size() <= 4 && w[0] == 'I' && w != "ILS" && w != "INFO" &&
          std::all_of(w.begin(), w.end(),
                      [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
        ident = w;
    const End &own = found->ends[end], &far = found->ends[1 - end];
    NavaidRecord r = Record("ILS", code + " " + own.designator, ident, far.lat, far.lon);
    r.Freq = static_cast<float>(f / 100.0);
    r.Heading = own.course;
    out.push_back(r);
  }
}

void AddGates(const Csv& csv, std::map<std::string, Airport>& airports) {
  for (const auto& row : csv.rows) {
    const std::string& code = csv.at(row, "airport_ident");
    const std::string& name = csv.at(row, "gate");
    auto lat = Number(csv.at(row, "latitude_deg")), lon = Number(csv.at(row, "longitude_deg"));
    auto airport = airports.find(code);
    if (airport == airports.end() || name.empty() || name.size() > 4 ||
        name.find(' ') != std::string::npos || !lat || !lon || std::fabs(*lat) > 90 ||
        std::fabs(*lon) > 180) {
      std::fprintf(stderr, "navdb_build: gate row left out: %s %s\n", code.c_str(), name.c_str());
      continue;
    }
    airport->second.gates.push_back({name, *lat, *lon});
  }
}

// ---- The variation grid ------------------------------------------------------

struct GridCounts {
  int stations = 0, cells = 0;
};

std::string BuildMagVarGrid(const Csv& csv, GridCounts& n) {
  std::map<int64_t, std::vector<double>> byCell;  // byte offset -> variations, east positive
  for (const auto& row : csv.rows) {
    auto lat = Number(csv.at(row, "latitude_deg")), lon = Number(csv.at(row, "longitude_deg"));
    auto east = Number(csv.at(row, "magnetic_variation_deg"));
    if (!lat || !lon || !east || std::fabs(*lat) > 90 || std::fabs(*lon) > 180 ||
        std::fabs(*east) >= 180)
      continue;
    const std::optional<int64_t> at = MagVarReadOffset(*lat, *lon);
    if (!at) continue;  // a cell the program never reads
    byCell[*at].push_back(*east);
    ++n.stations;
  }
  std::string grid(kMagVarGridBytes, '\0');
  for (auto& [at, values] : byCell) {
    std::sort(values.begin(), values.end());
    const size_t m = values.size() / 2;
    const double median = values.size() % 2 ? values[m] : (values[m - 1] + values[m]) / 2;
    const auto u = static_cast<uint16_t>(MagVarCellFor(-median));
    grid[at] = static_cast<char>(u & 0xFF);
    grid[at + 1] = static_cast<char>(u >> 8);
    ++n.cells;
  }
  return grid;
}

// ---- Writing ----------------------------------------------------------------

std::string ApdRecord(std::string_view name, double v1, double v2) {
  std::string rec = Pad(name, 8);
  rec.append(reinterpret_cast<const char*>(&v1), 8);
  rec.append(reinterpret_cast<const char*>(&v2), 8);
  return rec;
}

std::string ApdRecordText(std::string_view name, double v1, std::string_view text8) {
  std::string rec = Pad(name, 8);
  rec.append(reinterpret_cast<const char*>(&v1), 8);
  rec += Pad(text8, 8);
  return rec;
}

std::string BuildApd(const std::map<std::string, Airport>& airports) {
  std::string out;
  for (const auto& [code, ap] : airports) {
    out += ApdRecord("NAM" + code, 0, 0);
    for (const Runway& rw : ap.runways) {
      const End &a = rw.ends[0], &b = rw.ends[1];
      out += ApdRecord("RW1", rw.midLat, rw.midLon);
      out += ApdRecord("RW2", rw.length, rw.width);
      double elev =
          a.elevation && b.elevation ? (*a.elevation + *b.elevation) / 2 : Elevation(a, b);
      out += ApdRecord("RW3", elev, a.course);
      for (int e = 0; e < 2; ++e) {
        const End &own = rw.ends[e], &other = rw.ends[1 - e];
        out += ApdRecord("RN1", own.lat, own.lon);
        // Whole feet plus whole degrees / 1000; readers take the floor as
        // the elevation, so a negative elevation still reads back whole.
        double heading = std::fmod(std::round(own.course), 360.0);
        out += ApdRecordText("RN2 " + code, std::round(Elevation(own, other)) + heading / 1000.0,
                             own.designator);
      }
    }
    for (const Gate& g : ap.gates) {
      out += ApdRecord("G1" + g.name, g.lat, g.lon);
      out += ApdRecord("G2" + g.name + " ", g.lat, g.lon);
    }
  }
  return out;
}

std::string BuildDat(std::vector<NavaidRecord>& recs) {
  std::stable_sort(recs.begin(), recs.end(),
                   [](const NavaidRecord& a, const NavaidRecord& b) { return a.Lat < b.Lat; });
  std::string out(recs.size() * kNavaidRecordSize, '\0');
  for (size_t i = 0; i < recs.size(); ++i)
    EncodeNavaidRecord(recs[i],
                       reinterpret_cast<unsigned char*>(out.data()) + i * kNavaidRecordSize);
  return out;
}

int Usage() {
  std::fprintf(stderr,
               "usage: navdb_build --runways FILE --navaids FILE --frequencies FILE "
               "--cycle TEXT --out BASE [--gates FILE] [--magvar FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> arg;
  for (int i = 1; i + 1 < argc; i += 2) arg[argv[i]] = argv[i + 1];
  for (const char* k : {"--runways", "--navaids", "--frequencies", "--out"})
    if (!arg.count(k)) return Usage();

  Csv runways, navaids, freqs;
  for (auto [name, csv] : {std::pair{"--runways", &runways}, std::pair{"--navaids", &navaids},
                           std::pair{"--frequencies", &freqs}}) {
    if (!ReadCsv(arg[name], *csv)) {
      std::fprintf(stderr, "navdb_build: cannot read %s\n", arg[name].c_str());
      return 1;
    }
  }

  Counts n;
  std::vector<NavaidRecord> recs;
  NavaidRecord cyc = Record("CYC", Upper(ToCp1252(arg["--cycle"])), "", -90.0, 0.0);
  recs.push_back(cyc);
  AddNavaids(navaids, recs, n);
  std::map<std::string, Airport> airports = ReadRunways(runways, n);
  AddAirports(airports, recs);
  AddIls(freqs, airports, recs, n);
  if (arg.count("--gates")) {
    Csv gates;
    if (!ReadCsv(arg["--gates"], gates)) {
      std::fprintf(stderr, "navdb_build: cannot read %s\n", arg["--gates"].c_str());
      return 1;
    }
    AddGates(gates, airports);
  }
  for (const auto& r : recs) ++n.kinds[r.Kind.str()];

  const std::string base = arg["--out"];
  std::string dat = BuildDat(recs);
  std::string apd = BuildApd(airports);
  if (!plat::WriteFileAtomic(base + ".dat", dat) || !plat::WriteFileAtomic(base + ".apd", apd)) {
    std::fprintf(stderr, "navdb_build: cannot write %s.dat / .apd\n", base.c_str());
    return 1;
  }
  if (arg.count("--magvar")) {
    GridCounts g;
    if (!plat::WriteFileAtomic(arg["--magvar"], BuildMagVarGrid(navaids, g))) {
      std::fprintf(stderr, "navdb_build: cannot write %s\n", arg["--magvar"].c_str());
      return 1;
    }
    std::printf("navdb_build: %s %d cells from %d stations' variations\n", arg["--magvar"].c_str(),
                g.cells, g.stations);
  }
  std::printf("navdb_build: %s.dat %zu records (", base.c_str(), recs.size());
  for (const auto& [k, c] : n.kinds) std::printf(" %s %d", k.c_str(), c);
  std::printf(" ), %s.apd %zu records; left out: %d navaids, %d runways, %d ILS entries\n",
              base.c_str(), apd.size() / 24, n.navaidsSkipped, n.runwaysSkipped, n.ilsSkipped);
  return 0;
}
