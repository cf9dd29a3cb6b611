// The guarded link wrappers against the stand-in, through libzq.so.
#include "app/core/link_wrappers.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/core/link_test_env.h"
#include "app/core/aircraft_state.h"

namespace {

using vt_test::LinkedCore;

class LinkWrappers : public LinkedCore {};

// Every wrapper once, with the link down as the program sees it.
void CallEveryWrapper(int16_t& b, int16_t& i) {
  EXPECT_EQ(LinkReadB(0x0BE8, b), 0);
  EXPECT_EQ(LinkReadI(0x0BE8, i), 0);
  // Offsets run from 0x1000 to 0x118C in steps of 4, so the four-byte values never overlap.
  for (int n = 0; n < 100; ++n) EXPECT_EQ(LinkWriteL(0x1000 + 4 * n, n), 0);
  EXPECT_EQ(LinkWriteI(0x2000, 1), 0);
  EXPECT_EQ(LinkWriteB(0x2002, 1), 0);
  EXPECT_EQ(LinkWriteD(0x2008, 1.5), 0);
  WriteLatLon(51.5, 7.25);
  WritePosition(51.5, 7.25, 1000, 90, 250, 99.0);
  EXPECT_EQ(LinkRequest(), 0);
}

TEST_F(LinkWrappers, WhileTheProgramSeesNoLinkNothingIsCalled) {
  // The library itself is connected: only FsConnected keeps the wrappers
  // quiet. Unbound exports would throw if they were called.
  ConnectNow();
  FsConnected = false;
  sim_.ClearLog();
  // Distinct non-zero start values show up a read that stores 0 or anything else while the link is
  // down.
  int16_t b = 7, i = 9;
  CallEveryWrapper(b, i);
  EXPECT_EQ(b, 7);
  EXPECT_EQ(i, 9);
  EXPECT_EQ(sim_.ExchangeCount(), 0u);
}

TEST_F(LinkWrappers, WritesDroppedWhileDownNeverTravelLater) {
  VT_REQUIRE_EXPORTS("fsRequest");
  ConnectNow();
  FsConnected = false;
  int16_t b = 7, i = 9;
  CallEveryWrapper(b, i);
  // Cleared before the flag is set again, so the log holds only the request below; a write kept
  // from the calls above would show as a W record before "R 02C8/2".
  sim_.ClearLog();
  FsConnected = true;
  ASSERT_EQ(LinkRequest(), 0);
  EXPECT_EQ(Exchanges(), (std::vector<std::vector<std::string>>{{"R 02C8/2"}}));
}

TEST_F(LinkWrappers, WritesQueueAheadOfAReadInOneExchange) {
  VT_REQUIRE_EXPORTS("fsWriteI", "fsWriteL", "fsWriteB", "fsWriteD", "fsReadI", "fsReadB");
  ConnectNow();
  sim_.ClearLog();
  double d = -2.5;
  uint8_t dBytes[8];
  std::memcpy(dBytes, &d, 8);
  // -2 is 0xFFFE, sent low byte first, hence "FEFF" below. The read of the same offset gives -2
  // because the queued writes are applied before it.
  ASSERT_EQ(LinkWriteI(0x0BE8, int16_t(-2)), 0);
  ASSERT_EQ(LinkWriteL(0x3000, 0x01020304), 0);
  ASSERT_EQ(LinkWriteB(0x3004, uint8_t(0xAB)), 0);
  ASSERT_EQ(LinkWriteD(0x3008, d), 0);
  int16_t v = 0;
  ASSERT_EQ(LinkReadI(0x0BE8, v), 0);
  EXPECT_EQ(v, -2);
  ASSERT_EQ(sim_.ExchangeCount(), 1u);
  EXPECT_EQ(Exchanges(true)[0], (std::vector<std::string>{
                                    "W 0BE8/2=FEFF", "W 3000/4=04030201", "W 3004/1=AB",
                                    "W 3008/8=" + standin::HexBytes(dBytes, 8), "R 0BE8/2=FEFF"}));
  // LinkReadB gives the first byte only.
  sim_.Seed(0x4000, {0x34, 0x12});
  // The seeded bytes form the word 0x1234, and b has room for all of it, so 0x34 proves that the
  // second byte was left out.
  int16_t b = 0;
  ASSERT_EQ(LinkReadB(0x4000, b), 0);
  EXPECT_EQ(b, 0x34);
}

TEST_F(LinkWrappers, RequestWithNothingQueuedStillExchanges) {
  VT_REQUIRE_EXPORTS("fsRequest");
  ConnectNow();
  sim_.ClearLog();
  EXPECT_EQ(LinkRequest(), 0);
  EXPECT_EQ(Exchanges(), (std::vector<std::vector<std::string>>{{"R 02C8/2"}}));
}

TEST_F(LinkWrappers, WhenOnlyTheLibraryIsUnlinkedItsStatusIsPassedOn) {
  VT_REQUIRE_EXPORTS("fsReadI", "fsReadB", "fsWriteI", "fsWriteL", "fsWriteB", "fsWriteD",
                     "fsRequest");
  ConnectNow();
  ASSERT_EQ(zq::fsInitialize(0.0), 0);  // the library lets go; FsConnected is still set
  int16_t v = 5;
  // The wrappers run here, in list order, while the table is filled; the loop afterwards only
  // compares the stored statuses.
  struct Row {
    const char* name;
    int16_t status;
  } rows[] = {
      {"LinkReadI", LinkReadI(0x0BE8, v)},   {"LinkReadB", LinkReadB(0x0BE8, v)},
      {"LinkWriteI", LinkWriteI(0x0BE8, 1)}, {"LinkWriteL", LinkWriteL(0x0BE8, 1)},
      {"LinkWriteB", LinkWriteB(0x0BE8, 1)}, {"LinkWriteD", LinkWriteD(0x0BE8, 1)},
      {"LinkRequest", LinkRequest()},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.status, 2);
  }
  EXPECT_EQ(v, 5);
  EXPECT_EQ(sim_.ExchangeCount(), 0u);
}

TEST_F(LinkWrappers, AFailedImmediateReadReportsOneAndKeepsTheValue) {
  VT_REQUIRE_EXPORTS("fsReadI");
  ConnectNow();
  // Set after ConnectNow, so that the fault meets the read and not the connecting.
  sim_.Fault("timeout 1");
  int16_t v = 42;
  EXPECT_EQ(LinkReadI(0x0BE8, v), 1);
  EXPECT_EQ(v, 42);
}

}  // namespace
