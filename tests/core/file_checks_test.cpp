/*
 * Checks which names FileExists accepts, when a slow query is logged, and what
 * RemoveLeftTemporariesOfSaves deletes and reports. The tests work on real files in a TempFolder
 * that they enter, so relative names and the run log resolve inside it. Where the log is read, the
 * executable path and the virtual clock are set first: the path's last part names the log file,
 * and the clock gives the time that starts each line. Both settings lie outside the TempFolder, so
 * these tests put them back at the end.
 */
#include "app/core/file_checks.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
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
  // The rows spell the names with backslashes and in lower case while the disk holds
  // Configs/Fail.txt, so the one true row also proves the name mapping. The wildcard rows would
  // find that same file if patterns were expanded.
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
  // Logged day first: 2 January 2026 appears as 02/01/26.
  plat::SetVirtualClock({2026, 1, 2, 3, 4, 5, 0});
  SetFileExistsDelayForTesting(100);
  EXPECT_TRUE(FileExists("route.bin"));
  EXPECT_EQ(dir.read("Veltrane.log"), "<missing>");  // 100 ms is not slow yet
  // The second query uses another case than the file on disk, and the log line must repeat the
  // name as the caller gave it, followed by the 250 ms.
  SetFileExistsDelayForTesting(250);
  EXPECT_TRUE(FileExists("ROUTE.BIN"));
  EXPECT_EQ(dir.read("Veltrane.log"), "02/01/26 03:04:05 time to access file ROUTE.BIN 250\r\n");
  SetFileExistsDelayForTesting(0);
  plat::SetRealClock();
  plat::SetExePathOverride("");
}

// The start clears what stopped saves left in every folder the program
// saves into, whoever the writer was, each file's named once in the run log;
// what is not a temporary of ours (look-alikes, a link, a folder, another
// folder's) stays.
TEST(LeftTemporaries, TheStartClearsEveryFolderTheProgramSavesInto) {
  TempFolder dir(true);
  plat::SetExePathOverride("/x/zqInst");
  plat::SetVirtualClock({2026, 1, 2, 3, 4, 5, 0});
  // Two temporaries belong to log_101010.csv, so the log must count them in one line with the
  // plural wording.
  const std::vector<std::string> left = {
      ".positions.txt.tmpA1b2C3",        ".log_101010.csv.tmpQ1w2E3",
      ".log_101010.csv.tmpR4t5Y6",       ".Veltrane.Set.tmp000000",
      "configs/.sessions.txt.tmpZz9Yy8", "Data/.navaids.dat.tmpP0o9I8",
      "reports/.output.svg.tmpM1n2B3",   "terrain/.N51W001.dat.tmpK4j5H6",
  };
  const std::vector<std::string> kept = {
      ".positions.txt.tmpA1b2C",         // five letters
      ".positions.txt.tmpA1b2C3D",       // seven
      "positions.txt.tmpA1b2C3",         // not hidden
      ".positions.txt.tmp-1b2C3",        // not letters and digits
      ".tmpA1b2C3",                      // no file's
      "other/.positions.txt.tmpA1b2C3",  // a folder the program does not save into
  };
  for (const std::string& n : left) dir.write(n, "cut");
  for (const std::string& n : kept) dir.write(n, "keep");
  dir.write("keep.txt", "keep");
  // The names of this link and of the folder below fit the pattern of a temporary, so only their
  // file type can spare them.
  ASSERT_EQ(symlink(dir.at("keep.txt").c_str(), dir.at(".keep.txt.tmpL1n2K3").c_str()), 0);
  ASSERT_EQ(mkdir(dir.at(".sub.tmpF0l0d3").c_str(), 0755), 0);

  RemoveLeftTemporariesOfSaves();
  for (const std::string& n : left) EXPECT_EQ(dir.read(n), "<missing>") << n;
  for (const std::string& n : kept) EXPECT_EQ(dir.read(n), "keep") << n;
  EXPECT_EQ(dir.read("keep.txt"), "keep");
  // True only while both the link and its target remain, as the check follows the link.
  EXPECT_TRUE(plat::IsRegularFile(dir.at(".keep.txt.tmpL1n2K3")));
  EXPECT_TRUE(plat::IsFolder(dir.at(".sub.tmpF0l0d3")));
  const std::string said = " temporary file of an interrupted save removed\r\n";
  // The whole log is compared, which fixes the order too: the entered folder first, upper case
  // before lower, then the subfolders. Eight files give seven lines, and a line about a kept file
  // would fail the test.
  EXPECT_EQ(dir.read("zqInst.log"),
            "02/01/26 03:04:05 Veltrane.Set: 1" + said +
                "02/01/26 03:04:05 log_101010.csv: 2 temporary files of an interrupted save "
                "removed\r\n"
                "02/01/26 03:04:05 positions.txt: 1" +
                said + "02/01/26 03:04:05 .\\configs\\sessions.txt: 1" + said +
                "02/01/26 03:04:05 .\\data\\navaids.dat: 1" + said +
                "02/01/26 03:04:05 .\\reports\\output.svg: 1" + said +
                "02/01/26 03:04:05 .\\terrain\\N51W001.dat: 1" + said);
  plat::SetRealClock();
  plat::SetExePathOverride("");
}

}  // namespace
