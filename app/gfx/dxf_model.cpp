// Index: compiling the model list (LoadDxf); the model view (showDXF).
#include "app/gfx/dxf_model.h"

#include <GL/gl.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/file_checks.h"
#include "app/core/run_log.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/compile_list.h"
#include "app/gfx/dxf_reader.h"
#include "app/gfx/dxf_state.h"
#include "platform/files.h"

namespace {

// ---- Compiling the list ----------------------------------------------------------

// One primitive, always ended: the list can only be ended outside it.
class Primitive {
 public:
  explicit Primitive(GLenum mode) { glBegin(mode); }
  ~Primitive() { glEnd(); }
  Primitive(const Primitive&) = delete;
  Primitive& operator=(const Primitive&) = delete;
};

void Vertex(const DxfPoint& p) {
  glNormal3d(p.x, p.y, p.z);
  glVertex3d(p.x, p.y, p.z);
}

// Faces go into the open triangle batch as they are read; polylines wait
// for the batch to end, since a line loop cannot begin inside it.
class ListSink : public DxfSink {
 public:
  void Face(const std::array<DxfPoint, 4>& c) override {
    for (const DxfPoint* p : {&c[0], &c[1], &c[3], &c[1], &c[2], &c[3]}) Vertex(*p);
  }
  void Polyline(const std::vector<DxfPoint>& v) override { loops_.push_back(v); }

  void EmitLoops() const {
    for (const auto& loop : loops_) {
      Primitive lines(GL_LINE_LOOP);
      for (const DxfPoint& p : loop) Vertex(p);
    }
  }

 private:
  std::vector<std::vector<DxfPoint>> loops_;
};

// The run-log line for a reading that stopped short; "" when it did not.
std::string BreakMessage(const std::string& name, const DxfReadSummary& s, bool readFailed) {
  const std::string kept = "; drawn as read up to there";
  if (readFailed) return name + ": reading failed after line " + std::to_string(s.lines) + kept;
  if (s.endsMidPair)
    return name + ": ends between a group code and its value at line " + std::to_string(s.lines) +
           kept;
  return "";
}

}  // namespace

void LoadDxf(const std::string& fileName) {
  if (fileName == DxfLoadedName) return;
  DxfLoadedName = fileName;
  // Opened first and looked at on the open file: a named pipe, a device or
  // a folder in its place is named and never waited on.
  const std::string path = plat::ResolvePath(fileName);
  plat::InputFile file;
  if (!file.Open(path)) {
    WriteLog(fileName + (plat::FileExists(path) ? " not read: " + plat::LastFileError()
                                                : std::string(" not found or empty")) +
             ": no 3-D model");
    return;
  }
  if (file.Size() == 0) {
    WriteLog(fileName + " not found or empty: no 3-D model");
    return;
  }
  ListSink sink;
  DxfReader reader(sink);
  DxfReadSummary summary;
  bool readFailed = false;
  {
    ListCompile compiling(kDxfList);
    ColorGreen();
    {
      Primitive triangles(GL_TRIANGLES);
      char buf[1 << 16];
      int64_t n;
      while ((n = file.Read(buf, sizeof buf)) > 0) reader.Feed({buf, static_cast<size_t>(n)});
      readFailed = n < 0;
      summary = reader.Finish();
    }
    sink.EmitLoops();
  }
  const std::string broken = BreakMessage(fileName, summary, readFailed);
  if (!broken.empty()) WriteLog(broken);
}

// ---- The model view --------------------------------------------------------------

namespace {

double Sign(double v) {
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}

void Light(GLenum light, const GLfloat* ambient, const GLfloat* diffuse, const GLfloat* position) {
  static const GLfloat kSpecular[] = {0.1f, 0.1f, 0.1f, 0.1f};
  glLightfv(light, GL_AMBIENT, ambient);
  glLightfv(light, GL_DIFFUSE, diffuse);
  glLightfv(light, GL_SPECULAR, kSpecular);
  glLightfv(light, GL_POSITION, position);
  glLightf(light, GL_LINEAR_ATTENUATION, 0.5f);
}

// Two directional lights from opposite sides, which side by the signs of
// the model's turn.
void SetLights() {
  static const GLfloat kModelAmbient[] = {0.1f, 0.1f, 0.1f, 0.1f};
  static const GLfloat kAmbient[] = {0.5f, 0.5f, 0.5f, 0.1f};
  static const GLfloat kDiffuse[] = {1, 1, 1, 0.4f};
  const auto s = static_cast<GLfloat>(Sign(DxfAngleY));
  const auto t = static_cast<GLfloat>(Sign(DxfAngleZ));
  const GLfloat position0[] = {0, -s, -t, 0};
  const GLfloat position1[] = {0, s, t, 0};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, kModelAmbient);
  Light(GL_LIGHT0, kAmbient, kDiffuse, position0);
  Light(GL_LIGHT1, kAmbient, kDiffuse, position1);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHT1);
  glEnable(GL_NORMALIZE);
}

}  // namespace

void showDXF() {
  // A tenth of the way towards the aircraft's attitude per call.
  DxfAngleY = DxfAngleY + (AcftBank - 90 - DxfAngleY) / 10;
  DxfAngleZ = DxfAngleZ + (-90 - AcftPitch - DxfAngleZ) / 10;

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-1, 1, -1, 1, 1, 100000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  PushMatrix();
  PushMatrix();

  glShadeModel(GL_SMOOTH);
  glDepthFunc(GL_LESS);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_POLYGON_SMOOTH);
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColorMaterial(GL_FRONT, GL_DIFFUSE);
  glEnable(GL_COLOR_MATERIAL);
  glMaterialf(GL_FRONT, GL_SHININESS, 25);
  glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
  glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);

  PopMatrix();
  PushMatrix();
  glTranslatef(10, 10, 10);
  SetLights();
  PopMatrix();

  glTranslatef(0, 0, -60);
  glColor3f(0.1f, 0.1f, 0.2f);
  // The side the instructor looks from (the ATTITUDE page's items): the
  // side, a quarter turn to the front or the rear, or from above.
  if (DxfView == 1) glRotated(90, 0, 1, 0);
  if (DxfView == 2) glRotated(-90, 0, 1, 0);
  if (DxfView == 3) glRotated(90, 1, 0, 0);
  glRotated(DxfAngleZ, 0, 0, -1);
  glRotated(DxfAngleY, 0, -1, 0);
  glTranslatef(0, 0, 4);
  glScalef(0.8f, 0.8f, 0.8f);
  glCallList(kDxfList);  // sets its own green, the diffuse colour through the colour material

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_LIGHT1);
  glDisable(GL_LIGHT0);
  glDisable(GL_COLOR_MATERIAL);
  glLoadIdentity();
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  PopMatrix();
}
