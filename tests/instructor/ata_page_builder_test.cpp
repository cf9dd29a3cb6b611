// The ATA page builder: golden pages from a small chapter table, the files
// installed as a whole set or not at all, and the rebuild of stale pages.
#include "app/instructor/systems/ata_page_builder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/action_callbacks.h"
#include "app/core/config_text.h"
#include "app/core/cycle_callbacks.h"
#include "app/core/run_log.h"
#include "app/core/run_log_state.h"
#include "app/core/settings_state.h"
#include "app/core/state_registry.h"
#include "app/program/housekeeping.h"
#include "app/program/install_callbacks.h"
#include "platform/files.h"
#include "tests/support/immutable_file.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr const char* kTable =
    "1=ENTRIES,ignored\r\n"
    "x,ATA 21 - AIR COND / PRESS / VENT SYSTEMS\r\n"
    "1,PACK 1/2|HOT,,,,,,,21,0,1,12,A|B\r\n"
    "2,CABIN|PRESS,,,,,,20|-40|2.5|CABIN ALT,21,3,2,2.5,LOW|HIGH\r\n"
    "x,ATA 26 - FIRE PROTECTION SYSTEMS\r\n"
    "3,SMOKE,,,,,,,26,0,5,0,\r\n"
    "4,   ,,,,,,,26,0,6,1,ON\r\n"
    "5,V1 CALL,V1,,,,,,26,0,7,1,ON\r\n"
    "6,$COST,,,,,,,26,0,8,1,$\r\n"
    "7,DUCT,,,,,,,21,0,9,-1,X\r\n";

// Built by hand from the table above: the index, then the pages.
constexpr const char* kPages =
    "21 AIR COND PRESS VENT=,goto,ATA21\r\n"  // " / " to "/", then "/" to a blank
    "26 FIRE PROT=,goto,ATA26\r\n"
    "\r\n"
    "page,ATA21\r\n"
    "PACK 1\\2/HOT=,21-0-1\r\n"
    "A|21011,AtaCode,21011\r\n"
    "B|21012,AtaCode,21012\r\n"
    "XXX|21013,AtaCode,21013\r\n"
    "XXX|21014,AtaCode,21014\r\n"
    "XXX|21015,AtaCode,21015\r\n"
    "XXX|21016,AtaCode,21016\r\n"
    "XXX|21017,AtaCode,21017\r\n"
    "XXX|21018,AtaCode,21018\r\n"
    "XXX|21019,AtaCode,21019\r\n"
    "XXX|210110,AtaCode,210110\r\n"
    "XXX|210111,AtaCode,210111\r\n"
    "XXX|210112,AtaCode,210112\r\n"
    "return\r\n"
    "CABIN/PRESS=,21-3-2\r\n"
    "LOW|21321,?,21321,20|-40|2.5|CABIN ALT\r\n"
    "HIGH|21322,?,21322,20|-40|2.5|CABIN ALT\r\n"
    "return\r\n"
    "\r\n"
    "page,ATA26\r\n"
    "SMOKE=,26-0-5\r\n"
    "ON|26050,AtaCode,26050\r\n"
    "return\r\n"
    "\r\n"
    "page,ATA21\r\n"
    "DUCT=,21-0-9\r\n"
    "return\r\n"
    "\r\n"
    "command,nofire\r\n"
    "command,nofail\r\n"
    "command,ata\r\n";

class AtaPageBuilder : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessState();
    plat::MakeDir(folder_.path() + "/configs");
    plat::MakeDir(folder_.path() + "/configs/ata");
  }
  void TearDown() override { ResetProcessState(); }
  std::string Read(const std::string& rel) const {
    std::string bytes;
    plat::ReadFileBytes(folder_.path() + "/" + rel, bytes);
    return bytes;
  }
  vt_test::TempFolder folder_{true};
};

TEST_F(AtaPageBuilder, TableGivesIndexAndPagesInstalledAsTheTypesAndTheCurrentFiles) {
  folder_.write("configs/ata/ata320.csv", kTable);
  folder_.write("configs/ata/ata320desc.txt", "21011=PACK 1 HOT\r\n");
  ASSERT_TRUE(BuildAtaPages("320"));
  const std::string pages = kPages;
  const size_t split = pages.find("\r\n\r\n") + 2;
  EXPECT_EQ(Read("configs/ata/atahead320.txt"), pages.substr(0, split));
  EXPECT_EQ(Read("configs/ata/atacore320.txt"), pages.substr(split));
  for (const char* f : {"configs/ata/ata320.txt", "configs/ata320.txt", "configs/ata.txt"}) {
    EXPECT_EQ(Read(f), pages) << f;
  }
  EXPECT_EQ(Read("configs/atadesc.txt"), "21011=PACK 1 HOT\r\n");
  EXPECT_EQ(Read("configs/ata320desc.txt"), "21011=PACK 1 HOT\r\n");
}

// The tables shipped in data/configs/ata/ build their pages, and every
// failure code the type's systems rules act on is a mode of those pages.
TEST_F(AtaPageBuilder, ShippedTablesBuildPagesWithEveryCodeTheRulesKnow) {
  struct Case {
    const char* type;
    std::vector<int> codes;
  };
  const Case cases[] = {
      {"320", {7000011, 7000012, 7000013, 7000021, 7000022, 7000031, 7000032, 7000041,
               7000042, 7000111, 7000112, 7000120, 7000131, 7000132, 2800011, 2800012,
               2800013, 2800014, 2800070, 2800100, 2900031, 2900032, 2900033, 2400011,
               2400012, 2100013, 2700190, 2700200, 4900010, 4900020, 4900030}},
      {"737",
       {2400010, 2400021, 2400022, 2400030, 2400040, 2400070, 2900011, 2900012, 2900013, 2900014,
        2900021, 2900022, 2900060, 2900070, 4900010, 4900020}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string shipped = std::string(VT_SOURCE_DIR) + "/data/configs/ata/ata" + c.type;
    for (const char* suffix : {".csv", "desc.txt"}) {
      std::string bytes;
      ASSERT_TRUE(plat::ReadFileBytes(shipped + suffix, bytes));
      folder_.write(std::string("configs/ata/ata") + c.type + suffix, bytes);
    }
    ASSERT_TRUE(BuildAtaPages(c.type));
    const std::string pages = Read("configs/ata.txt");
    EXPECT_NE(Read("configs/ata/atahead" + std::string(c.type) + ".txt"), "");
    for (int code : c.codes) {
      EXPECT_NE(pages.find("," + std::to_string(code) + "\r\n"), std::string::npos) << code;
    }
    // Each item has its description, under the reference of its title line.
    const std::string desc = Read("configs/atadesc.txt");
    for (size_t at = pages.find("=,"); at != std::string::npos; at = pages.find("=,", at + 2)) {
      const std::string ref = pages.substr(at + 2, pages.find("\r\n", at) - at - 2);
      if (ref.rfind("goto", 0) == 0) continue;
      EXPECT_NE(desc.find("[" + ref + "]\r\n"), std::string::npos) << ref;
    }
  }
}

TEST_F(AtaPageBuilder, TableWithoutUsableLinesGivesTheCommandsOnly) {
  folder_.write("configs/ata/ata737.csv", "1=ENT\r\n");
  folder_.write("configs/ata/ata737desc.txt", "");
  ASSERT_TRUE(BuildAtaPages("737"));
  EXPECT_EQ(Read("configs/ata.txt"), "\r\ncommand,nofire\r\ncommand,nofail\r\ncommand,ata\r\n");
  EXPECT_EQ(Read("configs/ata/atahead737.txt"), "");
}

TEST_F(AtaPageBuilder, NothingIsInstalledWhenAnInputIsMissing) {
  folder_.write("configs/ata.txt", "OLD PAGES\r\n");
  folder_.write("configs/atadesc.txt", "OLD DESC\r\n");
  EXPECT_FALSE(BuildAtaPages("320"));  // no table
  folder_.write("configs/ata/ata320.csv", "");
  EXPECT_FALSE(BuildAtaPages("320"));  // an empty table counts as missing
  folder_.write("configs/ata/ata320.csv", kTable);
  EXPECT_FALSE(BuildAtaPages("320"));  // no description file
  EXPECT_EQ(Read("configs/ata.txt"), "OLD PAGES\r\n");
  EXPECT_EQ(Read("configs/atadesc.txt"), "OLD DESC\r\n");
  EXPECT_FALSE(plat::FileExists(folder_.path() + "/configs/ata320.txt"));
  EXPECT_FALSE(plat::FileExists(folder_.path() + "/configs/ata/atahead320.txt"));
}

// A page file that cannot be written is named with its reason, and the
// set is installed whole or not at all; what stands there is left as it
// is.
TEST_F(AtaPageBuilder, APageFileThatCannotBeWrittenIsNamedWithItsReason) {
  struct Row {
    const char* name;
    const char* place;  // made before the build
    void (*make)(const std::string& path);
    const char* line;
  } rows[] = {
      {"ata.txt a named pipe", "configs/ata.txt",
       [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "ata pages: cannot write configs/ata.txt: a named pipe, not a file"},
      {"ata.txt a folder", "configs/ata.txt",
       [](const std::string& p) { std::filesystem::create_directory(p); },
       "ata pages: cannot write configs/ata.txt: a folder, not a file"},
      {"ata.txt a link into a missing folder", "configs/ata.txt",
       [](const std::string& p) { std::filesystem::create_symlink("gone/ata.txt", p); },
       "ata pages: cannot write configs/ata.txt: no such file or directory"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    vt_test::TempFolder work(true);
    work.write("configs/ata/ata320.csv", kTable);
    work.write("configs/ata/ata320desc.txt", "21011=PACK 1 HOT\r\n");
    work.write("configs/keep.txt", "keepme");
    r.make(work.at(r.place));
    struct stat before;
    ASSERT_EQ(lstat(work.at(r.place).c_str(), &before), 0);
    EXPECT_FALSE(BuildAtaPages("320"));
    const std::string log = work.read(RunLogFileName());
    EXPECT_NE(log.find(std::string(r.line) + "\r\n"), std::string::npos) << log;
    struct stat after;
    ASSERT_EQ(lstat(work.at(r.place).c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
    EXPECT_EQ(work.read("configs/keep.txt"), "keepme");
    // Nothing of the set was installed.
    EXPECT_FALSE(plat::FileExists(work.at("configs/ata320.txt")));
    EXPECT_FALSE(plat::FileExists(work.at("configs/ata/atahead320.txt")));
  }
}

// The builder's scratch name is its own: what someone else put there, or
// a file there that cannot be replaced, is left as it is, never written
// through, with one line that names it; the page file is saved without it
// and the set is built, in a fresh folder and over stale pages alike.
TEST_F(AtaPageBuilder, WhatStandsAtTheScratchNameIsLeftAndThePagesAreBuilt) {
  struct Row {
    const char* name;
    void (*make)(const std::string& path);
    const char* why;
    bool immutable = false;  // the file made is then made immutable
  } rows[] = {
      {"a named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       "a named pipe, not a file"},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); },
       "a folder, not a file"},
      {"a link to a user's file",
       [](const std::string& p) { std::filesystem::create_symlink("keep.txt", p); },
       "a link, not a file"},
      {"an immutable file",
       [](const std::string& p) {
         std::FILE* f = std::fopen(p.c_str(), "wb");
         ASSERT_NE(f, nullptr);
         std::fputs("pinned", f);
         std::fclose(f);
       },
       "operation not permitted", true},
  };
  const std::string scratch = "configs/ata.txt.building";
  std::string notMade;
  for (const Row& r : rows) {
    for (const bool used : {false, true}) {
      SCOPED_TRACE(std::string(r.name) + (used ? " over stale pages" : " in a fresh folder"));
      LoggedOnce.clear();  // each a run of its own
      vt_test::TempFolder work(true);
      work.write("configs/ata/ata320.csv", kTable);
      work.write("configs/ata/ata320desc.txt", "21011=PACK 1 HOT\r\n");
      work.write("configs/keep.txt", "keepme");
      // Over stale pages, with hand-written pages merged in: the pages are
      // installed twice in one build.
      const std::string extra = used ? "page,DEMO2\r\nCAPT PFD DIM,55F0,1,1,0\r\n" : "";
      if (used) {
        work.write("configs/ata/ataextra320.txt", extra);
        // Pages built from an older table.
        for (const char* f : {"configs/ata/ata320.txt", "configs/ata.txt"}) {
          work.write(f, "OLD PAGES\r\n");
          std::filesystem::last_write_time(
              work.at(f), std::filesystem::last_write_time(work.at("configs/ata/ata320.csv")) -
                              std::chrono::hours(1));
        }
      }
      r.make(work.at(scratch));
      std::unique_ptr<vt_test::ImmutableFile> pinned;
      if (r.immutable) {
        pinned = std::make_unique<vt_test::ImmutableFile>(work.at(scratch));
        if (!pinned->Why().empty()) {
          notMade += std::string(r.name) + ": " + pinned->Why() + "; ";
          break;
        }
      }
      struct stat before;
      ASSERT_EQ(lstat(work.at(scratch).c_str(), &before), 0);
      RebuildAtaPagesIfStale("320");
      const std::string log = work.read(RunLogFileName());
      const std::string line = "ata pages: " + scratch + ": " + r.why +
                               "; left as it is, configs/ata.txt is written without it\r\n";
      const size_t at = log.find(line);
      EXPECT_NE(at, std::string::npos) << log;
      EXPECT_EQ(log.find(line, at + 1), std::string::npos) << "said twice\n" << log;
      EXPECT_EQ(log.find("cannot"), std::string::npos) << log;
      for (const char* f : {"configs/ata.txt", "configs/ata320.txt", "configs/ata/ata320.txt"})
        EXPECT_EQ(work.read(f), kPages + extra) << f;
      struct stat after;
      ASSERT_EQ(lstat(work.at(scratch).c_str(), &after), 0);
      EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
      if (r.immutable) {
        EXPECT_EQ(work.read(scratch), "pinned");
      }
      EXPECT_EQ(work.read("configs/keep.txt"), "keepme");
      // No scratch file of the build is left behind.
      std::vector<std::string> left;
      for (const char* folder : {"configs", "configs/ata"})
        for (const auto& e : std::filesystem::directory_iterator(work.at(folder))) {
          const std::string name = e.path().filename().string();
          if (name.ends_with(".building") || name.starts_with(".")) left.push_back(name);
        }
      EXPECT_EQ(left, std::vector<std::string>{"ata.txt.building"});
    }
  }
  // The other rows have run; a row this machine cannot make is said.
  if (!notMade.empty()) GTEST_SKIP() << notMade;
}

TEST_F(AtaPageBuilder, StalePagesAreRebuiltAndFreshOnesKept) {
  folder_.write("configs/ata/ata320.csv", kTable);
  folder_.write("configs/ata/ata320desc.txt", "");
  RebuildAtaPagesIfStale("320");
  EXPECT_EQ(Read("configs/ata.txt"), kPages);
  folder_.write("configs/ata.txt", "EDITED\r\n");
  RebuildAtaPagesIfStale("320");  // the built pages are as new as the table
  EXPECT_EQ(Read("configs/ata.txt"), "EDITED\r\n");
  const auto later = std::filesystem::last_write_time(folder_.path() + "/configs/ata/ata320.txt") +
                     std::chrono::seconds(5);
  std::filesystem::last_write_time(folder_.path() + "/configs/ata/ata320.csv", later);
  RebuildAtaPagesIfStale("320");
  EXPECT_EQ(Read("configs/ata.txt"), kPages);
}

// A type's hand-written pages beside its table: their index lines join
// the chapter index before the first page line, their pages follow the
// chapter pages, in the built file and both installed copies; a change of
// the hand-written file alone rebuilds. (Without the file the pages are
// the table's alone: StalePagesAreRebuiltAndFreshOnesKept.)
TEST_F(AtaPageBuilder, HandWrittenPagesJoinTheIndexAndFollowTheChapters) {
  folder_.write("configs/ata/ata320.csv", kTable);
  folder_.write("configs/ata/ata320desc.txt", "");
  folder_.write("configs/ata/ataextra320.txt",
                "// demo\r\n"
                "DEMO BITS=,goto,DEMO1\r\n"
                "\r\n"
                " Page ,DEMO1\r\n"
                "TR 1 FAULT,563B,.1,1,0,W\r\n"
                "=,563B,.3,1,0\r\n"
                "return");  // the last line without its line end
  RebuildAtaPagesIfStale("320");
  const std::string pages = kPages;
  const size_t split = pages.find("\r\n\r\n") + 2;
  const std::string merged =
      pages.substr(0, split) + "// demo\r\nDEMO BITS=,goto,DEMO1\r\n\r\n" + pages.substr(split) +
      " Page ,DEMO1\r\nTR 1 FAULT,563B,.1,1,0,W\r\n=,563B,.3,1,0\r\nreturn\r\n";
  for (const char* f : {"configs/ata/ata320.txt", "configs/ata320.txt", "configs/ata.txt"}) {
    EXPECT_EQ(Read(f), merged) << f;
  }

  // Only the hand-written file changes: the pages are stale.
  folder_.write("configs/ata/ataextra320.txt", "page,DEMO2\r\nCAPT PFD DIM,55F0,1,1,0\r\n");
  const std::string built = folder_.path() + "/configs/ata/ata320.txt";
  const auto extraTime =
      std::filesystem::last_write_time(folder_.path() + "/configs/ata/ataextra320.txt");
  std::filesystem::last_write_time(built, extraTime - std::chrono::seconds(5));
  std::filesystem::last_write_time(folder_.path() + "/configs/ata/ata320.csv",
                                   extraTime - std::chrono::seconds(10));
  RebuildAtaPagesIfStale("320");
  EXPECT_EQ(Read("configs/ata.txt"), pages + "page,DEMO2\r\nCAPT PFD DIM,55F0,1,1,0\r\n");
  // Now fresh: an edit of the installed file stays.
  folder_.write("configs/ata.txt", "EDITED\r\n");
  RebuildAtaPagesIfStale("320");
  EXPECT_EQ(Read("configs/ata.txt"), "EDITED\r\n");
}

// The merged pages are read back as a configuration file (1 MiB at most):
// hand-written pages that would push them past that are not merged, with
// one line, and the table's pages stay readable; pages that fit are merged
// and read back whole.
TEST_F(AtaPageBuilder, ExtraPagesAreMergedOnlyAsFarAsTheReaderTakesThem) {
  const size_t limit = static_cast<size_t>(kMaxConfigFileBytes);
  // LF-ended lines: the merge ends each with CR LF, so the file grows.
  const std::string line = "CAPT PFD DIM,55F0,1,1,0\n";
  std::string atLimit = "page,DEMO\n";
  while (atLimit.size() + line.size() <= limit) atLimit += line;
  atLimit += std::string(limit - atLimit.size(), '/');
  ASSERT_EQ(atLimit.size(), limit);
  const std::string small = "page,DEMO\r\nCAPT PFD DIM,55F0,1,1,0\r\n";
  struct Case {
    const char* name;
    std::string extra;
    bool merged;
  } cases[] = {
      {"exactly 1 MiB of LF lines: too large once merged", atLimit, false},
      {"a small file", small, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vt_test::TempFolder work(true);
    plat::MakeDir(work.path() + "/configs");
    plat::MakeDir(work.path() + "/configs/ata");
    work.write("configs/ata/ata320.csv", kTable);
    work.write("configs/ata/ata320desc.txt", "");
    work.write("configs/ata/ataextra320.txt", c.extra);
    RebuildAtaPagesIfStale("320");
    std::vector<std::string> lines;
    ASSERT_TRUE(ReadTextLines(".\\configs\\ata.txt", lines));  // as the failure pages read it
    const std::string log = work.read(RunLogFileName());
    if (c.merged) {
      EXPECT_EQ(work.read("configs/ata.txt"), std::string(kPages) + small);
      EXPECT_EQ(log, "<missing>");
      continue;
    }
    EXPECT_EQ(work.read("configs/ata.txt"), kPages);
    ASSERT_GT(log.size(), 18u);
    EXPECT_EQ(
        log.substr(18),
        "ata pages: the extra pages of type 320 not merged: configs/ata/ataextra320.txt would "
        "make the pages " +
            // Each LF becomes CR LF, and the last line gets its end.
            std::to_string(std::string(kPages).size() + limit +
                           std::count(atLimit.begin(), atLimit.end(), '\n') + 2) +
            " bytes, more than the 1048576 of a configuration file; the table's pages only\r\n");
  }
}

// The shipped hand-written pages of type 320 beside its table: every index
// line stands before the first page line, every index line leads to one
// page of its name (a hand-written page named like a chapter page would
// make a "goto" land on the first of the two), and each title has its
// description.
TEST_F(AtaPageBuilder, ShippedHandWrittenPagesOfThe320FitItsTable) {
  for (const char* name : {"ata320.csv", "ata320desc.txt", "ataextra320.txt"}) {
    std::string bytes;
    ASSERT_TRUE(
        plat::ReadFileBytes(std::string(VT_SOURCE_DIR) + "/data/configs/ata/" + name, bytes));
    folder_.write(std::string("configs/ata/") + name, bytes);
  }
  RebuildAtaPagesIfStale("320");
  const std::vector<std::string> lines = plat::SplitLines(Read("configs/ata.txt"));
  std::vector<std::string> pageNames, targets;
  bool pageSeen = false;
  for (const std::string& line : lines) {
    if (line.rfind("page,", 0) == 0) {
      pageSeen = true;
      pageNames.push_back(line.substr(5));
    }
    if (line.find("=,goto,") != std::string::npos) {
      EXPECT_FALSE(pageSeen) << "index line after a page line: " << line;
      targets.push_back(line.substr(line.find("=,goto,") + 7));
    }
  }
  for (const std::string& target : targets) {
    int pagesOfThatName = 0;
    for (const std::string& n : pageNames) pagesOfThatName += n == target;
    EXPECT_EQ(pagesOfThatName, 1) << target;
  }
  EXPECT_NE(std::find(targets.begin(), targets.end(), "DEMO1"), targets.end());
  const std::string desc = Read("configs/atadesc.txt");
  for (const std::string& line : lines) {
    const size_t at = line.find("=,");
    if (at == std::string::npos || line.size() < at + 5 || line[at + 4] != '-') continue;
    const std::string ref = line.substr(at + 2);
    EXPECT_NE(desc.find("[" + ref + "]\r\n"), std::string::npos) << ref;
  }
}

TEST_F(AtaPageBuilder, ConfigurationCheckBuildsTheTypesPages) {
  folder_.write("configs/ata/ata737.csv", kTable);
  folder_.write("configs/ata/ata737desc.txt", "");
  InstallInstructorCallbacks();
  AtaType = "737";
  ConfigReloadStep();  // the first check runs at once
  CycleCallbacks() = {};
  ActionCallbacks() = {};
  EXPECT_EQ(Read("configs/ata.txt"), kPages);
}

}  // namespace
