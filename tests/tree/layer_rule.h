// The layer rule read from what the build made, not from what the sources
// say: the headers the compiler opened for every object of a layer library
// (however the #include was written) and the symbols each layer library
// leaves undefined. A layer may take both only from itself and the layers
// below it (docs/architecture.md).
#pragma once

#include <string>
#include <vector>

namespace vt_test {

// The layers bottom-up, each with its libraries and its source folders.
struct Layer {
  std::string name;
  std::vector<std::string> libraries;  // "vt_core"
  std::vector<std::string> folders;    // "app/core/", relative to the source tree
};
const std::vector<Layer>& ProgramLayers();

// One header a layer library's object opened that lies in an upper layer
// or elsewhere in the source tree outside the layers (tests/, link/, ...).
struct IncludeViolation {
  std::string library;  // "vt_core"
  std::string object;   // as ninja names it
  std::string header;   // relative to the source tree, "app/instructor/page_grid.h"
};

// Reads `ninja -t deps` output (object lines, then one indented line per
// file the compiler opened, relative to the build folder or absolute).
// Paths through an include root (<build>/include_roots/<name>/<rel>) stand
// for <rel> in the source tree. `objectsSeen` counts the objects of each
// library met, so a caller can tell an empty listing from a clean one.
std::vector<IncludeViolation> UpwardIncludes(const std::string& depsText,
                                             const std::string& sourceDir,
                                             const std::string& buildDir,
                                             std::vector<std::string>* librariesSeen = nullptr);

// One library's symbols as `nm -P -g` lists them for its archive.
struct LibrarySymbols {
  std::string library;
  std::string nmText;
};

// A symbol a library leaves undefined that no library at or below it
// defines and a library above it does: the lower layer is linked only
// because the program also links the upper one. `libraries` bottom-up.
struct SymbolViolation {
  std::string library;  // "vt_core"
  std::string symbol;   // mangled, as nm gives it
  std::string definedIn;
};
std::vector<SymbolViolation> UpwardSymbols(const std::vector<LibrarySymbols>& libraries);

// Short lines for a failure message.
std::string Describe(const std::vector<IncludeViolation>& v);
std::string Describe(const std::vector<SymbolViolation>& v);

}  // namespace vt_test
