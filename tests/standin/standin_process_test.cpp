// veltrane-standin end to end: command line, seed file, faults, control lines
// and its exchange log, talked to through the transport's client.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "platform/ipc/client.h"
#include "standin/exchange_log.h"
#include "tests/support/standin_fixture.h"
#include "tests/support/standin_process.h"

namespace {

constexpr uint32_t kPatientMs = 5000;

TEST(StandinProcess, ServesSeedsFaultsAndControlLines) {
  vt_test::IpcRuntimeFolder ipc;
  vt_test::TempFolder files;
  files.write("seed.txt", "3D00 57696E677300\n");
  vt_test::StandinProcess sim(ipc.path(), {"--name", "FS98MAIN", "--title", "Wx stand-in", "--seed",
                                           files.at("seed.txt"), "--fault", "reply 2",
                                           "--log", files.at("exchanges.log")});
  ASSERT_TRUE(sim.ready());
  EXPECT_EQ(sim.socketPath(), ipc.path() + "/FS98MAIN");

  plat::ipc::FsIpcClient client;
  uint8_t title[6] = {}, word[2] = {};
  uint32_t titleDest = client.AddDestination(title, sizeof title);
  uint32_t wordDest = client.AddDestination(word, sizeof word);
  auto server = plat::ipc::FindServer(kPatientMs);  // falls back to FS98MAIN
  EXPECT_EQ(server.title(), "Wx stand-in");
  ASSERT_TRUE(client.Open(std::move(server), 4096, kPatientMs));
  client.Begin();

  ASSERT_TRUE(client.AddRead(0x3D00, 6, titleDest));
  EXPECT_FALSE(client.Process());  // the fault from the command line
  EXPECT_EQ(client.LastReply(), 2u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(title)), "Wings");  // answered all the same
  client.Begin();

  EXPECT_EQ(sim.Command("set 0BE8 FF3F"), std::vector<std::string>{"ok"});
  const uint8_t rate[2] = {0x00, 0x02};
  ASSERT_TRUE(client.AddWrite(0x0C1A, 2, rate));
  ASSERT_TRUE(client.AddRead(0x0BE8, 2, wordDest));
  ASSERT_TRUE(client.Process());
  EXPECT_EQ(word[0], 0xFF);
  EXPECT_EQ(word[1], 0x3F);
  EXPECT_EQ(sim.Command("get 0C1A 2"), std::vector<std::string>{"ok 0002"});

  auto log = sim.Command("log");
  ASSERT_EQ(log.size(), 3u);
  EXPECT_NE(log[0].find("fault=reply"), std::string::npos) << log[0];
  EXPECT_NE(log[1].find("W 0C1A/2=0002 R 0BE8/2=FF3F"), std::string::npos) << log[1];
  EXPECT_EQ(log[2], "ok 2");
  EXPECT_EQ(sim.Command("frobnicate").back(), "error unknown command: frobnicate");
  // Offsets outside the space are refused as the seed reader refuses them.
  EXPECT_EQ(sim.Command("set 1FFFF 0102"),
            std::vector<std::string>{
                "error offset 1FFFF (2 bytes) lies outside the offset space 0 to 1FFFF"});
  EXPECT_EQ(sim.Command("get 20000 1"),
            std::vector<std::string>{
                "error offset 20000 (1 bytes) lies outside the offset space 0 to 1FFFF"});
  EXPECT_EQ(sim.Finish(), 0);

  std::string written = files.read("exchanges.log");
  EXPECT_NE(written.find("R 3D00/6=57696E677300"), std::string::npos) << written;
  EXPECT_NE(written.find("W 0C1A/2=0002"), std::string::npos) << written;
}

// The stand-in keeps only its newest exchanges in memory, so that a demo
// flown for hours does not grow; the "log" line still shows the latest ones,
// in order, and a log file (--log) gets every one.
TEST(StandinProcess, OnlyTheNewestExchangesAreKeptInMemory) {
  for (const bool toFile : {false, true}) {
    SCOPED_TRACE(toFile ? "with a log file" : "without a log file");
    vt_test::IpcRuntimeFolder ipc;
    vt_test::TempFolder files;
    vt_test::StandinProcess sim(
        ipc.path(), toFile ? std::vector<std::string>{"--log", files.at("exchanges.log")}
                           : std::vector<std::string>{});
    ASSERT_TRUE(sim.ready());
    plat::ipc::FsIpcClient client;
    uint8_t word[2] = {};
    uint32_t dest = client.AddDestination(word, sizeof word);
    ASSERT_TRUE(client.Open(plat::ipc::FindServer(kPatientMs), 4096, kPatientMs));
    const size_t kept = standin::kExchangesKept;
    const size_t sent = 3 * kept;
    for (size_t i = 0; i < sent; ++i) {
      client.Begin();
      ASSERT_TRUE(client.AddRead(0x0BE8, 2, dest));
      ASSERT_TRUE(client.Process()) << i;
    }
    auto log = sim.Command("log");
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "ok " + std::to_string(log.size() - 1));
    EXPECT_GE(log.size() - 1, kept);
    EXPECT_LT(log.size() - 1, 2 * kept);
    EXPECT_EQ(log[log.size() - 2].rfind("#" + std::to_string(sent) + " ", 0), 0u)
        << log[log.size() - 2];
    if (!toFile) continue;
    EXPECT_EQ(sim.Finish(), 0);
    const std::string written = files.read("exchanges.log");
    EXPECT_EQ(written.rfind("#1 ", 0), 0u);
    EXPECT_NE(written.find("\n#" + std::to_string(sent) + " "), std::string::npos);
  }
}

// Control lines from any system: CR alone, CR LF and LF each end one line,
// and a last "quit" without a line end still ends the stand-in.
TEST(StandinProcess, TakesControlLinesWhateverTheirEnds) {
  vt_test::IpcRuntimeFolder ipc;
  vt_test::StandinProcess sim(ipc.path(), {});
  ASSERT_TRUE(sim.ready());
  EXPECT_EQ(sim.Send("set 0560 0102\r"), std::vector<std::string>{"ok"});
  EXPECT_EQ(sim.Send("get 0560 2\rget 0561 1\r", 2), (std::vector<std::string>{"ok 0102", "ok 02"}));
  // CR LF is one line end: no empty command answered between.
  EXPECT_EQ(sim.Send("set 0560 03\r\n"), std::vector<std::string>{"ok"});
  EXPECT_EQ(sim.Send("get 0560 1\n"), std::vector<std::string>{"ok 03"});
  sim.Send("quit", 0);
  sim.CloseInput();
  const int status = sim.Finish();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "killed: quit was not acted on";
}

// A log file the disk cannot take stops the logging with one line on
// stderr that names it; the exchanges are served all the same.
TEST(StandinProcess, ALogThatCannotBeWrittenIsSaidOnce) {
  vt_test::IpcRuntimeFolder ipc;
  vt_test::TempFolder files;
  vt_test::StandinProcess sim(ipc.path(), {"--log", "/dev/full"}, files.at("stderr.txt"));
  ASSERT_TRUE(sim.ready());
  plat::ipc::FsIpcClient client;
  uint8_t word[2] = {};
  uint32_t dest = client.AddDestination(word, sizeof word);
  ASSERT_TRUE(client.Open(plat::ipc::FindServer(kPatientMs), 4096, kPatientMs));
  for (int i = 0; i < 3; ++i) {
    client.Begin();
    ASSERT_TRUE(client.AddRead(0x0BE8, 2, dest));
    ASSERT_TRUE(client.Process()) << i;
  }
  EXPECT_EQ(sim.Finish(), 0);
  const std::string err = files.read("stderr.txt");
  const std::string said = "cannot write log /dev/full";
  EXPECT_NE(err.find(said), std::string::npos) << err;
  EXPECT_EQ(err.find(said), err.rfind(said)) << err;
}

TEST(StandinProcess, RefusesBadCommandLinesAndSeedFiles) {
  vt_test::IpcRuntimeFolder ipc;
  vt_test::TempFolder files;
  files.write("bad.txt", "3D00 5\n");
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"unknown option", {"--frob"}},
      {"endpoint name", {"--name", "OTHER"}},
      {"fault text", {"--fault", "explode"}},
      {"demo flight", {"--demo-flight", "47"}},
      {"damaged seed file", {"--seed", files.at("bad.txt")}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    vt_test::StandinProcess sim(ipc.path(), t.args);
    EXPECT_FALSE(sim.ready());
    int status = sim.Finish();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
  }
}

}  // namespace
