// The settings file <base>.ini from any bytes: every line is taken or passed
// over, nothing is read past the text, and reading the same text twice
// leaves the same settings (reading depends on the text alone).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/core/settings_file.h"
#include "app/core/settings_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ResetSettingsState();
  ReadIniText(text);
  const SettingsRecord first = Settings;
  const std::string firstPage = LastScreen;
  ResetSettingsState();
  ReadIniText(text);
  if (!(Settings == first) || LastScreen != firstPage) std::abort();
  return 0;
}
