// What the commands and writers share: the integer part of a caller's
// Double, single-precision values, staging a command for the poll, and
// queueing the write records of one call as a whole.
#pragma once
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "link/link_state.h"
#include "link/poll_state.h"

namespace zq::commands {

// Truncation towards zero to a whole number; its low 32, 16 or 8 bits are what
// a record of that size carries. A value with no integer part that fits
// 64 bits (infinite, not a number, beyond 9.2e18) counts as 0, where a plain
// conversion would be undefined.
inline int64_t Whole(double v) {
  const double t = std::trunc(v);
  return std::isfinite(t) && std::fabs(t) < 9.2e18 ? int64_t(t) : 0;
}
inline uint32_t Low32(double v) { return uint32_t(Whole(v)); }
inline uint16_t Low16(double v) { return uint16_t(Whole(v)); }
inline uint8_t Low8(double v) { return uint8_t(Whole(v)); }

// Beyond the single range: infinity of that sign, as the hardware conversion
// gives (the plain C++ conversion is undefined there).
inline float ToSingle(double v) {
  if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return v > 0 ? INFINITY : -INFINITY;
  return float(v);
}

// Builds the bytes of a record, little-endian, in order.
template <unsigned N>
struct Bytes {
  uint8_t data[N] = {};
  unsigned used = 0;
  template <class T>
  Bytes& Put(T v) {
    static_assert(sizeof(T) <= N);
    std::memcpy(data + used, &v, sizeof v);
    used += sizeof v;
    return *this;
  }
  Bytes& PutRaw(const void* p, unsigned size) {
    std::memcpy(data + used, p, size);
    used += size;
    return *this;
  }
};

// Stages values for the poll (table of staged commands in link/poll_state.h):
// the bytes replace whatever an earlier call staged, and the pending flag is
// raised; the poll sends them and lowers it.
template <unsigned N>
inline void Stage(int row, const Bytes<N>& b) {
  static_assert(N <= sizeof(StagedCommand::bytes));
  StagedCommand& c = Command(row);
  std::memcpy(c.bytes, b.data, b.used);
  c.pending = 1;
}

// The write records of one call, queued as a whole or not at all: a command
// whose every record cannot be queued (no shared block, no room for all of
// them and the end marker) queues none, so the simulator never receives half
// of it, and the call reports 1.
class WriteBatch {
 public:
  template <class T>
  WriteBatch& Add(uint32_t offset, const T& value) {
    return Add(offset, sizeof(T), &value);
  }
  WriteBatch& Add(uint32_t offset, uint32_t size, const void* data) {
    if (count_ < kMax) {
      rec_[count_] = {offset, size, static_cast<const uint8_t*>(data)};
      bytes_ += kWriteHeaderBytes + size;
    }
    ++count_;
    return *this;
  }
  // 0 when every record was queued, 1 when none was.
  int32_t Queue() const {
    if (count_ > kMax || !fsIpc.IsOpen()) return 1;
    if (uint64_t(fsIpc.NextRecord()) + bytes_ + kEndMarkerBytes > fsIpc.BlockSize()) return 1;
    for (unsigned i = 0; i < count_; ++i)
      if (!fsIpc.AddWrite(rec_[i].offset, rec_[i].size, rec_[i].data)) return 1;  // cannot happen
    return 0;
  }

 private:
  static constexpr unsigned kMax = 12;
  static constexpr uint32_t kWriteHeaderBytes = 12;  // id, offset, size
  static constexpr uint32_t kEndMarkerBytes = 4;
  struct Record {
    uint32_t offset, size;
    const uint8_t* data;
  };
  Record rec_[kMax] = {};
  unsigned count_ = 0;
  uint64_t bytes_ = 0;
};

}  // namespace zq::commands
