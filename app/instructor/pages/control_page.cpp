// The CONTROL page: on the overview the fixed simulation-control buttons
// (replay, rate, engines, APU, systems reset) and the wheel chocks it
// holds; on every sub-page the items of the control definition lines
// (ControlLines), lit from the simulator values they name.
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "app/core/convert.h"
#include "app/core/flight_logger_state.h"
#include "app/core/link_api.h"
#include "app/core/link_wrappers.h"
#include "app/core/page_lines_state.h"
#include "app/core/settings_state.h"
#include "app/core/step_guard.h"
#include "app/core/sys_vars.h"
#include "app/core/text_utils.h"
#include "app/ui/control_page_state.h"
#include "app/ui/fail_page_state.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/pages/definition_walk.h"
#include "app/instructor/pages/page_sections.h"

namespace {

constexpr std::string_view kControlKeywords = "PAGE#BLANK#EMPTY#VOID#RETURN#SPACE#COMMAND#=";
constexpr int32_t kReplayCount = 0x062C;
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

// The brakes are held while the chocks are in, and released once when
// they are taken away.
void WheelChocks() {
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
  SetSlot(27, "EXT/PWR@");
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
      LinkWriteI(kSystemsCommand, kSystemsReset);
      ApuCommanded = false;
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
};

ItemValue ReadItem(const std::string& line, int32_t offset) {
  ItemValue out;
  const std::string f3 = FieldComma(line, 3);
  const std::string f4 = FieldComma(line, 4);
  const bool hasOn = !f4.empty();
  if (f3.find('.') != std::string::npos) {
    std::string_view bits = f3;
    while (!bits.empty() && bits.back() == ' ') bits.remove_suffix(1);
    const int b = bits.empty() ? -1 : bits.back() - '0';
    if (b < 0 || b > 7) return out;
    const auto byte = ReadSim(offset, 1);
    if (!byte) return out;
    const int state = (static_cast<int>(*byte) >> b) & 1;
    out.value = state;
    // Lit when the bit's state (1 or 0) is the on value.
    out.lit = hasOn && state == Val(f4);
    return out;
  }
  const auto size = CIntChecked(Val(f3));
  if (!size) return out;
  out.value = ReadSim(offset, *size);
  out.lit = out.value && hasOn && *out.value == Val(f4);
  return out;
}

int PlaceControlItem(const PlacedItem& item) {
  std::string label = item.label;
  if (label.find('/') == std::string::npos) label += "/";
  const std::string f2 = Lower(item.action);
  ItemValue v;
  if (f2 == "goto" || f2 == "page" || f2 == "command") {
    label += "~";
  } else if (const int32_t offset = OffsetOf(item.action); offset != 0) {
    v = ReadItem(std::string(item.line), offset);
  }
  for (char& ch : label) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  int extra = 0;
  std::string text;
  if (label.find('#') != std::string::npos) {
    text = label.substr(0, label.find('/') + 1);
    if (v.value) text += StrNum(*v.value);
    text += "@*";
  } else {
    const bool wide = label.find('=') != std::string::npos;
    const char* marker = wide ? "@@" : "@";
    text = label + marker + (v.lit ? "$" : item.action.empty() ? "*" : "");
    extra = wide ? 1 : 0;
  }
  SetSlot(ItemSlot(item.column, item.row), text);
  return extra;
}

}  // namespace

void ControlSection() {
  SetSlot(171, "OVERVIEW@~");
  SetSlot(193, "PREV PAGE@~");
  SetSlot(195, "NEXT PAGE@~");
  if (AllowEdit) SetSlot(173, "EDIT FILE@~");
  if (ControlPage == 0) Overview();
  WalkRules rules;
  rules.keywords = kControlKeywords;
  rules.subPage = ControlPage;
  rules.firstRow = ControlPage == 0 ? 2 : 1;
  rules.endAfterSubPage = true;
  const WalkResult walk = WalkDefinitionLines(ControlLines, rules, PlaceControlItem);
  if (!walk.itemShown) ControlPage = 0;
}
