#include "app/navdata/radio_scan.h"

#include <cmath>
#include <string>

#include "app/core/convert.h"
#include "app/core/link_api.h"
#include "app/core/link_work.h"
#include "app/core/link_wrappers.h"
#include "app/core/radio_state.h"
#include "app/navdata/page_slot_state.h"
#include "app/navdata/radio_decode.h"
#include "app/navdata/radio_state.h"
#include "app/navdata/scan_state.h"
#include "platform/clock.h"

namespace {

constexpr float kRecordAfter = 3.0f;      // seconds of reception before a station is recorded
constexpr int32_t kBandLow = 10800;       // 108.00 MHz, hundredths
constexpr int32_t kBandHigh = 11800;      // 118.00 MHz
constexpr int32_t kNav1Step = 5;          // 0.05 MHz
constexpr int32_t kNav2Step = 10;         // 0.10 MHz
constexpr int32_t kNav1Freq = 0x0350;     // NAV1 frequency word
constexpr int32_t kNav2Freq = 0x0352;     // NAV2 frequency word
constexpr int32_t kRadioRetune = 0x0388;  // written 1023 after each retune
constexpr int16_t kRetuneValue = 1023;
// ScanLines' layout: five column groups of 18 rows.
constexpr int kGroups = 5;
constexpr int kRowsPerGroup = 18;

// One receiver's view for a step.
struct Receiver {
  double freqWord;
  bool receiving;
  const std::string& ident;
  const std::string& suffix;
  int slot;  // page slot of its tuned frequency
  float& hold;
};

// Shows the receiver's frequency and, once it has received a station for
// more than kRecordAfter seconds, records it and restarts the hold.
void WatchReceiver(const Receiver& r, float now) {
  const float mhz = static_cast<float>(NavWordToMHz(r.freqWord));
  const std::string freqText = FormatPattern(mhz, "000.00");
  PageSlot[r.slot] = freqText;
  if (!r.receiving) {
    r.hold = 0;
    return;
  }
  if (r.hold == 0) {
    r.hold = now;
    return;
  }
  if (std::fabs(now - r.hold) <= kRecordAfter) return;
  const double k = RoundHalfEven((mhz - 108.0f) / 0.05);
  // Outside the band (the instructor tuned the receiver by hand) there is no
  // entry for the frequency: nothing is recorded, and the hold restarts as
  // after a recording, so the scan is never stuck on it.
  if (k >= 0 && k < kScanEntries) {
    ScanTable[static_cast<int>(k)] = freqText + " " + Ident5(r.ident) + r.suffix;
  }
  r.hold = 0;
}

// Moves a receiver holding no station to its next frequency once the dwell
// time since its last retune has passed.
void Retune(float hold, float& tuned, int32_t& freq, int32_t step, int32_t offset, float now) {
  if (hold != 0 || std::fabs(now - tuned) <= ScanDwell) return;
  freq += step;
  if (freq < kBandLow || freq > kBandHigh) freq = kBandLow;
  LinkWriteI(offset, MHzToNavWord(freq));
  LinkWriteI(kRadioRetune, kRetuneValue);
  tuned = now;
}

// The scan started for one simulator tunes no other's radios.
void DropScanOfLostLink() {
  if (!WorkLostItsLink(ScanActive, ScanLink)) return;
  ScanActive = false;
  DropWorkOfLostLink("SCAN");
}

VT_LINK_WORK(kRadioScan, "RADIO SCAN", DropScanOfLostLink);

}  // namespace

void UpdateRadios() {
  DropScanOfLostLink();
  if (!ScanActive) return;
  LinkWorkWrites owner(kRadioScan, ScanLink);
  zq::fsNavs(NavsOut1, NavsOut2, NavsOut3, NavsOut4, NavsOut5, NavsOut6, NavsOut7, NavsOut8,
             NavsOut9, NavsOut10, NavsOut11, NavsOut12, NavsOut13, NavsOut14, NavsOut15, NavsOut16,
             NavsOut17, NavsOut18);
  double id1 = 0, id2 = 0, id3 = 0;
  zq::fsNavIDs(id1, id2, id3);
  zq::fsLoc2(Loc2Out1, Loc2Out2, Loc2Out3, RadioStatus);

  const std::string ident1 = IdentText(id1), ident2 = IdentText(id2);
  const std::string suffix1 = ReceiverSuffix(RadioStatusBit(RadioStatus, 6),
                                             RadioStatusBit(RadioStatus, 4), NavsOut5, NavsOut6);
  const std::string suffix2 = ReceiverSuffix(RadioStatusBit(RadioStatus, 12),
                                             RadioStatusBit(RadioStatus, 5), NavsOut13, NavsOut14);
  const float now = plat::SecondsSinceMidnight();
  WatchReceiver({NavsOut2, NavsOut3 != 0, ident1, suffix1, 1, ScanHold1}, now);
  WatchReceiver({NavsOut10, NavsOut11 != 0, ident2, suffix2, 2, ScanHold2}, now);
  Retune(ScanHold1, ScanTuned1, ScanFreq1, kNav1Step, kNav1Freq, now);
  Retune(ScanHold2, ScanTuned2, ScanFreq2, kNav2Step, kNav2Freq, now);
}

void ScanLines() {
  PageSlot[1] = FormatPattern(ScanFreq1 / 100.0, "000.00");
  PageSlot[2] = FormatPattern(ScanFreq2 / 100.0, "000.00");
  PageSlot[15] = ScanActive ? "STOP SCAN" : "START SCAN";
  PageSlot[18] = "SCAN RESET";

  // The page has room for kGroups x kRowsPerGroup entries; the table can
  // hold more, which stay recorded but are not shown.
  int shown = 0;
  for (const std::string& entry : ScanTable) {
    if (entry.empty()) continue;
    if (shown == kGroups * kRowsPerGroup) break;
    const int group = shown / kRowsPerGroup, row = shown % kRowsPerGroup + 1;
    PageSlot[SlotAt(2 * group + 1, row)] = entry;
    ++shown;
  }
  // The places below the last entry are emptied, so that a reset or a
  // shorter table leaves no stale entries on the page.
  for (int place = shown; place < kGroups * kRowsPerGroup; ++place) {
    PageSlot[SlotAt(2 * (place / kRowsPerGroup) + 1, place % kRowsPerGroup + 1)].clear();
  }
  ScanDwell = 3;
}
