// Small socket helpers shared by the two halves of the transport. Descriptors
// are plain ints here; nothing outside platform/ipc sees them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace plat::ipc::detail {

// Real monotonic milliseconds. The exchange wait is on the socket, in real
// time, whatever clock the rest of the program runs on.
int64_t MonotonicMs();

// A connected SOCK_SEQPACKET socket to path, or -1 when nothing listens there
// or the server takes no connection within waitMs (real time). Sends on it
// give up after waitMs as well. *notAccepting (when given) tells the second
// case: a server listens there, but its queue of connections stayed full
// (stopped, or hung without accepting).
int ConnectEndpoint(const std::string& path, uint32_t waitMs, bool* notAccepting = nullptr);

// True when the peer runs as this user (or as root); *peerPid gets its pid.
bool PeerIsTrusted(int fd, uint32_t* peerPid);

// Sends one packet, optionally with a descriptor; never raises SIGPIPE.
bool SendPacket(int fd, const void* data, size_t size, int passFd = -1);

enum class SendStatus { kSent, kFull, kFailed };

// Sends one packet without waiting: kFull when the peer's queue has no room
// (it does not read), kFailed when the connection is gone.
SendStatus SendPacketNow(int fd, const void* data, size_t size);

enum class RecvStatus { kPacket, kTimeout, kClosed, kError };

// Waits until deadlineMs (MonotonicMs scale) for one packet; a deadline that
// has passed takes only what is there already. A packet longer than capacity
// is reported with *size = 0 (callers treat it as malformed). A passed
// descriptor goes to *passedFd when that is given, else is closed; without
// one, *passedFd is -1.
RecvStatus RecvPacket(int fd, uint8_t* buf, size_t capacity, size_t* size,
                      int64_t deadlineMs, int* passedFd = nullptr);

// The same wait as one blocking receive bounded by the socket's receive
// time-out, which is set to the time left when it differs from the last one
// set (*timeoutSetMs remembers it). nowMs is the clock as the caller last
// read it (MonotonicMs scale), so that the first wait reads no clock again.
// One system call in the common case.
RecvStatus RecvPacketTimed(int fd, uint8_t* buf, size_t capacity, size_t* size,
                           int64_t deadlineMs, int64_t nowMs, int64_t* timeoutSetMs);

void CloseFd(int& fd);

}  // namespace plat::ipc::detail
