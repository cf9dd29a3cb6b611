// scripts/link_check.sh, which holds the program to the objects of its
// libraries and the list of those it leaves out, run against an executable
// and an archive played by their nm listings (the nm given to the script
// is a stand-in that prints the file it is asked about): each line of the
// list must be true, and one that is not fails the check as a missing
// object does.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/program_process.h"
#include "tests/support/temp_folder.h"

namespace {

// The program's symbols: it holds the map's frame and the serial ports'
// opening, not the stand-in's server.
constexpr const char* kProgram =
    "0000000000401000 T MapFrame\n"
    "0000000000401200 T SerialOpen\n"
    "0000000000401300 t _GLOBAL__sub_I_map_frame.cpp\n";

// An archive's listing as nm prints it: "<member>:" over each member's symbols.
std::string Member(const std::string& name, const std::string& symbol) {
  return "\n" + name + ":\n0000000000000000 T " + symbol + "\n";
}
const std::string kArchive = Member("map_frame.cpp.o", "MapFrame") +
                             Member("server.cpp.o", "ServeBlock") +
                             Member("serial_port.cpp.o", "SerialOpen");

struct CheckRun {
  int code = -1;
  std::string out;
};

CheckRun Check(const std::string& archive, const std::string& list) {
  vt_test::TempFolder dir;
  dir.write("nm", "#!/bin/sh\n# nm --defined-only FILE: the listing kept in FILE\ncat \"$2\"\n");
  chmod(dir.at("nm").c_str(), 0755);
  dir.write("Veltrane", kProgram);
  dir.write("libvt_a.a", archive);
  dir.write("list.txt", "# objects left out\n\n" + list);
  CheckRun r;
  vt_test::ProgramProcess p(
      "/bin/bash",
      {std::string(VT_SOURCE_DIR) + "/scripts/link_check.sh", dir.at("nm"), dir.at("Veltrane"),
       dir.at("list.txt"), dir.at("libvt_a.a")},
      dir.path(), {}, dir.at("out.txt"));
  if (!p.started()) return r;
  const auto end = p.Wait(std::chrono::minutes(1));
  r.code = end.ended && end.exited ? end.code : -1;
  r.out = dir.read("out.txt");
  return r;
}

TEST(LinkCheck, EveryLineOfTheListMustBeTrue) {
  struct Case {
    const char* name;
    std::string archive, list;
    int code;
    std::string line;  // a line the check prints
  };
  const std::string server = "libvt_a.a server.cpp.o  the stand-in's\n";
  const std::vector<Case> cases = {
      {"every object held or listed", kArchive, server, 0,
       "left out, as listed: libvt_a.a server.cpp.o: the stand-in's\n"},
      {"an object left out, not listed", kArchive, "", 1,
       "MISSING from Veltrane: libvt_a.a server.cpp.o (defines ServeBlock)\n"},
      {"a listed object held after all", kArchive,
       server + "libvt_a.a map_frame.cpp.o  not the program's\n", 1,
       "LISTED but linked: libvt_a.a map_frame.cpp.o: take it off list.txt\n"},
      {"a line naming an object the archive no longer has", kArchive,
       server + "libvt_a.a gone.cpp.o  removed since\n", 1,
       "LISTED but no such object in the archives checked: libvt_a.a gone.cpp.o: take it off "
       "list.txt\n"},
      {"a line naming an archive not checked", kArchive,
       server + "libvt_b.a server.cpp.o  another library's\n", 1,
       "LISTED but no such object in the archives checked: libvt_b.a server.cpp.o"},
      {"a line of the other build (its objects end in .obj)", kArchive,
       server + "libvt_a.a gone.cpp.obj  the Windows build's\n", 0,
       "1 line of list.txt is for the other build's objects, not checked here\n"},
      {"the Windows build: a stale line of its own fails, the Linux lines are not its",
       Member("map_frame.cpp.obj", "MapFrame") + Member("server.cpp.obj", "ServeBlock"),
       server + "libvt_a.a server.cpp.obj  the stand-in's\nlibvt_a.a gone.cpp.obj  removed\n", 1,
       "LISTED but no such object in the archives checked: libvt_a.a gone.cpp.obj"},
      {"a line naming two members of one name", kArchive + Member("serial_port.cpp.o", "SerialModes"),
       server + "libvt_a.a serial_port.cpp.o  the other half\n", 1,
       "LISTED but 2 members have that name: libvt_a.a serial_port.cpp.o: a line cannot tell "
       "them apart; give one source another name\n"},
      {"two members of one name, unlisted: each known by its own symbol",
       kArchive + Member("serial_port.cpp.o", "SerialModes"), server, 1,
       "MISSING from Veltrane: libvt_a.a serial_port.cpp.o (defines SerialModes)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CheckRun r = Check(c.archive, c.list);
    EXPECT_EQ(r.code, c.code) << r.out;
    EXPECT_NE(r.out.find(c.line), std::string::npos) << r.out;
  }
}

}  // namespace
