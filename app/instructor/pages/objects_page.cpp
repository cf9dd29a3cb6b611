#include "app/instructor/pages/objects_page.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/core/convert.h"
#include "app/core/run_log.h"
#include "app/core/status_line.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/geo_place.h"
#include "app/gfx/object_lists.h"
#include "app/gfx/page_clip.h"
#include "app/gfx/objects_state.h"
#include "app/gfx/fixed_pages_state.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/pages/page_sections.h"
#include "app/ui/keys/key_callbacks.h"
#include "platform/files.h"

namespace {

constexpr int kNamesPerColumn = 19;
// Columns 0, 2, 4, 6 and 8 hold names; the grid has no room for more.
constexpr size_t kMaxNames = 5 * kNamesPerColumn;

void ListFolder() {
  ObjFileList.assign(1, std::string());
  const std::string folder = plat::ResolvePath(".\\objects");
  for (std::string& name : plat::ListFiles(folder, "*.*")) ObjFileList.push_back(std::move(name));
  ObjectCount = 1;
  if (ObjFileList.size() > 1) return;
  // An empty page would not say where the files were looked for.
  std::error_code ec;
  const std::string where = std::filesystem::absolute(folder, ec).string();
  const std::string& path = ec ? folder : where;
  ShowStatusPath("NO OBJECT FILES IN ", path, 5);
  WriteLogOnce("NO OBJECT FILES IN " + path);
}

void ShowNames() {
  const size_t names = std::min(ObjFileList.size() - 1, kMaxNames);
  for (size_t k = 1; k <= names; ++k) {
    const int i = static_cast<int>(k - 1);
    SetSlot(44 * (i / kNamesPerColumn) + i % kNamesPerColumn + 1, ObjFileList[k]);
  }
}

void DefinitionFigures() {
  const int32_t defs = static_cast<int32_t>(Objects.size() - 1);
  if (defs <= 0) return;
  SetSlot(4, "NUMBER OF OBJECTS" + StrNum(defs));
  if (ObjectSel > defs) ObjectSel = static_cast<int16_t>(std::min<int32_t>(defs, INT16_MAX));
  if (ObjectSel < 0) return;
  const ObjectEntry& e = Objects[static_cast<size_t>(ObjectSel)];
  SetSlot(5, "SELECTED OBJECT " + StrNum(ObjectSel));
  SetSlot(6, "NAME " + e.Name);
  SetSlot(7, "POINTS " + StrNum(e.Placements));
  SetSlot(8, "EXTENT " + StrNum(e.Size));
  SetSlot(9, "XMAX " + StrNum(e.MaxX));
  SetSlot(10, "YMAX " + StrNum(e.MaxY));
  SetSlot(12, "XMIN " + StrNum(e.MinX));
  SetSlot(13, "YMIN " + StrNum(e.MinY));
}

void ModelFigures() {
  if (ObjVertices.size() <= 1) return;
  SetSlot(5, "VERT " + StrNum(static_cast<double>(ObjVertices.size() - 1)));
  SetSlot(6, "IDX " + StrNum(static_cast<double>(ObjIndices.size() - 1)));
  SetSlot(7, "TRIS " + StrNum(static_cast<double>(ObjTriRuns.size() - 1)));
}

// Draws the axes fixed to the page, then the model and its axes in the
// view gliding a twentieth of the way to the keys' targets each frame; all
// of it inside the page area, however the view is moved or scaled.
void DrawView() {
  BeginPageAreaClip();
  PushMatrix();
  glColor3f(0.5f, 0.5f, 0.5f);
  glCallList(kObjectAxesList);
  const std::array<double, 7> targets{ObjRotX, ObjRotY, ObjRotZ, ObjOffX, ObjOffY, ObjOffZ, ObjScale};
  for (size_t k = 0; k < targets.size(); ++k) ObjViewShown[k] += (targets[k] - ObjViewShown[k]) / 20;
  const auto& s = ObjViewShown;
  glScaled(s[6], s[6], s[6]);
  glTranslated(s[3], s[4], s[5]);
  glRotated(s[0], -1, 0, 0);
  glRotated(s[1], 0, -1, 0);
  glRotated(s[2], 0, 0, -1);
  glColor3f(0.5f, 0.5f, 0.5f);
  glCallList(kObjectAxesList);
  glCallList(kObjectModelList);
  PopMatrix();
  EndPageAreaClip();
}

void LoadedFile() {
  SetSlot(1, ObjectFile + "*");
  SetSlot(2, "CLOSE OBJECT");
  DefinitionFigures();
  ModelFigures();
  SetSlot(16, "X " + StrNum(ObjOffX));
  SetSlot(17, "Y " + StrNum(ObjOffY));
  SetSlot(18, "Z " + StrNum(ObjOffZ));
  SetSlot(19, "V " + StrNum(ObjScale));
  DrawView();
}

// The drawn box of everything, in the view's units.
ObjectBounds DrawnBounds() {
  if (ObjDrawnPoints == 0) return {};
  const auto& b = ObjDrawnBox;
  return {b[0], b[3], b[1], b[4], b[2], b[5], std::max({b[3] - b[0], b[4] - b[1], b[5] - b[2]})};
}

// A definition's box in the view's units: its placements (longitude,
// latitude) in metres from the file's origin, as its label is drawn. One
// never placed, or a file without an origin, frames everything.
ObjectBounds BoundsOf(const ObjectEntry& e) {
  if (e.Placements <= 0 || ObjOriginLat == 0 || e.MinX > e.MaxX || e.MinY > e.MaxY)
    return DrawnBounds();
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  GeoMetres(e.MinX, e.MinY, x1, y1);
  GeoMetres(e.MaxX, e.MaxY, x2, y2);
  return {x1, x2, y1, y2, 0, 0, std::max(x2 - x1, y2 - y1)};
}

}  // namespace

void ObjectsPage() {
  // A file being loaded has half-filled tables and no model list yet: the
  // page shows nothing until the load is done.
  if (SuppressPaint) return;
  if (ObjectCount == 0) return ListFolder();
  if (ObjectFile.empty()) return ShowNames();
  LoadedFile();
}

void ObjectsSection() {
  ObjectsPage();
}

bool ObjectsPageEntry(std::string_view text) {
  return text == "CLOSE OBJECT" || (ObjectFile.empty() && !text.empty());
}

ObjectViewAccess* ObjectViewHook() {
  if (SuppressPaint) return nullptr;  // no view to act on until the load is done
  static ObjectViewAccess view;
  view.OffX = &ObjOffX;
  view.OffY = &ObjOffY;
  view.OffZ = &ObjOffZ;
  view.Scale = &ObjScale;
  view.RotX = &ObjRotX;
  view.RotY = &ObjRotY;
  view.RotZ = &ObjRotZ;
  view.Sel = &ObjectSel;
  view.Objects.clear();
  for (const ObjectEntry& e : Objects) view.Objects.push_back(BoundsOf(e));
  view.All = DrawnBounds();
  view.File = ObjectFile;
  return &view;
}
