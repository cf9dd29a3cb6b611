// The value cache kept fresh by the main cycle: one page per connected
// cycle through the pipelined page read, delivered one cycle late.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "app/core/link_wrappers.h"
#include "app/core/value_cache.h"
#include "tests/program/main_cycle_env.h"
#include "app/core/startup_state.h"
#include "app/core/cache_state.h"

namespace {

using vt_test::MainCycle;

class ValueCacheRefresh : public MainCycle {
 protected:
  void SetUp() override {
    MainCycle::SetUp();
    VT_REQUIRE_EXPORTS("fsReadData", "fsRead256");
    auto fixed = [](double v) { return static_cast<int64_t>(std::llround(v * 4294967296.0)); };
    sim_.SeedValue<int64_t>(0x0560, fixed(51.5 * 10001750.0 / 90.0));  // an aircraft somewhere
    ASSERT_TRUE(RunUntilConnected(1, 12000));
    GpsTimer().SetEnabled(false);  // cycles run one by one from here
  }
  double Read(int32_t offset, int16_t size) {
    CacheValue v;
    return fsReadGen(offset, size, v);
  }
  // The page requests of the polls logged since the last ClearLog.
  std::vector<std::string> PageRequests() const {
    std::vector<std::string> out;
    for (const auto& x : Exchanges()) {
      for (const auto& r : x) {
        if (r.size() > 7 && r.compare(r.size() - 4, 4, "/257") == 0) out.push_back(r);
      }
    }
    return out;
  }
};

// The cycle keeps pages of its own subscribed (the brake-failure byte, the
// pushback status): the tests' pages take their turns among them.
TEST_F(ValueCacheRefresh, AFirstReadIsZeroAndTheValueArrivesTwoCyclesLater) {
  VT_REQUIRE_EXPORTS("fsReadData", "fsRead256");
  const std::vector<int16_t> own = PageList;
  sim_.SeedValue<int16_t>(0x3200, 0x1234);
  sim_.SeedValue<int32_t>(0x32FC, -7);  // the last value of the page
  EXPECT_EQ(Read(0x3200, 2), 0);        // subscribes page 0x32
  sim_.ClearLog();
  // Cycles until one asks for the page with its poll: still nothing.
  for (size_t i = 0; i < own.size() + 1 && PageRequests().empty(); ++i) {
    GPS_Timer();
    if (PageRequests().empty()) sim_.ClearLog();
  }
  ASSERT_EQ(PageRequests(), std::vector<std::string>{"R 3200/257"});
  EXPECT_EQ(Read(0x3200, 2), 0);
  GPS_Timer();  // files what that poll fetched
  EXPECT_EQ(Read(0x3200, 2), 0x1234);
  EXPECT_EQ(Read(0x32FC, 4), -7);
  std::vector<int16_t> expected = own;
  expected.push_back(0x32);
  EXPECT_EQ(PageList, expected);
}

TEST_F(ValueCacheRefresh, SubscribedPagesAreFetchedRoundRobinOnePerPoll) {
  VT_REQUIRE_EXPORTS("fsReadData", "fsRead256");
  Read(0x3200, 2);
  Read(0x0500, 1);
  Read(0x4000, 8);
  const std::vector<int16_t> pages(PageList.begin() + 1, PageList.end());
  sim_.ClearLog();
  const size_t n = 2 * pages.size() + 1;
  for (size_t i = 0; i < n; ++i) GPS_Timer();
  const std::vector<std::string> requests = PageRequests();
  ASSERT_EQ(requests.size(), n);
  auto at = [&](size_t k) {
    char text[16];
    std::snprintf(text, sizeof text, "R %04X/257", pages[k % pages.size()] * 256);
    return std::string(text);
  };
  size_t first = 0;
  while (first < pages.size() && at(first) != requests[0]) ++first;
  ASSERT_LT(first, pages.size());
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(requests[i], at(first + i)) << i;
}

TEST_F(ValueCacheRefresh, APageChangeDropsSubscriptionsAndKeepsTheBuffers) {
  VT_REQUIRE_EXPORTS("fsReadData", "fsRead256");
  const std::vector<int16_t> own = PageList;
  sim_.SeedValue<int16_t>(0x3200, 99);
  Read(0x3200, 2);
  Read(0x0000, 1);
  for (size_t i = 0; i < 2 * PageList.size() + 1; ++i) GPS_Timer();
  ASSERT_EQ(Read(0x3200, 2), 99);
  CurrentPage = "FAIL";
  GPS_Timer();
  // Only what the cycle itself read again after the drop is subscribed.
  EXPECT_EQ(PageList, own);
  EXPECT_EQ(PageWanted[0x32], 0);
  EXPECT_EQ(PageWanted[0], 0);
  EXPECT_EQ(PreviousPage, "FAIL");
  // The new page's first read returns the page's last fetched contents.
  EXPECT_EQ(Read(0x3200, 2), 99);
  // A page-change request of the menus does the same.
  PageChanged = true;
  GPS_Timer();
  EXPECT_EQ(PageList, own);
  EXPECT_FALSE(PageChanged);
}

// The value of the moment for an action: a page being refreshed serves it
// without an exchange; a page never fetched, or not fetched since the
// subscriptions were dropped, is read at once with one 1 KB read.
TEST_F(ValueCacheRefresh, AValueOfTheMomentIsFetchedWhenItsPageIsNotBeingRefreshed) {
  VT_REQUIRE_EXPORTS("fsReadData", "fsRead256", "fsReadKB");
  const auto immediate = [&] {
    std::vector<std::string> out;
    for (const auto& x : Exchanges())
      for (const auto& r : x)
        if (r.ends_with("/1024")) out.push_back(r);
    sim_.ClearLog();
    return out;
  };
  sim_.SeedValue<int16_t>(0x3200, 99);
  sim_.SeedValue<int16_t>(0xDCFE, -2);
  sim_.ClearLog();
  EXPECT_EQ(ReadNow(0x3200, 2), 99);  // never fetched
  EXPECT_EQ(immediate(), std::vector<std::string>{"R 3200/1024"});
  EXPECT_EQ(ReadNow(0x3300, 2), 0);  // a page of the same read, not subscribed before
  EXPECT_EQ(immediate(), std::vector<std::string>{"R 3300/1024"});
  EXPECT_EQ(ReadNow(0x32FE, 2), 0);  // subscribed and fetched: no exchange
  EXPECT_EQ(immediate(), std::vector<std::string>{});
  EXPECT_EQ(ReadNow(0xDCFE, 2), -2);  // the last page: the read ends with the mirror
  EXPECT_EQ(immediate(), std::vector<std::string>{"R D900/1024"});

  sim_.SeedValue<int16_t>(0x3200, 7);
  for (size_t i = 0; i < 2 * PageList.size() + 1; ++i) GPS_Timer();
  sim_.ClearLog();
  EXPECT_EQ(ReadNow(0x3200, 2), 7);  // refreshed by the cycles
  EXPECT_EQ(immediate(), std::vector<std::string>{});

  CurrentPage = "FAIL";  // drops the subscriptions: the page is refreshed no more
  GPS_Timer();
  sim_.SeedValue<int16_t>(0x3200, 5);
  sim_.ClearLog();
  EXPECT_EQ(ReadNow(0x3200, 2), 5);
  EXPECT_EQ(immediate(), std::vector<std::string>{"R 3200/1024"});

  FsConnected = false;
  EXPECT_EQ(ReadNow(0x4000, 2), std::nullopt);
  EXPECT_EQ(immediate(), std::vector<std::string>{});
}

// A byte the program writes stays in the cache until a fetch made after the
// write: the block already in flight was fetched before it went out.
TEST_F(ValueCacheRefresh, AWrittenByteIsNotUndoneByTheBlockInFlight) {
  VT_REQUIRE_EXPORTS("fsReadData", "fsRead256", "fsReadKB");
  sim_.SeedValue<uint8_t>(0x3200, 1);
  ASSERT_EQ(ReadNow(0x3200, 1), 1);
  sim_.ClearLog();
  for (size_t i = 0; i < PageList.size() + 1 && PageRequests().empty(); ++i) GPS_Timer();
  ASSERT_EQ(PageRequests(), std::vector<std::string>{"R 3200/257"});  // fetched 1, in flight
  LinkWriteB(0x3200, 3);
  ShadowCachedByte(0x3200, 3);
  GPS_Timer();  // delivers the block in flight
  EXPECT_EQ(ReadNow(0x3200, 1), 3);
  for (size_t i = 0; i < 2 * PageList.size() + 1; ++i) GPS_Timer();
  EXPECT_EQ(Read(0x3200, 1), 3);  // the simulator's own value now
}

// A page this program writes into on every cycle (a failure held against
// the simulator) is still refreshed: the simulator's changes to its other
// bytes come in, the written byte keeps what was written.
TEST_F(ValueCacheRefresh, APageWrittenEveryCycleStillShowsTheSimulatorsOtherBytes) {
  VT_REQUIRE_EXPORTS("fsReadData", "fsRead256", "fsReadKB");
  sim_.SeedValue<uint8_t>(0x3210, 5);
  ASSERT_EQ(ReadNow(0x3210, 1), 5);
  sim_.SeedValue<uint8_t>(0x3210, 6);  // the simulator's own change
  for (size_t i = 0; i < 2 * PageList.size() + 2; ++i) {
    LinkWriteB(0x3200, 9);
    ShadowCachedByte(0x3200, 9);
    GPS_Timer();
  }
  EXPECT_EQ(Read(0x3210, 1), 6);
  EXPECT_EQ(Read(0x3200, 1), 9);
}

// The link library hands over the page its last poll fetched; after the
// simulator restarts, that block is the old simulator's and must not pass
// for the new one's.
TEST_F(ValueCacheRefresh, ABlockFetchedBeforeANewConnectionIsNotFiled) {
  VT_REQUIRE_EXPORTS("fsReadData", "fsRead256", "fsReadKB");
  sim_.SeedValue<int16_t>(0x3200, 1);
  ASSERT_EQ(ReadNow(0x3200, 2), 1);
  // A page after it: the cycle that connects asks for another page than
  // the one whose old block it is handed.
  Read(0x4000, 2);
  sim_.ClearLog();
  for (size_t i = 0; i < PageList.size() + 1 && PageRequests().empty(); ++i) {
    GPS_Timer();
    if (PageRequests().empty()) sim_.ClearLog();
  }
  ASSERT_EQ(PageRequests(), std::vector<std::string>{"R 3200/257"});  // fetched 1
  sim_.Stop();
  for (int i = 0; i < 3; ++i) {  // the loss found, the link not back
    plat::AdvanceVirtualMs(500);
    GPS_Timer();
  }
  ASSERT_FALSE(FsConnected);
  sim_.SeedValue<int16_t>(0x3200, 2);  // the new simulator's value
  ASSERT_TRUE(sim_.Start());
  for (int i = 0; i < 60 && !FsConnected; ++i) {
    plat::AdvanceVirtualMs(500);
    GPS_Timer();
  }
  ASSERT_TRUE(FsConnected);
  // The cycle that connected refreshed one page, not with the old block.
  EXPECT_EQ(ReadNow(0x3200, 2), 2);
}

TEST_F(ValueCacheRefresh, NothingFetchedIsNeverFiledUnderPageZero) {
  VT_REQUIRE_EXPORTS("fsReadData", "fsRead256");
  // Fill the page read's block with page 0x32, then drop the subscriptions
  // and let polls run: whatever the page read reports, page 0 stays as it
  // was (nothing of it was ever asked for).
  sim_.Seed(0x3200, std::vector<uint8_t>(256, 0xA5));
  Read(0x3200, 1);
  for (size_t i = 0; i < 2 * PageList.size() + 1; ++i) GPS_Timer();
  ASSERT_EQ(Read(0x3200, 1), 0xA5);
  PageChanged = true;
  GPS_Timer();
  GPS_Timer();
  Read(0x4000, 1);
  GPS_Timer();
  for (int i = 0; i < 256; ++i) ASSERT_EQ(PageBuf[i], 0) << "page 0 byte " << i;
}

TEST(ValueCacheFile, ABlockIsFiledUnderTheOffsetThatCameWithIt) {
  struct Row {
    const char* name;
    int32_t offset;
    int page;  // -1: nothing filed
  } rows[] = {
      {"a page of the mirror", 0x3100, 0x31},
      {"only the low 16 bits count", 0x13100, 0x31},
      {"the last page", 0xDC00, 220},
      {"first page past the mirror", 0xDD00, -1},
      {"low 16 bits past the mirror", 0xFF00, -1},
      {"offset 0: nothing was fetched", 0, -1},
      {"low 16 bits 0", 0x20000, -1},
  };
  zq::Block64 block;
  block.fill(0x01010101);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    ResetValueCache();
    EXPECT_EQ(FileFetchedPage(r.offset, block), r.page >= 0);
    for (int p = 0; p < kCachePages; ++p) {
      ASSERT_EQ(PageBuf[p * 256 + 17], p == r.page ? 1 : 0) << "page " << p;
    }
  }
  ResetValueCache();
}

}  // namespace
