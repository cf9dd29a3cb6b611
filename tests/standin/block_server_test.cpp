// Serving a request block: order, bounds of the offset space, and damaged
// blocks refused whole.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "standin/block_server.h"

namespace {

using standin::OffsetSpace;
using standin::ServeBlock;

// Builds a block from 32-bit words and byte runs.
struct Block {
  std::vector<uint8_t> b;
  Block& W(uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    return *this;
  }
  Block& Bytes(std::vector<uint8_t> v) {
    b.insert(b.end(), v.begin(), v.end());
    return *this;
  }
  uint32_t used() const { return uint32_t(b.size()); }
};

TEST(ServeBlock, RecordsInOrderAnsweredInPlace) {
  OffsetSpace space;
  Block blk;
  blk.W(2).W(0x3000).W(2).Bytes({0x34, 0x12})   // write
      .W(1).W(0x3000).W(2).W(0).Bytes({0, 0})    // read after the write
      .W(2).W(0x3000).W(1).Bytes({0x99})         // a later write to the same byte
      .W(1).W(0x1FFFE).W(4).W(1).Bytes({0, 0, 0, 0})  // read across the end of the space
      .W(2).W(0x30000).W(2).Bytes({1, 2})        // write beyond the space
      .W(0);
  space.Put<uint16_t>(0x1FFFE, 0xBEEF);
  standin::LoggedExchange log;
  std::vector<uint32_t> written;
  EXPECT_EQ(ServeBlock(space, blk.b.data(), blk.used(),
                       [&](uint32_t off, uint32_t) { written.push_back(off); }, &log),
            1u);
  EXPECT_EQ(blk.b[30], 0x34);  // the read saw the first write
  EXPECT_EQ(blk.b[31], 0x12);
  EXPECT_EQ(space.Get<uint16_t>(0x3000), 0x1299);
  EXPECT_EQ(std::vector<uint8_t>(blk.b.begin() + 61, blk.b.begin() + 65),
            (std::vector<uint8_t>{0xEF, 0xBE, 0, 0}));
  EXPECT_EQ(space.droppedBytes(), 2u);
  EXPECT_EQ(written, (std::vector<uint32_t>{0x3000, 0x3000, 0x30000}));
  ASSERT_EQ(log.records.size(), 5u);
  EXPECT_EQ(log.records[1].bytes, (std::vector<uint8_t>{0x34, 0x12}));
}

TEST(ServeBlock, DamagedBlocksChangeNothingAndAnswerZero) {
  struct Case {
    const char* name;
    Block block;
    uint32_t used;  // 0: the block's own length
  };
  const Case cases[] = {
      {"unknown record id", Block().W(2).W(0x100).W(1).Bytes({7}).W(5).W(0), 0},
      {"write data runs past the used length", Block().W(2).W(0x100).W(8).Bytes({1, 2}).W(0), 0},
      {"read answer runs past the used length", Block().W(1).W(0x100).W(64).W(0).W(0), 0},
      {"size near 2^32", Block().W(2).W(0x100).W(0xFFFFFFFF).Bytes({1}).W(0), 0},
      {"no end marker", Block().W(2).W(0x100).W(1).Bytes({7}), 0},
      {"end marker cut by the used length", Block().W(2).W(0x100).W(1).Bytes({7}).W(0), 15},
      {"header cut by the used length", Block().W(1).W(0x100), 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    OffsetSpace space;
    Block copy = t.block;
    standin::LoggedExchange log;
    uint32_t used = t.used ? t.used : copy.used();
    EXPECT_EQ(ServeBlock(space, copy.b.data(), used, nullptr, &log), 0u);
    EXPECT_TRUE(log.malformed);
    EXPECT_TRUE(log.records.empty());
    EXPECT_EQ(space.Get<uint8_t>(0x100), 0);
    EXPECT_EQ(copy.b, t.block.b);  // no answer written into it either
  }
}

}  // namespace
