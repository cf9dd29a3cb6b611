// The half of the client that both transports share: the records appended
// to the block, the room check, and the walk of the answered block.
#include <cstring>

#include "platform/ipc/client.h"
#include "platform/ipc/protocol.h"

namespace plat::ipc {

namespace {
// Raised by every Open that finds no connection open, also when it then fails.
uint32_t gConnectionCounter = 0;
}  // namespace

FsIpcClient::FsIpcClient() { records_.reserve(256); }

uint32_t FsIpcClient::NextInstanceId() { return gConnectionCounter; }

uint32_t FsIpcClient::TakeInstanceId() { return gConnectionCounter++; }

uint32_t FsIpcClient::AddDestination(void* storage, uint32_t capacity) {
  destinations_.push_back({static_cast<uint8_t*>(storage), capacity});
  return uint32_t(destinations_.size() - 1);
}

bool FsIpcClient::Fail(const char* why) {
  failure_ = why;
  return false;
}

bool FsIpcClient::Begin() {
  if (!view_) return false;
  next_ = 0;
  records_.clear();
  return true;
}

bool FsIpcClient::AddRead(uint32_t offset, uint32_t size, uint32_t destination) {
  if (!view_ || size == 0) return false;
  if (destination >= destinations_.size() || size > destinations_[destination].capacity)
    return false;
  if (!RoomFor(kReadHeaderBytes + size)) return false;
  uint8_t* p = view_ + next_;
  Put32(p, kRecordRead);
  Put32(p + 4, offset);
  Put32(p + 8, size);
  Put32(p + 12, destination);
  // Built in place: a record put together on the stack and copied as a
  // whole stalls on the store of its fields, once per record.
  records_.emplace_back(next_, kRecordRead, offset, size, destination);
  next_ += kReadHeaderBytes + size;
  return true;
}

bool FsIpcClient::AddWrite(uint32_t offset, uint32_t size, const void* data) {
  if (!view_ || size == 0) return false;
  if (!RoomFor(kWriteHeaderBytes + size)) return false;
  uint8_t* p = view_ + next_;
  Put32(p, kRecordWrite);
  Put32(p + 4, offset);
  Put32(p + 8, size);
  std::memcpy(p + kWriteHeaderBytes, data, size);
  records_.emplace_back(next_, kRecordWrite, offset, size, 0u);
  next_ += kWriteHeaderBytes + size;
  return true;
}

bool FsIpcClient::CopyAnswers() {
  // The block must still hold exactly the records sent, and the end marker.
  bool intact = Get32(view_ + next_) == kRecordEnd;
  for (const Record& r : records_) {
    if (!intact) break;
    const uint8_t* p = view_ + r.position;
    intact = Get32(p) == r.id && Get32(p + 4) == r.offset && Get32(p + 8) == r.size &&
             (r.id != kRecordRead || Get32(p + 12) == r.destination);
  }
  if (!intact) {
    Begin();
    return Fail("answered block damaged");
  }
  for (const Record& r : records_) {
    if (r.id == kRecordRead)
      std::memcpy(destinations_[r.destination].storage, view_ + r.position + kReadHeaderBytes,
                  r.size);
  }
  return true;
}

}  // namespace plat::ipc
