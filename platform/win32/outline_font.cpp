// Glyph display lists from the system's outline fonts, by the WGL call made
// for this: each list draws its glyph flat in z = 0, one em to the unit,
// and ends with the translation by its advance.
//
// Faces are the system's installed TrueType families and the private font
// files registered below; there are no stand-ins. A face that is missing
// falls back to the display font; where even that is missing (it comes as
// a private file) to Tahoma or Arial, one of which every Windows has, and
// at last to the first TrueType family by name, so that text is drawn on
// any system. The "file" of a face is its family name as the system knows
// it.
#include <windows.h>
#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/outline_font.h"
#include "platform/files.h"

namespace plat {
namespace {

// The display font, then the faces that stand in for it.
constexpr const char* kFallbacks[] = {"duvad", "Tahoma", "Arial"};

// The font files added for this process, in order.
std::vector<std::string>& Registered() {
  static std::vector<std::string> files;
  return files;
}

struct Family {
  std::string name;
  BYTE charSet = ANSI_CHARSET;  // Western when the font has it, else its first
};

int CALLBACK OnFamily(const LOGFONTA* lf, const TEXTMETRICA*, DWORD type, LPARAM user) {
  // Outlines come only from TrueType (and OpenType) fonts; names starting
  // with "@" are the vertical forms of East Asian fonts.
  if (!(type & TRUETYPE_FONTTYPE) || lf->lfFaceName[0] == '@') return 1;
  auto& found = *reinterpret_cast<std::vector<Family>*>(user);
  for (Family& f : found) {
    if (f.name != lf->lfFaceName) continue;
    if (lf->lfCharSet == ANSI_CHARSET) f.charSet = ANSI_CHARSET;
    return 1;
  }
  found.push_back({lf->lfFaceName, lf->lfCharSet});
  return 1;
}

// The TrueType families installed under face ("" for all of them), one
// entry per family whatever the character sets it is listed under.
std::vector<Family> Families(std::string_view face) {
  std::vector<Family> found;
  if (face.size() >= LF_FACESIZE) return found;
  LOGFONTA lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  std::memcpy(lf.lfFaceName, face.data(), face.size());
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) return found;
  EnumFontFamiliesExA(dc, &lf, OnFamily, reinterpret_cast<LPARAM>(&found), 0);
  DeleteDC(dc);
  return found;
}

// The family as installed (its name's case may differ from face); an
// empty name when there is none.
Family InstalledFamily(std::string_view face) {
  if (face.empty()) return {};
  std::vector<Family> found = Families(face);
  return found.empty() ? Family{} : found.front();
}

std::string LastErrorText() {
  char text[256] = {};
  DWORD code = GetLastError();
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           code, 0, text, sizeof text, nullptr);
  while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n' || text[n - 1] == ' ')) --n;
  return n > 0 ? std::string(text, n) : "error " + std::to_string(code);
}

}  // namespace

namespace {

Family ResolveFamily(std::string_view face, bool* fellBack) {
  if (fellBack) *fellBack = false;
  Family family = InstalledFamily(face);
  if (!family.name.empty()) return family;
  if (fellBack) *fellBack = true;
  for (const char* fallback : kFallbacks) {
    family = InstalledFamily(fallback);
    if (!family.name.empty()) return family;
  }
  std::vector<Family> all = Families("");
  if (all.empty()) return {};
  return *std::min_element(all.begin(), all.end(),
                           [](const Family& a, const Family& b) { return a.name < b.name; });
}

}  // namespace

std::string ResolveFontFile(std::string_view face, bool* fellBack) {
  return ResolveFamily(face, fellBack).name;
}

bool RegisterFontFile(const std::string& path) {
  // Looked at first as every reader looks at its file: what is no disk file
  // (a pipe, a device, a folder) is refused before the system is given it.
  InputFile file;
  if (!file.Open(path)) return false;
  file.Close();
  if (AddFontResourceExA(path.c_str(), FR_PRIVATE, nullptr) == 0) return false;
  Registered().push_back(path);
  return true;
}

void ResetOutlineFonts() {
  // Also lets the files go, so that the program can delete its copy.
  for (const std::string& path : Registered()) RemoveFontResourceExA(path.c_str(), FR_PRIVATE, nullptr);
  Registered().clear();
}

FontBuildResult UseFontOutlines(std::string_view face, int first, int count, unsigned listBase,
                                double deviation, GlyphFormat format) {
  FontBuildResult r;
  if (first < 0 || count < 0 || first + count > 256) {
    r.error = "code range outside 0..255";
    return r;
  }
  const Family family = ResolveFamily(face, &r.fellBack);
  r.file = family.name;
  if (r.file.empty()) {
    r.error = "no font for the face or the display font";
    return r;
  }
  HDC dc = wglGetCurrentDC();
  if (!dc || !wglGetCurrentContext()) {
    r.error = "no current OpenGL context";
    return r;
  }
  if (count == 0) {
    r.ok = true;
    return r;
  }
  // The size only sets the precision the system reads the outline with;
  // the lists are in em units whatever it is. Regular weight, as on every
  // backend (the program's weight argument would pick a light cut). The
  // Western character set, so that the codes are Windows-1252 whatever the
  // system's code page; a font without it (a symbol font) keeps its own,
  // since asking for another would make the system pick some other face.
  HFONT font = CreateFontA(-256, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, family.charSet,
                           OUT_TT_ONLY_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, r.file.c_str());
  if (!font) {
    r.error = "font not created: " + LastErrorText();
    return r;
  }
  HGDIOBJ old = SelectObject(dc, font);
  std::vector<GLYPHMETRICSFLOAT> metrics(static_cast<size_t>(count));
  const BOOL built = wglUseFontOutlinesA(
      dc, DWORD(first), DWORD(count), DWORD(listBase), float(deviation), 0.0f,
      format == GlyphFormat::kPolygons ? WGL_FONT_POLYGONS : WGL_FONT_LINES, metrics.data());
  const std::string why = built ? std::string() : LastErrorText();
  SelectObject(dc, old);
  DeleteObject(font);
  if (!built) {
    r.error = "outline lists not built: " + why;
    return r;
  }
  r.ok = true;
  return r;
}

}  // namespace plat
