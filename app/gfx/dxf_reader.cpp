// Index: the number conversion; the face filter; lines and pairs; faces;
// polylines.
#include "app/gfx/dxf_reader.h"

#include <charconv>
#include <cmath>

namespace {

// File units to model units.
constexpr double kScale = 0.1;

bool Skippable(char c) {
  return c == ' ' || c == '\t';
}
bool Digit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

// ---- Number conversion ----------------------------------------------------

double DxfNumber(std::string_view s) {
  // The sign is kept apart because from_chars rejects a leading plus, and blanks are left out: "-
  // 1 2.5" gives "12.5" here and returns as -12.5.
  std::string num;  // what from_chars reads: digits, ".", "e" and the exponent
  size_t i = 0;
  bool negative = false, sign = false, point = false, digits = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (Skippable(c)) continue;
    if ((c == '+' || c == '-') && !sign && !digits && !point) {
      sign = true;
      negative = c == '-';
    } else if (Digit(c)) {
      digits = true;
      num.push_back(c);
    } else if (c == '.' && !point) {
      point = true;
      num.push_back(c);
    } else {
      break;
    }
  }
  // Text, a lone sign or a lone point ends here, so from_chars always gets at least one digit.
  if (!digits) return 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    std::string ex = "e";
    bool exSign = false, exDigits = false;
    for (++i; i < s.size(); ++i) {
      const char c = s[i];
      if (Skippable(c)) continue;
      if ((c == '+' || c == '-') && !exSign && !exDigits) {
        exSign = true;
        ex.push_back(c);
      } else if (Digit(c)) {
        exDigits = true;
        ex.push_back(c);
      } else {
        break;
      }
    }
    // An exponent without digits is discarded whole, so "5E+" reads as 5.
    if (exDigits) num += ex;
  }
  double v = 0;
  const auto r =
      std::from_chars(num.data(), num.data() + num.size(), v, std::chars_format::general);
  // Out of range either way: a vanishing value is 0, an overflowing one
  // has no coordinate to give and reads as a line without a number.
  if (r.ec != std::errc() || !std::isfinite(v)) return 0;
  return negative ? -v : v;
}

bool DxfFaceDropped(const DxfPoint& c) {
  const double ax = std::fabs(c.x);
  // All bounds are exclusive and in model units: (3, 0, -7) is dropped, (8, 0, -7) is kept, and
  // (8, -13, -7) is dropped for its y.
  return c.z < -6.9 && ((2 < ax && ax < 7.5) || c.y < -12);
}

void dxColor(double&, double&, double&) {}

// ---- Lines and pairs -------------------------------------------------------

void DxfReader::Feed(std::string_view bytes) {
  for (char c : bytes) {
    // The CR has already ended the line; counting its LF as well would add an empty line and swap
    // codes with values from there on. The flag is a member, so a CR LF split between two Feed
    // calls still counts once.
    if (c == '\n' && afterCr_) {  // the LF of a CR LF
      afterCr_ = false;
      continue;
    }
    afterCr_ = c == '\r';
    if (c == '\r' || c == '\n') {
      EndLine();
      continue;
    }
    lineStarted_ = true;
    if (line_.size() < kMaxLine) line_.push_back(c);
  }
}

void DxfReader::EndLine() {
  ++summary_.lines;
  if (haveCode_) {
    Pair(code_, line_);
    haveCode_ = false;
  } else {
    // The swap leaves the previous code's text in line_, which the clear below removes.
    code_.swap(line_);
    haveCode_ = true;
  }
  line_.clear();
  lineStarted_ = false;
}

DxfReadSummary DxfReader::Finish() {
  if (lineStarted_) EndLine();
  if (haveCode_) {
    // An extra line end after the last pair leaves one blank line over.
    const bool blank = code_.find_first_not_of(" \t") == std::string::npos;
    summary_.endsMidPair = !blank;
    haveCode_ = false;
  }
  // This comes after the last line has been paired, since that pair may still add a vertex.
  EndPolyline();
  return summary_;
}

void DxfReader::Pair(std::string_view codeLine, std::string_view value) {
  const double code = DxfNumber(codeLine);
  // The keywords are handled before the group code, so a 3DFACE or POLYLINE pair already runs in
  // its new mode.
  if (value == "POLYLINE") {
    EndPolyline();
    polylineOpen_ = true;
    mode_ = Mode::kPolyline;
  } else if (value == "3DFACE") {
    EndPolyline();
    mode_ = Mode::kFace;
  }
  if (code == 0) {  // a group code 0 starts an entity
    inVertex_ = value == "VERTEX";
    if (value == "SEQEND") EndPolyline();
  }
  // Coordinates read before the first face or polyline leave x_, y_ and z_ untouched.
  if (mode_ == Mode::kNone) return;
  const double v = DxfNumber(value) * kScale;
  if (mode_ == Mode::kFace)
    FaceGroup(code, v);
  else
    PolylineGroup(code, v);
}

// ---- Faces -------------------------------------------------------------------

void DxfReader::FaceGroup(double code, double v) {
  const auto store = [this](size_t corner) {
    dxColor(x_, y_, z_);
    corners_[corner] = {x_, y_, z_};
  };
  if (code == 10 || code == 11 || code == 12 || code == 13) {
    x_ = v;
  } else if (code == 20 || code == 21 || code == 22 || code == 23) {
    y_ = v;
  } else if (code == 30 || code == 31 || code == 32) {
    z_ = v;
    // The z group completes a corner, so its x and y must have been read before it: 11, 21, 31
    // fill corners_[1].
    store(code == 30 ? 0 : code == 31 ? 1 : 2);
  } else if (code == 33) {
    z_ = v;
    // The test sees scaled values, so a file z of -70 counts as -7. A dropped face leaves
    // corners_[3] as it was.
    if (DxfFaceDropped({x_, y_, z_})) {
      ++summary_.droppedFaces;
      return;
    }
    store(3);
    ++summary_.faces;
    sink_.Face(corners_);
  }
}

// ---- Polylines ---------------------------------------------------------------

void DxfReader::PolylineGroup(double code, double v) {
  if (code == 10) {
    x_ = v;
  } else if (code == 20) {
    y_ = v;
  } else if (code == 30) {
    z_ = v;
    // Polyline mode outlasts SEQEND, so polylineOpen_ is what keeps later points out of a finished
    // polyline.
    if (polylineOpen_ && inVertex_) polyline_.push_back({x_, y_, z_});
  }
}

// Calling this again is harmless: after a SEQEND the vertices are gone, so the next POLYLINE,
// 3DFACE or Finish hands over nothing twice. The mode stays as it is.
void DxfReader::EndPolyline() {
  if (!polyline_.empty()) {
    ++summary_.polylines;
    sink_.Polyline(polyline_);
  }
  polyline_.clear();
  polylineOpen_ = false;
}
