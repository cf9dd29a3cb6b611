// The value cache kept fresh by the main cycle: one page per connected
// cycle through the pipelined page read, delivered one cycle late.
#include <gtest/gtest.h>

#include <cmath>

#include "app/core/value_cache.h"
#include "tests/core/main_cycle_env.h"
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

TEST_F(ValueCacheRefresh, AFirstReadIsZeroAndTheValueArrivesTwoCyclesLater) {
  VT_REQUIRE_EXPORTS("fsReadData", "fsRead256");
  sim_.SeedValue<int16_t>(0x3100, 0x1234);
  sim_.SeedValue<int32_t>(0x31FC, -7);  // the last value of the page
  EXPECT_EQ(Read(0x3100, 2), 0);        // subscribes page 0x31
  GPS_Timer();                          // asks for it with this cycle's poll
  EXPECT_EQ(Read(0x3100, 2), 0);
  GPS_Timer();  // files what that poll fetched
  EXPECT_EQ(Read(0x3100, 2), 0x1234);
  EXPECT_EQ(Read(0x31FC, 4), -7);
  EXPECT_EQ(PageList, (std::vector<int16_t>{0, 0x31}));
}

TEST_F(ValueCacheRefresh, SubscribedPagesAreFetchedRoundRobinOnePerPoll) {
  VT_REQUIRE_EXPORTS("fsReadData", "fsRead256");
  Read(0x3100, 2);
  Read(0x0500, 1);
  Read(0x4000, 8);
  sim_.ClearLog();
  for (int i = 0; i < 7; ++i) GPS_Timer();
  EXPECT_EQ(PageRequests(),
            (std::vector<std::string>{"R 3100/257", "R 0500/257", "R 4000/257", "R 3100/257",
                                      "R 0500/257", "R 4000/257", "R 3100/257"}));
}

TEST_F(ValueCacheRefresh, APageChangeDropsSubscriptionsAndKeepsTheBuffers) {
  VT_REQUIRE_EXPORTS("fsReadData", "fsRead256");
  sim_.SeedValue<int16_t>(0x3100, 99);
  Read(0x3100, 2);
  Read(0x0000, 1);
  GPS_Timer();
  GPS_Timer();
  GPS_Timer();
  ASSERT_EQ(Read(0x3100, 2), 99);
  CurrentPage = "FAIL";
  GPS_Timer();
  EXPECT_EQ(PageList, (std::vector<int16_t>{0}));
  for (int p = 0; p < kCachePages; ++p) ASSERT_EQ(PageWanted[p], 0) << p;
  EXPECT_EQ(PreviousPage, "FAIL");
  // The new page's first read returns the page's last fetched contents.
  EXPECT_EQ(Read(0x3100, 2), 99);
  // A page-change request of the menus does the same.
  PageChanged = true;
  GPS_Timer();
  EXPECT_EQ(PageList, (std::vector<int16_t>{0}));
  EXPECT_FALSE(PageChanged);
}

TEST_F(ValueCacheRefresh, NothingFetchedIsNeverFiledUnderPageZero) {
  VT_REQUIRE_EXPORTS("fsReadData", "fsRead256");
  // Fill the page read's block with page 0x31, then drop the subscription
  // and leave one poll with nothing asked for: the page read then reports
  // offset 0 with page 0x31's bytes still in its block.
  sim_.Seed(0x3100, std::vector<uint8_t>(256, 0xA5));
  Read(0x3100, 1);
  GPS_Timer();
  GPS_Timer();
  ASSERT_EQ(Read(0x3100, 1), 0xA5);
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
