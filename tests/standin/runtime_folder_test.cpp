// The runtime folder of the endpoints is used only when it is ours and no
// one else may write into it: whoever could place a socket there could stand
// in for the interface module. The stand-in refuses to serve from such a
// folder and the client to connect through it, each with an error that
// names the folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/ipc/client.h"
#include "platform/ipc/runtime_dir.h"
#include "standin/standin.h"
#include "tests/support/standin_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr uid_t kNobody = 65534;

TEST(RuntimeFolder, FolderOthersMayWriteOrOwnIsRefusedByBothSides) {
  struct Case {
    const char* name;
    mode_t mode;       // mode of the folder itself
    bool otherOwner;   // handed to another user (needs root)
    bool link;         // the variable names a link to the folder
    bool usable;
  };
  const Case cases[] = {
      {"ours, 0700", 0700, false, false, true},
      {"ours, 0755: readable, not writable by others", 0755, false, false, true},
      {"writable by the group", 0770, false, false, false},
      {"writable by everyone", 0777, false, false, false},
      {"writable by everyone, sticky", 01777, false, false, false},
      {"another user's", 0700, true, false, false},
      {"a link to our own folder", 0700, false, true, false},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    if (t.otherOwner && geteuid() != 0) {
      std::printf("skipped case \"%s\": only root can hand a folder to another user\n", t.name);
      continue;
    }
    vt_test::IpcRuntimeFolder env;
    vt_test::TempFolder parent;
    const std::string real = parent.path() + "/ipc";
    ASSERT_EQ(mkdir(real.c_str(), 0700), 0);
    std::string named = real;
    if (t.link) {
      named = parent.path() + "/link";
      ASSERT_EQ(symlink(real.c_str(), named.c_str()), 0);
    }
    setenv(plat::ipc::kRuntimeDirVariable, named.c_str(), 1);

    // A stand-in serving from the folder while it was still in order.
    standin::Standin before;
    std::string error;
    if (!t.link) {
      ASSERT_TRUE(before.Start(&error)) << error;
    }
    ASSERT_EQ(chmod(real.c_str(), t.mode), 0);
    if (t.otherOwner) {
      ASSERT_EQ(chown(real.c_str(), kNobody, kNobody), 0);
    }

    plat::ipc::ServerLink link = plat::ipc::FindServer(2000);
    standin::Standin after(standin::StandinOptions{"FS98MAIN"});
    error.clear();
    const bool started = after.Start(&error);
    if (t.usable) {
      EXPECT_TRUE(link.greeted()) << link.error();
      EXPECT_TRUE(started) << error;
    } else {
      EXPECT_FALSE(link.connected());
      EXPECT_NE(link.error().find("IPC folder " + named), std::string::npos) << link.error();
      EXPECT_FALSE(started);
      EXPECT_NE(error.find("IPC folder " + named), std::string::npos) << error;
    }
    after.Stop();
    before.Stop();
    if (t.otherOwner) {
      ASSERT_EQ(chown(real.c_str(), geteuid(), getegid()), 0);
    }
    ASSERT_EQ(chmod(real.c_str(), 0700), 0);
  }
}

}  // namespace
