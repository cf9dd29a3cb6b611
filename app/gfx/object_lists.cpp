#include "app/gfx/object_lists.h"

#include <string>

#include "app/core/convert.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/geo_place.h"
#include "app/gfx/objects_state.h"
#include "app/gfx/pens.h"

namespace {

// One label per run of consecutive placements of a definition, at the
// south-west corner of all its placements.
void Labels() {
  const size_t placed = ObjPlacements.size() - 1;
  if (placed == 0) return;
  for (size_t k = 0; k < placed; ++k) {
    const int32_t d = ObjPlacements[k].Definition;
    if (k > 0 && ObjPlacements[k - 1].Definition == d) continue;
    if (d < 0 || static_cast<size_t>(d) >= Objects.size()) continue;
    const ObjectEntry& e = Objects[static_cast<size_t>(d)];
    GeoText3D(NumText(d) + " " + e.Name, e.MinX, e.MinY);
  }
}

// The points in file order as closed outlines; a new outline at each
// change of polygon number (the first point compared with 0).
void Polygons() {
  const size_t points = ObjPolyPoints.size() - 1;
  if (points == 0) return;
  ColorYellow();
  int32_t current = 0;
  glBegin(GL_LINE_LOOP);
  for (size_t k = 0; k < points; ++k) {
    const PolygonPoint& p = ObjPolyPoints[k];
    if (p.Polygon != current) {
      glEnd();
      glBegin(GL_LINE_LOOP);
      current = p.Polygon;
    }
    GeoVertex(p.Lon, p.Lat, p.Height);
  }
  glEnd();
}

void VertexPoints() {
  if (ObjVertices.size() <= 1) return;
  ColorGreen();
  glBegin(GL_POINTS);
  for (const ObjVertex& v : ObjVertices) glVertex3d(v.X, v.Y, v.Z);
  glEnd();
}

// The vertex a position of ObjIndices names, or null when either lies
// outside its table.
const ObjVertex* IndexedVertex(int64_t position) {
  if (position < 0 || position >= static_cast<int64_t>(ObjIndices.size())) return nullptr;
  const int32_t v = ObjIndices[static_cast<size_t>(position)];
  if (v < 0 || static_cast<size_t>(v) >= ObjVertices.size()) return nullptr;
  return &ObjVertices[static_cast<size_t>(v)];
}

int Triangles() {
  const size_t runs = ObjTriRuns.size() - 1;
  if (runs == 0) return 0;
  int skipped = 0;
  glColor4f(1, 1, 1, 0.2f);
  glBegin(GL_TRIANGLES);
  for (size_t r = 0; r < runs; ++r) {
    const TriangleRun& run = ObjTriRuns[r];
    for (int64_t j = 0; j <= static_cast<int64_t>(run.Count) - 3; j += 3) {
      const int64_t at = static_cast<int64_t>(run.Offset) + j;
      const ObjVertex* a = IndexedVertex(at);
      const ObjVertex* b = IndexedVertex(at + 1);
      const ObjVertex* c = IndexedVertex(at + 2);
      if (!a || !b || !c) {
        ++skipped;
        continue;
      }
      glVertex3d(a->X, a->Y, a->Z);
      glVertex3d(b->X, b->Y, b->Z);
      glVertex3d(c->X, c->Y, c->Z);
    }
  }
  glEnd();
  return skipped;
}

}  // namespace

void CompileObjectAxes() {
  CompileList(kObjectAxesList, [] {
    glLine3D(0, 0, 0, 100, 100, 100);
    glLine3D(0, 0, 0, 100, 0, 0);
    glLine3D(0, 0, 0, 0, 100, 0);
    glLine3D(0, 0, 0, 0, 0, 100);
    static constexpr double kSquares[3][4][3] = {
        {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}},
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}},
        {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}}};
    for (const auto& square : kSquares) {
      glBegin(GL_LINE_LOOP);
      for (const auto& p : square) glVertex3d(p[0], p[1], p[2]);
      glEnd();
    }
  });
}

int CompileObjectModel() {
  int skipped = 0;
  CompileList(kObjectModelList, [&] {
    ColorSkyBlue();
    Labels();
    Polygons();
    VertexPoints();
    skipped = Triangles();
  });
  return skipped;
}
