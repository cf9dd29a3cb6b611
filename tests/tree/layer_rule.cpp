/*
 * Finds dependencies that point from a lower layer of the program to an upper one, working on text
 * the caller passes in. UpwardIncludes turns each object's library and each opened header's folder
 * into an index in ProgramLayers() and compares the two. UpwardSymbols does not consult that
 * table; it takes the order of its argument as bottom-up. The Describe overloads turn what either
 * finds into lines of text.
 */
#include "tests/tree/layer_rule.h"

#include <filesystem>
#include <set>
#include <sstream>

namespace vt_test {

namespace fs = std::filesystem;

// The position in the list is the layer's rank, so a new entry belongs where it stands in the
// stack. Libraries sharing an entry, such as vt_formats and vt_navdata, may open each other's
// headers.
const std::vector<Layer>& ProgramLayers() {
  static const std::vector<Layer> layers = {
      {"platform", {"vt_platform", "vt_platform_sdl"}, {"platform/"}},
      {"core", {"vt_core"}, {"app/core/"}},
      {"navdata", {"vt_formats", "vt_navdata"}, {"app/navdata/"}},
      {"gfx", {"vt_gfx"}, {"app/gfx/"}},
      {"map", {"vt_map"}, {"app/map/"}},
      {"ui", {"vt_ui"}, {"app/ui/"}},
      {"instructor", {"vt_instructor"}, {"app/instructor/"}},
      {"program", {"vt_program"}, {"app/program/"}},
  };
  return layers;
}

namespace {

// -1 for a library that is not one of the layers'.
int LayerOfLibrary(const std::string& library) {
  const auto& layers = ProgramLayers();
  for (size_t i = 0; i < layers.size(); ++i)
    for (const auto& l : layers[i].libraries)
      if (l == library) return static_cast<int>(i);
  return -1;
}

// -1 for a file of the source tree outside every layer's folder.
int LayerOfSource(const std::string& rel) {
  // Folders match as prefixes, and their closing slash keeps "app/core/" from taking in
  // "app/core_x/a.h".
  const auto& layers = ProgramLayers();
  for (size_t i = 0; i < layers.size(); ++i)
    for (const auto& f : layers[i].folders)
      if (rel.compare(0, f.size(), f) == 0) return static_cast<int>(i);
  return -1;
}

// True when p lies inside dir (both lexically normal and absolute); *rel
// gets the rest.
bool Under(const fs::path& p, const fs::path& dir, fs::path* rel) {
  // Works on the text of the paths, not the disk: /usr/a.h seen from /src is ../usr/a.h, whose
  // first part shows it lies outside.
  fs::path r = p.lexically_relative(dir);
  if (r.empty() || *r.begin() == "..") return false;
  *rel = r;
  return true;
}

// The library an object belongs to: "app/CMakeFiles/vt_core.dir/core/x.cpp.o"
// gives "vt_core".
std::string LibraryOfObject(const std::string& object) {
  const std::string mark = "CMakeFiles/";
  const size_t at = object.find(mark);
  if (at == std::string::npos) return {};
  const size_t from = at + mark.size();
  const size_t dot = object.find(".dir/", from);
  if (dot == std::string::npos) return {};
  return object.substr(from, dot - from);
}

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  const size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

}  // namespace

std::vector<IncludeViolation> UpwardIncludes(const std::string& depsText,
                                             const std::string& sourceDir,
                                             const std::string& buildDir,
                                             std::vector<std::string>* librariesSeen) {
  const fs::path source = fs::path(sourceDir).lexically_normal();
  const fs::path build = fs::path(buildDir).lexically_normal();
  const fs::path roots = build / "include_roots";
  std::vector<IncludeViolation> out;
  std::set<std::string> seen;
  std::istringstream in(depsText);
  std::string line, object, library;
  int layer = -1;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    // An unindented line sets object, library and layer for the indented lines after it.
    if (line[0] != ' ' && line[0] != '\t') {
      // "<object>: #deps N, deps mtime M (VALID)"
      object = line.substr(0, line.find(": #deps"));
      library = LibraryOfObject(object);
      layer = LayerOfLibrary(library);
      if (layer >= 0) seen.insert(library);
      continue;
    }
    if (layer < 0) continue;
    fs::path p = Trim(line);
    if (p.is_relative()) p = build / p;
    p = p.lexically_normal();
    fs::path rel;
    // The innermost folder is tried first, since the build folder may lie in the source tree: with
    // /src and /src/build, a generated header would otherwise count as a source outside every
    // layer and be reported.
    if (Under(p, roots, &rel)) {
      // <root name>/<path in the source tree>
      fs::path inner;
      // Drops the root's name: core/app/core/trig.h becomes app/core/trig.h.
      for (auto it = std::next(rel.begin()); it != rel.end(); ++it) inner /= *it;
      rel = inner;
    } else if (Under(p, build, &rel)) {
      continue;  // made by the build
    } else if (!Under(p, source, &rel)) {
      continue;  // the system's
    }
    const std::string r = rel.generic_string();
    const int at = LayerOfSource(r);
    if (at < 0 || at > layer) out.push_back({library, object, r});
  }
  if (librariesSeen) librariesSeen->assign(seen.begin(), seen.end());
  return out;
}

std::vector<SymbolViolation> UpwardSymbols(const std::vector<LibrarySymbols>& libraries) {
  std::vector<std::set<std::string>> defined(libraries.size()), undefined(libraries.size());
  for (size_t i = 0; i < libraries.size(); ++i) {
    std::istringstream in(libraries[i].nmText);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      std::string name, type;
      // An archive member's heading, "libx.a[y.o]:", has no type field.
      if (!(fields >> name >> type) || type.size() != 1) continue;
      const char t = type[0];
      // U is an undefined symbol, w and v undefined weak ones; any other single letter counts as a
      // definition.
      if (t == 'U' || t == 'w' || t == 'v')
        undefined[i].insert(name);
      else
        defined[i].insert(name);
    }
  }
  std::vector<SymbolViolation> out;
  for (size_t i = 0; i < libraries.size(); ++i) {
    for (const std::string& s : undefined[i]) {
      bool below = false;
      // j runs up to i itself, since members of one archive may define what others leave open.
      for (size_t j = 0; j <= i && !below; ++j) below = defined[j].count(s) != 0;
      if (below) continue;
      // Only the nearest library above is named, once per symbol; one that none defines, such as
      // memcpy from the C library, goes unreported.
      for (size_t j = i + 1; j < libraries.size(); ++j) {
        if (defined[j].count(s)) {
          out.push_back({libraries[i].library, s, libraries[j].library});
          break;
        }
      }
    }
  }
  return out;
}

std::string Describe(const std::vector<IncludeViolation>& v) {
  std::string s;
  for (const auto& x : v) s += x.library + ": " + x.object + " opens " + x.header + "\n";
  return s;
}

std::string Describe(const std::vector<SymbolViolation>& v) {
  std::string s;
  for (const auto& x : v) s += x.library + " takes " + x.symbol + " from " + x.definedIn + "\n";
  return s;
}

}  // namespace vt_test
