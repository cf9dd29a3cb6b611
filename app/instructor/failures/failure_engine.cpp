#include "app/instructor/failures/failure_engine.h"

#include <cmath>
#include <map>
#include <optional>

#include "app/core/config_text.h"
#include "app/core/convert.h"
#include "app/core/fault_slots.h"
#include "app/core/housekeeping_state.h"
#include "app/core/link_work.h"
#include "app/core/link_wrappers.h"
#include "app/core/page_lines_state.h"
#include "app/core/sim_control_state.h"
#include "app/core/sys_vars.h"
#include "app/core/text_case.h"
#include "app/core/text_utils.h"
#include "app/core/value_cache.h"
#include "app/core/wait.h"
#include "app/instructor/failures/ata_items.h"
#include "app/instructor/failures/fail_line.h"
#include "app/instructor/failures/failure_items_state.h"
#include "app/instructor/failures/item_states.h"
#include "app/instructor/page_helpers.h"

namespace {

constexpr int32_t kEngineFailByte = 0x0B6B;  // bits 0..3: engines 1..4 failed
constexpr int32_t kMasterLights = 0x56F7;    // bit 0 MasterCaution, bit 2 MasterWarning
constexpr int32_t kAtaMode = 0x574E;         // 16-bit; 999 while an ATA message is raised
constexpr int16_t kAtaModeRaised = 999;
constexpr double kPulseOffMs = 1000;  // a lit master light goes dark this long first

// The bytes of one pass: the simulator's value of the moment, then as this
// pass wrote them. nullopt when the simulator's value cannot be had (link
// down, exchange failed): the line that needs it writes nothing.
class ByteShadow {
 public:
  std::optional<int16_t> Read(int32_t offset) {
    auto it = bytes_.find(offset);
    if (it != bytes_.end()) return it->second;
    const std::optional<double> v = ReadNow(offset, 1);
    if (!v) return std::nullopt;
    const auto byte = static_cast<int16_t>(*v);
    bytes_[offset] = byte;
    return byte;
  }
  void Write(int32_t offset, int16_t value) {
    const auto byte = static_cast<uint8_t>(value & 0xFF);
    LinkWriteB(offset, byte);
    // The next pass reads this byte from the cache before its page is
    // fetched again: it must start from this write.
    ShadowCachedByte(offset, byte);
    bytes_[offset] = byte;
  }

 private:
  std::map<int32_t, int16_t> bytes_;
};

// The master light bit m goes dark for a second when lit, then is lit.
void PulseMasterLight(ByteShadow& bytes, int16_t m) {
  const std::optional<int16_t> lights = bytes.Read(kMasterLights);
  if (!lights) return;
  const int16_t x = *lights;
  if (x & m) {
    bytes.Write(kMasterLights, static_cast<int16_t>(x - m));
    LinkRequest();
    double wait = kPulseOffMs;
    WaitMs(wait);  // keeps the window alive meanwhile
  }
  bytes.Write(kMasterLights, static_cast<int16_t>(x | m));
  LinkRequest();
}

// A whole value just written, kept in the cache until its page is fetched
// again: a take-back soon after reads it there.
void ShadowWhole(int32_t offset, int32_t value, int width) {
  const auto bits = static_cast<uint32_t>(value);
  for (int i = 0; i < width; ++i) {
    ShadowCachedByte(offset + i, static_cast<uint8_t>(bits >> (8 * i)));
  }
}

// Writes a whole value of the line's size; false when it does not fit.
bool WriteSized(ByteShadow& bytes, int32_t offset, std::string_view size, double value) {
  if (size == "1" || size == "2") {
    const std::optional<int16_t> v = CIntChecked(value);
    if (!v) return false;
    if (size == "1") {
      bytes.Write(offset, *v);
    } else {
      LinkWriteI(offset, *v);
      ShadowWhole(offset, *v, 2);
    }
  } else if (size == "4") {
    const std::optional<int32_t> v = CLngChecked(value);
    if (!v) return false;
    LinkWriteL(offset, *v);
    ShadowWhole(offset, *v, 4);
  }
  return true;
}

bool IsAtaMessage(const FailLine& line) { return TrimBlanks(line.Offset) == "?"; }

// A plain line's place code: 1, 2 or 4 bytes, 100 + n for bit n; none for a
// line that writes no value.
std::optional<int32_t> PlainCode(const FailLine& line) {
  if (line.Size.find('.') != std::string::npos) {
    const int bit = BitNumber(line.Size);
    return bit < 0 ? std::nullopt : std::optional<int32_t>(100 + bit);
  }
  const std::string_view code = SizeCode(line.Size);
  if (code == "1" || code == "2" || code == "4") return code[0] - '0';
  return std::nullopt;
}

// The value of a plain line in effect at the simulator: its bit (0 or 1) or
// its value; none when it cannot be read.
std::optional<double> PlainValueNow(ByteShadow& bytes, int32_t offset, int32_t code) {
  if (code >= 100) {
    const std::optional<int16_t> byte = bytes.Read(offset);
    return byte ? std::optional<double>((*byte >> (code - 100)) & 1) : std::nullopt;
  }
  return ReadNow(offset, static_cast<int16_t>(code));
}

// The ATA words of the moment; none when they cannot be read.
std::optional<AtaWords> AtaWordsNow() {
  const std::optional<double> code = ReadNow(kAtaCode, 4);
  const std::optional<double> mode = ReadNow(kAtaMode, 2);
  if (!code || !mode) return std::nullopt;
  return AtaWords{static_cast<int32_t>(*code), static_cast<int16_t>(*mode)};
}

// Whether a line of an armed item passes the test.
bool AnyArmedLine(bool (*test)(const FailLine&)) {
  std::string label;
  for (size_t i = 1; i < FailLines.size(); ++i) {
    const FailLine line = ReadFailLine(FailLines[i]);
    if (line.Label != "=") label = line.Label;
    if (test(line) && ItemState(label) != 0) return true;
  }
  return false;
}

// The line of the ATA failure that holds the one ATA place: of the armed
// items whose lines write it, the one armed last (the last such line of
// its item); none when no armed item writes it.
std::optional<size_t> AtaPlaceHolder() {
  std::optional<size_t> holder;
  int32_t latest = 0;
  std::string label;
  for (size_t i = 1; i < FailLines.size(); ++i) {
    const FailLine line = ReadFailLine(FailLines[i]);
    if (line.Label != "=") label = line.Label;
    const int32_t armed = ItemState(label);  // 1 + the entry's place: later armed, higher
    if (armed == 0 || !WritesAtaPlace(line) || armed < latest) continue;
    latest = armed;
    holder = i;
  }
  return holder;
}

// A code one of the armed items writes to the ATA place.
bool IsStationAtaCode(int32_t code, double* restore = nullptr) {
  std::string label;
  for (size_t i = 1; i < FailLines.size(); ++i) {
    const FailLine line = ReadFailLine(FailLines[i]);
    if (line.Label != "=") label = line.Label;
    if (ItemState(label) == 0 || !WritesAtaPlace(line) || AtaPlaceCode(line) != code) continue;
    if (restore) *restore = Val(line.Restore);
    return true;
  }
  return false;
}

// The ATA words as the simulator had them before the station's ATA
// failures: a code that one of them wrote (an ATA failure of the other
// kind already in effect) stands for that failure's restore value.
std::optional<AtaWords> SimulatorsOwnAtaWords() {
  std::optional<AtaWords> words = AtaWordsNow();
  double restore = 0;
  if (words && IsStationAtaCode(words->Code, &restore)) {
    const std::optional<int32_t> code = CLngChecked(restore);
    words->Code = code ? *code : 0;
  }
  return words;
}

// The ATA words are kept before the first ATA message line changes them
// (taking the last ATA failure back puts them back): read before the pass
// writes anything, as a line earlier in the pass may write the place.
void KeepAtaWordsBefore() {
  if (AtaBefore) return;
  std::string label;
  for (size_t i = 1; i < FailLines.size(); ++i) {
    const FailLine line = ReadFailLine(FailLines[i]);
    if (line.Label != "=") label = line.Label;
    if (IsAtaMessage(line) && ItemState(label) != 0 && !AtaRaised.contains(UpperCaseText(label))) {
      AtaBefore = SimulatorsOwnAtaWords();
      return;
    }
  }
}

// Raises the ATA item of an armed ATA message line, once while it stays
// armed (a dismissed item stays dismissed), and not while slot 1 is still
// pending. False when an argument does not fit.
bool RaiseAtaItem(const std::string& label, const std::string& arguments) {
  const std::optional<int16_t> arg1 = CIntChecked(Val(FieldBar(arguments, 1)));
  const std::optional<int16_t> arg2 = CIntChecked(Val(FieldBar(arguments, 2)));
  if (!arg1 || !arg2) return false;
  const double arg3 = Val(FieldBar(arguments, 3));
  if (!AtaItems[1].Active && !AtaRaised.contains(label)) {
    SetVar("AtaMode", kAtaModeRaised);
    ShadowWhole(kAtaMode, kAtaModeRaised, 2);  // a take-back soon after reads it
    AddAtaItem(1, "ATA", "VER/OK/CANCEL", UpperCaseText(FieldBar(arguments, 4)), 20, -40, 20, 100,
               *arg1, *arg2, arg3, 0);
    AtaRaised.insert(label);
    AtaItemLabel = label;
  }
  return true;
}

// Applies one line of an armed item (label: the item's, upper case).
// holdsPlace: false for a line that writes the ATA place while another
// ATA failure holds it: everything of the line but that write is done.
void ApplyLine(ByteShadow& bytes, const std::string& text, const std::string& label,
               const FailLine& line, bool holdsPlace) {
  const bool ataMessage = IsAtaMessage(line);
  if (ataMessage) {
    // A code that does not fit is reported where it is written.
    if (!RaiseAtaItem(label, line.Fail)) return ReportBadFailLine(text, "ATA argument out of range");
  }
  // An ATA message line then writes its code (field 3) as a long word.
  const int32_t offset = ataMessage ? kAtaCode : HexOffset(line.Offset);
  const std::string_view size = ataMessage ? std::string_view("4") : std::string_view(line.Size);
  const double fail = Val(ataMessage ? line.Size : line.Fail);
  if (size.find('.') != std::string_view::npos) {
    const int bit = BitNumber(size);
    if (bit < 0) return ReportBadFailLine(text, "no bit number");
    const int16_t mask = static_cast<int16_t>(1 << bit);
    const std::optional<int16_t> read = bytes.Read(offset);
    if (!read) return;  // the byte's other bits are not known: nothing written
    int16_t cur = *read;
    const std::string pulse = UpperCaseText(TrimBlanks(line.Pulse));
    if ((cur & mask) == 0 && (pulse == "W" || pulse == "C")) {
      PulseMasterLight(bytes, pulse == "W" ? 4 : 1);
    }
    FaultBits(1, offset, 100 + bit, static_cast<double>(cur));
    if (fail != 0) {
      cur = static_cast<int16_t>(cur | mask);
    } else if (cur & mask) {
      cur = static_cast<int16_t>(cur - mask);
    }
    bytes.Write(offset, cur);
    return;
  }
  const std::string_view code = SizeCode(size);
  const double sizeNumber = Val(size);
  if (offset != 0 || sizeNumber != 0) {
    // The fault block keeps the value of bit faults only; it zeroes a copy.
    double recorded = fail;
    const std::optional<int32_t> sizeCode = CLngChecked(sizeNumber);
    if (sizeCode) FaultBits(1, offset, *sizeCode, recorded);
  }
  if (!holdsPlace) return;
  if (!WriteSized(bytes, offset, code, fail)) ReportBadFailLine(text, "fail value out of range");
}

}  // namespace

void RunPageAction() {
  LinkWorkWrites owner(FailuresWork, FailuresLink);
  ByteShadow bytes;
  // One code at the ATA place, steadily: written in turn, each line's
  // code would go out in its own exchange and the simulator's code would
  // change several times a cycle.
  const std::optional<size_t> placeHolder = AtaPlaceHolder();
  KeepAtaWordsBefore();
  std::string label;
  for (size_t i = 1; i < FailLines.size(); ++i) {
    const std::string& text = FailLines[i];
    const FailLine line = ReadFailLine(text);
    if (line.Label != "=") label = line.Label;
    if (ItemState(label) == 0) continue;
    ApplyLine(bytes, text, UpperCaseText(label), line, !WritesAtaPlace(line) || placeHolder == i);
  }
  int16_t engines = 0;
  static constexpr const char* kEngineItems[] = {"ENG1/FAIL", "ENG2/FAIL", "ENG3/FAIL",
                                                 "ENG4/FAIL"};
  for (int n = 0; n < 4; ++n) {
    if (ItemState(kEngineItems[n]) != 0) engines = static_cast<int16_t>(engines | (1 << n));
  }
  bytes.Write(kEngineFailByte, engines);
}

namespace {

bool AnyAtaMessageArmed() {
  return AnyArmedLine(IsAtaMessage);
}

// The code the ATA place passes to when the failure holding it is taken
// back (its entry already gone): that of the ATA failure armed last among
// those still in effect; none when no other is (or the malfunction is
// over, as during RESET FAIL).
std::optional<int32_t> NextAtaPlaceCode() {
  if (!SystemsWanted) return std::nullopt;
  const std::optional<size_t> holder = AtaPlaceHolder();
  if (!holder) return std::nullopt;
  return CLngChecked(AtaPlaceCode(ReadFailLine(FailLines[*holder])));
}

void PassAtaPlace(int32_t code) {
  LinkWriteL(kAtaCode, code);
  ShadowWhole(kAtaCode, code, 4);  // a take-back soon after reads it
  LinkRequest();
}

// ATACode and ATAMode back to the words of before, or the code to the
// line's restore value and the mode to 0 without them (ATAMode only while
// it still reads 999); the place's fault slot goes.
void RestoreAtaWords(const std::string& text, const FailLine& line) {
  AtaWords before;
  if (AtaBefore) {
    before = *AtaBefore;
  } else {
    const std::optional<int32_t> code = CLngChecked(Val(line.Restore));
    if (!code) return ReportBadFailLine(text, "restore value out of range");
    before.Code = *code;
  }
  FaultBits(0, kAtaCode, 4, 0.0);
  LinkRequest();
  LinkWriteL(kAtaCode, before.Code);
  ShadowWhole(kAtaCode, before.Code, 4);
  const std::optional<double> mode = ReadNow(kAtaMode, 2);
  if (mode && *mode == kAtaModeRaised) {
    LinkWriteI(kAtaMode, before.Mode);
    ShadowWhole(kAtaMode, before.Mode, 2);
  }
  LinkRequest();
  AtaBefore.reset();
}

// Takes back an ATA message line: its item is no longer raised (a pending
// one of its own is dismissed), and while the simulator still holds its
// code, the place passes to the next ATA failure in effect, or with none
// ATACode and ATAMode go back to what they were before the failures.
void RestoreAtaLine(const std::string& text, const std::string& label, const FailLine& line) {
  AtaRaised.erase(label);
  if (AtaItemLabel == label) {
    AtaItems[1].Active = false;
    AtaItemLabel.clear();
  }
  const std::optional<double> now = ReadNow(kAtaCode, 4);
  if (!now || TrimBlanks(line.Size).empty() || Val(line.Size) != *now) return;
  if (const std::optional<int32_t> next = NextAtaPlaceCode()) {
    // The last message gone, ATAMode no longer says one is raised.
    if (!AnyAtaMessageArmed() && AtaBefore) {
      const std::optional<double> mode = ReadNow(kAtaMode, 2);
      if (mode && *mode == kAtaModeRaised) {
        LinkWriteI(kAtaMode, AtaBefore->Mode);
        ShadowWhole(kAtaMode, AtaBefore->Mode, 2);
      }
    }
    return PassAtaPlace(*next);
  }
  RestoreAtaWords(text, line);
}

// Takes back one line of the item when its fail value is still in effect
// (label as written): a bit line's bit is cleared and any other line gets
// its restore value, as the failure file says.
void RestoreLine(ByteShadow& bytes, const std::string& text, const std::string& label,
                 const FailLine& line) {
  const int32_t offset = HexOffset(line.Offset);
  const std::string_view code = SizeCode(line.Size);
  const int bit = line.Size.find('.') != std::string::npos ? BitNumber(line.Size) : -1;
  // The simulator's value of the moment decides whether the fail value is
  // still in effect; one that cannot be read takes nothing back.
  std::optional<double> now = 0;
  const std::optional<int32_t> place = PlainCode(line);
  if (place) now = PlainValueNow(bytes, offset, *place);
  if (!now || line.Fail.empty() || Val(line.Fail) != *now || line.Restore.empty()) return;
  // The ATA place passes to the next ATA failure in effect; the last one
  // gives back the words of before when an ATA message line kept them.
  if (WritesAtaPlace(line)) {
    if (const std::optional<int32_t> next = NextAtaPlaceCode()) return PassAtaPlace(*next);
    if (AtaBefore) return RestoreAtaWords(text, line);
  }
  if (bit >= 0) {
    if (ItemState(label) != 0) return;  // still armed under another entry
    const int16_t cur = *bytes.Read(offset);
    bytes.Write(offset, static_cast<int16_t>(cur & ~(1 << bit)));
    FaultBits(0, offset, 100 + bit, 0.0);
    LinkRequest();
    return;
  }
  const std::optional<int32_t> sizeCode = CLngChecked(Val(line.Size));
  if (sizeCode) FaultBits(0, offset, *sizeCode, 0.0);
  LinkRequest();
  if (!WriteSized(bytes, offset, code, Val(line.Restore))) {
    return ReportBadFailLine(text, "restore value out of range");
  }
  LinkRequest();
}

bool SameName(std::string_view a, std::string_view b) {
  return UpperCaseText(a) == UpperCaseText(b);
}

}  // namespace

bool AnyAtaLineArmed() {
  return AnyArmedLine(WritesAtaPlace);
}

void BuildPageLines(std::string& item) {
  LinkWorkWrites owner(FailuresWork, FailuresLink);
  item = std::string(TrimBlanks(item));
  BlankItemEntry(item);
  if (const size_t pct = item.find('%'); pct != std::string::npos) item.resize(pct);
  ByteShadow bytes;
  std::string label;
  for (size_t i = 1; i < FailLines.size(); ++i) {
    const std::string& text = FailLines[i];
    const FailLine line = ReadFailLine(text);
    if (line.Label != "=") label = line.Label;
    if (label.empty() || !SameName(label, ItemName(item))) continue;
    if (IsAtaMessage(line)) {
      RestoreAtaLine(text, UpperCaseText(label), line);
    } else {
      RestoreLine(bytes, text, label, line);
    }
  }
  // The words of before belong to a failure no longer in effect.
  if (!AnyAtaLineArmed()) AtaBefore.reset();
  bytes.Write(kEngineFailByte, 0);
  LinkRequest();
  ItemStates = std::string(TrimBlanks(ItemStates));
}
