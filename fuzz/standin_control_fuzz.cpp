// The stand-in's control lines from any bytes, one line at a time, against
// a stand-in that is not serving (its offset space, faults, log and the
// scripted aircraft are all reachable): every line is answered, and the last
// answer line starts with "ok" or "error".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "standin/control.h"
#include "standin/standin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  standin::Standin s;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  bool quit = false;
  while (!text.empty() && !quit) {
    size_t nl = text.find('\n');
    std::string line(text.substr(0, nl));
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    const auto answer = standin::HandleControlLine(s, line, &quit);
    if (answer.empty()) std::abort();
    const std::string& last = answer.back();
    if (last.rfind("ok", 0) != 0 && last.rfind("error", 0) != 0) std::abort();
  }
  return 0;
}
