#include "app/navdata/xml_plan.h"

#include "app/core/convert.h"
#include "app/core/run_log.h"
#include "app/navdata/flight_plan_state.h"
#include "app/navdata/navdata_state.h"
#include "platform/files.h"

namespace {

// 1-based character positions, as the plan layout is described: the
// position of the first t at or after start, 0 when there is none.
size_t Find(std::string_view s, std::string_view t, size_t start) {
  if (start < 1) start = 1;
  if (start > s.size()) return 0;
  size_t p = s.find(t, start - 1);
  return p == std::string_view::npos ? 0 : p + 1;
}

// Characters start to start + len - 1 (1-based), cut at the end of s.
std::string Mid(std::string_view s, size_t start, size_t len) {
  if (start < 1 || start > s.size()) return {};
  return std::string(s.substr(start - 1, len));
}

std::string Right(const std::string& s, size_t n) {
  return n >= s.size() ? s : s.substr(s.size() - n);
}

// The text strictly between positions a and b; false unless both were found.
bool Piece(std::string_view s, size_t a, size_t b, std::string& out) {
  if (a == 0 || b == 0) return false;
  out = Mid(s, a + 1, b - a - 1);
  return true;
}

const std::string_view kDegreeMark = "\xC2";  // first byte of the UTF-8 degree sign

// Digits, points and blanks only: a piece cut from the wrong place (a
// delimiter found in the next field) holds other characters.
bool Numeric(std::string_view s) {
  return s.find_first_not_of("0123456789. ") == std::string_view::npos;
}

// Minutes and seconds after the degree marker at b: " mm' ss.ss"", each
// zero-padded as the fixed positions of the conversion need them.
bool MinutesSeconds(std::string_view line, size_t b, std::string& text) {
  std::string piece;
  size_t a = Find(line, " ", b + 2);
  b = Find(line, "'", a + 1);
  if (!Piece(line, a, b, piece) || !Numeric(piece)) return false;
  if (piece.size() < 2) piece = "0" + Right(piece, 1);
  text += piece;
  a = Find(line, " ", b + 1);
  b = Find(line, "\"", a + 1);
  if (!Piece(line, a, b, piece) || !Numeric(piece)) return false;
  if (piece.size() < 5) piece = "0" + Right(piece, 4);
  text += piece;
  return true;
}

}  // namespace

void XmlPlanReset() {
  XmlRoute.assign(1, RouteRecord{});
  XmlWptId.clear();
  XmlLatText.clear();
  XmlLonText.clear();
}

std::optional<XmlWaypoint> XmlPlanLine(std::string_view line) {
  if (line.find("ATCWaypoint id=") != std::string_view::npos) {
    size_t a = Find(line, "\"", 1);
    size_t b = Find(line, "\"", a + 1);
    std::string id;
    if (Piece(line, a, b, id)) XmlWptId = id;
  }
  std::string lower(line);
  for (char& ch : lower) ch = plat::LowerCp1252(ch);
  if (lower.find("worldposition") == std::string::npos) return std::nullopt;

  std::string lat, lon, piece;
  bool whole = true;
  size_t a = Find(line, ">", 1);
  size_t b = Find(line, kDegreeMark, a + 1);
  if (Piece(line, a, b, piece) && Numeric(std::string_view(piece).substr(piece.empty() ? 0 : 1))) {
    if (piece.size() < 3) piece = piece.substr(0, 1) + "0" + Right(piece, 1);
    lat = piece;
  } else {
    whole = false;
  }
  whole = MinutesSeconds(line, b, lat) && whole;

  a = Find(line, ",", 1);
  b = Find(line, kDegreeMark, a + 1);
  if (Piece(line, a, b, piece) && Numeric(std::string_view(piece).substr(piece.empty() ? 0 : 1))) {
    if (piece.size() == 2) piece = piece.substr(0, 1) + "0" + piece.substr(1);
    if (piece.size() == 3) piece = piece.substr(0, 1) + "0" + piece.substr(1);
    lon = piece;
  } else {
    whole = false;
  }
  whole = MinutesSeconds(line, b, lon) && whole;

  if (!whole) {
    // A waypoint made from half a line would sit at the previous one's
    // place (or nowhere): leave it out and say so.
    WriteLog("flight plan: position not understood, waypoint left out: " + std::string(line));
    return std::nullopt;
  }
  XmlLatText = lat;
  XmlLonText = lon;

  XmlWaypoint w;
  w.lat = Val(Mid(lat, 2, 2)) + Val(Mid(lat, 4, 2)) / 60 + Val(Mid(lat, 6, 5)) / 3600;
  if (lat[0] == 'S') w.lat = -w.lat;
  w.lon = Val(Mid(lon, 2, 3)) + Val(Mid(lon, 5, 2)) / 60 + Val(Mid(lon, 7, 5)) / 3600;
  if (lon[0] == 'W') w.lon = -w.lon;
  w.ident = XmlWptId.substr(0, 5);
  w.ident.resize(5, ' ');
  return w;
}
