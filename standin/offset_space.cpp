/*
 * Clips ranges at kSize: bytes beyond it read as zero, or are counted as dropped when written.
 */
#include "standin/offset_space.h"

#include <algorithm>

namespace standin {

void OffsetSpace::ReadPastEnd(uint32_t offset, uint32_t size, uint8_t* out) const {
  // Summed in 64 bits so that a high offset cannot wrap; offset 0x1FFFE with size 4 copies two
  // bytes and zeroes two.
  uint64_t end = uint64_t(offset) + size;
  uint64_t inside = offset >= kSize ? 0 : std::min<uint64_t>(end, kSize) - offset;
  if (inside) std::memcpy(out, bytes_.data() + offset, inside);
  std::memset(out + inside, 0, size - inside);
}

void OffsetSpace::Write(uint32_t offset, uint32_t size, const uint8_t* data) {
  uint64_t end = uint64_t(offset) + size;
  uint64_t inside = offset >= kSize ? 0 : std::min<uint64_t>(end, kSize) - offset;
  if (inside) std::memcpy(bytes_.data() + offset, data, inside);
  dropped_ += size - inside;
}

}  // namespace standin
