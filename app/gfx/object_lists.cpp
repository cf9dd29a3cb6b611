#include "app/gfx/object_lists.h"

#include <string>

#include "app/core/convert.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/geo_place.h"
#include "app/gfx/object_frame.h"
#include "app/gfx/objects_state.h"
#include "app/gfx/pens.h"
#include "app/gfx/text.h"

namespace {

// The vertex a position of ObjIndices names, or null when either lies
// outside its table.
const ObjVertex* IndexedVertex(int64_t position) {
  if (position < 0 || position >= static_cast<int64_t>(ObjIndices.size())) return nullptr;
  const int32_t v = ObjIndices[static_cast<size_t>(position)];
  if (v < 0 || static_cast<size_t>(v) >= ObjVertices.size()) return nullptr;
  return &ObjVertices[static_cast<size_t>(v)];
}

}  // namespace

// Each stage sets its colour once, at its start; a part of a stage
// emitted in one piece is closed in that piece (points and triangles in
// their own glBegin/glEnd, outlines only whole), so the pieces called in
// order draw what one list of the whole model draws.
bool ObjectModelEmitter::Emit(const std::function<bool(int64_t)>& more) {
  int64_t items = 0;
  while (stage_ != Stage::Done) {
    switch (stage_) {
      case Stage::Start:
        ColorSkyBlue();
        Next(Stage::Labels);
        break;
      case Stage::Labels: {
        // One label per run of consecutive placements of a definition, at
        // the south-west corner of all its placements.
        const size_t placed = ObjPlacements.size() - 1;
        for (; k_ < placed; ++k_) {
          if (!more(items)) return false;
          const int32_t d = ObjPlacements[k_].Definition;
          if (k_ > 0 && ObjPlacements[k_ - 1].Definition == d) continue;
          if (d < 0 || static_cast<size_t>(d) >= Objects.size()) continue;
          const ObjectEntry& e = Objects[static_cast<size_t>(d)];
          const std::string label = NumText(d) + " " + e.Name;
          // The label's foot and, about, its far corner (ten metres to the
          // em) count in the drawn box.
          double east = 0, north = 0;
          GeoMetres(e.MinX, e.MinY, east, north);
          GrowDrawnBox(east, north, 0);
          GrowDrawnBox(east + 10 * TextWidthEm(label), north + 10, 0);
          GeoText3D(label, e.MinX, e.MinY);
          ++items;
        }
        Next(Stage::Polygons);
        break;
      }
      case Stage::Polygons: {
        // The points in file order as closed outlines; a new outline at
        // each change of polygon number. (A first point off polygon 0 would
        // first close an empty outline, which draws nothing.)
        const size_t points = ObjPolyPoints.size() - 1;
        if (points > 0 && !coloured_) ColorYellow();
        coloured_ = true;
        while (k_ < points) {
          if (!more(items)) return false;
          const int32_t polygon = ObjPolyPoints[k_].Polygon;
          glBegin(GL_LINE_LOOP);
          for (; k_ < points && ObjPolyPoints[k_].Polygon == polygon; ++k_, ++items) {
            const PolygonPoint& p = ObjPolyPoints[k_];
            double east = 0, north = 0;
            GeoMetres(p.Lon, p.Lat, east, north);
            GrowDrawnBox(east, north, p.Height * 100);
            GeoVertex(p.Lon, p.Lat, p.Height);
          }
          glEnd();
        }
        Next(Stage::Points);
        break;
      }
      case Stage::Points:
        if (ObjVertices.size() > 1) {
          if (!coloured_) ColorGreen();
          coloured_ = true;
          if (!more(items)) return false;
          glBegin(GL_POINTS);
          for (; k_ < ObjVertices.size() && more(items); ++k_, ++items) {
            const ObjVertex& v = ObjVertices[k_];
            GrowDrawnBox(v.X, v.Y, v.Z);
            glVertex3d(v.X, v.Y, v.Z);
          }
          glEnd();
          if (k_ < ObjVertices.size()) return false;
        }
        Next(Stage::Triangles);
        break;
      case Stage::Triangles: {
        const size_t runs = ObjTriRuns.size() - 1;
        if (runs > 0) {
          if (!coloured_) glColor4f(1, 1, 1, 0.2f);
          coloured_ = true;
          if (!more(items)) return false;
          glBegin(GL_TRIANGLES);
          for (; k_ < runs; ++k_, j_ = 0) {
            const TriangleRun& run = ObjTriRuns[k_];
            for (; j_ <= static_cast<int64_t>(run.Count) - 3; j_ += 3) {
              if (!more(items)) {
                glEnd();
                return false;
              }
              const int64_t at = static_cast<int64_t>(run.Offset) + j_;
              const ObjVertex* a = IndexedVertex(at);
              const ObjVertex* b = IndexedVertex(at + 1);
              const ObjVertex* c = IndexedVertex(at + 2);
              ++items;
              if (!a || !b || !c) {
                ++skipped_;
                continue;
              }
              glVertex3d(a->X, a->Y, a->Z);
              glVertex3d(b->X, b->Y, b->Z);
              glVertex3d(c->X, c->Y, c->Z);
            }
          }
          glEnd();
        }
        Next(Stage::Done);
        break;
      }
      case Stage::Done:
        break;
    }
  }
  return true;
}

void ObjectModelEmitter::Next(Stage s) {
  stage_ = s;
  k_ = 0;
  j_ = 0;
  coloured_ = false;
}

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
  ObjectModelEmitter model;
  CompileList(kObjectModelList, [&] { model.Emit([](int64_t) { return true; }); });
  return model.Skipped();
}
