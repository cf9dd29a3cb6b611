// Autopilot, mode-control panel, CDU and panel-word getters end to end:
// the autopilot block's conversions and the family's words in their order.
#include "tests/link/getters_harness.h"

namespace {

using namespace getters_test;

// Eight switch values of 1 add up to 255 in output 2, and four more to 15 in output 6. The heading
// 16384 is a quarter of 65536, so it gives 0.25 x 360.088 = 90.022. The altitude 199753728 / 65536
// is 3048, in metres 10000 feet, yet 9999 is expected: the product falls just short and is cut
// off, not rounded. The vertical speed 65336 becomes 65336 - 65536 = -200. The last two outputs,
// 250 and 52428, pass through unscaled.
const std::vector<Seed> kAllEngaged = {
    S32(0x07BC, 1),   U32(0x07C8, 1),     U32(0x07D0, 1),         U32(0x07C4, 1),
    U32(0x07FC, 1),   U32(0x0800, 1),     U32(0x0808, 1),         U16(0x0366, 1),
    U32(0x2EE0, 1),   U32(0x07CC, 16384), U32(0x07D4, 199753728), U16(0x07F2, 65336),
    U32(0x0810, 1),   U32(0x07DC, 1),     U32(0x07E4, 1),         U32(0x080C, 1),
    U16(0x07E2, 250), U32(0x07E8, 52428),
};

// Each row gives the seeds and the outputs in argument order, then where needed the result and the
// client mask. Rows start clean: "nothing engaged" expects zeros right after the fully engaged
// row. Vertical speed folds only above 32000, so 32001 turns into 32001 - 65536 = -33535. Where
// outputs don't follow offset order the seeds are numbered by output: fsMCPModes returns 0x04E4,
// 0x04E6, 0x04E0, 0x04E8, 0x04E2. Seeds of 0xFFFF expecting 65535 show the word is read unsigned.
// In fsRemoteCDU the Double at 0x543D starts one byte after the end of the one at 0x5434.
TEST(GettersAutopilot, EveryConversionFromItsCachedValues) {
  // clang-format off
  const Row rows[] = {
      {"everything engaged; altitude truncated, vertical speed 65336 is -200", "fsAutoPilotRead",
       kAllEngaged, {1.0, 255.0, 16384 * 1.52587890625e-05 * 360.088, 9999.0, -200.0, 15.0, 250, 52428}},
      {"nothing engaged; vertical speed 32000 stays", "fsAutoPilotRead",
       {S32(0x07BC, -1), U16(0x07F2, 32000)}, {-1.0, 0.0, 0.0, 0.0, 32000.0, 0.0, 0, 0}},
      {"vertical speed 32001 is -33535; some holds", "fsAutoPilotRead",
       {U16(0x07F2, 32001), U32(0x07D0, 7), U32(0x0808, 0x80000000), U32(0x07DC, 1)},
       {0.0, 2 + 32, 0.0, 0.0, -33535.0, 2.0, 0, 0}},
      {"mode words", "fsAPModesRead", {U16(0x0500, 1), U16(0x0502, 0xFFFF), U16(0x0504, 3)},
       {1, 65535, 3}},
      {"mode words as Doubles", "fsModesRead",
       {U16(0x0506, 4), U16(0x0508, 5), U16(0x050A, 0x8000)}, {4, 5, 32768}},
      {"the same words into 32 bits", "fsEnginesWarn",
       {U16(0x0506, 4), U16(0x0508, 5), U16(0x050A, 0x8000)}, {4, 5, 32768}},
      {"panel modes in their order", "fsMCPModes",
       {U16(0x04E0, 3), U16(0x04E2, 5), U16(0x04E4, 1), U16(0x04E6, 2), U16(0x04E8, 4)},
       {1, 2, 3, 4, 5}},
      {"thrust words", "fsThrust", {U16(0x04EA, 1), U16(0x04EC, 0xFFFF), U16(0x04EE, 3)},
       {1, 65535, 3}},
      {"panel flags", "fsMCPFlags", {U16(0x051C, 0xABCD)}, {0xABCD}},
      {"panel switch", "fsMCPSwitch", {U16(0x050A, 9)}, {9}},
      {"CDU modes", "fsCDUModes",
       {U16(0x0520, 1), U16(0x0522, 2), U16(0x0524, 3), U16(0x0526, 4), U16(0x0528, 5),
        U16(0x052A, 0xFFFF)},
       {1, 2, 3, 4, 5, 65535}},
      {"CDU data, 0x0514 first", "fsCDUData", {U16(0x0512, 8), U16(0x0514, 7)}, {7, 8}},
      {"CDU extras", "fsCDUExtras",
       {U16(0x0516, 1), U16(0x0518, 2), U16(0x051A, 3), U16(0x052C, 4)}, {1, 2, 3, 4}},
      {"CDU path", "fsCDUPath", {U16(0x052E, 0xFFFF)}, {65535}},
      {"panel words", "fsPanelRead",
       {U16(0x04F0, 1), U16(0x04F2, 2), U16(0x04F4, 3), U16(0x04F6, 4), U16(0x04F8, 5),
        U16(0x04FA, 6), U16(0x04FC, 7), U16(0x04FE, 0xFFFF)},
       {1, 2, 3, 4, 5, 6, 7, 65535}},
      {"family panel words", "fsPanelReadEx",
       {U16(0x5520, 1), U16(0x5522, 2), U16(0x5524, 3), U16(0x5526, 4), U16(0x5528, 5),
        U16(0x552A, 6), U16(0x552C, 7), U16(0x552E, 8)},
       {1, 2, 3, 4, 5, 6, 7, 8}},
      {"message value as a signed 32-bit", "fsCheckMessage", {U32(0x3380, 0xFFFFFFFF)}, {-1}},
      {"tick", "fsTick", {U16(0x337E, 65535)}, {65535}},
      {"tick and menu", "fsTickMenu", {U16(0x337E, 65535), U16(0x3364, 2)}, {65535, 2}},
      {"flip values keep their 32-bit patterns", "fsMCPFlips",
       {U32(0x5410, 1), U32(0x5414, 0x80000000), U32(0x5418, 0xFFFFFFFF), U32(0x541C, 4)},
       {1, -2147483648.0, -1, 4}},
      {"panel inputs", "fsMCPInputs",
       {U16(0x5406, 1), U16(0x5408, 2), U16(0x540A, 3), U16(0x540C, 4), U16(0x540E, 0xFFFF)},
       {1, 2, 3, 4, 65535}},
      {"key codes", "zqKeyIn", {U16(0x542A, 65), U16(0x542C, 66), U16(0x542E, 0xFFFF)},
       {65, 66, 65535}},
      {"version words; result is the simulator version + 100", "zqVersions",
       {U16(0x5400, 154), U16(0x5402, 2), U16(0x5404, 3), U16(0x3308, 7)}, {154, 2, 3}, 107},
      {"no simulator version yet: 100", "zqVersions", {}, {0, 0, 0}, 100},
      {"remote CDU with client bit 4", "fsRemoteCDU",
       {U16(0x5430, 1), U16(0x5432, 2), F64(0x5434, 3.5), F64(0x543D, 4.5), F64(0x5446, 5.5),
        F64(0x544E, 6.5), F64(0x5456, 7.5), U16(0x5428, 8)},
       {1, 2, 3.5, 4.5, 5.5, 6.5, 7.5, 8}, 0, 513 | 4},
      {"the main program's mask fetches only the last word", "fsRemoteCDU",
       {U16(0x5430, 1), F64(0x5434, 3.5), U16(0x5428, 8)}, {0, 0, 0, 0, 0, 0, 0, 8}},
      {"speeds", "fsZQSpeeds",
       {U16(0x5510, 1), U16(0x5512, 2), U16(0x5514, 3), U16(0x5516, 4), U16(0x5518, 5),
        U16(0x551A, 0xFFFF)},
       {1, 2, 3, 4, 5, 65535}},
      {"0x5508 comes third", "zqCDUValues",
       {U16(0x5508, 3), U16(0x550A, 1), U16(0x550C, 2), U16(0x550E, 4), U16(0x551C, 5),
        U16(0x551E, 6)},
       {1, 2, 3, 4, 5, 6}},
      {"stand-alone words", "fsStandAlone",
       {U16(0x5550, 20005), U16(0x5552, 1), U16(0x5554, 2), U16(0x5556, 3)}, {20005, 1, 2, 3}},
      {"the standby setting twice, result 1", "fsStbyGauges", {U16(0x553E, 16212)},
       {InHg(16212), InHg(16212)}, 1},
      {"flow Doubles", "MCPFlowRead", {F64(0x5480, 1.25), F64(0x5488, -2.5)}, {1.25, -2.5}},
      {"touches neither argument", "MCPFlow", {}, {U, U}},
  };
  // clang-format on
  RunRows(rows);
}

}  // namespace
