/*
 * Formats a logged exchange as one line of text: the head, then any fault and malformed marks,
 * then the records in stored order.
 */
#include "standin/exchange_log.h"

#include <cstdio>

namespace standin {

std::string HexBytes(const uint8_t* data, size_t size) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string s;
  s.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    s += kDigits[data[i] >> 4];
    s += kDigits[data[i] & 15];
  }
  return s;
}

std::string FormatExchange(const LoggedExchange& x) {
  char head[160];
  // A head longer than 159 characters is cut here, not written past the buffer.
  std::snprintf(head, sizeof head, "#%llu t=%u client=%u %s used=%u reply=%d",
                static_cast<unsigned long long>(x.number), x.tickMs, x.client,
                x.blockName.c_str(), x.used, x.reply);
  std::string s = head;
  if (!x.fault.empty()) s += " fault=" + x.fault;
  if (x.malformed) s += " malformed";
  for (const LoggedRecord& r : x.records) {
    char rec[48];
    std::snprintf(rec, sizeof rec, " %c %04X/%u", r.id == 1 ? 'R' : 'W', r.offset, r.size);
    s += rec;
    // Without kept bytes a record shows just its letter, offset and size.
    if (!r.bytes.empty()) s += "=" + HexBytes(r.bytes.data(), r.bytes.size());
  }
  return s;
}

}  // namespace standin
