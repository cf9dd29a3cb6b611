// The object file reader from any bytes (the first byte picks a ".obj" or
// other file name): the tables keep their empty last entry, every placement
// names an existing definition, every polygon point a polygon that was
// defined (or 0), the slot arrays stay within what the text could fill,
// and the extent is never below the start value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/gfx/object_file.h"
#include "app/gfx/objects_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  ObjectFile = data[0] & 1 ? "f.obj" : "f.txt";
  ClearObjects();
  ParseObjectText(text);

  if (!(Objects.back() == ObjectEntry{}) && Objects.back().Placements == 0) std::abort();
  if (!(ObjPlacements.back() == ObjectPlacement{})) std::abort();
  if (!(ObjPolyDefs.back() == PolygonDefEntry{})) std::abort();
  if (!(ObjPolyPoints.back() == PolygonPoint{})) std::abort();
  if (!(ObjTriRuns.back() == TriangleRun{})) std::abort();
  for (size_t k = 0; k + 1 < ObjPlacements.size(); ++k) {
    const int32_t d = ObjPlacements[k].Definition;
    if (d < 0 || static_cast<size_t>(d) >= Objects.size()) std::abort();
  }
  for (size_t k = 0; k + 1 < ObjPolyPoints.size(); ++k) {
    const int32_t p = ObjPolyPoints[k].Polygon;
    if (p < 0 || (p > 0 && static_cast<size_t>(p) >= ObjPolyDefs.size())) std::abort();
  }
  // One vertex and ten indices a line at most, plus the reserved slot 0.
  const size_t lines = text.size() + 2;
  if (ObjVertices.size() > lines || ObjIndices.size() > 10 * lines + 1) std::abort();
  if (ObjExtent < -500000) std::abort();
  return 0;
}
