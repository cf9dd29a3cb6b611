// The CONTROL page: on the overview the fixed simulation-control buttons
// (display selection, replay, rate, external power, engines, APU, systems
// reset) and the wheel chocks it holds; on every sub-page the items of the
// control definition lines (ControlLines), lit from the simulator values
// they name, each a switch between its on and off value, or a way to
// another sub-page or to a button.
#include "app/instructor/pages/control_page.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "app/core/config_text.h"
#include "app/core/convert.h"
#include "app/core/flight_logger_state.h"
#include "app/core/link_api.h"
#include "app/core/link_work.h"
#include "app/core/link_wrappers.h"
#include "app/core/page_change.h"
#include "app/core/page_lines_state.h"
#include "app/core/run_log.h"
#include "app/core/settings_state.h"
#include "app/core/status_line.h"
#include "app/core/step_guard.h"
#include "app/core/sys_vars.h"
#include "app/core/sys_vars_state.h"
#include "app/core/text_case.h"
#include "app/core/text_utils.h"
#include "app/core/value_cache.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/pages/definition_walk.h"
#include "app/instructor/pages/page_sections.h"
#include "app/ui/control_page_state.h"
#include "app/ui/fail_page_state.h"

namespace {

constexpr std::string_view kControlKeywords = "PAGE#BLANK#EMPTY#VOID#RETURN#SPACE#COMMAND#=";
// The simulator's instant replay: the seconds still to replay (0 none).
constexpr int32_t kReplayCount = 0x062C;
constexpr int32_t kReplaySeconds = 60;  // one press replays the last minute
// The named variable of the ground power unit (1 connected).
constexpr std::string_view kExtPower = "ExtPower";
constexpr int32_t kRightBrake = 0x0BC6, kLeftBrake = 0x0BC4;
constexpr int16_t kChockBrake = 16000;
constexpr int32_t kSystemsCommand = 0x5574;
constexpr int16_t kSystemsReset = 1002;

// N1 and N2 of engines 1 to 4, percent, for this frame.
struct EngineSpeeds {
  std::array<double, 5> n1{}, n2{};
};

EngineSpeeds ReadEngines() {
  RunStep([] {
    zq::fsEngines(EngOut1, EngOut2, EngOut3, EngOut4, EngOut5, EngOut6, EngOut7, EngOut8, EngOut9,
                  EngOut10, EngOut11, EngOut12, EngOut13);
  });
  std::array<double, 8> e34{};
  RunStep([&] { zq::fsEngines34(e34[0], e34[1], e34[2], e34[3], e34[4], e34[5], e34[6], e34[7]); });
  EngineSpeeds s;
  s.n1 = {0, EngOut1, EngOut3, e34[0], e34[1]};
  s.n2 = {0, EngOut2, EngOut4, e34[2], e34[3]};
  return s;
}

void WriteBrakes(int16_t value) {
  LinkWriteI(kRightBrake, value);
  LinkWriteI(kLeftBrake, value);
}

// The chocks are read from the simulator connected: holding its brakes is
// the station's rule for any simulator.
VT_LINK_WORK(kWheelChocks, "WHEEL CHOCKS", nullptr);

// The brakes are held while the chocks are in, and released once when
// they are taken away.
void WheelChocks() {
  LinkWorkWrites owner(kWheelChocks);
  const std::optional<VarValue> now = GetVarNow("wheelchock");
  if (!now) return;  // the chocks' state is not known yet: the brakes are left alone
  const bool chocks = *now != 0;
  if (chocks != ChocksApplied) {
    ChocksApplied = chocks;
    if (!ChocksApplied) WriteBrakes(0);
  }
  if (ChocksApplied) WriteBrakes(kChockBrake);
}

void Overview() {
  SetSlot(23, "DISPLAY/ACTIVE@");
  const double replay = ReadSimOr0(kReplayCount, 4);
  SetSlot(45, replay != 0 ? "REPLAY/" + NumText(replay) + "@" : std::string("INSTANT/REPLAY@"));
  SetSlot(49, "SIM/RATE@");
  SetSlot(5, "COLD/DARK@");
  SetSlot(27, GetVar(kExtPower) != 0 ? "EXT/PWR@$" : "EXT/PWR@");
  // One rule for both definition pages: 1 to 4 engines, else 2.
  if (EngineCount <= 0 || EngineCount > 4) EngineCount = 2;
  const EngineSpeeds e = ReadEngines();
  for (int k = 1; k <= EngineCount; ++k) {
    const std::string n = std::to_string(k);
    if (!RemoveEngStart)
      SetSlot(67 + 22 * (k - 1), "ENG" + n + "/START@" + (e.n2[k] > 40 ? "^" : ""));
    if (!RemoveEngStop)
      SetSlot(71 + 22 * (k - 1), "ENG" + n + "/STOP@" + (e.n1[k] < 8 ? "^" : ""));
  }
  WheelChocks();
  double systems[3] = {};
  RunStep([&] { zq::zqSystemsData(systems[0], systems[1], systems[2]); });
  SysData1 = systems[0];
  const int apuColumn = 67 + 22 * EngineCount;
  if (SysData1 != 0) {
    const bool running = GetVar("apun") > 10;
    SetSlot(apuColumn, running ? "APU/START@^" : "APU/START@");
    SetSlot(apuColumn + 4, running ? "APU/STOP@" : "APU/STOP@^");
  }
  if (SysData1 != 0 && ApuCommanded) {
    // The reset goes once, when both engines run after the APU step; the
    // flag is cleared so that it is not sent on every frame.
    if (e.n1[1] > 17 && e.n1[2] > 17) {
      ResetSystemsProgram();
    } else {
      SetSlot(apuColumn + 22, "RESET/ZQSYS@");
    }
  }
  SetSlot(1, "SHUT/DOWN@");
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& ch : out) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return out;
}

// The offset of field 2: its leading hexadecimal digits after blanks.
int32_t OffsetOf(std::string_view f2) {
  while (!f2.empty() && f2.front() == ' ') f2.remove_prefix(1);
  int64_t v = 0;
  for (char ch : f2) {
    int d = -1;
    if (ch >= '0' && ch <= '9') d = ch - '0';
    if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
    if (d < 0) break;
    v = v * 16 + d;
    if (v > 0x7FFFFFFF) return 0;
  }
  return static_cast<int32_t>(v);
}

// The item's value and lit state; an item that reads nothing has neither.
struct ItemValue {
  std::optional<double> value;
  bool lit = false;
  double byte = 0;  // a bit item's whole byte
};

// The bit number of a bit item's size field (".3": 3); -1 for none.
int BitOf(std::string_view f3) {
  while (!f3.empty() && f3.back() == ' ') f3.remove_suffix(1);
  const int b = f3.empty() ? -1 : f3.back() - '0';
  return b >= 0 && b <= 7 ? b : -1;
}

// How an item reads the simulator: the cached value for the picture, the
// value of the moment for a switch.
using SimReader = std::optional<double> (*)(int32_t offset, int16_t size);

ItemValue ReadItem(std::string_view line, int32_t offset, SimReader read) {
  ItemValue out;
  const std::string f3 = FieldComma(line, 3);
  const std::string f4 = FieldComma(line, 4);
  const bool hasOn = !f4.empty();
  if (f3.find('.') != std::string::npos) {
    const int b = BitOf(f3);
    if (b < 0) return out;
    const auto byte = read(offset, 1);
    if (!byte) return out;
    const int state = (static_cast<int>(*byte) >> b) & 1;
    out.value = state;
    out.byte = *byte;
    // Lit when the bit's state (1 or 0) is the on value.
    out.lit = hasOn && state == Val(f4);
    return out;
  }
  const auto size = CIntChecked(Val(f3));
  if (!size) return out;
  out.value = read(offset, *size);
  out.lit = out.value && hasOn && *out.value == Val(f4);
  return out;
}

bool NavigationItem(std::string_view action) {
  const std::string f2 = Lower(action);
  return f2 == "goto" || f2 == "page" || f2 == "command";
}
// A "#" label shows the value; one with "=" is two positions wide.
bool ValueLabel(std::string_view label) {
  return label.find('#') != std::string_view::npos;
}
int ExtraPositions(std::string_view label) {
  return !ValueLabel(label) && label.find('=') != std::string_view::npos ? 1 : 0;
}

int PlaceControlItem(const PlacedItem& item) {
  std::string label = item.label;
  if (label.find('/') == std::string::npos) label += "/";
  ItemValue v;
  if (NavigationItem(item.action)) {
    label += "~";
  } else if (const int32_t offset = OffsetOf(item.action); offset != 0) {
    v = ReadItem(item.line, offset, ReadSim);
  }
  for (char& ch : label) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  const int extra = ExtraPositions(label);
  if (ShowOffsets && !NavigationItem(item.action) && !ValueLabel(label))
    label = LabelWithOffset(label, item.action);
  std::string text;
  if (ValueLabel(label)) {
    text = label.substr(0, label.find('/') + 1);
    if (v.value) text += StrNum(*v.value);
    text += "@*";
  } else {
    const char* marker = extra ? "@@" : "@";
    text = label + marker + (v.lit ? "$" : item.action.empty() ? "*" : "");
  }
  SetSlot(ItemSlot(item.column, item.row), text);
  return extra;
}

WalkRules ShownSubPage() {
  WalkRules rules;
  rules.keywords = kControlKeywords;
  rules.subPage = ControlPage;
  rules.firstRow = ControlPage == 0 ? 2 : 1;
  rules.endAfterSubPage = true;
  return rules;
}

// The definition line whose item the sub-page shown puts into slot (the
// last one there, as drawn); empty when none.
std::string LineInSlot(int slot) {
  std::string found;
  WalkDefinitionLines(ControlLines, ShownSubPage(), [&](const PlacedItem& item) {
    if (ItemSlot(item.column, item.row) == slot) found.assign(item.line);
    return ExtraPositions(item.label);
  });
  return found;
}

// Writes value to offset with the size code's width (1, 2, 4 or 8).
void WriteSized(int32_t offset, int16_t size, double value) {
  // The value's low bytes, as a word of that size holds them: -1 and 255
  // are the same one-byte value.
  const auto whole = static_cast<int64_t>(std::llround(value));
  switch (size) {
    case 1: LinkWriteB(offset, static_cast<uint8_t>(whole & 0xFF)); break;
    case 2: LinkWriteI(offset, static_cast<int16_t>(static_cast<uint16_t>(whole & 0xFFFF))); break;
    case 4: LinkWriteL(offset, static_cast<int32_t>(static_cast<uint32_t>(whole & 0xFFFFFFFF))); break;
    case 8: LinkWriteD(offset, value); break;
  }
}

// One press on a definition line's switch: from its state of the moment to
// the other one (lit: the off value of field 5, else the on value of
// field 4), at its offset with its size; a bit switch rewrites its byte
// with only that bit changed.
void SwitchLine(const std::string& line, int32_t offset) {
  const std::string f3 = FieldComma(line, 3);
  const std::string f4 = FieldComma(line, 4);
  const std::string f5 = FieldComma(line, 5);
  const bool bit = f3.find('.') != std::string::npos;
  const auto size = CIntChecked(Val(f3));
  if (!bit && (!size || (*size != 1 && *size != 2 && *size != 4 && *size != 8))) {
    WriteLog("CONTROL switch not set, its size is none of 1, 2, 4, 8: " + line);
    return;
  }
  const ItemValue now = ReadItem(line, offset, ReadNow);
  if (!now.value) {
    WriteLog("CONTROL switch not set, its value cannot be read: " + line);
    return;
  }
  const double target = now.lit ? Val(f5) : Val(f4);
  if (bit) {
    const int b = BitOf(f3);  // 0..7: ReadItem read the bit
    const int old = static_cast<int>(now.byte);
    LinkWriteB(offset, static_cast<uint8_t>(target != 0 ? old | (1 << b) : old & ~(1 << b)));
    return;
  }
  WriteSized(offset, *size, target);
}

// The replay button while a replay runs: "REPLAY/" and its seconds.
bool ReplayRunning(std::string_view item) {
  if (!item.starts_with("REPLAY/")) return false;
  std::string_view n = item.substr(7);
  if (n.starts_with('-')) n.remove_prefix(1);
  return !n.empty() && n.find_first_not_of("0123456789") == std::string_view::npos;
}

// The name a GOTO or PAGE item gives, as the sub-page names compare.
std::string PageName(std::string_view text) {
  return UpperCaseText(TrimBlanks(text));
}

}  // namespace

void ControlSection() {
  SetSlot(171, "OVERVIEW@~");
  SetSlot(193, "PREV PAGE@~");
  SetSlot(195, "NEXT PAGE@~");
  if (AllowEdit) SetSlot(173, "EDIT FILE@~");
  if (ControlPage == 0) Overview();
  const WalkResult walk = WalkDefinitionLines(ControlLines, ShownSubPage(), PlaceControlItem);
  if (!walk.itemShown) ControlPage = 0;
}

bool SwitchControlItem(int slot) {
  const std::string line = LineInSlot(slot);
  if (line.empty()) return false;
  const std::string label = FieldComma(line, 1);
  const std::string action = FieldComma(line, 2);
  if (ValueLabel(label) || NavigationItem(action)) return false;
  const int32_t offset = OffsetOf(action);
  if (offset == 0 || FieldComma(line, 4).empty()) return false;  // nothing to switch to
  SwitchLine(line, offset);
  return true;
}

void ResetSystemsProgram() {
  LinkWriteI(kSystemsCommand, kSystemsReset);
  ApuCommanded = false;
}

std::vector<std::string> ControlSubPageNames() {
  std::vector<std::string> names{"OVERVIEW"};
  for (size_t i = 1; i < ControlLines.size(); ++i) {
    if (TrimBlanks(FieldComma(ControlLines[i], 1)) != "PAGE") continue;
    const std::string title(TrimBlanks(FieldComma(ControlLines[i], 2)));
    names.push_back(title.empty() ? "PAGE " + std::to_string(names.size()) : title);
  }
  return names;
}

std::optional<ControlNavigation> NavigationInSlot(int slot) {
  const std::string line = LineInSlot(slot);
  if (line.empty()) return std::nullopt;
  // The same test that marked the item "~".
  const std::string action = FieldComma(line, 2);
  if (!NavigationItem(action)) return std::nullopt;
  return ControlNavigation{Lower(action) == "command", std::string(TrimBlanks(FieldComma(line, 3)))};
}

void GoToControlSubPage(std::string_view name) {
  const std::string wanted = PageName(name);
  if (wanted.empty() || wanted == "OVERVIEW") {
    ControlPage = 0;
    return;
  }
  const std::vector<std::string> names = ControlSubPageNames();
  for (size_t p = 1; p < names.size(); ++p) {
    if (PageName(names[p]) != wanted) continue;
    ControlPage = static_cast<int16_t>(p);
    return;
  }
  ShowStatus("NO CONTROL PAGE " + wanted, 3);
}

bool ControlOverviewButton(std::string_view item) {
  if (item == "DISPLAY/ACTIVE") {
    GoToPage("DISPLAYS");
  } else if (item == "INSTANT/REPLAY") {
    LinkWriteL(kReplayCount, kReplaySeconds);
  } else if (ReplayRunning(item)) {
    LinkWriteL(kReplayCount, 0);  // the replay ends, the flight goes on
  } else if (item == "EXT/PWR") {
    SwitchExternalPower();
  } else {
    return false;
  }
  return true;
}

void SwitchExternalPower() {
  const std::optional<VarValue> now = GetVarNow(kExtPower);
  if (LastVarOffset == 0) {
    // Without its variable the program cannot know where the cockpit
    // keeps the ground power: nothing is written.
    ShowStatus("EXTPOWER NOT IN SYSVAR.TXT", 3);
    return;
  }
  if (!now) {
    WriteLog("EXT/PWR not switched, its state cannot be read");
    return;
  }
  WriteLastFoundVar(*now != 0 ? 0 : 1);
}
