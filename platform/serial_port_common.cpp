// The system-independent half of the serial ports: which device a port
// name stands for, and the mode-text parser.
#include "platform/serial_port.h"

#include <cstdlib>
#include <mutex>
#include <optional>

#include "platform/files.h"

namespace plat {
namespace {

// Guards gPorts. It is not recursive, and CurrentPorts calls ParseSerialPorts while holding it, so
// the parser must not take it.
std::mutex gPortsMutex;
// No value means the map has yet to be loaded. A list without entries is different: it counts as
// set, so the environment is not consulted.
std::optional<std::vector<std::pair<std::string, std::string>>> gPorts;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Takes plain decimal digits, with no sign or space. The limit of nine digits keeps the largest
// value, 999999999, within int32_t.
std::optional<int32_t> Digits(std::string_view s) {
  if (s.empty() || s.size() > 9) return std::nullopt;
  int32_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Loads the environment's map on first use and keeps it until a set or reset. The result is a
// copy, so callers walk it after the lock is released.
std::vector<std::pair<std::string, std::string>> CurrentPorts() {
  std::lock_guard<std::mutex> lock(gPortsMutex);
  if (!gPorts) {
    const char* env = std::getenv("VELTRANE_SERIAL_PORTS");
    gPorts = ParseSerialPorts(env ? env : "");
  }
  return *gPorts;
}

}  // namespace

void ResetSerialPorts() {
  std::lock_guard<std::mutex> lock(gPortsMutex);
  gPorts.reset();
}

void SetSerialPorts(std::vector<std::pair<std::string, std::string>> ports) {
  std::lock_guard<std::mutex> lock(gPortsMutex);
  gPorts = std::move(ports);
}

// Cuts at each ';' and then at the first '=', so a path may itself contain '='. Order and
// duplicates are kept, and lookups take the first match. For example "COM3=/dev/a;;=x" yields one
// pair.
std::vector<std::pair<std::string, std::string>> ParseSerialPorts(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> out;
  while (!text.empty()) {
    size_t end = text.find(';');
    std::string_view pair = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    size_t eq = pair.find('=');
    if (eq == std::string_view::npos) continue;
    std::string_view name = Trim(pair.substr(0, eq)), path = Trim(pair.substr(eq + 1));
    if (name.empty() || path.empty()) continue;
    out.emplace_back(std::string(name), std::string(path));
  }
  return out;
}

namespace {
// The port number of "COMn" (1..256), else nullopt.
std::optional<int32_t> ComNumber(std::string_view name) {
  if (name.size() <= 3 || !EqualsNoCase(name.substr(0, 3), "com")) return std::nullopt;
  auto n = Digits(name.substr(3));
  if (!n || *n < 1 || *n > 256) return std::nullopt;
  return n;
}
}  // namespace

std::string SerialDevicePath(std::string_view portName) {
  std::string_view name = portName;
  if (name.substr(0, 4) == "\\\\.\\") name.remove_prefix(4);
  if (name.empty()) return "";
#ifdef _WIN32
  // The device namespace of the port, whatever its number ("COM10" and up
  // can be opened only so); a mapped name is another port's.
  for (const auto& [port, mapped] : CurrentPorts()) {
    if (EqualsNoCase(port, name)) {
      name = mapped;
      if (name.substr(0, 4) == "\\\\.\\") name.remove_prefix(4);
      break;
    }
  }
  auto n = ComNumber(name);
  return n ? "\\\\.\\COM" + std::to_string(*n) : "";
#else
  // The map comes before the built-in rules, so an entry can redirect even a /dev/ path.
  for (const auto& [port, path] : CurrentPorts()) {
    if (EqualsNoCase(port, name)) return path;
  }
  // A name with "/.." could lead out of /dev/, so it is not taken as a path; ComNumber then
  // refuses it too and the result is "".
  if (name.substr(0, 5) == "/dev/" && name.find("/..") == std::string_view::npos) {
    return std::string(name);
  }
  auto n = ComNumber(name);
  return n ? "/dev/ttyS" + std::to_string(*n - 1) : "";
#endif
}

// Builds the result in a local block and assigns it once every field has passed. "96,E,7" gives
// baud 9600, parity E, 7 data bits and the default stopTenths of 10.
bool ParseSerialSettings(std::string_view modeText, SerialSettings& settings) {
  std::vector<std::string_view> fields;
  std::string_view rest = modeText;
  // Pushes a field before testing for the end, so even an empty text gives one field and fields[0]
  // below exists.
  for (;;) {
    size_t comma = rest.find(',');
    fields.push_back(Trim(rest.substr(0, comma)));
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  if (fields.size() > 4) return false;

  SerialSettings s;
  auto baud = Digits(fields[0]);
  if (!baud || *baud == 0) return false;
  // The classic mode command's two-digit abbreviations.
  static const std::pair<int32_t, int32_t> kShort[] = {{11, 110},  {15, 150},  {30, 300},
                                                       {60, 600},  {12, 1200}, {24, 2400},
                                                       {48, 4800}, {96, 9600}, {19, 19200}};
  s.baud = *baud;
  for (auto [abbrev, full] : kShort) {
    if (*baud == abbrev) s.baud = full;
  }
  if (fields.size() > 1 && !fields[1].empty()) {
    if (fields[1].size() != 1) return false;
    char p = UpperCp1252(fields[1][0]);
    if (p != 'N' && p != 'E' && p != 'O' && p != 'M' && p != 'S') return false;
    s.parity = p;
  }
  if (fields.size() > 2 && !fields[2].empty()) {
    auto bits = Digits(fields[2]);
    if (!bits || *bits < 5 || *bits > 8) return false;
    s.dataBits = *bits;
  }
  if (fields.size() > 3 && !fields[3].empty()) {
    // Compared as text, so "2.0" or "01" is refused.
    if (fields[3] == "1") {
      s.stopTenths = 10;
    } else if (fields[3] == "1.5") {
      s.stopTenths = 15;
    } else if (fields[3] == "2") {
      s.stopTenths = 20;
    } else {
      return false;
    }
  }
  settings = s;
  return true;
}

}  // namespace plat
