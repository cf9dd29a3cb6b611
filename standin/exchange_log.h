// What the stand-in remembers of every exchange, for tests and its log file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace standin {

struct LoggedRecord {
  uint32_t id = 0;  // 1 read, 2 write
  uint32_t offset = 0;
  uint32_t size = 0;
  // Write: the data written. Read: the answer given. Empty when the
  // stand-in keeps no bytes (see StandinOptions::logBytes).
  std::vector<uint8_t> bytes;
};

struct LoggedExchange {
  uint64_t number = 0;    // counts from 1 over the stand-in's life
  uint32_t tickMs = 0;    // platform clock when served
  uint32_t client = 0;    // connection number at the server
  std::string blockName;  // "FSASMLIB:IPC:<pid>:<n>"
  uint32_t used = 0;      // bytes the client said it used, end marker included
  std::vector<LoggedRecord> records;  // in block order (none when not served)
  bool malformed = false; // the block did not parse; nothing was applied
  std::string fault;      // injected fault that shaped this exchange, or empty
  int reply = -1;         // result word sent, -1 when none was sent (yet)
};

// Exchanges the stand-in program keeps in memory for its "log" control line,
// with or without a log file (--log streams every exchange to the file): the
// newest this many at least, twice as many at most, so that a demo flying
// for hours does not grow without bound.
inline constexpr size_t kExchangesKept = 1000;

// One line: "#3 t=120 client=1 FSASMLIB:IPC:1A2C:0 used=48 reply=1 W 0BE8/2=FF3F R 0560/8=..."
std::string FormatExchange(const LoggedExchange& x);
std::string HexBytes(const uint8_t* data, size_t size);

}  // namespace standin
