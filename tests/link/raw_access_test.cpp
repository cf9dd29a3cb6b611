// Raw offset access through the loaded library: immediate reads, queued
// writes, writes staged for the poll and reads pipelined through it.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tests/link/zq_test_support.h"

namespace {

using zq_test::Records;
using zq_test::Zq;

class RawAccessTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(zq.Connect(), 0); }
  vt_test::StandinFixture sim;
  Zq zq;
};

TEST_F(RawAccessTest, ImmediateReadsReturnTheirValues) {
  sim.Seed(0x3000, {0x34, 0x12, 0x78, 0x56, 0x00, 0x00, 0xF8, 0x3F});  // ends in the Double 1.5
  sim.SeedValue<double>(0x3008, 1.5);
  sim.SeedValue<int32_t>(0x3010, -2);
  const int32_t at3000 = 0x3000, at3008 = 0x3008, at3010 = 0x3010;
  double d = 0;
  EXPECT_EQ(zq.fsReadD(&at3008, &d), 0);
  EXPECT_EQ(d, 1.5);
  int32_t l = 0, l2 = 0;
  EXPECT_EQ(zq.fsReadL(&at3000, &l), 0);
  EXPECT_EQ(l, 0x56781234);
  EXPECT_EQ(zq.fsReadIL(&at3010, &l, &at3000, &l2), 0);
  EXPECT_EQ(l, -2);
  EXPECT_EQ(l2, 0x56781234);
  EXPECT_EQ(Records(sim), (std::vector<std::string>{"R 3010/4", "R 3000/4"}));  // one exchange
  int16_t i = 0;
  EXPECT_EQ(zq.fsReadI(&at3000, &i), 0);
  EXPECT_EQ(i, 0x1234);
  EXPECT_EQ(zq.fsReadB(&at3000, &i), 0);
  EXPECT_EQ(i, 0x34);  // the first of the two bytes
  std::array<int32_t, 256> kb{};
  EXPECT_EQ(zq.fsReadKB(&at3000, kb.data()), 0);
  EXPECT_EQ(kb[0], 0x56781234);
  EXPECT_EQ(kb[4], -2);
}

TEST_F(RawAccessTest, QueuedWritesTravelWithTheNextExchangeInCallOrder) {
  const int32_t off = 0x4000;
  const int32_t l = 0x11223344;
  const double f = 0.1, d = -2.5;
  const int16_t i = -2;
  const uint8_t b[4] = {0xAB, 0xCD, 0xEF, 0x01};  // only the first byte is written
  std::array<int32_t, 256> kb;
  kb.fill(0x01010101);
  EXPECT_EQ(zq.fsWriteL(&off, &l), 0);
  EXPECT_EQ(zq.fsWriteF(&off, &f), 0);
  EXPECT_EQ(zq.fsWriteI(&off, &i), 0);
  EXPECT_EQ(zq.fsWriteB(&off, b), 0);
  EXPECT_EQ(zq.fsWriteD(&off, &d), 0);
  EXPECT_EQ(sim.ExchangeCount(), 0u);  // queued, nothing sent yet
  int32_t unused = 0;
  ASSERT_EQ(zq.fsRequest(&unused), 0);
  EXPECT_EQ(Records(sim, true),
            (std::vector<std::string>{"W 4000/4=44332211", "W 4000/4=CDCCCC3D", "W 4000/2=FEFF",
                                      "W 4000/1=AB", "W 4000/8=00000000000004C0", "R 02C8/2=0000"}));
  EXPECT_EQ(zq.fsWriteKB(&off, kb.data()), 0);
  int16_t back = 0;
  ASSERT_EQ(zq.fsReadI(&off, &back), 0);  // the write goes ahead of the read
  EXPECT_EQ(back, 0x0101);
  EXPECT_EQ(Records(sim).size(), 2u);
}

TEST_F(RawAccessTest, WriteThenReadOfOneOffsetInOneExchange) {
  const int32_t off = 0x0BE8;
  const int16_t v = 16383;
  int16_t back = 0;
  ASSERT_EQ(zq.fsWriteI(&off, &v), 0);
  ASSERT_EQ(zq.fsReadI(&off, &back), 0);
  EXPECT_EQ(back, 16383);
  EXPECT_EQ(Records(sim), (std::vector<std::string>{"W 0BE8/2", "R 0BE8/2"}));
}

// A failed immediate read: 1, the caller's variables untouched, the link
// still up, its records sent again with the next exchange, whose answer
// fills the library's buffer and never the caller's array.
TEST_F(RawAccessTest, FailedImmediateReadKeepsItsRecordsAndTheCallersArray) {
  sim.SeedValue<uint32_t>(0x3000, 0xDEADBEEF);
  const int32_t off = 0x3000;
  std::array<int32_t, 256> kb;
  kb.fill(7);
  sim.Fault("reply 2");
  EXPECT_EQ(zq.fsReadKB(&off, kb.data()), 1);
  EXPECT_EQ(kb[0], 7);
  int32_t unused = 0;
  ASSERT_EQ(zq.fsRequest(&unused), 0);  // the link is still up
  EXPECT_EQ(Records(sim), (std::vector<std::string>{"R 3000/1024", "R 02C8/2"}));
  EXPECT_EQ(kb[0], 7);
}

TEST_F(RawAccessTest, StagedWritesGoWithThePollAndTheLastCallWins) {
  const int32_t off = 0x5000, size2 = 2, size8 = 8, size3 = 3;
  const double first = 1.0, second = 1234.9, eight = -2.5;
  std::array<int32_t, 175> remote;
  remote.fill(0x05050505);
  std::array<int32_t, 32> netdir;
  netdir.fill(0x41414141);
  EXPECT_EQ(zq.fsGenWrite(&off, &size2, &first), 0);
  EXPECT_EQ(zq.fsGenWrite(&off, &size2, &second), 0);  // replaces the first
  EXPECT_EQ(zq.PushRemote(remote.data()), 0);
  EXPECT_EQ(zq.fsWriteNetDir(netdir.data()), 0);
  EXPECT_EQ(sim.ExchangeCount(), 0u);
  ASSERT_EQ(zq.Poll(), 0);
  auto rec = Records(sim);
  ASSERT_GE(rec.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(rec.begin(), rec.begin() + 4),
            (std::vector<std::string>{"W 5000/2", "W 5C00/700", "W 5B00/128", "R 5400/48"}));
  EXPECT_EQ(sim.ReadValue<uint16_t>(0x5000), 1234);  // truncated, low 2 bytes
  EXPECT_EQ(sim.ReadValue<uint32_t>(0x5C00 + 696), 0x05050505u);
  ASSERT_EQ(zq.Poll(), 0);  // sent once only
  EXPECT_EQ(Records(sim).front(), "R 5400/48");

  EXPECT_EQ(zq.fsGenWrite(&off, &size8, &eight), 0);
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_EQ(sim.ReadValue<double>(0x5000), -2.5);  // the Double's own bytes
  EXPECT_EQ(zq.fsGenWrite(&off, &size3, &first), 0);
  ASSERT_EQ(zq.Poll(), 0);
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_EQ(Records(sim).front(), "R 5400/48");  // size 3 sent nothing and was forgotten
}

TEST_F(RawAccessTest, PageSlotsDeliverOnePollLateWithTheirOffset) {
  for (uint32_t page : {0x2F00u, 0x3000u, 0x3100u}) sim.SeedValue<uint32_t>(page, page * 2);
  std::array<int32_t, 64> block;
  int32_t fetched = -1;
  const int32_t p2F = 0x2F00, p30 = 0x3000, p31 = 0x3100, none = 0;
  ASSERT_EQ(zq.fsRead256(&p2F, &fetched, block.data()), 0);
  EXPECT_EQ(fetched, 0);  // nothing fetched yet
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_EQ(Records(sim)[0], "R 2F00/257");
  ASSERT_EQ(zq.fsRead256(&p30, &fetched, block.data()), 0);
  EXPECT_EQ(fetched, 0x2F00);
  EXPECT_EQ(block[0], 0x2F00 * 2);
  // Two calls before one poll: only the second offset is fetched.
  ASSERT_EQ(zq.fsRead256(&p31, &fetched, block.data()), 0);
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_EQ(Records(sim)[0], "R 3100/257");
  // Offset 0 asks for nothing: fetched 0, the block as it was.
  ASSERT_EQ(zq.fsRead256(&none, &fetched, block.data()), 0);
  EXPECT_EQ(fetched, 0x3100);
  ASSERT_EQ(zq.Poll(), 0);
  ASSERT_EQ(zq.fsRead256(&none, &fetched, block.data()), 0);
  EXPECT_EQ(fetched, 0);
  EXPECT_EQ(block[0], 0x3100 * 2);
}

TEST_F(RawAccessTest, EveryPageSlotAndPipelinedBlockHasItsOwnPlace) {
  using PageFn = int32_t (*)(const int32_t*, int32_t*, int32_t*);
  const PageFn slots[] = {zq.fsRead256, zq.fsRead256bis, zq.fsRead256tris, zq.fsRead56256, zq.fsRead57256};
  std::array<int32_t, 64> block;
  int32_t fetched;
  for (int i = 0; i < 5; ++i) {
    const int32_t page = 0x1000 * (i + 1);
    sim.SeedValue<int32_t>(uint32_t(page), 100 + i);
    ASSERT_EQ(slots[i](&page, &fetched, block.data()), 0);
  }
  sim.SeedValue<int32_t>(0x5F00, 11);
  sim.SeedValue<int32_t>(0x5C00, 12);
  sim.SeedValue<int32_t>(0x5B00, 13);
  std::array<int32_t, 175> remote;
  std::array<int32_t, 32> net;
  std::array<int32_t, 15> locks;
  const int16_t ask = 1, dontAsk = 0;
  ASSERT_EQ(zq.PopLocks(locks.data()), 0);
  ASSERT_EQ(zq.PopRemote(remote.data()), 0);
  ASSERT_EQ(zq.fsReadNetDir(&ask, net.data()), 0);
  ASSERT_EQ(zq.Poll(), 0);
  auto rec = Records(sim);
  EXPECT_EQ(std::vector<std::string>(rec.begin(), rec.begin() + 9),
            (std::vector<std::string>{"R 5F00/64", "R 5C00/701", "R 1000/257", "R 2000/257",
                                      "R 3000/257", "R 4000/257", "R 5000/257", "R 5B00/128",
                                      "R 5400/48"}));
  for (int i = 0; i < 5; ++i) {
    const int32_t zero = 0;
    ASSERT_EQ(slots[i](&zero, &fetched, block.data()), 0);
    EXPECT_EQ(fetched, 0x1000 * (i + 1));
    EXPECT_EQ(block[0], 100 + i);
  }
  ASSERT_EQ(zq.PopLocks(locks.data()), 0);
  ASSERT_EQ(zq.PopRemote(remote.data()), 0);
  ASSERT_EQ(zq.fsReadNetDir(&dontAsk, net.data()), 0);
  EXPECT_EQ(locks[0], 11);
  EXPECT_EQ(remote[0], 12);
  EXPECT_EQ(net[0], 13);
  ASSERT_EQ(zq.Poll(), 0);  // PopLocks and PopRemote asked again, the network folder not
  rec = Records(sim);
  EXPECT_EQ(std::vector<std::string>(rec.begin(), rec.begin() + 3),
            (std::vector<std::string>{"R 5F00/64", "R 5C00/701", "R 5400/48"}));
}

// A poll whose exchange fails keeps its one-shot demands: they go with the
// first poll after reconnection. Its staged write does not: it was for the
// simulator of the connection before, which may not be this one.
TEST_F(RawAccessTest, AFailedPollKeepsItsDemandsButNotItsStagedWrite) {
  const int32_t off = 0x5000, size = 4, page = 0x2F00;
  const double value = 77;
  std::array<int32_t, 15> locks;
  std::array<int32_t, 64> block;
  int32_t fetched;
  ASSERT_EQ(zq.fsGenWrite(&off, &size, &value), 0);
  ASSERT_EQ(zq.PopLocks(locks.data()), 0);
  ASSERT_EQ(zq.fsRead256(&page, &fetched, block.data()), 0);
  sim.Fault("reply 0");
  ASSERT_EQ(zq.Poll(), 1);
  sim.SeedValue<uint32_t>(0x5000, 0);  // the failed exchange had applied it
  ASSERT_EQ(zq.Connect(), 0);
  ASSERT_EQ(zq.Poll(), 0);
  auto rec = Records(sim);
  EXPECT_EQ(std::vector<std::string>(rec.begin(), rec.begin() + 2),
            (std::vector<std::string>{"R 5F00/64", "R 2F00/257"}));
  EXPECT_EQ(sim.ReadValue<uint32_t>(0x5000), 0u);
}

// With the block full, a write that cannot be queued reports 1 (whatever the
// export), and an immediate read whose record does not fit reports 1 after
// its exchange has sent what was queued.
TEST_F(RawAccessTest, RecordsThatDoNotFitAreReportedNotLost) {
  ASSERT_EQ(zq.ConnectEx(1100, 5000), 0);
  std::array<int32_t, 256> kb{};
  const int32_t off = 0x3000;
  const int32_t l = 1;
  const double d = 1;
  const int16_t i = 1;
  const uint8_t b = 1;
  struct Case {
    const char* name;
    std::function<int32_t()> call;
  };
  const Case cases[] = {
      {"fsWriteKB", [&] { return zq.fsWriteKB(&off, kb.data()); }},
      {"fsWriteL", [&] { return zq.fsWriteL(&off, &l); }},
      {"fsWriteF", [&] { return zq.fsWriteF(&off, &d); }},
      {"fsWriteD", [&] { return zq.fsWriteD(&off, &d); }},
      {"fsWriteI", [&] { return zq.fsWriteI(&off, &i); }},
      {"fsWriteB", [&] { return zq.fsWriteB(&off, &b); }},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    // 1036 + 3 x 16 = 1084 bytes queued: 12 left before the end marker, less
    // than any record takes.
    ASSERT_EQ(zq.fsWriteKB(&off, kb.data()), 0);
    for (int k = 0; k < 3; ++k) ASSERT_EQ(zq.fsWriteL(&off, &l), 0);
    EXPECT_EQ(t.call(), 1);
    int32_t unused = 0;
    EXPECT_EQ(zq.fsRequest(&unused), 1);  // its own read did not fit; the queue went out
    EXPECT_EQ(Records(sim).size(), 4u);
    EXPECT_EQ(zq.fsRequest(&unused), 0);  // room again
  }
}

TEST(RawAccessUnlinked, EveryExportAnswersTwoAndTouchesNothing) {
  vt_test::StandinFixture sim;
  Zq zq;
  int32_t off = 0x3000, l = 9, fetched = 9;
  double d = 9;
  int16_t i = 9, request = 1;
  uint8_t b = 9;
  std::array<int32_t, 256> arr;
  arr.fill(9);
  struct Case {
    const char* name;
    std::function<int32_t()> call;
  };
  const Case cases[] = {
      {"fsReadD", [&] { return zq.fsReadD(&off, &d); }},
      {"fsReadL", [&] { return zq.fsReadL(&off, &l); }},
      {"fsReadIL", [&] { return zq.fsReadIL(&off, &l, &off, &l); }},
      {"fsReadI", [&] { return zq.fsReadI(&off, &i); }},
      {"fsReadB", [&] { return zq.fsReadB(&off, &i); }},
      {"fsReadKB", [&] { return zq.fsReadKB(&off, arr.data()); }},
      {"fsRequest", [&] { return zq.fsRequest(&l); }},
      {"fsWriteL", [&] { return zq.fsWriteL(&off, &l); }},
      {"fsWriteF", [&] { return zq.fsWriteF(&off, &d); }},
      {"fsWriteI", [&] { return zq.fsWriteI(&off, &i); }},
      {"fsWriteB", [&] { return zq.fsWriteB(&off, &b); }},
      {"fsWriteD", [&] { return zq.fsWriteD(&off, &d); }},
      {"fsWriteKB", [&] { return zq.fsWriteKB(&off, arr.data()); }},
      {"fsGenWrite", [&] { return zq.fsGenWrite(&off, &l, &d); }},
      {"PushRemote", [&] { return zq.PushRemote(arr.data()); }},
      {"fsWriteNetDir", [&] { return zq.fsWriteNetDir(arr.data()); }},
      {"PopLocks", [&] { return zq.PopLocks(arr.data()); }},
      {"PopRemote", [&] { return zq.PopRemote(arr.data()); }},
      {"fsReadNetDir", [&] { return zq.fsReadNetDir(&request, arr.data()); }},
      {"fsRead256", [&] { return zq.fsRead256(&off, &fetched, arr.data()); }},
      {"fsRead57256", [&] { return zq.fsRead57256(&off, &fetched, arr.data()); }},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(t.call(), 2);
  }
  EXPECT_EQ(d, 9);
  EXPECT_EQ(l, 9);
  EXPECT_EQ(i, 9);
  EXPECT_EQ(fetched, 9);
  EXPECT_EQ(arr[0], 9);
  // Nothing was staged either: a connection and a poll send only the plain request.
  ASSERT_EQ(zq.Connect(), 0);
  ASSERT_EQ(zq.Poll(), 0);
  EXPECT_EQ(Records(sim).front(), "R 5400/48");
  EXPECT_EQ(sim.ExchangeCount(), 1u);
}

}  // namespace
