/*
 * Builds one display list, kWorldShapesList, holding a shaded sea and the shapes of the
 * world*.wshp files found in a folder. LoadWorldShapesFrom opens the list and passes each record
 * of a file to a FileDrawer, which draws points and lines directly and sends polygons through the
 * GLU tessellator, whose callbacks issue the GL calls that the open list records. A GL context
 * must be current. The first file that fails ends the loop, and the list keeps what was recorded
 * up to then.
 */
#include "app/gfx/world_shapes.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

#include "app/core/run_log.h"
#include "app/navdata/shape_file.h"
#include "app/navdata/navdata_state.h"
#include "platform/files.h"

// Some GLU headers name the callbacks' calling convention only APIENTRY.
#ifndef GLAPIENTRY
#define GLAPIENTRY APIENTRY
#endif

namespace {

// The pointer type gluTessCallback takes (every GLU spells it differently).
using GluCallback = void(GLAPIENTRY*)();

// Tessellator callbacks: the primitives the tessellator makes go straight
// into the list being compiled. No combine, error or edge-flag callback.
void GLAPIENTRY TessBegin(GLenum type) {
  glBegin(type);
}
void GLAPIENTRY TessVertex(void* data) {
  glVertex2fv(static_cast<const GLfloat*>(data));
}
void GLAPIENTRY TessEnd() {
  glEnd();
}

// Two bands meet at y = 0, dark at the outer edges and bright in the middle. Under smooth shading
// y = 50 comes out halfway, at (0.15, 0.15, 0.65).
void SeaBackground() {
  glBegin(GL_QUADS);
  // south
  glColor3f(0.0f, 0.0f, 0.3f);
  glVertex2f(-180, -100);
  glVertex2f(180, -100);
  glColor3f(0.3f, 0.3f, 1.0f);
  glVertex2f(180, 0);
  glVertex2f(-180, 0);
  // north
  glColor3f(0.0f, 0.0f, 0.3f);
  glVertex2f(-180, 100);
  glVertex2f(180, 100);
  glColor3f(0.3f, 0.3f, 1.0f);
  glVertex2f(180, 0);
  glVertex2f(-180, 0);
  glEnd();
}

// Draws one file's shapes into the open list.
class FileDrawer {
 public:
  // The match is exact and case-sensitive; a file with another name is drawn in plain blue with
  // its polygons unshifted.
  explicit FileDrawer(const std::string& name)
      : land_(name == "world1.wshp"),
        world2_(name == "world2.wshp"),
        world3_(name == "world3.wshp") {}

  void FileColour() const {
    if (land_) {
      // Compiled as a call, not as a copy of the colour, so redefining kLandColourList later
      // recolours the land without a rebuild.
      glCallList(kLandColourList);
    } else {
      glColor3f(0.0f, 0.1f, 1.0f);
    }
  }

  void Draw(const ShapeRecord& r) {
    switch (r.type) {
      case kShapeMultiPoint:
        glBegin(GL_POINTS);
        for (size_t i = 0; i < r.pointCount(); ++i) glVertex2d(r.xy[2 * i], r.xy[2 * i + 1]);
        glEnd();
        break;
      case kShapePolyLine:
        for (size_t p = 0; p < r.partCount(); ++p) {
          glBegin(GL_LINE_STRIP);
          for (size_t i = r.partBegin(p); i < r.partEnd(p); ++i)
            glVertex2d(r.xy[2 * i] - 0.35, r.xy[2 * i + 1]);
          glEnd();
        }
        break;
      case kShapePolygon:
        for (size_t p = 0; p < r.partCount(); ++p) Polygon(r, p);
        break;
    }
  }

 private:
  void Polygon(const ShapeRecord& r, size_t p) {
    const size_t b = r.partBegin(p), e = r.partEnd(p), n = e - b;
    // The points as single-precision pairs, the vertex data the callback
    // hands to glVertex2fv; every location stays alive until the polygon
    // ends, since the tessellator may read them only then.
    points_.resize(2 * n);
    for (size_t i = 0; i < n; ++i) {
      points_[2 * i] = static_cast<GLfloat>(r.xy[2 * (b + i)]);
      points_[2 * i + 1] = static_cast<GLfloat>(r.xy[2 * (b + i) + 1]);
    }
    // Set again for each part, because the outline of a land polygon leaves grey as the current
    // colour.
    FileColour();
    GLfloat west = 0.0f;
    if (world2_) west = 0.3f;
    // The last part moves further than the others: with three parts, 0 and 1 shift by 0.6 and part
    // 2 by 1.0.
    if (world3_) west = p + 1 < r.partCount() ? 0.6f : 1.0f;
    if (west != 0.0f)
      for (size_t i = 0; i < n; ++i) points_[2 * i] -= west;
    // Sized in full before the first gluTessVertex: growing it inside the loop could move the
    // storage and leave the tessellator with dangling pointers.
    where_.resize(3 * n);
    GLint polygonData = 0;
    gluTessBeginPolygon(TessObject, &polygonData);
    gluTessBeginContour(TessObject);
    for (size_t i = 0; i < n; ++i) {
      where_[3 * i] = points_[2 * i];
      where_[3 * i + 1] = points_[2 * i + 1];
      where_[3 * i + 2] = 0.0;
      gluTessVertex(TessObject, &where_[3 * i], &points_[2 * i]);
    }
    gluTessEndContour(TessObject);
    gluTessEndPolygon(TessObject);
    if (land_) {
      glColor3f(0.7f, 0.7f, 0.7f);
      glBegin(GL_LINE_STRIP);
      for (size_t i = 0; i < n; ++i) glVertex2fv(&points_[2 * i]);
      glEnd();
    }
  }

  bool land_, world2_, world3_;
  std::vector<GLfloat> points_;
  std::vector<GLdouble> where_;
};

}  // namespace

void LoadWorldShapesFrom(const std::string& folder) {
  // An existing list is kept, so it must be deleted before shapes can be loaded again.
  if (glIsList(kWorldShapesList)) return;
  if (plat::ListFiles(folder, "*.wshp").empty()) return;

  // Switched outside glNewList and glEndList, so the change acts at once and is not recorded in
  // the list.
  const bool smooth = glIsEnabled(GL_POLYGON_SMOOTH);
  glDisable(GL_POLYGON_SMOOTH);
  glNewList(kWorldShapesList, GL_COMPILE);
  SeaBackground();
  if (!TessObject) TessObject = gluNewTess();
  if (TessObject) {
    gluTessCallback(TessObject, GLU_TESS_BEGIN, reinterpret_cast<GluCallback>(&TessBegin));
    gluTessCallback(TessObject, GLU_TESS_VERTEX, reinterpret_cast<GluCallback>(&TessVertex));
    gluTessCallback(TessObject, GLU_TESS_END, reinterpret_cast<GluCallback>(&TessEnd));
  }
  for (const std::string& name : plat::ListFiles(folder, "world*.wshp")) {
    const std::string path = (folder.empty() ? std::string(".") : folder) + "/" + name;
    std::string bytes;
    if (!plat::ReadFileBytes(path, bytes)) {
      WriteLog("world shapes: cannot read " + name + "; coastline build ended");
      break;
    }
    if (!TessObject) {
      WriteLog("world shapes: no tessellator; coastline build ended");
      break;
    }
    FileDrawer drawer(name);
    drawer.FileColour();
    ShapeReadResult res = ReadShapes(bytes, [&](const ShapeRecord& r) { drawer.Draw(r); });
    if (!res.ok) {
      WriteLog("world shapes: " + name + " damaged at byte " + std::to_string(res.offset) + " (" +
               res.error + "); coastline build ended");
      break;
    }
  }
  // Every break above still arrives here; returning from the loop instead would leave the list
  // open and smoothing switched off.
  glEndList();
  if (smooth) glEnable(GL_POLYGON_SMOOTH);
}

void LoadWorldShapes() {
  LoadWorldShapesFrom(plat::ResolvePath(".\\data"));
}
