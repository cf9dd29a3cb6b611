// The interface module's offset space as the stand-in keeps it: a flat array
// of bytes, zero at start. Reads beyond it answer zeros and writes beyond it
// are dropped (and counted), so no offset a client sends can hurt the server.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

namespace standin {

class OffsetSpace {
 public:
  static constexpr uint32_t kSize = 0x20000;  // covers 0x11000 and the 0xF080 traffic table

  OffsetSpace() : bytes_(kSize, 0) {}

  // Inline for the common case, a range wholly inside: the block server
  // answers some fifty of them per exchange.
  void Read(uint32_t offset, uint32_t size, uint8_t* out) const {
    if (uint64_t(offset) + size <= kSize)
      std::memcpy(out, bytes_.data() + offset, size);
    else
      ReadPastEnd(offset, size, out);
  }
  void Write(uint32_t offset, uint32_t size, const uint8_t* data);
  uint64_t droppedBytes() const { return dropped_; }

  // Typed access for the scripted aircraft and tests (little-endian).
  template <class T>
  T Get(uint32_t offset) const {
    T v{};
    uint8_t b[sizeof(T)];
    Read(offset, sizeof(T), b);
    std::memcpy(&v, b, sizeof(T));
    return v;
  }
  template <class T>
  void Put(uint32_t offset, T v) {
    uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    Write(offset, sizeof(T), b);
  }

 private:
  void ReadPastEnd(uint32_t offset, uint32_t size, uint8_t* out) const;

  std::vector<uint8_t> bytes_;
  uint64_t dropped_ = 0;
};

}  // namespace standin
