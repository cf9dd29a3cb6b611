#include "app/map/plan_text_line.h"

#include "app/core/convert.h"

namespace {

// Positions are 1-based character positions, 0 meaning "not found", as the
// plan layout is described by them.
size_t InStr(size_t start, std::string_view s, std::string_view what) {
  if (start < 1) start = 1;
  if (start > s.size()) return 0;
  const size_t at = s.find(what, start - 1);
  return at == std::string_view::npos ? 0 : at + 1;
}

// The text from position `from` up to (not including) position `to`; empty
// when either is missing or they are out of order.
std::string_view Between(std::string_view s, size_t from, size_t to) {
  if (from < 1 || to == 0 || to < from || from > s.size() + 1) return {};
  return s.substr(from - 1, to - from);
}

// From position `from` to the end of the line.
std::string_view From(std::string_view s, size_t from) {
  if (from < 1 || from > s.size()) return {};
  return s.substr(from - 1);
}

std::string NoBlanks(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

// The text from position `from` to the next comma (or the line's end).
std::string_view FieldAt(std::string_view s, size_t from) {
  const size_t comma = InStr(from, s, ",");
  return comma ? Between(s, from, comma) : From(s, from);
}

// Degrees text with its hemisphere letter: the letter of the positive
// hemisphere becomes "+", that of the negative one "+" and a negative sign.
double Degrees(std::string text, char positive, char negative, bool& isNegative) {
  isNegative = false;
  if (!text.empty() && text[0] == positive) {
    text[0] = '+';
  } else if (!text.empty() && text[0] == negative) {
    text[0] = '+';
    isNegative = true;
  }
  return Val(text);
}

}  // namespace

PlanPointRecord ParsePlanWaypointLine(std::string_view original, bool& altLayout) {
  PlanPointRecord p;
  std::string line(original);
  const size_t e = InStr(1, line, "=");

  std::string ident(FieldAt(line, e + 1));
  if (ident.empty()) {
    // The layout with an empty first field: the ident is the next field.
    const size_t comma = InStr(e + 1, line, ",");
    ident = comma ? NoBlanks(FieldAt(line, comma + 1)) : std::string();
    altLayout = true;
  }
  if (altLayout) {
    // Drop the characters from e + 1 to c + 2 (c: the first comma at or
    // after e + 4) and read the first field of the new line.
    const size_t c = InStr(e + 4, line, ",");
    line = std::string(line.substr(0, std::min(e, line.size()))) + " " +
           std::string(From(line, c + 3));
    ident = "XX" + NoBlanks(FieldAt(line, e + 1));
  }
  if (ident.size() == 4) {
    p.Ident.Set(ident);
  } else {
    // A two-character prefix dropped, the name cut or padded to 5.
    ident.resize(std::max<size_t>(ident.size(), 7), ' ');
    p.Ident.Set(std::string_view(ident).substr(2, 5));
  }

  // Latitude: the third field up to "*", the minutes up to the apostrophe.
  const size_t p1 = InStr(e + 1, line, ",");
  const size_t p2 = p1 ? InStr(p1 + 1, line, ",") : 0;
  const size_t star = p2 ? InStr(p2 + 1, line, "*") : 0;
  const size_t latApos = star ? InStr(star + 1, line, "'") : 0;
  bool negative = false;
  p.Lat = Degrees(NoBlanks(Between(line, p2 + 1, star)), 'N', 'S', negative);
  p.Lat += Val(NoBlanks(Between(line, star + 1, latApos))) / 60;
  if (negative) p.Lat = -p.Lat;

  // Longitude: the next field after the latitude's apostrophe, up to "*";
  // its minutes follow the first "*" after the line's first apostrophe.
  const size_t lonComma = latApos ? InStr(latApos + 1, line, ",") : 0;
  const size_t lonStar = lonComma ? InStr(lonComma + 1, line, "*") : 0;
  p.Lon = Degrees(NoBlanks(Between(line, lonComma + 1, lonStar)), 'E', 'W', negative);
  const size_t firstApos = InStr(1, line, "'");
  const size_t minStar = firstApos ? InStr(firstApos + 1, line, "*") : 0;
  const size_t minApos = minStar ? InStr(minStar + 1, line, "'") : 0;
  p.Lon += Val(NoBlanks(Between(line, minStar + 1, minApos))) / 60;
  if (negative) p.Lon = -p.Lon;

  p.complete = e && p2 && star && latApos && lonStar && minApos;
  return p;
}
