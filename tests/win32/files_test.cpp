// The Windows file backend: names resolved against a real folder, the
// atomic rewrite (temporary file moved over the old one), failures that
// must leave the old file as it was, and the listing rules.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace {

using vt_test::TempFolder;

// Every entry of a folder, hidden ones included, sorted.
std::vector<std::string> AllEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(folder))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WinFiles, ResolvePathKeepsDiskSpellingAndUsesAbsoluteNames) {
  TempFolder dir(/*enter=*/true);
  dir.write("Configs/Fail.TXT", "x");
  dir.write("data/ZqInst.Dat", "x");
  dir.write("mounted/Route.bin", "x");
  plat::SetMountPoints({{"\\\\SERVER\\Share\\", dir.at("mounted")}});
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  } cases[] = {
      {"dot-backslash prefix", ".\\configs\\fail.txt", "Configs/Fail.TXT"},
      {"mixed case both levels", "DATA\\zqinst.dat", "data/ZqInst.Dat"},
      {"missing file keeps its name", ".\\configs\\New.txt", "Configs/New.txt"},
      {"missing folder stops the search", "nothere\\FAIL.TXT", "nothere/FAIL.TXT"},
      {"working folder itself", ".\\", "."},
      {"mounted share", "\\\\server\\SHARE\\route.BIN", dir.at("mounted") + "/Route.bin"},
      // An unmapped absolute name is usable here, so it is kept.
      {"unmapped drive name", "Q:\\FS\\Aircraft\\a.cfg", "Q:/FS/Aircraft/a.cfg"},
      {"unmapped share", "\\\\other\\share\\x.pln", "//other/share/x.pln"},
      {"drive-relative name", "Q:fs\\a.cfg", "Q:fs/a.cfg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plat::ResolvePath(c.in), c.out);
  }
  plat::SetMountPoints({});
  // A resolved name opens the file.
  std::string bytes;
  EXPECT_TRUE(plat::ReadFileBytes(plat::ResolvePath("CONFIGS\\FAIL.txt"), bytes));
  EXPECT_EQ(bytes, "x");
}

TEST(WinFiles, AtomicRewriteReplacesTheFileAndLeavesNoTemporary) {
  TempFolder dir;
  const std::string path = dir.at("Veltrane.ini");
  ASSERT_TRUE(plat::WriteFileAtomic(path, "a much longer first version\r\n"));
  ASSERT_TRUE(plat::WriteFileAtomic(path, "short\r\n"));
  EXPECT_EQ(dir.read("Veltrane.ini"), "short\r\n");
  ASSERT_TRUE(plat::WriteFileAtomic(path, ""));
  EXPECT_EQ(plat::FileSize(path), 0);
  EXPECT_EQ(AllEntries(dir.path()), std::vector<std::string>{"Veltrane.ini"});
}

TEST(WinFiles, FailedWritesKeepTheOldFile) {
  TempFolder dir;
  dir.write("locked.set", "old");
  dir.write("sub/keep.txt", "k");
  const std::string locked = dir.at("locked.set");
  {
    // Another program holds the file without letting it be replaced.
    HANDLE h = CreateFileA(locked.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(plat::WriteFileAtomic(locked, "new"));
    EXPECT_FALSE(plat::CopyFileComplete(dir.at("sub/keep.txt"), locked));
    CloseHandle(h);
  }
  EXPECT_EQ(dir.read("locked.set"), "old");
  {
    // An append that fails is cut back to the old end: the log keeps its
    // whole lines and no part of the new record. The record's tail lies in
    // memory that cannot be read; its head is a whole page of the file
    // (the log ends on a page boundary), which a system may take before it
    // refuses the rest (wine refuses the whole write, and the cut-back
    // must then leave the file as it was).
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    const size_t page = si.dwPageSize;
    const std::string log = std::string(page - 2, 'x') + "\r\n";
    dir.write("run.log", log);
    char* two = static_cast<char*>(VirtualAlloc(nullptr, 2 * page, MEM_RESERVE | MEM_COMMIT,
                                                PAGE_READWRITE));
    ASSERT_NE(two, nullptr);
    std::memset(two, 'h', page);
    DWORD was = 0;
    ASSERT_TRUE(VirtualProtect(two + page, page, PAGE_NOACCESS, &was));
    EXPECT_FALSE(plat::AppendFile(dir.at("run.log"), std::string_view(two, page + 10)));
    EXPECT_EQ(plat::FileSize(dir.at("run.log")), static_cast<int64_t>(page));
    EXPECT_EQ(dir.read("run.log"), log);
    VirtualFree(two, 0, MEM_RELEASE);
    std::filesystem::remove(dir.at("run.log"));
  }
  EXPECT_FALSE(plat::WriteFileAtomic(dir.at("no/such/folder/x.txt"), "x"));
  EXPECT_FALSE(plat::WriteFileAtomic(dir.at("sub"), "a folder is not replaced"));
  EXPECT_TRUE(plat::IsFolder(dir.at("sub")));
  EXPECT_EQ(AllEntries(dir.path()), (std::vector<std::string>{"locked.set", "sub"}));
  EXPECT_EQ(AllEntries(dir.at("sub")), std::vector<std::string>{"keep.txt"});
}

TEST(WinFiles, MissingFilesReadAsFailures) {
  TempFolder dir;
  dir.write("folder/x", "x");
  std::string out = "stale";
  EXPECT_FALSE(plat::ReadFileBytes(dir.at("missing.dat"), out));
  EXPECT_EQ(out, "");
  EXPECT_FALSE(plat::ReadFileBytes(dir.at("folder"), out));
  EXPECT_FALSE(plat::FileExists(dir.at("missing.dat")));
  EXPECT_EQ(plat::FileSize(dir.at("missing.dat")), std::nullopt);
  EXPECT_EQ(plat::FileSize(dir.at("folder")), std::nullopt);
  EXPECT_EQ(plat::FileMTime(dir.at("missing.dat")), std::nullopt);
  EXPECT_FALSE(plat::CopyFileComplete(dir.at("missing.dat"), dir.at("copy.dat")));
  EXPECT_FALSE(plat::FileExists(dir.at("copy.dat")));
}

// A mapped file gives what a read gives, fails where the read fails, and
// cannot be cut by another program while it is mapped.
TEST(WinFiles, MappedFileHoldsWhatAReadGivesAndStaysWhole) {
  TempFolder dir;
  std::string big(300 * 1000, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i % 251);
  dir.write("big.dat", big);
  dir.write("odd.dat", std::string(100, 'x'));
  dir.write("empty.dat", "");
  dir.write("folder/x", "x");
  struct Case {
    const char* name;
    std::string path;
    bool opens;
  } cases[] = {
      {"300 KB", dir.at("big.dat"), true},
      {"100 bytes", dir.at("odd.dat"), true},
      {"empty file: nothing mapped", dir.at("empty.dat"), true},
      {"missing file", dir.at("missing.dat"), false},
      {"folder", dir.at("folder"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::MappedFile m;
    std::string read;
    ASSERT_EQ(m.Open(c.path), c.opens);
    EXPECT_EQ(plat::ReadFileBytes(c.path, read), c.opens);
    m.Prepare(0, m.size());
    m.Release(m.size() / 2);  // read again from the file
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.data()), m.size()), read);
    EXPECT_EQ(m.ReadableBytes(), read.size());
  }

  plat::MappedFile m;
  ASSERT_TRUE(m.Open(dir.at("big.dat")));
  HANDLE other = CreateFileA(dir.at("big.dat").c_str(), GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  LARGE_INTEGER cut{};
  cut.QuadPart = 1000;
  const bool wasCut = SetFilePointerEx(other, cut, nullptr, FILE_BEGIN) && SetEndOfFile(other);
  CloseHandle(other);
  EXPECT_FALSE(wasCut);
  EXPECT_EQ(m.ReadableBytes(), big.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.data()), m.size()), big);
}

TEST(WinFiles, CopyAppendRemoveMakeDirAndDates) {
  TempFolder dir;
  dir.write("veltrane.dat", std::string(200000, 'n'));
  ASSERT_TRUE(plat::MakeDir(dir.at("data")));
  EXPECT_TRUE(plat::MakeDir(dir.at("data")));  // already there
  EXPECT_FALSE(plat::MakeDir(dir.at("veltrane.dat")));
  ASSERT_TRUE(plat::CopyFileComplete(dir.at("veltrane.dat"), dir.at("data/veltrane.dat")));
  EXPECT_EQ(plat::FileSize(dir.at("data/veltrane.dat")), 200000);
  EXPECT_EQ(AllEntries(dir.at("data")), std::vector<std::string>{"veltrane.dat"});

  ASSERT_TRUE(plat::AppendFile(dir.at("run.log"), "one\r\n"));
  ASSERT_TRUE(plat::AppendFile(dir.at("run.log"), "two\r\n"));
  EXPECT_EQ(dir.read("run.log"), "one\r\ntwo\r\n");

  // Seconds since 1970 within a day of the system's clock.
  auto mtime = plat::FileMTime(dir.at("run.log"));
  ASSERT_TRUE(mtime.has_value());
  const int64_t now = int64_t(std::time(nullptr)) * 1000000000LL;
  EXPECT_LT(std::llabs(*mtime - now), 86400LL * 1000000000LL);

  EXPECT_TRUE(plat::RemoveFile(dir.at("veltrane.dat")));
  EXPECT_FALSE(plat::FileExists(dir.at("veltrane.dat")));
  EXPECT_TRUE(plat::RemoveFile(dir.at("veltrane.dat")));  // gone already
  EXPECT_FALSE(plat::RemoveFile(dir.at("data")));         // folders are not removed here
}

TEST(WinFiles, ListingMatchesOurWildcardsSortedWithoutCase) {
  TempFolder dir;
  for (const char* n : {"b.wshp", "A.WSHP", "c.txt", "noext", ".hidden.wshp", "long_name_file.wshpx"})
    dir.write(n, "x");
  dir.write("folder.wshp/inner", "x");
  dir.write("secret.wshp", "x");
  SetFileAttributesA(dir.at("secret.wshp").c_str(), FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(plat::ListFiles(dir.path(), "*.wshp"), (std::vector<std::string>{"A.WSHP", "b.wshp"}));
  EXPECT_EQ(plat::ListFiles(dir.path(), "no*.*"), std::vector<std::string>{"noext"});
  EXPECT_TRUE(plat::ListFiles(dir.at("missing"), "*").empty());
}

}  // namespace
