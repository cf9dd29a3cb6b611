// Reading the value cache: widths, signedness, bit codes, subscriptions and
// the bounds of the mirror. The refresh through the link is tested end to
// end in value_cache_refresh_test.cpp.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/core/cache_state.h"
#include "app/core/step_guard.h"
#include "app/core/value_cache.h"

namespace {

class ValueCacheRead : public ::testing::Test {
 protected:
  void SetUp() override { ResetValueCache(); }
  void TearDown() override { ResetValueCache(); }
  static void Seed(int32_t offset, std::vector<uint8_t> bytes) {
    std::memcpy(PageBuf.data() + offset, bytes.data(), bytes.size());
  }
  static std::vector<int16_t> Subscribed() {
    return std::vector<int16_t>(PageList.begin() + 1, PageList.end());
  }
};

TEST_F(ValueCacheRead, SizeCodesGiveTheirWidthSignAndType) {
  enum Kind { kEmpty, kByte, kWord, kLong, kDouble };
  double d = -1234.5;
  std::vector<uint8_t> dBytes(8);
  std::memcpy(dBytes.data(), &d, 8);
  struct Row {
    const char* name;
    int32_t offset;
    int16_t size;
    std::vector<uint8_t> bytes;
    double expect;
    Kind kind;
  } rows[] = {
      {"byte is unsigned", 0x0100, 1, {0xFF}, 255, kByte},
      {"word is signed", 0x0200, 2, {0xFF, 0xFF}, -1, kWord},
      {"word little-endian", 0x0210, 2, {0x34, 0x12}, 0x1234, kWord},
      {"long is signed", 0x0300, 4, {0x00, 0x00, 0x00, 0x80}, -2147483648.0, kLong},
      {"double as stored", 0x0400, 8, dBytes, -1234.5, kDouble},
      {"bit 4 set gives the mask", 0x0500, 104, {0x10}, 16, kLong},
      {"bit 4 clear gives 0", 0x0510, 104, {0xEF}, 0, kLong},
      {"bit 0", 0x0520, 100, {0x01}, 1, kLong},
      {"bit 7", 0x0530, 107, {0x80}, 128, kLong},
      {"bit beyond the byte", 0x0540, 108, {0xFF}, 0, kLong},
      {"code 3 reads nothing", 0x0600, 3, {0xAA, 0xBB, 0xCC}, 0, kEmpty},
      {"code 0 reads nothing", 0x0610, 0, {0xAA}, 0, kEmpty},
      {"last byte of the mirror", 0xDCFF, 1, {0x7B}, 0x7B, kByte},
      {"last word of the mirror", 0xDCFE, 2, {0x01, 0x00}, 1, kWord},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    ResetValueCache();
    Seed(r.offset, r.bytes);
    CacheValue v;
    EXPECT_EQ(fsReadGen(r.offset, r.size, v), r.expect);
    EXPECT_EQ(static_cast<int>(v.index()), static_cast<int>(r.kind));
    EXPECT_EQ(Subscribed(), std::vector<int16_t>{static_cast<int16_t>(r.offset / 256)});
    EXPECT_EQ(PageWanted[r.offset / 256], 1);
  }
}

TEST_F(ValueCacheRead, PagesSubscribeOnceInOrderOfFirstUse) {
  CacheValue v;
  fsReadGen(0x3100, 2, v);
  fsReadGen(0x31FF, 1, v);
  fsReadGen(0x0000, 1, v);
  fsReadGen(0x3150, 4, v);
  fsReadGen(0x0B00, 8, v);
  EXPECT_EQ(Subscribed(), (std::vector<int16_t>{0x31, 0x00, 0x0B}));
  EXPECT_EQ(PageList[0], 0);  // the placeholder stays
}

TEST_F(ValueCacheRead, AValueAcrossAPageEdgeSubscribesBothPages) {
  // 4 bytes at 0x10FE run into page 0x11: both pages are kept fresh and the
  // value is the four bytes as they lie in the mirror.
  Seed(0x10FE, {0x01, 0x02, 0x03, 0x04});
  CacheValue v;
  EXPECT_EQ(fsReadGen(0x10FE, 4, v), 0x04030201);
  EXPECT_EQ(Subscribed(), (std::vector<int16_t>{0x10, 0x11}));
  // The same through the named-variable reader.
  ResetValueCache();
  Seed(0x20FF, {0xFF, 0x7F});
  EXPECT_EQ(CachedRead(0x20FF, 2), 0x7FFF);
  EXPECT_EQ(Subscribed(), (std::vector<int16_t>{0x20, 0x21}));
}

TEST_F(ValueCacheRead, OffsetsOutsideTheMirrorReadNothingAndSubscribeNothing) {
  struct Row {
    const char* name;
    int32_t offset;
    int16_t size;
  } rows[] = {
      {"first offset past the mirror", 0xDD00, 1},
      {"negative offset", -1, 1},
      {"far beyond", 0x11000, 4},
      {"double running past the end", 0xDCFF, 8},
      {"long running past the end", 0xDCFD, 4},
      {"word running past the end", 0xDCFF, 2},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    ResetValueCache();
    CacheValue v = int16_t{5};
    EXPECT_THROW(fsReadGen(r.offset, r.size, v), StepFailed);
    EXPECT_EQ(v, CacheValue{int16_t{5}}) << "the caller's variable is left as it was";
    EXPECT_EQ(CachedRead(r.offset, r.size), 0.0);
    EXPECT_EQ(PageList.size(), 1u);
    for (int16_t w : PageWanted) ASSERT_EQ(w, 0);
  }
}

TEST_F(ValueCacheRead, NamedVariableReaderReadsOnlyBitsZeroToFifteen) {
  Seed(0x0700, {0xFF});
  EXPECT_EQ(CachedRead(0x0700, 107), 128);
  EXPECT_EQ(CachedRead(0x0700, 115), 0);  // a bit beyond the byte
  EXPECT_EQ(CachedRead(0x0700, 116), 0);  // not a bit code here
  EXPECT_EQ(CachedRead(0x0700, 140), 0);  // nor this; it does not fail either
  CacheValue v = 2.5;
  EXPECT_THROW(fsReadGen(0x0700, 140, v), StepFailed);  // a mask past 32 bits overflows
  EXPECT_EQ(v, CacheValue{2.5});
}

}  // namespace
