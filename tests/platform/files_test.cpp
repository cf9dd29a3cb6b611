#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "tests/support/immutable_file.h"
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

// Names as the program writes them, against a folder whose names have the
// case a Windows user happened to give them.
TEST(ResolvePath, FindsExistingNamesWhateverTheirCase) {
  TempFolder dir(/*enter=*/true);
  dir.write("Configs/Fail.TXT", "x");
  dir.write("data/zqinst.apd", "x");
  dir.write("data/ZqInst.Dat", "x");
  dir.write("zqinst.DXF", "x");
  struct Case {
    const char* name;
    const char* in;
    const char* out;
  } cases[] = {
      {"dot-backslash prefix", ".\\configs\\fail.txt", "Configs/Fail.TXT"},
      {"plain relative", "data\\zqInst.apd", "data/zqinst.apd"},
      {"mixed case both levels", "DATA\\zqinst.dat", "data/ZqInst.Dat"},
      {"file in working folder", "zqInst.dxf", "zqinst.DXF"},
      {"forward slashes", "./configs/FAIL.txt", "Configs/Fail.TXT"},
      {"doubled separators", ".\\\\configs\\\\fail.txt", "Configs/Fail.TXT"},
      {"missing file keeps its name", ".\\configs\\New.txt", "Configs/New.txt"},
      {"missing folder stops the search", "nothere\\FAIL.TXT", "nothere/FAIL.TXT"},
      {"folder with trailing separator", ".\\CONFIGS\\", "Configs/"},
      {"working folder itself", ".\\", "."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plat::ResolvePath(c.in), c.out);
  }
  EXPECT_EQ(plat::ResolvePath(""), "");
}

TEST(ResolvePath, ExactCaseWinsOverOtherSpellings) {
  TempFolder dir(true);
  dir.write("sysvar.txt", "a");
  dir.write("SYSVAR.TXT", "b");
  dir.write("SysVar.txt", "c");
  EXPECT_EQ(plat::ResolvePath("SysVar.txt"), "SysVar.txt");
  // No exact match: the first in byte order, the same on every run.
  EXPECT_EQ(plat::ResolvePath("sysVAR.txt"), "SYSVAR.TXT");
}

TEST(ResolvePath, AbsoluteWindowsNamesGoThroughMountPoints) {
  TempFolder dir;
  dir.write("fs/Aircraft/JET2/Aircraft.cfg", "x");
  dir.write("share/Route.bin", "x");
  plat::SetMountPoints(plat::ParseMountPoints(
      "C:\\FS\\=" + dir.at("fs") + ";\\\\SERVER\\Share=" + dir.at("share") + "/;broken;=nofolder"));
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  } cases[] = {
      {"drive path, other case", "c:\\fs\\aircraft\\jet2\\aircraft.cfg",
       dir.at("fs/Aircraft/JET2/Aircraft.cfg")},
      {"UNC share", "\\\\server\\SHARE\\route.bin", dir.at("share/Route.bin")},
      {"UNC folder itself", "\\\\SERVER\\SHARE\\", dir.at("share") + "/"},
      // A share or drive written with "/" is the same Windows name.
      {"UNC share with slashes", "//server/SHARE/route.bin", dir.at("share/Route.bin")},
      {"drive path with slashes", "C:/FS/aircraft/jet2/aircraft.cfg",
       dir.at("fs/Aircraft/JET2/Aircraft.cfg")},
      {"unmapped share with slashes is no path of this computer", "//" + dir.at("share/Route.bin"),
       ""},
      {"prefix must end at a separator", "C:\\FSDATA\\a.cfg", ""},
      {"unmapped drive is not used", "D:\\FS\\a.cfg", ""},
      {"unmapped share is not used", "\\\\OTHER\\SHARE\\route.bin", ""},
      {"root of the current drive", "\\Windows\\system.ini", ""},
      {"POSIX path passes", dir.at("FS/aircraft"), dir.at("fs/Aircraft")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plat::ResolvePath(c.in), c.out);
  }
  EXPECT_EQ(plat::ParseMountPoints("a=b;broken;=x;c=").size(), 1u);
  plat::SetMountPoints({});
}

TEST(Files, AtomicRewriteReplacesWholeFileAndLeavesNoTemporary) {
  TempFolder dir;
  std::string f = dir.at("settings.ini");
  ASSERT_TRUE(plat::WriteFileAtomic(f, "first version, rather long\r\n"));
  ASSERT_TRUE(plat::WriteFileAtomic(f, "second\r\n"));
  EXPECT_EQ(dir.read("settings.ini"), "second\r\n");
  EXPECT_EQ(AllEntries(dir.path()), std::vector<std::string>{"settings.ini"});
}

// A write cut short (here by the file size limit, as by a full disk) must
// leave the old file as it was, and a cut copy must not count as done.
TEST(Files, InterruptedRewriteKeepsTheOldFile) {
  TempFolder dir;
  std::string f = dir.at("positions.txt");
  ASSERT_TRUE(plat::WriteFileAtomic(f, "old contents\r\n"));
  ASSERT_TRUE(plat::WriteFileAtomic(dir.at("big.dat"), std::string(4096, 'b')));

  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &old);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 64;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool wrote = plat::WriteFileAtomic(f, std::string(4096, 'n'));
  bool copied = plat::CopyFileComplete(dir.at("big.dat"), f);
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &old, nullptr);

  EXPECT_FALSE(wrote);
  EXPECT_FALSE(copied);
  EXPECT_EQ(dir.read("positions.txt"), "old contents\r\n");
  EXPECT_EQ(AllEntries(dir.path()), (std::vector<std::string>{"big.dat", "positions.txt"}));
}

TEST(Files, FailuresReportFalseAndChangeNothing) {
  TempFolder dir;
  dir.write("sub/keep.txt", "keep");
  std::string out = "stale";
  struct Case {
    const char* name;
    bool result;
  } cases[] = {
      {"rewrite onto a folder", plat::WriteFileAtomic(dir.at("sub"), "x")},
      {"write into a missing folder", plat::WriteFileAtomic(dir.at("none/x.txt"), "x")},
      {"copy of a missing file", plat::CopyFileComplete(dir.at("none.txt"), dir.at("y.txt"))},
      {"copy of a folder", plat::CopyFileComplete(dir.at("sub"), dir.at("y.txt"))},
      {"read of a missing file", plat::ReadFileBytes(dir.at("none.txt"), out)},
      {"read of a folder", plat::ReadFileBytes(dir.at("sub"), out)},
      {"remove a folder", plat::RemoveFile(dir.at("sub"))},
      {"folder over a file", plat::MakeDir(dir.at("sub/keep.txt"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.result);
  }
  EXPECT_EQ(out, "");
  EXPECT_EQ(dir.read("sub/keep.txt"), "keep");
  EXPECT_FALSE(plat::FileExists(dir.at("y.txt")));
  EXPECT_EQ(plat::ListFiles(dir.at("sub"), "*"), std::vector<std::string>{"keep.txt"});
}

// What one call gave, run in a child process so that a call that would
// wait for ever (a named pipe, an endless device) fails the test instead of
// hanging it.
struct BoundedCall {
  bool answered = false;  // within the time given
  bool ok = false;
  int64_t bytes = 0, tooLarge = 0;
  char why[80] = {};
  // The same path opened for reading in pieces (plat::InputFile).
  bool opened = false;
  char openWhy[80] = {};
};

template <class Call>
BoundedCall AnswerInChild(Call call) {
  constexpr int kAnswerMs = 5000;  // a refusal takes a few microseconds
  BoundedCall r;
  int fds[2];
  if (pipe(fds) != 0) return r;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    call(r);
    r.answered = true;
    snprintf(r.why, sizeof r.why, "%s", r.ok ? "" : plat::LastFileError().c_str());
    (void)!write(fds[1], &r, sizeof r);
    _exit(0);
  }
  close(fds[1]);
  pollfd p{fds[0], POLLIN, 0};
  if (child > 0 && poll(&p, 1, kAnswerMs) == 1 && read(fds[0], &r, sizeof r) == sizeof r) {
    waitpid(child, nullptr, 0);
  } else {
    r = BoundedCall{};
    if (child > 0) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
    }
  }
  close(fds[0]);
  return r;
}

BoundedCall ReadInChild(const std::string& path, int64_t maxBytes) {
  return AnswerInChild([&](BoundedCall& r) {
    // The same path opened for reading in pieces first: the read's own
    // reason is what the call leaves noted.
    plat::InputFile in;
    r.opened = in.Open(path);
    snprintf(r.openWhy, sizeof r.openWhy, "%s", r.opened ? "" : plat::LastFileError().c_str());
    in.Close();
    std::string out;
    r.ok = plat::ReadFileBytes(path, out, maxBytes, &r.tooLarge);
    r.bytes = static_cast<int64_t>(out.size());
  });
}

// What stands at a path, for a check that a refused write left it alone.
char KindAt(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return '-';
  if (S_ISLNK(st.st_mode)) return 'l';
  if (S_ISFIFO(st.st_mode)) return 'p';
  if (S_ISDIR(st.st_mode)) return 'd';
  if (S_ISSOCK(st.st_mode)) return 's';
  return S_ISREG(st.st_mode) ? 'f' : 'c';
}

// Whatever lies at the path, a read answers at once and never takes more
// than its limit: what is no ordinary file is refused before a byte is read,
// saying what it is, and a file longer than the limit is refused whole. A
// reader in pieces opens the same way: an ordinary file (of any length)
// opens, anything else is refused at once with the same reason.
TEST(Files, ReadAnswersAtOnceAndWithinItsLimitWhateverThePathHolds) {
  TempFolder dir;
  dir.write("positions.txt", "EGLL#, 1, 2, 3, 4, 5\r\n");
  dir.write("ten.txt", std::string(10, 't'));
  dir.write("sub/x", "x");
  ASSERT_EQ(mkfifo(dir.at("fifo.txt").c_str(), 0644), 0);
  ASSERT_EQ(mkfifo(dir.at("held fifo.txt").c_str(), 0644), 0);
  // A writer that holds the pipe open and never writes: a read would wait.
  const int writer = open(dir.at("held fifo.txt").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(symlink("/dev/zero", dir.at("zero.txt").c_str()), 0);
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  snprintf(addr.sun_path, sizeof addr.sun_path, "%s", dir.at("sock.txt").c_str());
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

  struct Case {
    const char* name;
    std::string path;
    int64_t limit;
    bool ok;
    int64_t bytes, tooLarge;
    std::string why;
  } cases[] = {
      {"an ordinary file", dir.at("positions.txt"), 1 << 20, true, 22, 0, ""},
      {"a file exactly at the limit", dir.at("ten.txt"), 10, true, 10, 0, ""},
      {"a file over the limit", dir.at("ten.txt"), 9, false, 0, 10, "file too large"},
      {"a system file that reads on past the limit it gives no length for", "/proc/self/maps", 16,
       false, 0, 17, "file too large"},
      {"a named pipe nobody writes into", dir.at("fifo.txt"), 1 << 20, false, 0, 0,
       "a named pipe, not a file"},
      {"a named pipe a writer holds open", dir.at("held fifo.txt"), 1 << 20, false, 0, 0,
       "a named pipe, not a file"},
      {"an endless device through a link", dir.at("zero.txt"), 1 << 20, false, 0, 0,
       "a device, not a file"},
      {"a folder", dir.at("sub"), 1 << 20, false, 0, 0, "a folder, not a file"},
      {"a socket", dir.at("sock.txt"), 1 << 20, false, 0, 0, "a socket, not a file"},
      {"a missing file", dir.at("none.txt"), 1 << 20, false, 0, 0, "no such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BoundedCall r = ReadInChild(c.path, c.limit);
    ASSERT_TRUE(r.answered) << "the read did not return";
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.bytes, c.bytes);
    EXPECT_EQ(r.tooLarge, c.tooLarge);
    EXPECT_EQ(std::string(r.why), c.why);
    const bool ordinary = c.ok || c.tooLarge > 0;
    EXPECT_EQ(r.opened, ordinary) << r.openWhy;
    if (!ordinary) {
      EXPECT_EQ(std::string(r.openWhy), c.why);
    }
  }
  close(writer);
  close(sock);
}

// Whatever lies at the path, every writer answers at once: an append (the
// logs), a whole-file save (settings, positions, logs, reports) or a log's
// fresh start onto a named pipe, read or not, a device behind a link, a
// socket or a folder is refused before a byte is written, saying what
// stands there, and leaves it as it was. A link to a file is followed to
// the end of its chain by every writer alike: the file it names gets the
// bytes, and the link stays.
TEST(Files, WritesAnswerAtOnceAndRefuseWhatIsNoFile) {
  TempFolder dir;
  dir.write("src.txt", "copied\r\n");
  dir.write("sub/x", "x");
  ASSERT_EQ(mkfifo(dir.at("fifo.txt").c_str(), 0644), 0);
  ASSERT_EQ(mkfifo(dir.at("read fifo.txt").c_str(), 0644), 0);
  // A reader that holds the pipe open: an append would write into it.
  const int reader = open(dir.at("read fifo.txt").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(symlink("/dev/null", dir.at("null.txt").c_str()), 0);
  // A chain: each link read from its own folder.
  ASSERT_EQ(symlink("other/hop.txt", dir.at("linked.txt").c_str()), 0);
  ASSERT_EQ(mkdir(dir.at("other").c_str(), 0755), 0);
  ASSERT_EQ(symlink("target.txt", dir.at("other/hop.txt").c_str()), 0);
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  snprintf(addr.sun_path, sizeof addr.sun_path, "%s", dir.at("sock.txt").c_str());
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

  const std::string pipeWords = "a named pipe, not a file", folderWords = "a folder, not a file",
                    deviceWords = "a device, not a file";
  struct Place {
    const char* name;
    std::string file;
    std::string appendWhy, saveWhy;  // "" the write is done
    char kindAfterSave;              // what stands there after a save
    const char* target = nullptr;    // the file the link names: it gets the write
  } places[] = {
      {"a named pipe nobody reads", "fifo.txt", pipeWords, pipeWords, 'p'},
      {"a named pipe a reader holds open", "read fifo.txt", pipeWords, pipeWords, 'p'},
      {"a device behind a link", "null.txt", deviceWords, deviceWords, 'l'},
      {"a chain of links to a file in another folder", "linked.txt", "", "", 'l',
       "other/target.txt"},
      {"a socket", "sock.txt", "a socket, not a file", "a socket, not a file", 's'},
      {"a folder", "sub", folderWords, folderWords, 'd'},
      {"a missing file", "new.txt", "", "", 'f'},
  };
  enum How { kAppend, kSave, kEmpty, kOwn };
  struct Writer {
    const char* name;
    bool (*write)(const std::string& path, const std::string& src);
    How how;
    const char* wrote;  // what a file that held "old" holds afterwards
  } writers[] = {
      {"append",
       [](const std::string& p, const std::string&) { return plat::AppendFile(p, "line\r\n"); },
       kAppend, "old\r\nline\r\n"},
      {"save",
       [](const std::string& p, const std::string&) { return plat::WriteFileAtomic(p, "x"); },
       kSave, "x"},
      {"copy",
       [](const std::string& p, const std::string& src) { return plat::CopyFileComplete(src, p); },
       kSave, "copied\r\n"},
      {"fresh start", [](const std::string& p, const std::string&) { return plat::EmptyFile(p); },
       kEmpty, ""},
      // A file the program keeps for itself is never written through a
      // link: the file a link names keeps its bytes.
      {"save of the program's own file",
       [](const std::string& p, const std::string&) {
         return plat::WriteOwnFileAtomic(p, "x") == plat::OwnWrite::kWritten;
       },
       kOwn, "old\r\n"},
  };
  for (const Writer& w : writers) {
    for (const Place& p : places) {
      SCOPED_TRACE(std::string(w.name) + " onto " + p.name);
      const std::string path = dir.at(p.file);
      if (p.target) dir.write(p.target, "old\r\n");
      const char before = KindAt(path);
      const BoundedCall r =
          AnswerInChild([&](BoundedCall& out) { out.ok = w.write(path, dir.at("src.txt")); });
      ASSERT_TRUE(r.answered) << "the write did not return";
      // A link, whatever it names, is refused as a link by the own save.
      const std::string linkWords = "a link, not a file";
      const std::string& why = w.how == kAppend                 ? p.appendWhy
                               : w.how == kOwn && before == 'l' ? linkWords
                                                                : p.saveWhy;
      if (w.how == kOwn) {
        EXPECT_EQ(plat::OwnFileRefusal(path), why);
        // Refused for what stands at the name, never as a failure of the
        // folder or the disk: a save under another name may go on. (Such
        // a refusal opens nothing: safe outside the child.)
        if (!why.empty()) {
          EXPECT_EQ(plat::WriteOwnFileAtomic(path, "x"), plat::OwnWrite::kNameTaken);
        }
      }
      EXPECT_EQ(r.ok, why.empty());
      EXPECT_EQ(std::string(r.why), why);
      const char after = w.how == kSave || w.how == kOwn     ? p.kindAfterSave
                         : w.how == kAppend && before == '-' ? 'f'
                                                             : before;
      EXPECT_EQ(KindAt(path), after);
      if (p.target) {
        EXPECT_EQ(dir.read(p.target), w.wrote);
        // Nothing of the write is left beside the link or the file.
        EXPECT_EQ(AllEntries(dir.at("other")), (std::vector<std::string>{"hop.txt", "target.txt"}));
      }
      // A save made a file there: the place is made again for the next writer.
      if (KindAt(path) == 'f') plat::RemoveFile(path);
    }
  }
  // Nothing went into the pipe a reader held open.
  char got[8];
  EXPECT_LE(read(reader, got, sizeof got), 0);
  close(reader);
  close(sock);
  EXPECT_EQ(AllEntries(dir.path()),
            (std::vector<std::string>{"fifo.txt", "linked.txt", "null.txt", "other",
                                      "read fifo.txt", "sock.txt", "src.txt", "sub"}));
}

// An ordinary file at a name the program keeps for itself that no rename
// can replace (immutable here; another owner's in a sticky folder alike)
// is the name taken, not a failed save: it keeps its bytes, nothing is
// left beside it, and the reason is the system's.
TEST(Files, AnOwnFileThatCannotBeReplacedIsTheNameTaken) {
  TempFolder dir;
  dir.write("oVeltrane.ini", "an older save\r\n");
  vt_test::ImmutableFile pinned(dir.at("oVeltrane.ini"));
  if (!pinned.Why().empty()) GTEST_SKIP() << pinned.Why();
  EXPECT_EQ(plat::OwnFileRefusal(dir.at("oVeltrane.ini")), "");
  EXPECT_EQ(plat::WriteOwnFileAtomic(dir.at("oVeltrane.ini"), "new\r\n"),
            plat::OwnWrite::kNameTaken);
  EXPECT_EQ(plat::LastFileError(), "operation not permitted");
  EXPECT_EQ(dir.read("oVeltrane.ini"), "an older save\r\n");
  EXPECT_EQ(AllEntries(dir.path()), std::vector<std::string>{"oVeltrane.ini"});
  // Nothing else in the folder is held up by it.
  EXPECT_EQ(plat::WriteOwnFileAtomic(dir.at("pfd.dat"), "x"), plat::OwnWrite::kWritten);
  EXPECT_FALSE(plat::RemoveOwnFile(dir.at("oVeltrane.ini")));
}

// A writer stopped in mid-write leaves its hidden temporary file; the next
// write into that folder removes it, and only it: never a file of another
// name, nor the temporary file a running writer still holds.
TEST(Files, TemporariesOfAStoppedWriteGoAtTheNextWriteIntoTheFolder) {
  TempFolder dir;
  const std::string f = dir.at("Veltrane.ini");
  ASSERT_TRUE(plat::WriteFileAtomic(f, "old\r\n"));
  // A writer stopped by the system in mid-write (past its file size limit,
  // with the signal's default action), as a kill would stop it.
  const auto stopInMidWrite = [](const std::string& path) {
    const pid_t child = fork();
    if (child == 0) {
      signal(SIGXFSZ, SIG_DFL);
      rlimit small{64, 64};
      setrlimit(RLIMIT_FSIZE, &small);
      plat::WriteFileAtomic(path, std::string(4096, 'n'));
      _exit(0);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFSIGNALED(status);
  };
  ASSERT_TRUE(stopInMidWrite(f));
  std::vector<std::string> left;
  for (const std::string& n : AllEntries(dir.path()))
    if (n.rfind(".Veltrane.ini.tmp", 0) == 0) left.push_back(n);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(dir.read("Veltrane.ini"), "old\r\n");

  const std::vector<std::string> others = {
      ".Veltrane.ini.tmpAB",      // not six letters
      ".Veltrane.ini.tmpAb_2Cd",  // not letters and digits
      ".Other.ini.tmpAbCdE",      // another file's, not six letters
      ".tmpAbCdEf",               // no file's
      "Veltrane.ini.tmpAbCdEf",   // not hidden: no temporary of ours
      ".Veltrane.ini.tmpHeld01",  // a running writer's: locked
  };
  for (const std::string& n : others) dir.write(n, "keep");
  const int held = open(dir.at(".Veltrane.ini.tmpHeld01").c_str(), O_RDONLY);
  ASSERT_EQ(flock(held, LOCK_EX), 0);
  dir.write("keep.txt", "keep");
  ASSERT_EQ(symlink(dir.at("keep.txt").c_str(), dir.at(".Veltrane.ini.tmpLinked").c_str()), 0);
  ASSERT_EQ(mkdir(dir.at(".Veltrane.ini.tmpFolder").c_str(), 0755), 0);

  // Another file's, left by a save stopped as that one was (each saved
  // log gets a new name: no later save of that name would clear it).
  dir.write(".log_101010.csv.tmpQ1w2E3", "Time,Lat");
  dir.write("sub/.log_101010.csv.tmpQ1w2E3", "keep");  // another folder's

  ASSERT_TRUE(plat::WriteFileAtomic(f, "new\r\n"));
  EXPECT_EQ(dir.read("sub/.log_101010.csv.tmpQ1w2E3"), "keep");
  std::vector<std::string> expect = others;
  expect.insert(expect.end(), {".Veltrane.ini.tmpFolder", ".Veltrane.ini.tmpLinked", "Veltrane.ini",
                               "keep.txt", "sub"});
  std::sort(expect.begin(), expect.end());
  EXPECT_EQ(AllEntries(dir.path()), expect);
  EXPECT_EQ(dir.read("Veltrane.ini"), "new\r\n");
  EXPECT_EQ(dir.read("keep.txt"), "keep");
  close(held);
  // Once its writer is gone, the held one goes too; a sweep of the folder
  // names the file each temporary removed was written for.
  EXPECT_EQ(plat::RemoveLeftTemporaries(f), 1);
  EXPECT_FALSE(plat::FileExists(dir.at(".Veltrane.ini.tmpHeld01")));
  EXPECT_EQ(plat::RemoveLeftTemporariesIn(dir.at("sub")),
            std::vector<std::string>{"log_101010.csv"});
  EXPECT_EQ(AllEntries(dir.at("sub")), std::vector<std::string>{});

  // A save through a link leaves its temporary beside the file the link
  // names, in that file's folder; a sweep for the link takes it there.
  dir.write("sub/shared.ini", "old\r\n");
  ASSERT_EQ(symlink("sub/shared.ini", dir.at("linked.ini").c_str()), 0);
  ASSERT_TRUE(stopInMidWrite(dir.at("linked.ini")));
  ASSERT_EQ(AllEntries(dir.at("sub")).size(), 2u);
  EXPECT_EQ(AllEntries(dir.at("sub"))[0].rfind(".shared.ini.tmp", 0), 0u);
  EXPECT_EQ(plat::RemoveLeftTemporaries(dir.at("linked.ini")), 1);
  EXPECT_EQ(AllEntries(dir.at("sub")), std::vector<std::string>{"shared.ini"});
  EXPECT_EQ(dir.read("sub/shared.ini"), "old\r\n");
}

TEST(Files, CopyRemoveMakeDirAndDates) {
  TempFolder dir;
  std::string bytes("db\0with\0zeros\r\n", 15);
  dir.write("veltrane.dat", bytes);
  ASSERT_TRUE(plat::MakeDir(dir.at("data")));
  EXPECT_TRUE(plat::MakeDir(dir.at("data")));  // an existing folder is fine
  ASSERT_TRUE(plat::CopyFileComplete(dir.at("veltrane.dat"), dir.at("data/veltrane.dat")));
  std::string back;
  ASSERT_TRUE(plat::ReadFileBytes(dir.at("data/veltrane.dat"), back));
  EXPECT_EQ(back, bytes);
  EXPECT_EQ(plat::FileSize(dir.at("data/veltrane.dat")), 15);
  EXPECT_TRUE(plat::RemoveFile(dir.at("veltrane.dat")));
  EXPECT_TRUE(plat::RemoveFile(dir.at("veltrane.dat")));  // already gone
  EXPECT_FALSE(plat::FileExists(dir.at("veltrane.dat")));
  // Only an ordinary file goes, or a link to one (the link, not the file);
  // what is no file stays where it stands.
  ASSERT_EQ(symlink("data/veltrane.dat", dir.at("link.dat").c_str()), 0);
  ASSERT_EQ(symlink("/dev/null", dir.at("null.dat").c_str()), 0);
  ASSERT_EQ(symlink("none", dir.at("nowhere.dat").c_str()), 0);
  ASSERT_EQ(mkfifo(dir.at("fifo.dat").c_str(), 0644), 0);
  EXPECT_TRUE(plat::RemoveFile(dir.at("link.dat")));
  for (const char* kept : {"null.dat", "nowhere.dat", "fifo.dat", "data"}) {
    SCOPED_TRACE(kept);
    EXPECT_FALSE(plat::RemoveFile(dir.at(kept)));
  }
  EXPECT_EQ(AllEntries(dir.path()),
            (std::vector<std::string>{"data", "fifo.dat", "nowhere.dat", "null.dat"}));
  EXPECT_EQ(AllEntries(dir.at("data")), std::vector<std::string>{"veltrane.dat"});
  // A file the program keeps for itself goes only when it stands at its
  // name itself: a link there, even one to a file, stays, and so does the
  // file it names.
  ASSERT_EQ(symlink("data/veltrane.dat", dir.at("own.dat").c_str()), 0);
  for (const char* kept : {"own.dat", "null.dat", "nowhere.dat", "fifo.dat", "data"}) {
    SCOPED_TRACE(kept);
    EXPECT_FALSE(plat::RemoveOwnFile(dir.at(kept)));
  }
  EXPECT_TRUE(std::filesystem::is_symlink(dir.at("own.dat")));
  EXPECT_EQ(dir.read("data/veltrane.dat"), bytes);
  ASSERT_EQ(unlink(dir.at("own.dat").c_str()), 0);
  dir.write("own.dat", "mine");
  EXPECT_TRUE(plat::RemoveOwnFile(dir.at("own.dat")));
  EXPECT_FALSE(plat::FileExists(dir.at("own.dat")));

  auto t1 = plat::FileMTime(dir.at("data/veltrane.dat"));
  ASSERT_TRUE(t1.has_value());
  timespec older[2] = {{1000, 0}, {1000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, dir.at("data/veltrane.dat").c_str(), older, 0), 0);
  EXPECT_EQ(plat::FileMTime(dir.at("data/veltrane.dat")), 1000LL * 1000000000LL);
  EXPECT_FALSE(plat::FileMTime(dir.at("none")).has_value());
}

// A mapped file gives what a read of the whole file gives, and fails where
// the read fails.
TEST(MappedFile, HoldsWhatAReadGives) {
  TempFolder dir;
  std::string odd(100, '\0');  // not a whole number of anything
  for (size_t i = 0; i < odd.size(); ++i) odd[i] = static_cast<char>(i * 7 + 1);
  dir.write("odd.dat", odd);
  dir.write("empty.dat", "");
  dir.write("sub/x", "x");
  struct Case {
    const char* name;
    std::string path;
    bool opens;
  } cases[] = {
      {"100 bytes", dir.at("odd.dat"), true},
      {"empty file: nothing mapped", dir.at("empty.dat"), true},
      {"missing file", dir.at("none.dat"), false},
      {"folder", dir.at("sub"), false},
      {"no name", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::MappedFile m;
    std::string read;
    ASSERT_EQ(m.Open(c.path), c.opens);
    EXPECT_EQ(plat::ReadFileBytes(c.path, read), c.opens);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m.data()), m.size()), read);
    EXPECT_EQ(m.ReadableBytes(), read.size());
  }
}

// Pages given back read again from the file, the same bytes.
TEST(MappedFile, ReleasedPagesReadTheSameAgain) {
  TempFolder dir;
  std::string bytes(300 * 1000, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 251);
  dir.write("big.dat", bytes);
  plat::MappedFile m;
  ASSERT_TRUE(m.Open(dir.at("big.dat")));
  auto view = [&] { return std::string(reinterpret_cast<const char*>(m.data()), m.size()); };
  m.Prepare(1000, 200 * 1000);
  ASSERT_EQ(view(), bytes);
  m.Release(150 * 1000);
  EXPECT_EQ(view(), bytes);
  m.Release(m.size() + 1);
  EXPECT_EQ(view(), bytes);
  EXPECT_EQ(m.ReadableBytes(), bytes.size());
}

// Another program cuts the file while it is mapped (as a copy over it
// does): the pages past the cut read as zeros instead of stopping the
// program, and the reader learns how much is still the file's. Afterwards
// SIGBUS is handled as it was before.
TEST(MappedFile, AFileCutWhileMappedReadsZerosPastTheCut) {
  TempFolder dir;
  const size_t size = 256 * 1024, cut = 1000;  // well past any page size
  dir.write("big.dat", std::string(size, 'x'));
  struct sigaction before {};
  sigaction(SIGBUS, nullptr, &before);
  {
    plat::MappedFile m;
    ASSERT_TRUE(m.Open(dir.at("big.dat")));
    ASSERT_EQ(m.size(), size);
    ASSERT_EQ(truncate(dir.at("big.dat").c_str(), cut), 0);
    size_t xs = 0, zeros = 0;
    for (size_t i = 0; i < m.size(); ++i) {
      xs += m.data()[i] == 'x';
      zeros += m.data()[i] == 0;
    }
    EXPECT_EQ(xs, cut);
    EXPECT_EQ(xs + zeros, size);
    EXPECT_EQ(m.ReadableBytes(), cut);
  }
  struct sigaction after {};
  sigaction(SIGBUS, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// A SIGBUS that is not about one of our mappings still stops the program.
TEST(MappedFileDeathTest, AForeignBusErrorStillStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempFolder dir;
  dir.write("ours.dat", std::string(65536, 'x'));
  dir.write("theirs.dat", std::string(65536, 'y'));
  auto stopped = [](int status) {
    return WIFSIGNALED(status) ? WTERMSIG(status) == SIGBUS : WEXITSTATUS(status) != 0;
  };
  EXPECT_EXIT(
      {
        plat::MappedFile ours;
        if (!ours.Open(dir.at("ours.dat"))) std::exit(0);
        const int fd = open(dir.at("theirs.dat").c_str(), O_RDONLY);
        auto* theirs =
            static_cast<volatile const char*>(mmap(nullptr, 65536, PROT_READ, MAP_PRIVATE, fd, 0));
        if (truncate(dir.at("theirs.dat").c_str(), 0) != 0) std::exit(0);
        const char c = theirs[40000];  // past the cut: the fault
        std::exit(c == 'y' ? 0 : 2);
      },
      stopped, "");
}

TEST(Files, WildcardListingIsSortedAndIgnoresCase) {
  TempFolder dir;
  for (const char* n : {"fail2.txt", "Fail1.TXT", "failures.cfg", "control.txt", "README",
                        ".hidden.txt", "notes.txt.bak"})
    dir.write(n, "x");
  dir.write("folder.txt/inner", "x");  // a folder never lists as a file
  using V = std::vector<std::string>;
  struct Case {
    const char* name;
    const char* wildcard;
    V expect;
  } cases[] = {
      {"extension", "*.txt", V{"control.txt", "Fail1.TXT", "fail2.txt"}},
      {"prefix and extension", "FAIL*.txt", V{"Fail1.TXT", "fail2.txt"}},
      {"question mark", "fail?.txt", V{"Fail1.TXT", "fail2.txt"}},
      {"star dot star finds names without a dot", "*.*",
       V{"control.txt", "Fail1.TXT", "fail2.txt", "failures.cfg", "notes.txt.bak", "README"}},
      {"exact name", "readme", V{"README"}},
      {"nothing", "*.xml", V{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plat::ListFiles(dir.path(), c.wildcard), c.expect);
  }
  EXPECT_EQ(plat::ListFiles(dir.at("missing"), "*"), V{});
}

TEST(Files, LinesEndAtAnyLineEnd) {
  using V = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string text;
    V lines;
  } cases[] = {
      {"CR LF lines", "a\r\nb\r\n", V{"a", "b"}},
      {"CR alone", "a\rb", V{"a", "b"}},
      {"LF alone", "a\nb\n", V{"a", "b"}},
      {"all three mixed", "a\nb\rc\r\nd", V{"a", "b", "c", "d"}},
      {"LF CR is two ends", "a\n\rb", V{"a", "", "b"}},
      {"last line without ending", "a\r\nlast", V{"a", "last"}},
      {"empty lines kept", "\r\n\r\nx", V{"", "", "x"}},
      {"CR CR LF", "a\r\r\nb", V{"a", "", "b"}},
      {"empty text", "", V{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plat::SplitLines(c.text), c.lines);
  }
}

TEST(Files, CaseMappingCoversWindows1252Letters) {
  EXPECT_TRUE(plat::EqualsNoCase("Z\xdcRICH.TXT", "z\xfcrich.txt"));
  EXPECT_TRUE(plat::EqualsNoCase("\x8a\x8c\x8e\x9f", "\x9a\x9c\x9e\xff"));
  EXPECT_FALSE(plat::EqualsNoCase("\xd7", "\xf7"));  // multiplication and division signs
  EXPECT_EQ(plat::UpperCp1252('\xe9'), '\xc9');
}

}  // namespace
