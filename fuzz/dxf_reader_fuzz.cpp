// The DXF reader from any bytes: the first byte chooses a piece size, and
// reading the rest in pieces of that size finds exactly what reading it
// whole finds; every coordinate is finite, no face handed over falls in
// the filter's region, no polyline is empty, the summary counts what was
// handed over, and the lines read are at most the line ends plus one.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/gfx/dxf_reader.h"

namespace {

struct Recording : DxfSink {
  std::vector<std::array<DxfPoint, 4>> faces;
  std::vector<std::vector<DxfPoint>> polylines;
  void Face(const std::array<DxfPoint, 4>& c) override { faces.push_back(c); }
  void Polyline(const std::vector<DxfPoint>& v) override { polylines.push_back(v); }
};

bool Finite(const DxfPoint& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const size_t piece = data[0] % 17 + 1;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  Recording whole;
  DxfReader a(whole);
  a.Feed(text);
  const DxfReadSummary sa = a.Finish();

  Recording split;
  DxfReader b(split);
  for (size_t at = 0; at < text.size(); at += piece) b.Feed(text.substr(at, piece));
  const DxfReadSummary sb = b.Finish();

  if (!(sa == sb) || whole.faces != split.faces || whole.polylines != split.polylines) std::abort();
  if (sa.faces != static_cast<int64_t>(whole.faces.size()) ||
      sa.polylines != static_cast<int64_t>(whole.polylines.size()))
    std::abort();
  int64_t ends = 1;
  for (char c : text) ends += c == '\r' || c == '\n';
  if (sa.lines > ends) std::abort();
  for (const auto& f : whole.faces) {
    for (const DxfPoint& p : f)
      if (!Finite(p)) std::abort();
    if (DxfFaceDropped(f[3])) std::abort();
  }
  for (const auto& l : whole.polylines) {
    if (l.empty()) std::abort();
    for (const DxfPoint& p : l)
      if (!Finite(p)) std::abort();
  }
  return 0;
}
