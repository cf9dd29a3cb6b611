#include "app/gfx/object_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/core/convert.h"
#include "app/core/text_utils.h"
#include "app/gfx/objects_state.h"
#include "app/gfx/object_frame.h"
#include "platform/files.h"

namespace {

constexpr double kFileBoxStart = 500000;       // the file's box before any point
constexpr double kEntryBoxStart = 10000000;    // a definition's box before any point

bool IsObjFile() {
  return ObjectFile.find(".obj") != std::string::npos;
}

// The words of the current line (split once at its single blanks); word 1
// is the keyword. A word beyond the last is empty and reads as 0.
struct Words {
  std::vector<std::string_view> w;
  void Split(std::string_view line) {
    w.clear();
    size_t at = 0;
    while (true) {
      const size_t blank = line.find(' ', at);
      w.push_back(line.substr(at, blank == std::string_view::npos ? std::string_view::npos : blank - at));
      if (blank == std::string_view::npos) break;
      at = blank + 1;
    }
  }
  std::string_view Word(int n) const {
    return n >= 1 && static_cast<size_t>(n) <= w.size() ? w[static_cast<size_t>(n - 1)] : std::string_view{};
  }
  double Value(int n) const { return Val(Word(n)); }
  // Whole-number value: nearest, halves to even; a value beyond the 32-bit
  // range is held at its end (and is then out of every table).
  int32_t Int(int n) const { return CLngClamped(Value(n)); }
};

// TAB, CR and LF to blanks, runs of blanks to one, no blank at either end.
std::string CleanLine(std::string_view raw) {
  std::string s(raw);
  for (char& c : s) {
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
  s = CollapseSpaces(s);
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const size_t last = s.find_last_not_of(' ');
  return s.substr(first, last - first + 1);
}

template <class T>
void StoreAt(std::vector<T>& slots, int32_t& counter, const T& value) {
  if (counter < 0) return;
  const size_t at = static_cast<size_t>(counter);
  if (at >= slots.size()) slots.resize(at + 1);
  slots[at] = value;
  ++counter;
}

}  // namespace

// The state of one parse, kept between slices.
struct ObjectParse::Parser {
  int64_t lines = 0;
  int32_t vertexCounter = 0, indexCounter = 0;
  int32_t polygon = 0;
  bool inBlock = false;
  ObjectParseSkips skips;
  Words words;

  void Line(const std::string& l) {
    if (l.empty()) return;
    words.Split(l);
    if (inBlock) return BlockLine(l);
    if (l.starts_with("OBJECT_DEF ")) return Definition();
    if (l.starts_with("OBJECT ")) return Placement();
    if (l.starts_with("POLYGON_DEF ")) {
      PolygonDefEntry& e = ObjPolyDefs.back();
      e.Number = static_cast<int32_t>(ObjPolyDefs.size() - 1);
      e.Text = l;
      ObjPolyDefs.emplace_back();
      return;
    }
    if (l.starts_with("BEGIN_POLYGON") || l.starts_with("BEGIN_PATCH")) {
      const int32_t n = words.Int(2);
      if (n >= 0 && n < static_cast<int64_t>(ObjPolyDefs.size()) - 1) polygon = n;
      inBlock = true;
      return;
    }
    if (l.starts_with("POINT_COUNTS")) return Counts();
    if (l.starts_with("IDX10 ")) {
      for (int k = 0; k <= 9; ++k) StoreAt(ObjIndices, indexCounter, words.Int(k + 2));
      return;
    }
    if (l.starts_with("TRIS ")) {
      TriangleRun& r = ObjTriRuns.back();
      r.Offset = words.Int(2);
      r.Count = words.Word(3).empty() ? 1 : words.Int(3);
      ObjTriRuns.emplace_back();
      return;
    }
    if (l.starts_with("IDX ")) return StoreAt(ObjIndices, indexCounter, words.Int(2));
    if (l.starts_with("VT ")) {
      const ObjVertex v{words.Value(2), words.Value(3), words.Value(4)};
      StoreAt(ObjVertices, vertexCounter, v);
      GrowBounds(v.X, v.Y, v.Z);
    }
    // "PROPERTY ", "POLYGON " and every other line: no effect.
  }

  void BlockLine(const std::string& l) {
    if (l.starts_with("POLYGON_POINT") || l.starts_with("PATCH_VERTEX")) {
      PolygonPoint& p = ObjPolyPoints.back();
      p.Polygon = polygon;
      p.Lon = words.Value(2);
      p.Lat = words.Value(3);
      p.Height = words.Value(4);
      p.Extra = words.Value(5);
      ObjPolyPoints.emplace_back();
    } else if (l.starts_with("END_POLYGON") || l.starts_with("END_PATCH")) {
      inBlock = false;
    }
  }

  void Definition() {
    ObjectEntry& e = Objects.back();
    e.Name = std::string(words.Word(2));
    for (char& c : e.Name) c = plat::UpperCp1252(c);
    e.Index = static_cast<int32_t>(Objects.size() - 1);
    e.MinX = e.MinY = e.MinZ = kEntryBoxStart;
    e.MaxX = e.MaxY = e.MaxZ = -kEntryBoxStart;
    Objects.emplace_back();
  }

  void Placement() {
    const int32_t d = words.Int(2);
    // The empty entry after the last definition may be named (a later
    // definition line fills it); nothing beyond it exists.
    if (d < 0 || d >= static_cast<int64_t>(Objects.size())) {
      ++skips.placements;
      return;
    }
    ObjectPlacement& p = ObjPlacements.back();
    p.Definition = d;
    p.X = words.Value(3);
    p.Y = words.Value(4);
    p.Z = words.Value(5);
    const ObjectPlacement placed = p;
    ObjPlacements.emplace_back();
    ++Objects[static_cast<size_t>(d)].Placements;
    GrowBounds(placed.X, placed.Y, placed.Z);
    ObjectExtents(d, placed.X, placed.Y, placed.Z);
  }

  // The slot counts come from the file: a file can fill at most one vertex
  // and ten indices per line, so larger counts are damage, not a model, and
  // must not reserve memory.
  void Counts() {
    const double v = RoundHalfEven(words.Value(2)), i = RoundHalfEven(words.Value(5));
    if (v < 0 || i < 0 || v > static_cast<double>(lines) || i > 10.0 * static_cast<double>(lines)) {
      ++skips.counts;
      return;
    }
    ObjVertices.assign(static_cast<size_t>(v) + 1, ObjVertex{});
    ObjIndices.assign(static_cast<size_t>(i) + 1, 0);
    vertexCounter = 0;
  }
};

// A text with any CR ends its lines at CR and the next starts two
// characters on; the text is read as if one more line end of its kind
// followed it, so that a last line without one is read too.
ObjectParse::ObjectParse(std::string text)
    : whole_(std::move(text)), cr_(whole_.find('\r') != std::string::npos), p_(std::make_unique<Parser>()) {
  p_->lines = std::count(whole_.begin(), whole_.end(), cr_ ? '\r' : '\n') + 1;
}

ObjectParse::~ObjectParse() = default;

bool ObjectParse::Step(int64_t maxLines) {
  const char end = cr_ ? '\r' : '\n';
  const size_t skip = cr_ ? 2 : 1;
  for (int64_t n = 0; n < maxLines && !Done(); ++n) {
    const size_t stop = std::min(whole_.find(end, at_), whole_.size());
    p_->Line(CleanLine(std::string_view(whole_).substr(at_, stop - at_)));
    at_ = stop + skip;
    ++linesRead_;
  }
  return Done();
}

bool ObjectParse::Done() const {
  return at_ >= whole_.size();
}

const ObjectParseSkips& ObjectParse::Skips() const {
  return p_->skips;
}

void ClearObjects() {
  ObjFileList.assign(1, std::string());
  Objects.assign(1, ObjectEntry{});
  ObjPlacements.assign(1, ObjectPlacement{});
  ObjPolyDefs.assign(1, PolygonDefEntry{});
  ObjPolyPoints.assign(1, PolygonPoint{});
  ObjTriRuns.assign(1, TriangleRun{});
  ObjVertices.assign(1, ObjVertex{});
  ObjIndices.assign(1, 0);
  ObjMinX = ObjMinY = ObjMinZ = kFileBoxStart;
  ObjMaxX = ObjMaxY = ObjMaxZ = -kFileBoxStart;
  ObjExtent = -kFileBoxStart;
  ObjOriginLat = ObjOriginLon = 0;
  ClearDrawnBox();
}

void GrowBounds(double x, double y, double z) {
  if (x < ObjMinX) ObjMinX = x;
  if (y < ObjMinY) ObjMinY = y;
  if (z < ObjMinZ) ObjMinZ = z;
  if (x > ObjMaxX) ObjMaxX = x;
  if (y > ObjMaxY) ObjMaxY = y;
  if (z > ObjMaxZ) ObjMaxZ = z;
  ObjExtent = std::max({ObjExtent, std::fabs(ObjMinX), std::fabs(ObjMinY), std::fabs(ObjMaxX),
                        std::fabs(ObjMaxY)});
  if (IsObjFile()) ObjExtent = std::max({ObjExtent, std::fabs(ObjMinZ), std::fabs(ObjMaxZ)});
}

void ObjectExtents(int32_t d, double x, double y, double z) {
  if (d < 0 || static_cast<size_t>(d) >= Objects.size()) return;
  ObjectEntry& e = Objects[static_cast<size_t>(d)];
  if (x < e.MinX) e.MinX = x;
  if (y < e.MinY) e.MinY = y;
  if (x > e.MaxX) e.MaxX = x;
  if (y > e.MaxY) e.MaxY = y;
  e.Size = std::max({e.Size, std::fabs(e.MinX - e.MaxX), std::fabs(e.MinY - e.MaxY)});
  if (IsObjFile()) {
    if (z > e.MaxZ) e.MaxZ = z;
    if (z < e.MinZ) e.MinZ = z;
    e.Size = std::max(e.Size, std::fabs(e.MinZ - e.MaxZ));
  }
}

ObjectParseSkips ParseObjectText(std::string_view text) {
  ObjectParse parse{std::string(text)};
  parse.Step(INT64_MAX);
  return parse.Skips();
}
