/*
 * Carries out text commands on a Standin and gives back the answer lines. HandleControlLine takes
 * the first word as the command, checks the arguments, and only then calls the Standin; words
 * outside its own set are offered to HandleSiblingLine, whose tables tie a command to a fixed
 * offset. LoadSeedFile reads the same offset-and-bytes notation from a file, through the same
 * parsers and range check as "set". Nothing is remembered here between calls: what lasts is held
 * by the Standin.
 */
#include "standin/control.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <sstream>

#include "platform/files.h"
#include "standin/offset_space.h"

namespace standin {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A whole decimal number; "nan" and "inf", which strtod also takes, are no
// size or position (and would slip through every range test after).
bool ParseNumber(const std::string& text, double* out) {
  // On an empty text strtod stops at once on the terminator, which the test below would take for a
  // valid 0.
  if (text.empty()) return false;
  char* end = nullptr;
  *out = std::strtod(text.c_str(), &end);
  // Reaching the terminator means the whole text was used, so "12x" fails; "1e999" overflows to
  // infinity and fails too.
  return end && *end == '\0' && std::isfinite(*out);
}

// Gives what follows the words already extracted, less the leading spaces. Trailing blanks stay,
// so a caller comparing it with a word needs an exact match. At the end of the line the result is
// empty.
std::string Rest(std::istringstream& in) {
  std::string rest;
  std::getline(in, rest);
  size_t start = rest.find_first_not_of(' ');
  return start == std::string::npos ? std::string() : rest.substr(start);
}

// Words and texts the product family's other programs write, by name.
struct SiblingWord {
  const char* command;
  uint32_t offset;
};
constexpr SiblingWord kSiblingWords[] = {
    {"request", 0x5584},     // page and command codes of the instructor block
    {"build-request", 0x5580},
    {"standalone", 0x5552},  // 20005 ends the map program
    {"key", 0x542C},         // key code in the low byte, shift in bits 8..10
    {"route", 0x0514},       // changes when the family's route changes
    {"cdu-path", 0x0512},    // 99 asks for the simulator folder again
};
struct SiblingText {
  const char* command;
  uint32_t offset;
  uint32_t size;  // the block, zero-filled behind the text
};
// The first three blocks lie back to back (3C00 + 256 is 3D00, 3D00 + 256 is 3E00), so a larger
// size would run into the neighbour's text.
constexpr SiblingText kSiblingTexts[] = {
    {"aircraft-title", 0x3D00, 256},
    {"model-path", 0x3C00, 256},
    {"sim-folder", 0x3E00, 208},
    {"net-folder", 0x5B00, 128},
};

// Why bytes at that offset would not all land in the offset space, in the
// words the seed reader and the control lines share; "" when they would.
std::string OutsideOffsetSpace(uint32_t offset, size_t size) {
  // Added in 64 bits, since FFFFFFFF plus 2 would wrap to 1 in 32 bits and pass. One byte at the
  // last offset still fits, two do not.
  if (uint64_t(offset) + size <= OffsetSpace::kSize) return "";
  char first[16], last[16];
  std::snprintf(first, sizeof first, "%X", unsigned(offset));
  std::snprintf(last, sizeof last, "%X", unsigned(OffsetSpace::kSize - 1));
  return std::string("offset ") + first + " (" + std::to_string(size) +
         " bytes) lies outside the offset space 0 to " + last;
}

}  // namespace

std::vector<std::string> HandleSiblingLine(Standin& s, const std::string& cmd, const std::string& rest,
                                           bool* handled) {
  *handled = true;
  // A known command with a bad argument still counts as handled, so the caller passes on its usage
  // error instead of calling the command unknown.
  for (const SiblingWord& w : kSiblingWords) {
    if (cmd != w.command) continue;
    double n;
    if (!ParseNumber(rest, &n) || n != double(int64_t(n)) || n < -32768 || n > 65535)
      return {std::string("error usage: ") + w.command + " <16-bit number>"};
    // Going through int32_t keeps negative numbers defined: -1 is stored as 65535, the same 16
    // bits.
    s.SetValue<uint16_t>(w.offset, uint16_t(int32_t(n)));
    return {"ok"};
  }
  for (const SiblingText& t : kSiblingTexts) {
    if (cmd != t.command) continue;
    // The last byte is kept for the closing zero: a block of 256 takes 255 characters.
    if (rest.size() >= t.size)
      return {std::string("error ") + t.command + " text longer than " + std::to_string(t.size - 1)};
    // The whole block is written, so nothing of a longer earlier text stays behind the new one.
    std::vector<uint8_t> block(t.size, 0);
    std::copy(rest.begin(), rest.end(), block.begin());
    s.Set(t.offset, block.data(), t.size);
    return {"ok"};
  }
  *handled = false;
  return {};
}

// Eight digits at most, so the value cannot overflow 32 bits. A "0x" prefix fails because x is no
// hex digit, and *out is set only on success.
bool ParseHexOffset(const std::string& text, uint32_t* out) {
  if (text.empty() || text.size() > 8) return false;
  uint32_t v = 0;
  for (char c : text) {
    int d = HexDigit(c);
    if (d < 0) return false;
    v = v * 16 + uint32_t(d);
  }
  *out = v;
  return true;
}

// Holds the first digit of a pair in high until the second arrives; -1 means none is waiting. "0A
// 1b" gives two bytes, while "0A1" ends with a digit waiting and fails. After a failure *out may
// hold the pairs read so far.
bool ParseHexBytes(const std::string& text, std::vector<uint8_t>* out) {
  out->clear();
  int high = -1;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (high >= 0) return false;  // a blank may only stand between pairs
      continue;
    }
    int d = HexDigit(c);
    if (d < 0) return false;
    if (high < 0) {
      high = d;
    } else {
      out->push_back(uint8_t(high * 16 + d));
      high = -1;
    }
  }
  return high < 0 && !out->empty();
}

std::vector<std::string> HandleControlLine(Standin& s, const std::string& line, bool* quit) {
  std::istringstream in(line);
  std::string cmd;
  in >> cmd;
  if (cmd == "set") {
    std::string off;
    in >> off;
    uint32_t offset;
    std::vector<uint8_t> bytes;
    if (!ParseHexOffset(off, &offset) || !ParseHexBytes(Rest(in), &bytes))
      return {"error usage: set <hex offset> <hex bytes>"};
    // A write there would be dropped in part without a word.
    if (auto outside = OutsideOffsetSpace(offset, bytes.size()); !outside.empty())
      return {"error " + outside};
    s.Set(offset, bytes.data(), uint32_t(bytes.size()));
    return {"ok"};
  }
  if (cmd == "get") {
    std::string off, size, extra;
    in >> off >> size >> extra;
    uint32_t offset;
    double n;
    // The range tests come before int(n), so the cast only sees 1 to 65536; a size such as 2.5 is
    // then refused.
    if (!ParseHexOffset(off, &offset) || !ParseNumber(size, &n) || n < 1 || n > 65536 ||
        n != int(n) || !extra.empty())
      return {"error usage: get <hex offset> <size 1..65536>"};
    if (auto outside = OutsideOffsetSpace(offset, size_t(n)); !outside.empty())
      return {"error " + outside};
    auto bytes = s.Get(offset, uint32_t(n));
    return {"ok " + HexBytes(bytes.data(), bytes.size())};
  }
  if (cmd == "fault") {
    std::string rest = Rest(in);
    if (rest == "clear") {
      s.ClearFaults();
      return {"ok"};
    }
    auto f = ParseFault(rest);
    if (!f) return {"error usage: fault refuse|timeout|late|drop|corrupt [n] | reply <word> [n] | clear"};
    s.InjectFault(*f);
    return {"ok"};
  }
  if (cmd == "title") {
    s.SetTitle(Rest(in));
    return {"ok"};
  }
  if (cmd == "drop") {
    s.DropConnections();
    return {"ok"};
  }
  if (cmd == "log") {
    std::string rest = Rest(in);
    if (rest == "clear") {
      s.ClearLog();
      return {"ok"};
    }
    if (!rest.empty()) return {"error usage: log [clear]"};
    std::vector<std::string> out;
    for (const auto& x : s.Log()) out.push_back(FormatExchange(x));
    // The size is taken before this line is added, so it counts exchanges only.
    out.push_back("ok " + std::to_string(out.size()));
    return out;
  }
  if (cmd == "demo") {
    std::string a, b, c, extra;
    in >> a >> b >> c >> extra;
    double lat, lon, nm = 10;
    // Without a third word nm is not parsed and keeps its 10.
    if (!ParseNumber(a, &lat) || !ParseNumber(b, &lon) || (!c.empty() && !ParseNumber(c, &nm)) ||
        !extra.empty() || lat < -85 || lat > 85 || lon < -180 || lon > 180 || nm <= 0 || nm > 500)
      return {"error usage: demo <lat> <lon> [half side in nm]"};
    s.StartDemoFlight(lat, lon, nm);
    return {"ok"};
  }
  if (cmd == "aircraft") {
    std::string onoff = Rest(in);
    if (onoff != "on" && onoff != "off") return {"error usage: aircraft on|off"};
    s.EnableAircraft(onoff == "on");
    return {"ok"};
  }
  if (cmd == "engine") {
    std::string n, onoff, extra;
    in >> n >> onoff >> extra;
    // Compared as text, so "01" is refused and the single digit below converts to 1 to 4.
    if ((n != "1" && n != "2" && n != "3" && n != "4") || (onoff != "on" && onoff != "off") ||
        !extra.empty())
      return {"error usage: engine <1..4> on|off"};
    s.RunEngine(n[0] - '0', onoff == "on");
    return {"ok"};
  }
  {
    bool handled = false;
    std::string rest = Rest(in);
    auto out = HandleSiblingLine(s, cmd, rest, &handled);
    if (handled) return out;
  }
  if (cmd == "quit") {
    if (quit) *quit = true;
    return {"ok"};
  }
  if (cmd.empty()) return {"error empty command"};
  return {"error unknown command: " + cmd};
}

bool LoadSeedFile(const std::string& path, Standin& s, std::string* error) {
  std::string text;
  if (!plat::IsRegularFile(path) || !plat::ReadFileBytes(path, text)) {
    if (error) *error = "cannot read seed file " + path;
    return false;
  }
  // Lines are only collected here; the offsets are set after the last one has passed, so an early
  // return leaves them untouched.
  std::vector<std::pair<uint32_t, std::vector<uint8_t>>> entries;
  // Lines end with CR LF, LF or CR alone, whatever system wrote the file.
  const std::vector<std::string> lines = plat::SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string number = std::to_string(i + 1);
    size_t start = line.find_first_not_of(" \t");
    // A '#' opens a comment only as the first non-blank character; behind the bytes it makes the
    // line fail.
    if (start == std::string::npos || line[start] == '#') continue;
    std::istringstream in(line.substr(start));
    std::string off;
    in >> off;
    uint32_t offset;
    std::vector<uint8_t> bytes;
    if (!ParseHexOffset(off, &offset) || !ParseHexBytes(Rest(in), &bytes)) {
      if (error) *error = path + ":" + number + ": expected <hex offset> <hex bytes>";
      return false;
    }
    // A write there would be dropped without a word: the seed would not
    // hold what the file says.
    if (auto outside = OutsideOffsetSpace(offset, bytes.size()); !outside.empty()) {
      if (error) *error = path + ":" + number + ": " + outside;
      return false;
    }
    entries.emplace_back(offset, std::move(bytes));
  }
  // Applied in file order, so of two lines for one offset the later is set last.
  for (auto& [offset, bytes] : entries) s.Set(offset, bytes.data(), uint32_t(bytes.size()));
  return true;
}

}  // namespace standin
