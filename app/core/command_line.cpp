#include "app/core/command_line.h"

#include <optional>

#include "app/core/convert.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "platform/files.h"

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = plat::LowerCp1252(c);
  return out;
}

// The number after key in CommandLine, or nullopt when it cannot be cut out
// or does not fit, which ends the reading of the handles.
std::optional<int32_t> HandleAfter(std::string_view key) {
  // The padding lets a number at the very end be cut at a blank.
  std::string padded = CommandLine + std::string(40, ' ');
  std::string lowered = Lower(padded);
  size_t at = lowered.find(key);
  if (at == std::string::npos) return 0;  // (tested by the caller already)
  std::string after = padded.substr(at + key.size(), 30);
  size_t blank = after.find(' ');
  if (blank == std::string::npos) return std::nullopt;
  return CLngChecked(Val(after.substr(0, blank)));
}

}  // namespace

void ApplyCommandLineSwitches(std::string_view argumentText) {
  std::string text = Lower(argumentText);
  if (text == "davazedede" || text == "/davazedede" || text == "-davazedede") {
    DAVAzedede = true;
  } else if (text == "hardware") {
    CommandLinePage = "HARDWARE";
  } else if (text == "script") {
    CommandLinePage = "SCRIPT";
  } else if (text == "objects") {
    CommandLinePage = "OBJECTS";
  } else if (text == "flightmodel") {
    CommandLinePage = "FLIGHT MODEL";
  }
}

void ParseHostHandles() {
  std::string lowered = Lower(CommandLine);
  struct Key {
    std::string_view text;
    int32_t* target;
  };
  for (const Key& key : {Key{"hdc=", &PresetDC}, Key{"hwnd=", &HostWnd}}) {
    if (lowered.find(key.text) == std::string::npos) continue;
    std::optional<int32_t> value = HandleAfter(key.text);
    if (!value) return;
    *key.target = *value;
  }
}

bool IsInstructorExeName(std::string_view exeBaseName) {
  return Lower(exeBaseName).find("inst") != std::string::npos;
}
