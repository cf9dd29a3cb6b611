/*
 * Checks how a Windows-style library name becomes a shared object beside the program, what a
 * refused load reports, and how the program's own folder, name and command line are derived. Load
 * takes a bare name and looks in ExeFolder, while LoadPath takes a full path, and both leave a
 * message in Error when they return false. The path override and the invoked name outlive the test
 * that sets them, so each such test ends by passing an empty string; without that, a later
 * ExeFolder or ExeName would still see the old value.
 */
#include "platform/library.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "tests/support/temp_folder.h"

namespace {

using ProbeFn = int (*)(int);

// The extension is matched in any case but the stem keeps its own: ZQ.DLL gives libZQ.so, not
// libzq.so, which would be another file on a case-sensitive file system.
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
  // The copy is a real, loadable library, so the first row can be refused only for where the file
  // lies, not for what it holds.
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
    // Function must stay callable after a failed load and answer null.
    EXPECT_EQ(lib.Function("vtProbeAnswer"), nullptr);
  }
  plat::SharedLibrary broken;
  // LoadPath is given the exact file, so the refusal here comes from the content, not from the
  // search rule.
  dir.write("libbroken.so", "not an ELF file");
  EXPECT_FALSE(broken.LoadPath(dir.at("libbroken.so")));
  EXPECT_FALSE(broken.Error().empty());
}

// What stands at the library's name and is no file is named as what it
// is, in the words of every other refusal; "no such file" only when
// nothing is there.
TEST(Library, WhatIsNoFileIsNamedAsWhatItIs) {
  vt_test::TempFolder dir;
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* words;
  } cases[] = {
      {"a named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "a named pipe, not a file"},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); },
       "a folder, not a file"},
      {"a link to a device",
       [](const std::string& p) { std::filesystem::create_symlink("/dev/null", p); },
       "a device, not a file"},
      {"a socket",
       [](const std::string& p) {
         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un a{};
         a.sun_family = AF_UNIX;
         ASSERT_LT(p.size(), sizeof a.sun_path);
         // The strict size check above leaves room for the terminating null that size() + 1
         // copies.
         std::memcpy(a.sun_path, p.c_str(), p.size() + 1);
         ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
         // Closing the descriptor does not remove the socket's name from the folder, so LoadPath
         // still finds it there.
         close(fd);
       },
       "a socket, not a file"},
      {"a link to nothing",
       [](const std::string& p) { std::filesystem::create_symlink("gone/libzq.so", p); },
       "a link to nothing, not a file"},
      {"nothing", [](const std::string&) {}, "no such file"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one folder, so the counter gives each its own name, libzq1.so to libzq6.so.
    const std::string path = dir.at("libzq" + std::to_string(++n) + ".so");
    c.make(path);
    plat::SharedLibrary lib;
    EXPECT_FALSE(lib.LoadPath(path));
    EXPECT_EQ(lib.Error(), path + ": " + c.words);
  }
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

  // Argument 0 is dropped and the rest are joined by single spaces. The empty argument still gets
  // its separators, hence the two spaces in the result.
  const char* argv[] = {"Veltrane", "hwnd=3412", "", "hdc=77"};
  EXPECT_EQ(plat::CommandLineText(4, argv), "hwnd=3412  hdc=77");
  EXPECT_EQ(plat::CommandLineText(1, argv), "");
}

TEST(Executable, ALinkStartsByItsOwnNameFromTheRealFolder) {
  // Read before the invoked name is set, so the comparison below shows that the name changes and
  // the folder does not.
  std::string realFolder = plat::ExeFolder();
  plat::SetInvokedName("/home/pit/cockpit/zqInst");
  EXPECT_EQ(plat::ExeBaseName(), "zqInst");
  EXPECT_EQ(plat::ExeFolder(), realFolder);  // the library is still found beside the real file
  plat::SetInvokedName("");
  EXPECT_EQ(plat::ExeName(), "test_platform");
}

}  // namespace
