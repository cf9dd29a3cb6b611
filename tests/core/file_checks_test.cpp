#include "app/core/file_checks.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/library.h"
#include "tests/support/temp_folder.h"

namespace {

using vt_test::TempFolder;

TEST(FileExists, OnlyOrdinaryNonEmptyFilesCount) {
  TempFolder dir(/*enter=*/true);
  dir.write("Configs/Fail.txt", "x");
  dir.write("Configs/empty.txt", "");
  dir.write("Configs/.hidden", "x");
  dir.write("Configs/Sub/inner.txt", "x");
  struct Case {
    const char* name;
    const char* file;
    bool exists;
  } cases[] = {
      {"Windows name, other case", ".\\configs\\fail.txt", true},
      {"empty name", "", false},
      {"missing", ".\\configs\\none.txt", false},
      {"empty file", ".\\configs\\empty.txt", false},
      {"folder", ".\\configs\\sub", false},
      {"hidden file", ".\\configs\\.hidden", false},
      {"wildcard that would match", ".\\configs\\fail.*", false},
      {"question mark", ".\\configs\\fai?.txt", false},
      {"unmapped absolute name", "Z:\\configs\\fail.txt", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FileExists(c.file), c.exists);
  }
}

TEST(FileExists, SlowQueriesAreNotedInTheRunLog) {
  TempFolder dir(true);
  dir.write("route.bin", "x");
  plat::SetExePathOverride("/x/Veltrane");
  plat::SetVirtualClock({2026, 1, 2, 3, 4, 5, 0});
  SetFileExistsDelayForTesting(100);
  EXPECT_TRUE(FileExists("route.bin"));
  EXPECT_EQ(dir.read("Veltrane.log"), "<missing>");  // 100 ms is not slow yet
  SetFileExistsDelayForTesting(250);
  EXPECT_TRUE(FileExists("ROUTE.BIN"));
  EXPECT_EQ(dir.read("Veltrane.log"), "02/01/26 03:04:05 time to access file ROUTE.BIN 250\r\n");
  SetFileExistsDelayForTesting(0);
  plat::SetRealClock();
  plat::SetExePathOverride("");
}

}  // namespace
