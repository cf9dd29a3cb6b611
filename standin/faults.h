// Faults the stand-in can be told to show, each for the next n exchanges (or
// connections, for kRefuse).
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace standin {

enum class FaultKind {
  kRefuse,   // close new connections before the greeting
  kTimeout,  // serve nothing, never reply (a stalled server)
  kLate,     // serve the block, but send the reply only when the next request arrives
  kReply,    // serve the block, reply with `value` (0, 2, ...) instead of 1
  kDrop,     // serve nothing, close the connection
  kCorrupt,  // serve the block, then overwrite the first record's id with 0x99
};

struct Fault {
  FaultKind kind = FaultKind::kTimeout;
  uint32_t count = 1;  // exchanges (connections for kRefuse) it applies to
  uint32_t value = 0;  // the reply word for kReply
};

// Names as the command line and the control channel write them:
// "refuse", "timeout", "late", "reply", "drop", "corrupt".
const char* FaultName(FaultKind kind);
std::optional<FaultKind> ParseFaultName(const std::string& name);

// "timeout 3", "reply 0", "reply 2 5", "drop"; count defaults to 1. For
// "reply" the first number is the reply word, the second the count.
std::optional<Fault> ParseFault(const std::string& text);

}  // namespace standin
