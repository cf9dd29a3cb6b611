#include "app/instructor/failures/failure_read_back.h"

#include <algorithm>
#include <functional>

#include "app/core/convert.h"
#include "app/core/fault_slots.h"
#include "app/core/fault_slots_state.h"
#include "app/core/page_lines_state.h"
#include "app/core/sim_control_state.h"
#include "app/core/text_case.h"
#include "app/core/text_utils.h"
#include "app/core/value_cache.h"
#include "app/instructor/failures/fail_line.h"
#include "app/instructor/failures/failure_items_state.h"
#include "app/instructor/failures/item_states.h"

namespace {

constexpr int32_t kEngineFailByte = 0x0B6B;  // bits 0..3: engines 1..4 failed
constexpr uint32_t kKeyMask = 0xFFFFFF00u;   // a slot without its value byte

// What one failure line writes and records, as the failure engine applies it.
struct LineWrite {
  std::optional<uint32_t> key;  // its fault slot: offset x 65536 + size code x 256
  int32_t offset = 0;
  int bit = -1;                  // a bit line's bit; -1 for a whole value
  int16_t width = 0;             // a whole value's bytes (1, 2, 4); 0 writes none
  std::optional<int64_t> value;  // as it reads back: a byte's low 8 bits, a word signed
};

std::optional<uint32_t> SlotKey(int32_t offset, double sizeCode) {
  const std::optional<int32_t> code = CLngChecked(sizeCode);
  // FaultBits refuses what a slot cannot encode.
  if (!code || offset < 0 || offset > 0xFFFF || *code < 0 || *code > 255) return std::nullopt;
  return static_cast<uint32_t>(offset) << 16 | static_cast<uint32_t>(*code) << 8;
}

LineWrite WriteOf(const FailLine& line) {
  LineWrite w;
  const bool ataMessage = TrimBlanks(line.Offset) == "?";
  // An ATA message line writes its code (field 3) as a long word at ATACode.
  w.offset = ataMessage ? kAtaCode : HexOffset(line.Offset);
  const std::string size = ataMessage ? std::string("4") : line.Size;
  const double fail = Val(ataMessage ? line.Size : line.Fail);
  if (size.find('.') != std::string::npos) {
    w.bit = BitNumber(size);
    if (w.bit < 0) return {};  // the engine writes nothing for it
    w.key = SlotKey(w.offset, 100 + w.bit);
    w.value = fail != 0 ? 1 : 0;
    return w;
  }
  const double sizeNumber = Val(size);
  if (w.offset != 0 || sizeNumber != 0) w.key = SlotKey(w.offset, sizeNumber);
  const std::string_view code = SizeCode(size);
  if (code == "1" || code == "2") {
    w.width = static_cast<int16_t>(code[0] - '0');
    if (const std::optional<int16_t> v = CIntChecked(fail))
      w.value = w.width == 1 ? (*v & 0xFF) : *v;
  } else if (code == "4") {
    w.width = 4;
    if (const std::optional<int32_t> v = CLngChecked(fail)) w.value = *v;
  }
  return w;
}

// Calls visit for each line of the item named (an ItemStates entry's name),
// as the failure engine finds them.
void ForEachLineOf(std::string_view name, const std::function<void(const FailLine&)>& visit) {
  const std::string wanted = UpperCaseText(name);
  std::string label;
  for (size_t i = 1; i < FailLines.size(); ++i) {
    const FailLine line = ReadFailLine(FailLines[i]);
    if (line.Label != "=") label = line.Label;
    if (!label.empty() && UpperCaseText(label) == wanted) visit(line);
  }
}

// The station's record of the slot key; none when it holds none.
std::optional<uint32_t> Recorded(uint32_t key) {
  for (uint32_t e : FaultBlock)
    if (e != 0 && (e & kKeyMask) == key) return e;
  return std::nullopt;
}

bool Among(const FaultSlots& slots, uint32_t entry) {
  return std::find(slots.begin(), slots.end(), entry) != slots.end();
}

// The value the line writes is in effect at the simulator now.
bool InEffect(const LineWrite& w) {
  if (w.bit >= 0) {
    const std::optional<double> byte = ReadNow(w.offset, 1);
    return byte && ((static_cast<int64_t>(*byte) >> w.bit) & 1) == *w.value;
  }
  const std::optional<double> now = ReadNow(w.offset, w.width);
  return now && static_cast<int64_t>(*now) == *w.value;
}

// The one ATA place holds the code of one of the ATA failures in effect:
// several share it and it shows one of them (the one applied last), so
// each of them is held there while it holds any of their codes.
bool AtaPlaceHeld() {
  const std::optional<double> now = ReadNow(kAtaCode, 4);
  if (!now) return false;
  bool held = false;
  for (const std::string& entry : ArmedEntries()) {
    ForEachLineOf(ItemName(entry), [&](const FailLine& line) {
      if (!WritesAtaPlace(line)) return;
      const std::optional<int32_t> code = CLngChecked(AtaPlaceCode(line));
      held = held || (code && *code == static_cast<int64_t>(*now));
    });
  }
  return held;
}

// The engine item's engine (1 to 4); 0 for any other item.
int EngineOf(std::string_view name) {
  static constexpr const char* kEngineItems[] = {"ENG1/FAIL", "ENG2/FAIL", "ENG3/FAIL",
                                                 "ENG4/FAIL"};
  const std::string upper = UpperCaseText(name);
  for (int n = 0; n < 4; ++n)
    if (upper == kEngineItems[n]) return n + 1;
  return 0;
}

bool Holds(std::string_view name, const FaultSlots& sim) {
  bool held = true, anything = false;
  ForEachLineOf(name, [&](const FailLine& line) {
    const LineWrite w = WriteOf(line);
    if (w.key) {
      if (const std::optional<uint32_t> entry = Recorded(*w.key)) {
        anything = true;
        held = held && Among(sim, *entry);
      }
    }
    if (w.value && (w.bit >= 0 || w.width != 0)) {
      anything = true;
      held = held && (WritesAtaPlace(line) ? AtaPlaceHeld() : InEffect(w));
    }
  });
  if (const int engine = EngineOf(name)) {
    anything = true;
    const std::optional<double> byte = ReadNow(kEngineFailByte, 1);
    held = held && byte && ((static_cast<int>(*byte) >> (engine - 1)) & 1) != 0;
  }
  return held && anything;
}

// The slot keys the lines of the items record.
std::vector<uint32_t> KeysOf(const std::vector<std::string>& entries) {
  std::vector<uint32_t> keys;
  for (const std::string& e : entries) {
    ForEachLineOf(ItemName(e), [&](const FailLine& line) {
      if (const std::optional<uint32_t> key = WriteOf(line).key) keys.push_back(*key);
    });
  }
  return keys;
}

bool Contains(const std::vector<uint32_t>& keys, uint32_t key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// One line of a button: the text before a mode's "|", blanks and the
// markers of a wide button off both ends.
std::string ButtonLine(std::string_view text) {
  text = text.substr(0, text.find('|'));
  while (!text.empty() && (text.back() == ' ' || text.back() == '=' || text.back() == '@'))
    text.remove_suffix(1);
  return std::string(TrimBlanks(text));
}

// The title of the failure whose mode line is line i: the nearest title
// line above it (its field 2 an ATA reference such as 21-1-003).
std::string TitleAbove(size_t i) {
  while (i-- > 1) {
    const std::string field2 = FieldComma(FailLines[i], 2);
    if (field2.size() >= 3 && field2[2] == '-') {
      const std::string label = FieldComma(FailLines[i], 1);
      return ButtonLine(label.substr(0, label.find('=')));
    }
  }
  return {};
}

}  // namespace

std::optional<FaultSlots> SimulatorFaultSlots() {
  FaultSlots slots{};
  for (int i = 0; i < 16; ++i) {
    const std::optional<double> v = ReadNow(kFaultSlotsAt + 4 * i, 4);
    if (!v) return std::nullopt;
    slots[i] = static_cast<uint32_t>(static_cast<int64_t>(*v));
  }
  return slots;
}

FailuresReadBack ReadBackFromSimulator(const FaultSlots& sim, bool keepOthers) {
  FailuresReadBack out;
  for (const std::string& entry : ArmedEntries())
    (Holds(ItemName(entry), sim) ? out.held : out.gone).push_back(entry);
  const std::vector<uint32_t> heldKeys = KeysOf(out.held), goneKeys = KeysOf(out.gone);
  for (size_t i = 0; i < sim.size(); ++i) {
    const uint32_t e = sim[i];
    // Only the station's own entries, each once.
    if (e == 0 || Recorded(e & kKeyMask) != e || Among(out.slots, e)) continue;
    const uint32_t key = e & kKeyMask;
    if (Contains(heldKeys, key) || (!Contains(goneKeys, key) && keepOthers)) out.slots[i] = e;
  }
  return out;
}

std::vector<std::string> ArmedEntries() {
  std::vector<std::string> entries;
  size_t start = 0;
  // Text after the last "#" is no entry; blanks a take-back left are none.
  for (size_t hash; (hash = ItemStates.find('#', start)) != std::string::npos; start = hash + 1) {
    const std::string_view entry =
        TrimBlanks(std::string_view(ItemStates).substr(start, hash - start));
    if (!entry.empty()) entries.emplace_back(entry);
  }
  return entries;
}

std::string FailureName(std::string_view entry) {
  const std::string name = UpperCaseText(ItemName(TrimBlanks(entry)));
  std::string shown;
  size_t start = 0;
  for (;;) {
    const size_t slash = name.find('/', start);
    const std::string line = ButtonLine(std::string_view(name).substr(start, slash - start));
    if (!line.empty()) shown += (shown.empty() ? "" : " ") + line;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (name.find('|') == std::string::npos) return shown;
  for (size_t i = 1; i < FailLines.size(); ++i) {
    if (UpperCaseText(FieldComma(FailLines[i], 1)) != name) continue;
    const std::string title = TitleAbove(i);
    return title.empty() ? shown : title + " " + shown;
  }
  return shown;
}
