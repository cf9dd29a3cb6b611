#include "app/navdata/radio_check.h"

#include <array>
#include <string>

#include "app/core/convert.h"
#include "app/core/link_api.h"
#include "app/core/radio_state.h"
#include "app/navdata/page_slot_state.h"
#include "app/navdata/radio_decode.h"
#include "app/navdata/radio_state.h"

namespace {

// RadioStatus bits of the four receivers' "working" flags.
constexpr int kNav1Works = 1, kNav2Works = 2, kAdf1Works = 3, kAdf2Works = 11;
constexpr int kNav1Dme = 4, kNav2Dme = 5, kNav1Ils = 6, kNav2Ils = 12;

}  // namespace

void RadioCheckLines() {
  double id1 = 0, id2 = 0, id3 = 0;
  zq::fsNavIDs(id1, id2, id3);
  const std::string ident1 = Ident5(IdentText(id1)), ident2 = Ident5(IdentText(id2));
  PageSlot[1] = "NAV1*";
  PageSlot[2] = "NAV2*";
  PageSlot[3] = "ADF1*";
  PageSlot[4] = "ADF2*";

  zq::fsLoc2(Loc2Out1, Loc2Out2, Loc2Out3, RadioStatus);
  const auto bit = [](int n) { return RadioStatusBit(RadioStatus, n); };
  // NAV1, NAV2, ADF1, ADF2.
  const std::array<bool, 4> works = {bit(kNav1Works), bit(kNav2Works), bit(kAdf1Works),
                                     bit(kAdf2Works)};
  std::array<std::string, 4> lines;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (works[i]) lines[i] = "GOOD ";
  }
  // The NAV lines use the fsNavs values as the last caller left them (the
  // map reads them every frame); this page's own read below only fills the
  // frequency slots.
  lines[0] += ident1 + "*" + ReceiverSuffix(bit(kNav1Ils), bit(kNav1Dme), NavsOut5, NavsOut6);
  lines[1] += ident2 + "*" + ReceiverSuffix(bit(kNav2Ils), bit(kNav2Dme), NavsOut13, NavsOut14);
  lines[2] += "*";
  lines[3] += "*";

  zq::fsNavs(NavsOut1, NavsOut2, NavsOut3, NavsOut4, NavsOut5, NavsOut6, NavsOut7, NavsOut8,
             NavsOut9, NavsOut10, NavsOut11, NavsOut12, NavsOut13, NavsOut14, NavsOut15, NavsOut16,
             NavsOut17, NavsOut18);
  PageSlot[23] = FormatPattern(NavWordToMHz(NavsOut2), "000.00");
  PageSlot[24] = FormatPattern(NavWordToMHz(NavsOut10), "000.00");
  PageSlot[25] = FormatPattern(BcdToKHz(NavsOut15), "0000.0");

  for (size_t i = 0; i < lines.size(); ++i) {
    if (!works[i]) lines[i].clear();
    PageSlot[45 + i] = lines[i];
  }

  // The stand-alone block's third word is the ADF2 frequency of the product
  // family's own radio, in tenths of a kilohertz; 0 when it has none.
  double standAloneAdf2 = 0;
  zq::fsStandAlone(StandAlone1, StandAlone2, standAloneAdf2, StandAlone4);
  zq::fsAdf2(Adf2Out1, Adf2Out2);
  zq::fsComXpdrEx(ComXpdrOut1, ComXpdrOut2, ComXpdrOut3, ComXpdrOut4);
  PageSlot[26] = standAloneAdf2 != 0 ? FormatPattern(standAloneAdf2 / 10, "0000.0")
                                     : FormatPattern(BcdToKHz(ComXpdrOut4), "0000.0");
}
