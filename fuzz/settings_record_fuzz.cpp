// The display settings record <base>.Set from any bytes: fewer than 430 bytes
// leave the record untouched; otherwise the record read, written back and
// read again is the same record, and the file form is always 430 bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/core/settings_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  SettingsRecord r;
  SetDisplayDefaults(r);
  const SettingsRecord defaults = r;
  const bool read = DecodeSettingsRecord(bytes, r);
  if (read != (size >= kSettingsRecordBytes)) std::abort();
  if (!read) {
    if (!(r == defaults)) std::abort();
    return 0;
  }
  const std::string encoded = EncodeSettingsRecord(r);
  if (encoded.size() != kSettingsRecordBytes) std::abort();
  SettingsRecord again;
  if (!DecodeSettingsRecord(encoded, again)) std::abort();
  // Doubles and singles that are not numbers compare unequal to themselves:
  // compare the file forms instead.
  if (EncodeSettingsRecord(again) != encoded) std::abort();
  return 0;
}
