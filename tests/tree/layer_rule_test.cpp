// The layer rule as the build made it: no layer library's object opens a
// header of an upper layer (or of tests/, link/, ...), however the #include
// was written, and no layer library takes a symbol only an upper layer's
// library defines (a hand-written declaration of an upper function links,
// since the program links every layer). The readers are first tried on
// small listings, then run over this build's own.
#include "tests/tree/layer_rule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "tests/support/program_process.h"
#include "tests/support/temp_folder.h"

namespace {

using vt_test::IncludeViolation;
using vt_test::LibrarySymbols;
using vt_test::SymbolViolation;

// Each case feeds UpwardIncludes a listing of one object and checks the header it reports. The
// build folder /src/build lies inside /src, so the cases also depend on the reader telling build
// files from source files.
TEST(LayerRuleReaders, TheHeadersAnObjectOpened) {
  struct Case {
    const char* name;
    const char* object;  // relative to the build folder /src/build
    const char* opened;  // as the compiler or ninja wrote it
    const char* upward;  // the header reported, "" for none
  };
  // In the second case the opened path normalises to
  // /src/build/include_roots/core/app/instructor/page_grid.h; without the root's name it is
  // app/instructor/page_grid.h, at layer 6, while vt_core is at 1. The last case expects nothing
  // because test_map is no layer library.
  const std::vector<Case> cases = {
      {"a relative include from a core source", "app/CMakeFiles/vt_core.dir/core/a.cpp.o",
       "/src/app/core/../instructor/page_grid.h", "app/instructor/page_grid.h"},
      {"a relative include from a header seen through the include root",
       "app/CMakeFiles/vt_core.dir/core/a.cpp.o",
       "include_roots/core/app/core/../instructor/page_grid.h", "app/instructor/page_grid.h"},
      {"an upper header by its full path", "app/CMakeFiles/vt_map.dir/map/a.cpp.o",
       "/src/app/ui/command_bar.h", "app/ui/command_bar.h"},
      {"the platform reaching into core", "platform/CMakeFiles/vt_platform_sdl.dir/sdl/a.cpp.o",
       "../app/core/run_log.h", "app/core/run_log.h"},
      {"a test helper of the source tree", "app/CMakeFiles/vt_gfx.dir/gfx/a.cpp.o",
       "/src/tests/support/gl_harness.h", "tests/support/gl_harness.h"},
      {"its own layer through the include root", "app/CMakeFiles/vt_navdata.dir/navdata/a.cpp.o",
       "include_roots/navdata/app/navdata/navaid_db.h", ""},
      {"a lower layer through the include root", "app/CMakeFiles/vt_navdata.dir/navdata/a.cpp.o",
       "include_roots/navdata/app/core/trig.h", ""},
      {"the platform by its full path", "app/CMakeFiles/vt_program.dir/program/a.cpp.o",
       "/src/platform/files.h", ""},
      {"the file formats' library at the navdata layer",
       "app/CMakeFiles/vt_formats.dir/navdata/shape_file.cpp.o", "../app/navdata/shape_file.h", ""},
      {"a system header", "app/CMakeFiles/vt_core.dir/core/a.cpp.o", "/usr/include/stdio.h", ""},
      {"a file the build made", "app/CMakeFiles/vt_core.dir/core/a.cpp.o", "generated/version.h",
       ""},
      {"an object of a test program", "tests/CMakeFiles/test_map.dir/map/a.cpp.o",
       "/src/app/program/main_cycle.h", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The system header in every listing must be passed over whatever the case; the reader does
    // not use the count after #deps.
    const std::string deps = std::string(c.object) +
                             ": #deps 3, deps mtime 1 (VALID)\n"
                             "    /usr/include/stdc-predef.h\n"
                             "    " +
                             c.opened + "\n\n";
    const auto v = vt_test::UpwardIncludes(deps, "/src", "/src/build");
    if (*c.upward == '\0') {
      EXPECT_TRUE(v.empty()) << vt_test::Describe(v);
    } else {
      // ASSERT rather than EXPECT, since v[0] does not exist when nothing was reported; it also
      // ends the test, leaving later cases unrun.
      ASSERT_EQ(v.size(), 1u) << vt_test::Describe(v);
      EXPECT_EQ(v[0].header, c.upward);
      EXPECT_EQ(v[0].object, c.object);
    }
  }
}

// vt_platform and vt_ui stay the same in every case, and only the listing of vt_core, between
// them, changes.
TEST(LayerRuleReaders, TheSymbolsALibraryLeavesOpen) {
  const std::string platform = "libvt_platform.a[files.cpp.o]:\n_Z8ReadFilev T 0 10\n";
  // Defines one symbol each of type T, B and W, so that a function, a variable and an inline copy
  // are all seen as definitions.
  const std::string ui =
      "libvt_ui.a[keys.cpp.o]:\n"
      "_Z8ReadFilev U\n"  // from below: allowed
      "_Z5UiFunv T 10 20\n"
      "_ZN2ui5StateE B 0 4\n"
      "_Z6Inlinev W 30 8\n";
  struct Case {
    const char* name;
    std::string core;       // core's listing
    const char* upward;     // the symbol reported, "" for none
  };
  // In the case with two members the headings are skipped and both listings count as one library,
  // so the T line answers the U line. In the last, core's own W is found before vt_ui is looked
  // at.
  const std::vector<Case> cases = {
      {"a ui function declared by hand in core", "_Z5UiFunv U\n", "_Z5UiFunv"},
      {"a ui variable", "_ZN2ui5StateE U\n", "_ZN2ui5StateE"},
      {"a weak reference", "_Z5UiFunv w\n", "_Z5UiFunv"},
      {"a platform function", "_Z8ReadFilev U\n", ""},
      {"the C library", "memcpy U\n", ""},
      {"defined by another member of core",
       "libvt_core.a[a.cpp.o]:\n_Z5UiFunv U\n\nlibvt_core.a[b.cpp.o]:\n_Z5UiFunv T 0 10\n", ""},
      {"an inline function core has its own copy of", "_Z6Inlinev U\n_Z6Inlinev W 0 8\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The order is the rank: _Z5UiFunv, open in vt_core at 1, is missing at 0 and 1 and found at
    // 2, so vt_ui is reported.
    const auto v = vt_test::UpwardSymbols(
        {{"vt_platform", platform}, {"vt_core", "libvt_core.a[a.cpp.o]:\n" + c.core}, {"vt_ui", ui}});
    if (*c.upward == '\0') {
      EXPECT_TRUE(v.empty()) << vt_test::Describe(v);
    } else {
      ASSERT_EQ(v.size(), 1u) << vt_test::Describe(v);
      EXPECT_EQ(v[0].library, "vt_core");
      EXPECT_EQ(v[0].symbol, c.upward);
      EXPECT_EQ(v[0].definedIn, "vt_ui");
    }
  }
}

// The standard output of a tool of the build, or a failure naming it.
::testing::AssertionResult RunTool(const std::string& exe, const std::vector<std::string>& args,
                                   std::string* out) {
  // The child writes its output into scratch, so the folder has to outlive it.
  vt_test::TempFolder scratch;
  const std::string file = scratch.at("out.txt");
  // LC_ALL=C keeps the tool's messages from varying with the machine's locale.
  vt_test::ProgramProcess p(exe, args, "", {"LC_ALL=C"}, file);
  if (!p.started()) return ::testing::AssertionFailure() << "cannot start " << exe;
  const auto end = p.Wait(std::chrono::minutes(5));
  *out = scratch.read("out.txt");
  // The output was read before this check so that a failure can quote its first 2000 characters.
  if (!end.ended || !end.exited || end.code != 0)
    return ::testing::AssertionFailure() << exe << " failed (" << end.code << "):\n"
                                         << out->substr(0, 2000);
  return ::testing::AssertionSuccess();
}

TEST(LayerRule, NoLayerLibraryOpensAnUpperLayersHeader) {
#ifndef VT_NINJA
  // Skipped, not passed: the deps listing comes from Ninja's own log.
  GTEST_SKIP() << "the build is not a Ninja build, so the headers each object opened are not "
                  "listed here";
#else
  std::string deps;
  // -C has ninja work in the build folder, the same folder UpwardIncludes resolves relative names
  // against.
  ASSERT_TRUE(RunTool(VT_NINJA, {"-C", VT_BUILD_DIR, "-t", "deps"}, &deps));
  std::vector<std::string> seen;
  const auto v = vt_test::UpwardIncludes(deps, VT_SOURCE_DIR, VT_BUILD_DIR, &seen);
  EXPECT_TRUE(v.empty()) << vt_test::Describe(v);
  // A listing that held no object of a layer proves nothing about it.
  for (const auto& layer : vt_test::ProgramLayers())
    for (const auto& lib : layer.libraries)
      EXPECT_NE(std::find(seen.begin(), seen.end(), lib), seen.end())
          << "no object of " << lib << " in the build's header listing";
#endif
}

TEST(LayerRule, NoLayerLibraryTakesASymbolFromAnUpperOne) {
  // Looked up by name, so its order does not matter, but each library in ProgramLayers() needs an
  // entry here or the test stops at the assertion below.
  const std::vector<std::pair<std::string, std::string>> archives = {
      {"vt_platform", VT_LIB_vt_platform},     {"vt_platform_sdl", VT_LIB_vt_platform_sdl},
      {"vt_core", VT_LIB_vt_core},             {"vt_formats", VT_LIB_vt_formats},
      {"vt_navdata", VT_LIB_vt_navdata},       {"vt_gfx", VT_LIB_vt_gfx},
      {"vt_map", VT_LIB_vt_map},               {"vt_ui", VT_LIB_vt_ui},
      {"vt_instructor", VT_LIB_vt_instructor}, {"vt_program", VT_LIB_vt_program},
  };
  // Bottom-up, as the layers stand.
  std::vector<LibrarySymbols> libs;
  // UpwardSymbols ranks single libraries, so the order within a layer counts too: vt_formats comes
  // before vt_navdata, and a symbol it took from vt_navdata would be reported, though the header
  // check lets the two share.
  for (const auto& layer : vt_test::ProgramLayers()) {
    for (const auto& name : layer.libraries) {
      const auto it = std::find_if(archives.begin(), archives.end(),
                                   [&](const auto& a) { return a.first == name; });
      ASSERT_NE(it, archives.end()) << "no archive given for " << name;
      std::string text;
      ASSERT_TRUE(RunTool(VT_NM, {"-P", "-g", it->second}, &text));
      // An archive listed without functions would leave no symbols to compare and let the test
      // pass on nothing.
      ASSERT_NE(text.find(" T "), std::string::npos) << "nm listed no function of " << it->second;
      libs.push_back({name, text});
    }
  }
  const auto v = vt_test::UpwardSymbols(libs);
  EXPECT_TRUE(v.empty()) << vt_test::Describe(v);
}

}  // namespace
