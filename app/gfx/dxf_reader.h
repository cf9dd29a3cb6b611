// Reading the small subset of a text DXF drawing that the 3-D model uses:
// 3-D faces (3DFACE) and polylines (POLYLINE with its VERTEX entities up to
// SEQEND). Everything else (sections, header variables, layers, colours,
// flags, other entities) is read past.
//
// The file is a series of line pairs, a group code and its value, never
// resynchronised. Lines end with CR LF, CR or LF. The reader is fed the
// file's bytes in pieces of any size and hands what it finds to a sink as
// it goes, so a file is never held whole.
//
// Coordinates are file units times 0.1 (the model's units). The reader
// keeps one current x, y and z, shared by faces and polylines and never
// reset, so a group a face lacks takes the value last read.
//
// Faces: a value line "3DFACE" (whatever its group code) starts face mode,
// which lasts until a "POLYLINE". Codes 10-13 set x, 20-23 set y; 30, 31
// and 32 set z and store corners 1, 2 and 3 from the current x, y and z;
// 33 sets z and, unless the face filter drops it, stores corner 4 and
// hands the face over. A face without a 33 group is never handed over; its
// corners linger until the next face overwrites them.
//
// Polylines: a value line "POLYLINE" (whatever its group code) starts a
// polyline and polyline mode, which lasts until a "3DFACE". Each VERTEX
// entity (group code 0) adds the point of its 10, 20 and 30 groups, added
// at the 30. The polyline is handed over at its SEQEND (group code 0), or
// when the next POLYLINE or 3DFACE starts or the input ends first. The
// POLYLINE entity's own point (its 10/20/30, an elevation placeholder) is
// not a vertex, but like every coordinate group it sets the current value.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct DxfPoint {
  double x = 0, y = 0, z = 0;  // model units (file units x 0.1)
  bool operator==(const DxfPoint&) const = default;
};

// Receives what the reader finds, in file order.
class DxfSink {
 public:
  virtual ~DxfSink() = default;
  // A face that passed the filter, corners 1 to 4.
  virtual void Face(const std::array<DxfPoint, 4>& corners) = 0;
  // A finished polyline with at least one vertex, in file order.
  virtual void Polyline(const std::vector<DxfPoint>& vertices) = 0;
};

struct DxfReadSummary {
  int64_t lines = 0;         // lines read
  int64_t faces = 0;         // faces handed over
  int64_t droppedFaces = 0;  // faces the filter dropped
  int64_t polylines = 0;     // polylines handed over
  bool endsMidPair = false;  // the last group code has no value line
  bool operator==(const DxfReadSummary&) const = default;
};

class DxfReader {
 public:
  explicit DxfReader(DxfSink& sink) : sink_(sink) {}

  // The next bytes of the file.
  void Feed(std::string_view bytes);
  // The end of the file: the text after the last line end is the last
  // line, an open polyline is handed over. A lone blank line at the very
  // end (an extra line end) is not counted as a pair cut short.
  DxfReadSummary Finish();

 private:
  enum class Mode { kNone, kPolyline, kFace };

  void EndLine();
  void Pair(std::string_view codeLine, std::string_view value);
  void FaceGroup(double code, double v);
  void PolylineGroup(double code, double v);
  void EndPolyline();

  DxfSink& sink_;
  DxfReadSummary summary_;
  // The line being read. Bytes past kMaxLine are read past: no DXF line is
  // that long, and a file that is not a drawing cannot make the reader
  // hold it whole.
  static constexpr size_t kMaxLine = 4096;
  std::string line_;
  bool lineStarted_ = false;  // bytes of a line seen since the last line end
  bool afterCr_ = false;      // the last byte was a CR (an LF next is part of its end)
  std::string code_;          // the group-code line waiting for its value
  bool haveCode_ = false;

  Mode mode_ = Mode::kNone;
  double x_ = 0, y_ = 0, z_ = 0;
  std::array<DxfPoint, 4> corners_{};
  bool inVertex_ = false;  // the current entity is a VERTEX
  bool polylineOpen_ = false;
  std::vector<DxfPoint> polyline_;
};

// The number at the start of a line: blanks and tabs are passed over
// wherever they stand; an optional sign, digits with "." as the decimal
// point (in every locale), an optional exponent after "E" or "e"; reading
// stops at the first character that cannot continue it. A line with no
// number, or one beyond the range of a double, gives 0.
double DxfNumber(std::string_view line);

// The fixed face filter, on a face's fourth corner: true (dropped) when
// z < -6.9 and either 2 < |x| < 7.5 or y < -12.
bool DxfFaceDropped(const DxfPoint& corner4);

// Called with each face corner as it is stored; changes nothing (a hook
// for colouring faces by corner that the model does not use).
void dxColor(double& x, double& y, double& z);
