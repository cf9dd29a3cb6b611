// The radio check of the "INSTRUMENTS" page from the radios the stand-in
// reports, through the real link library.
#include "app/navdata/radio_check.h"

#include <gtest/gtest.h>

#include <string>

#include "app/core/state_registry.h"
#include "app/navdata/page_slot_state.h"
#include "app/navdata/radio_state.h"
#include "tests/navdata/radio_test_env.h"

namespace {

using vt_test::kNav1At;
using vt_test::kNav2At;
using vt_test::NavSeed;

class RadioCheck : public vt_test::RadioLink {
 protected:
  // The page as it stands after a few frames with polls between them: the
  // NAV lines use the radio values that the frame before read.
  void Frames() {
    // Two rounds are needed because the NAV lines lag one frame behind the reads. The result of
    // Poll is not checked, so this also serves the test with the link down.
    for (int i = 0; i < 2; ++i) {
      RadioCheckLines();
      Poll();
    }
    RadioCheckLines();
  }
  // NAV2 and the main ADF words stay fixed, so a row varies just NAV1, the status bits, the
  // stand-alone ADF2 and the ADF1 extension.
  void SeedRadios(const NavSeed& nav1, uint16_t status, uint16_t standAloneAdf2, uint16_t adf1Ext) {
    vt_test::SeedNav(sim_, kNav1At, nav1);
    vt_test::SeedNav(sim_, kNav2At, {0x0910, true, "IXX", "4.5", 0});
    sim_.SeedValue<uint16_t>(0x3300, status);
    sim_.SeedValue<uint16_t>(0x034C, 0x0382);  // ADF1 382.5 kHz (and 1382.5 with bit 8)
    // The low digit is the tenth and bit 8 the thousand: with 0x0382 before it, 0x0005 gives 382.5
    // and 0x0105 gives 1382.5.
    sim_.SeedValue<uint16_t>(0x0356, adf1Ext);
    sim_.SeedValue<uint16_t>(0x02D4, 0x0123);  // ADF2 123.4 kHz
    sim_.SeedValue<uint16_t>(0x02D6, 0x0004);
    // Plain binary tenths of a kHz, not BCD: 3755 shows as 0375.5. With zero the simulator's own
    // ADF2 is shown.
    sim_.SeedValue<uint16_t>(0x5554, standAloneAdf2);
  }
};

TEST_F(RadioCheck, SlotsFromTheSimulatorsRadios) {
  const NavSeed vor{0x1310, true, "ABC", "23.4", 123.4};
  struct Row {
    const char* name;
    NavSeed nav1;
    uint16_t status, standAloneAdf2, adf1Ext;
    const char *nav1Line, *nav2Line, *adf1Line, *adf2Line;
    const char *adf1Freq, *adf2Freq;
  } rows[] = {
      {"nothing works: no check lines", vor, 0, 0, 0x0005, "", "", "", "", "0382.5", "0123.4"},
      {"NAV1 on a VOR with DME", vor, vt_test::kNav1Works | vt_test::kNav1Dme, 0, 0x0005,
       "GOOD ABC  * D23.4 R123.4", "", "", "", "0382.5", "0123.4"},
      {"NAV1 on an ILS without DME: no radial", vor, vt_test::kNav1Works | vt_test::kNav1Ils, 0,
       0x0005, "GOOD ABC  * ILS", "", "", "", "0382.5", "0123.4"},
      {"NAV2 on an ILS with DME", vor, vt_test::kNav2Works | vt_test::kNav2Ils | vt_test::kNav2Dme,
       0, 0x0005, "", "GOOD IXX  * ILS D4.5", "", "", "0382.5", "0123.4"},
      {"both ADFs working", vor, vt_test::kAdf1Works | vt_test::kAdf2Works, 0, 0x0005, "", "",
       "GOOD *", "GOOD *", "0382.5", "0123.4"},
      {"the stand-alone ADF2 wins over the simulator's", vor, 0, 3755, 0x0005, "", "", "", "",
       "0382.5", "0375.5"},
      {"ADF1 above 999 kHz", vor, 0, 0, 0x0105, "", "", "", "", "1382.5", "0123.4"},
      {"an 8-byte identifier without NUL",
       {0x1310, true, "ABCDEFGH", "", 7},
       vt_test::kNav1Works,
       0,
       0x0005,
       "GOOD ABCDE* R007.0",
       "",
       "",
       "",
       "0382.5",
       "0123.4"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Clears the row before, so that a slot which is no longer written cannot pass with its old
    // text.
    PageSlot = {};
    SeedRadios(r.nav1, r.status, r.standAloneAdf2, r.adf1Ext);
    Frames();
    EXPECT_EQ(PageSlot[1], "NAV1*");
    EXPECT_EQ(PageSlot[2], "NAV2*");
    EXPECT_EQ(PageSlot[3], "ADF1*");
    EXPECT_EQ(PageSlot[4], "ADF2*");
    EXPECT_EQ(PageSlot[23], "113.10");
    EXPECT_EQ(PageSlot[24], "109.10");
    EXPECT_EQ(PageSlot[25], r.adf1Freq);
    EXPECT_EQ(PageSlot[26], r.adf2Freq);
    // Label, frequency and check line of one radio lie 22 slots apart, as 1, 23 and 45 for NAV1.
    EXPECT_EQ(PageSlot[45], r.nav1Line);
    EXPECT_EQ(PageSlot[46], r.nav2Line);
    EXPECT_EQ(PageSlot[47], r.adf1Line);
    EXPECT_EQ(PageSlot[48], r.adf2Line);
    EXPECT_EQ(RadioStatus, r.status);
  }
}

TEST_F(RadioCheck, BeforeTheFirstPollTheRadiosReadZero) {
  SeedRadios({0x1310, true, "ABC", "23.4", 123.4}, vt_test::kNav1Works, 3755, 0x0005);
  RadioCheckLines();
  EXPECT_EQ(PageSlot[23], "100.00");
  EXPECT_EQ(PageSlot[24], "100.00");
  EXPECT_EQ(PageSlot[25], "0000.0");
  EXPECT_EQ(PageSlot[26], "0000.0");
  EXPECT_EQ(PageSlot[45], "");
}

TEST_F(RadioCheck, WithTheLinkDownTheLastValuesStand) {
  SeedRadios({0x1310, true, "ABC", "23.4", 123.4}, vt_test::kNav1Works | vt_test::kNav1Dme, 0,
             0x0005);
  Frames();
  ASSERT_EQ(PageSlot[45], "GOOD ABC  * D23.4 R123.4");
  ASSERT_EQ(zq::fsInitialize(0.0), 0);  // the library lets the link go
  // If these values got through, slot 23 would read 111.50 and the zero status would empty slot
  // 45.
  SeedRadios({0x1150, true, "NEW", "1.0", 10}, 0, 0, 0x0005);
  Frames();
  EXPECT_EQ(PageSlot[23], "113.10");
  EXPECT_EQ(PageSlot[45], "GOOD ABC  * D23.4 R123.4");
}

}  // namespace
