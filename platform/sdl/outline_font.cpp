// Glyph display lists from FreeType outlines.
//
// Index: face resolution (substitute table, registered files, fontconfig);
// open faces; flattening of the outline curves; tessellation into the
// filled list; line loops for the outline list.
#include "platform/outline_font.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <vector>

#include "platform/codepage.h"
#include "platform/files.h"

namespace plat {
namespace {

// ---- Face resolution ---------------------------------------------------------

std::string Lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Opened as every reader of the program opens (without waiting, looked at
// on the open file): a named pipe, a device or a folder at a font's name is
// no font, and never holds the caller.
bool Readable(const std::string& path) {
  InputFile f;
  return f.Open(path);
}

// The faces the program asks for, and the free fonts that stand in for
// them. Files by path first (fonts-wine's Tahoma is not in fontconfig's
// folders), then fontconfig by family.
struct Substitute {
  const char* face;    // lower case
  const char* family;  // fontconfig family of the stand-in
  std::array<const char*, 2> paths;
};
constexpr Substitute kSubstitutes[] = {
    {"tahoma",
     "Tahoma",
     {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/fonts/truetype/wine/tahoma.ttf"}},
    {"lucida console",
     "DejaVu Sans Mono",
     {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", nullptr}},
    {"duvad",
     "DejaVu Sans Condensed",
     {"/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf", nullptr}},
    {"courier new",
     "Liberation Mono",
     {"/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf",
      "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf"}},
};
constexpr const char* kDisplayFace = "duvad";

// Private font files: lower-case family name -> path.
std::map<std::string, std::string>& Registered() {
  static std::map<std::string, std::string> m;
  return m;
}

// A regular-style font of exactly this family through fontconfig; "" when
// fontconfig offers only some other family (its nearest match).
std::string FontconfigFile(const std::string& family) {
  if (!FcInit()) return {};
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  // Pin the regular style: the program asks for weight 200, which would
  // otherwise select an extra-light cut.
  FcPatternAddInteger(pat, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &res);
  std::string file;
  if (match) {
    bool sameFamily = false;
    FcChar8* fam = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &fam) == FcResultMatch; ++i)
      sameFamily |= Lower(reinterpret_cast<const char*>(fam)) == Lower(family);
    FcChar8* path = nullptr;
    if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
      file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return file;
}

std::string ResolveKnown(const std::string& face) {
  if (auto it = Registered().find(face); it != Registered().end() && Readable(it->second))
    return it->second;
  for (const auto& s : kSubstitutes) {
    if (face != s.face) continue;
    for (const char* p : s.paths)
      if (p && Readable(p)) return p;
    return FontconfigFile(s.family);
  }
  return FontconfigFile(face);
}

// ---- Open faces ----------------------------------------------------------------

// The faces are made from the file's bytes, read by the program's own
// checked read: FreeType given a name would open it itself, and would wait
// for ever on a named pipe put in a font file's place.
struct FtLibrary {
  struct OpenFace {
    std::string bytes;  // the face reads from these until it is done
    FT_Face face = nullptr;
  };
  FT_Library lib = nullptr;
  std::map<std::string, OpenFace> faces;  // by path; entries never move
  FtLibrary() {
    if (FT_Init_FreeType(&lib)) lib = nullptr;
  }
  ~FtLibrary() {
    Clear();
    if (lib) FT_Done_FreeType(lib);
  }
  void Clear() {
    for (auto& [path, f] : faces) FT_Done_Face(f.face);
    faces.clear();
  }
  FT_Face Open(const std::string& path) {
    if (!lib) return nullptr;
    if (auto it = faces.find(path); it != faces.end()) return it->second.face;
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return nullptr;
    OpenFace& entry = faces[path];
    entry.bytes = std::move(bytes);
    FT_Face f = nullptr;
    if (FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(entry.bytes.data()),
                           static_cast<FT_Long>(entry.bytes.size()), 0, &f)) {
      faces.erase(path);
      return nullptr;
    }
    if (!FT_IS_SCALABLE(f) || f->units_per_EM == 0) {
      FT_Done_Face(f);
      faces.erase(path);
      return nullptr;
    }
    FT_Select_Charmap(f, FT_ENCODING_UNICODE);
    entry.face = f;
    return f;
  }
};

FtLibrary& Ft() {
  static FtLibrary ft;
  return ft;
}

// ---- Flattening ----------------------------------------------------------------

using Pt = std::array<double, 2>;  // design units
using Contour = std::vector<Pt>;

struct Flattener {
  double tol;  // design units
  std::vector<Contour> contours;

  void Add(const Pt& p) {
    auto& c = contours.back();
    if (c.empty() || c.back() != p) c.push_back(p);
  }
  // Uniform steps, as many as the curve's bend needs for the tolerance: a
  // chord of a parameter interval h strays at most h^2/8 * |B''| from the
  // curve.
  static int Steps(double bendBound, double tol) {
    const double n = std::ceil(std::sqrt(bendBound / (8 * tol)));
    return static_cast<int>(std::clamp(n, 1.0, 64.0));
  }
  // By value: p0 is the contour's last point, which Add may move.
  void Conic(const Pt p0, const Pt p1, const Pt p2) {
    const double dx = p0[0] - 2 * p1[0] + p2[0], dy = p0[1] - 2 * p1[1] + p2[1];
    const int n = Steps(2 * std::hypot(dx, dy), tol);
    for (int i = 1; i <= n; ++i) {
      const double t = double(i) / n, u = 1 - t;
      Add({u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
           u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1]});
    }
  }
  void Cubic(const Pt p0, const Pt p1, const Pt p2, const Pt p3) {
    const double a = std::hypot(p0[0] - 2 * p1[0] + p2[0], p0[1] - 2 * p1[1] + p2[1]);
    const double b = std::hypot(p1[0] - 2 * p2[0] + p3[0], p1[1] - 2 * p2[1] + p3[1]);
    const int n = Steps(6 * std::max(a, b), tol);
    for (int i = 1; i <= n; ++i) {
      const double t = double(i) / n, u = 1 - t;
      const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
      Add({w0 * p0[0] + w1 * p1[0] + w2 * p2[0] + w3 * p3[0],
           w0 * p0[1] + w1 * p1[1] + w2 * p2[1] + w3 * p3[1]});
    }
  }
};

Pt P(const FT_Vector* v) {
  return {double(v->x), double(v->y)};
}

int MoveTo(const FT_Vector* to, void* user) {
  auto* f = static_cast<Flattener*>(user);
  f->contours.emplace_back();
  f->Add(P(to));
  return 0;
}
int LineTo(const FT_Vector* to, void* user) {
  static_cast<Flattener*>(user)->Add(P(to));
  return 0;
}
int ConicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
  auto* f = static_cast<Flattener*>(user);
  f->Conic(f->contours.back().back(), P(c), P(to));
  return 0;
}
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* f = static_cast<Flattener*>(user);
  f->Cubic(f->contours.back().back(), P(c1), P(c2), P(to));
  return 0;
}

std::vector<Contour> Flatten(FT_Outline* outline, double tol) {
  Flattener f{tol, {}};
  FT_Outline_Funcs funcs{};
  funcs.move_to = MoveTo;
  funcs.line_to = LineTo;
  funcs.conic_to = ConicTo;
  funcs.cubic_to = CubicTo;
  if (FT_Outline_Decompose(outline, &funcs, &f)) return {};
  for (auto& c : f.contours)  // the closing point repeats the start
    if (c.size() > 1 && c.back() == c.front()) c.pop_back();
  std::erase_if(f.contours, [](const Contour& c) { return c.size() < 2; });
  return std::move(f.contours);
}

// ---- Tessellation -------------------------------------------------------------

// The tessellator may read vertex locations and data until the polygon
// ends, and hands back vertices it made at crossings: all of them live
// here (a deque keeps their addresses) until gluTessEndPolygon returns.
struct TessStore {
  std::deque<std::array<GLdouble, 3>> vertices;
  bool failed = false;
};

void APIENTRY TessBegin(GLenum type) {
  glBegin(type);
}
void APIENTRY TessVertex(void* data) {
  const auto* v = static_cast<const GLdouble*>(data);
  glVertex2f(static_cast<float>(v[0]), static_cast<float>(v[1]));
}
void APIENTRY TessEnd() {
  glEnd();
}
void APIENTRY TessCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* user) {
  auto* store = static_cast<TessStore*>(user);
  store->vertices.push_back({coords[0], coords[1], 0});
  *out = store->vertices.back().data();
}
// Registering an edge-flag callback makes the tessellator emit separate
// triangles only. All edges stay drawn (no glEdgeFlag), so the polygon-line
// smoothing pass shows every triangle edge. Separate triangles also keep
// clear of a Mesa fault: a list mixing triangle strips and fans crashes its
// feedback mode, which the tests use.
void APIENTRY TessEdgeFlag(GLboolean) {}
void APIENTRY TessError(GLenum, void* user) {
  static_cast<TessStore*>(user)->failed = true;
}

// False when the tessellator reported an error (the glyph may be partly
// filled; the list is still closed).
bool EmitFilled(GLUtesselator* tess, const std::vector<Contour>& contours, double em) {
  TessStore store;
  gluTessBeginPolygon(tess, &store);
  for (const auto& c : contours) {
    if (c.size() < 3) continue;
    gluTessBeginContour(tess);
    for (const auto& p : c) {
      store.vertices.push_back({p[0] / em, p[1] / em, 0});
      GLdouble* v = store.vertices.back().data();
      gluTessVertex(tess, v, v);
    }
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);
  return !store.failed;
}

// One closed line per contour: a strip back to its first point, which
// draws the same as a line loop. (Mesa's feedback mode, which the tests
// use, drops whatever follows a line loop inside one list.)
void EmitLines(const std::vector<Contour>& contours, double em) {
  for (const auto& c : contours) {
    glBegin(GL_LINE_STRIP);
    for (const auto& p : c)
      glVertex2f(static_cast<float>(p[0] / em), static_cast<float>(p[1] / em));
    glVertex2f(static_cast<float>(c[0][0] / em), static_cast<float>(c[0][1] / em));
    glEnd();
  }
}

// The code point of a Windows-1252 code, 0 for its five unassigned codes
// (which then draw the missing glyph).
char32_t CodePointOf(unsigned char code) {
  switch (code) {
    case 0x81:
    case 0x8D:
    case 0x8F:
    case 0x90:
    case 0x9D:
      return 0;
    default:
      return Cp1252ToCodePoint(code);
  }
}

}  // namespace

std::string ResolveFontFile(std::string_view face, bool* fellBack) {
  if (fellBack) *fellBack = false;
  std::string file = ResolveKnown(Lower(face));
  if (!file.empty()) return file;
  if (fellBack) *fellBack = true;
  return ResolveKnown(kDisplayFace);
}

bool RegisterFontFile(const std::string& path) {
  FT_Face f = Ft().Open(path);
  if (!f || !f->family_name) return false;
  Registered()[Lower(f->family_name)] = path;
  return true;
}

void ResetOutlineFonts() {
  Registered().clear();
  Ft().Clear();
}

FontBuildResult UseFontOutlines(std::string_view face, int first, int count, unsigned listBase,
                                double deviation, GlyphFormat format) {
  FontBuildResult r;
  if (first < 0 || count < 0 || first + count > 256) {
    r.error = "code range outside 0..255";
    return r;
  }
  r.file = ResolveFontFile(face, &r.fellBack);
  FT_Face f = r.file.empty() ? nullptr : Ft().Open(r.file);
  if (!f) {
    r.error = r.file.empty() ? "no font file for the face or the display font"
                             : "unreadable font " + r.file;
    return r;
  }
  const double em = f->units_per_EM;
  const double tol = std::max(deviation * em, 1.0);  // one design unit at the finest

  GLUtesselator* tess = nullptr;
  if (format == GlyphFormat::kPolygons) {
    tess = gluNewTess();
    if (!tess) {
      r.error = "no tessellator";
      return r;
    }
    // TrueType fills by the non-zero rule; overlapping contours of one
    // glyph would leave holes under the odd rule.
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessNormal(tess, 0, 0, 1);
    gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(TessBegin));
    gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(TessVertex));
    gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(TessEnd));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(TessCombine));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(TessError));
    gluTessCallback(tess, GLU_TESS_EDGE_FLAG, reinterpret_cast<_GLUfuncptr>(TessEdgeFlag));
  }

  for (int i = 0; i < count; ++i) {
    const unsigned char code = static_cast<unsigned char>(first + i);
    const char32_t u = CodePointOf(code);
    const FT_UInt index = u ? FT_Get_Char_Index(f, u) : 0;  // 0: the missing glyph
    std::vector<Contour> contours;
    double advance = 0;
    if (!FT_Load_Glyph(f, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP)) {
      advance = f->glyph->metrics.horiAdvance / em;
      if (f->glyph->format == FT_GLYPH_FORMAT_OUTLINE) contours = Flatten(&f->glyph->outline, tol);
    }
    glNewList(listBase + i, GL_COMPILE);
    if (format == GlyphFormat::kPolygons) {
      if (!EmitFilled(tess, contours, em)) ++r.tessErrors;
    } else {
      EmitLines(contours, em);
    }
    glTranslatef(static_cast<float>(advance), 0, 0);
    glEndList();
  }
  if (tess) gluDeleteTess(tess);
  r.ok = true;
  return r;
}

}  // namespace plat
