#include "platform/library.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace {

using ProbeFn = int (*)(int);

TEST(Library, WindowsNamesMapToSharedObjects) {
  struct Case {
    const char* name;
    const char* in;
    const char* out;
  } cases[] = {
      {"dll", "zq.dll", "libzq.so"},
      {"upper-case extension", "ZQ.DLL", "libZQ.so"},
      {"no extension", "zq", "libzq.so"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plat::LibraryFileName(c.in), c.out);
  }
}

TEST(Library, LoadsFromTheExecutablesFolderAndFindsFunctions) {
  plat::SharedLibrary lib;
  ASSERT_TRUE(lib.Load("vtprobe.dll")) << lib.Error();
  EXPECT_EQ(lib.Path(), plat::ExeFolder() + "/libvtprobe.so");
  auto fn = lib.FunctionAs<ProbeFn>("vtProbeAnswer");
  ASSERT_NE(fn, nullptr);
  EXPECT_EQ(fn(20), 41);
  EXPECT_EQ(lib.Function("noSuchExport"), nullptr);
  EXPECT_NE(lib.Error().find("noSuchExport"), std::string::npos) << lib.Error();
}

// A library that lies only in the working folder (or is named with a
// folder) is never loaded: the link library must come from beside the
// program.
TEST(Library, NeverLoadsFromTheWorkingFolderOrAPath) {
  vt_test::TempFolder dir(/*enter=*/true);
  std::filesystem::copy_file(plat::ExeFolder() + "/libvtprobe.so", dir.at("libcwdonly.so"));
  struct Case {
    const char* name;
    const char* library;
  } cases[] = {
      {"only in the working folder", "cwdonly.dll"},
      {"relative folder", ".\\cwdonly.dll"},
      {"absolute folder", "/tmp/cwdonly.dll"},
      {"missing", "nothere.dll"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::SharedLibrary lib;
    EXPECT_FALSE(lib.Load(c.library));
    EXPECT_FALSE(lib.loaded());
    EXPECT_FALSE(lib.Error().empty());
    EXPECT_EQ(lib.Function("vtProbeAnswer"), nullptr);
  }
  plat::SharedLibrary broken;
  dir.write("libbroken.so", "not an ELF file");
  EXPECT_FALSE(broken.LoadPath(dir.at("libbroken.so")));
  EXPECT_FALSE(broken.Error().empty());
}

TEST(Executable, NameFolderAndCommandLine) {
  plat::SetExePathOverride("/opt/vt/bin/zqInst.exe");
  EXPECT_EQ(plat::ExeFolder(), "/opt/vt/bin");
  EXPECT_EQ(plat::ExeName(), "zqInst.exe");
  EXPECT_EQ(plat::ExeBaseName(), "zqInst");
  plat::SetExePathOverride("/opt/vt/bin/Veltrane");
  EXPECT_EQ(plat::ExeBaseName(), "Veltrane");
  plat::SetExePathOverride("");
  EXPECT_EQ(plat::ExeName(), "test_platform");

  const char* argv[] = {"Veltrane", "hwnd=3412", "", "hdc=77"};
  EXPECT_EQ(plat::CommandLineText(4, argv), "hwnd=3412  hdc=77");
  EXPECT_EQ(plat::CommandLineText(1, argv), "");
}

TEST(Executable, ALinkStartsByItsOwnNameFromTheRealFolder) {
  std::string realFolder = plat::ExeFolder();
  plat::SetInvokedName("/home/pit/cockpit/zqInst");
  EXPECT_EQ(plat::ExeBaseName(), "zqInst");
  EXPECT_EQ(plat::ExeFolder(), realFolder);  // the library is still found beside the real file
  plat::SetInvokedName("");
  EXPECT_EQ(plat::ExeName(), "test_platform");
}

}  // namespace
