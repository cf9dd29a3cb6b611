// The library exports exactly the names of link/exports.txt (the list the
// version script is made from), each by its plain name.
#include <elf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/standin_fixture.h"

namespace {

std::set<std::string> ListedExports() {
  std::ifstream f(std::string(VT_SOURCE_DIR) + "/link/exports.txt");
  std::set<std::string> names;
  std::string line;
  while (std::getline(f, line)) {
    std::istringstream in(line);
    std::string name;
    if ((in >> name) && name[0] != '#') names.insert(name);
  }
  return names;
}

// Defined global symbols of an ELF64 shared library's dynamic symbol table.
std::set<std::string> DynamicExports(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<char> file((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::set<std::string> names;
  if (file.size() < sizeof(Elf64_Ehdr)) return names;
  auto* eh = reinterpret_cast<const Elf64_Ehdr*>(file.data());
  auto* sh = reinterpret_cast<const Elf64_Shdr*>(file.data() + eh->e_shoff);
  for (int i = 0; i < eh->e_shnum; ++i) {
    if (sh[i].sh_type != SHT_DYNSYM) continue;
    const char* strtab = file.data() + sh[sh[i].sh_link].sh_offset;
    auto* sym = reinterpret_cast<const Elf64_Sym*>(file.data() + sh[i].sh_offset);
    size_t count = sh[i].sh_size / sizeof(Elf64_Sym);
    for (size_t k = 1; k < count; ++k) {
      int bind = ELF64_ST_BIND(sym[k].st_info);
      if (sym[k].st_shndx != SHN_UNDEF && (bind == STB_GLOBAL || bind == STB_WEAK))
        names.insert(strtab + sym[k].st_name);
    }
  }
  return names;
}

// The whole interface: every export by family with its ordinal (kept as data;
// ELF has none). Ordinals run 1 to 192; 33, 69, 100 and 184 carry no export.
// 193 is this library's own addition: why the link last failed, for the log.
const char kInterface[] =
    // connection
    "fsInitialize 18 fsInitializeEx 88 fsInitializeH 35 setFS 48 whichFS 47 fsLinkFailure 193 "
    // poll
    "fsReadData 1 fsReadDataMin 151 "
    // raw offset access
    "fsGenWrite 99 fsRead256 103 fsRead256bis 145 fsRead256tris 152 fsRead56256 120 "
    "fsRead57256 156 fsReadB 109 fsReadD 80 fsReadI 4 fsReadIL 54 fsReadKB 86 fsReadL 5 "
    "fsReadNetDir 114 fsRequest 19 fsWriteB 98 fsWriteD 66 fsWriteF 139 fsWriteI 6 fsWriteKB 87 "
    "fsWriteL 7 fsWriteNetDir 115 PopLocks 176 PopRemote 175 PushRemote 174 "
    // traffic
    "getTCAS 70 getTCASclose 72 getTCASHeader 73 getTCASLabel 71 "
    // getters: mechanism, flight, controls, attitude, extras
    "AirbusExtra 104 AirbusExtraEx 172 ExtThrottle 185 fsAccel 81 fsAllGears 177 fsAngles 138 "
    "fsAnglesEx 155 fsAxis 74 fsAxisExtra 129 fsCheck 28 fsControls 11 fsControlsIn 111 "
    "fsCopilotAlt 127 fsElectrical 131 fsExtras 52 fsExtrasEx 178 fsGPSData 130 fsGround 135 "
    "fsInterOthers 106 fsLEFlaps 133 fsProgSet 79 fsProgSetEx 167 fsRealThrottles 173 "
    "fsSlipAoA 58 fsThrottles 144 fsTrimEx 158 fsWeights 186 "
    // getters: engines, fuel, oil, hydraulics, propellers
    "fsEngines 9 fsEngines34 30 fsEnginesFlags 116 fsEnginesRJ 117 fsEnginesRJ34 118 fsEPR 78 "
    "fsFuelEx 37 fsFuelExEx 126 fsFuelTanks 157 fsGAStuff 97 fsGAStuffEx 123 fsGAStuffEx2 150 "
    "fsHydraulics 67 fsOils 40 fsOilsExtra 56 fsPropRpm 141 fsPropRpmPct 142 fsStarterFlags 132 "
    // getters: radios, navigation, ILS, weather, time
    "fsAdf2 182 fsComXpdr 34 fsComXpdrEx 122 fsILS 21 fsILS2Ex 148 fsILSEx 85 fsLoc2 149 "
    "fsNavIDs 64 fsNavs 10 fsReadTime 57 fsStandby 101 fsTime 154 fsWind 51 fsWX 20 fsWXCheck 29 "
    "fsWXLayer 191 LayerTop 53 "
    // getters: autopilot, mode-control panel, CDU, panel
    "fsAPModesRead 16 fsAutoPilotRead 2 fsCDUData 55 fsCDUExtras 59 fsCDUModes 32 fsCDUPath 61 "
    "fsCheckMessage 60 fsEnginesWarn 62 fsMCPFlags 63 fsMCPFlips 75 fsMCPInputs 76 fsMCPModes 38 "
    "fsMCPSwitch 77 fsModesRead 25 fsPanelRead 36 fsPanelReadEx 108 fsRemoteCDU 65 "
    "fsStandAlone 110 fsStbyGauges 165 fsThrust 39 fsTick 89 fsTickMenu 179 fsZQSpeeds 68 "
    "MCPFlow 180 MCPFlowRead 181 zqCDUValues 113 zqKeyIn 84 zqVersions 90 "
    // commands
    "fsAPAltSet 13 fsAPHdgSet 12 fsAPModesSet 17 fsAPSpeedSet 14 fsAPVSSet 15 fsAutoPilotSet 3 "
    "fsModesSet 26 fsN1LimitsSet 92 fsThrottleSet 8 myAPAltControls 125 myAPHdgControls 124 "
    "setAPAlt 22 setAPAltHold 41 setAPAT 44 setAPATMode 50 setAPFlags 93 setAPHdg 24 "
    "setAPHdgHold 43 setAPIAS 42 setAPMach 46 setAPMaster 45 setAPTOGA 49 setAPVS 23 "
    "setNDCaptain 83 setNDCopilot 91 setPage 31 setQVTRWaypoint 161 zqSetFix 146 zqSimOverride 27 "
    // writers
    "fsWriteData 82 fsWriteEngines 96 fsWriteEngines34 128 fsWriteLatLon 189 fsWritePos 164 "
    "setAileAxis 94 setElevAxis 95 setElevAxisEx 166 "
    // getters: the product family's blocks and simulator-specific values
    "fsExtendXP 105 fsOverrides 159 fsxNew 153 gaTest 102 getQVTRFlags 163 getQVTRSettings 162 "
    "getQVTRWaypoint 160 getSimulator 171 xpAI 112 xpAutopilot 107 zqAutopilot 169 zqBrakes 187 "
    "zqDimmer 134 zqDimmer2 136 zqFailFlags 170 zqFailures 192 zqFBW 168 zqFDValues 183 "
    "zqGetFix 147 zqInstData 137 zqMip 143 zqMipFBW 190 zqSelex 188 zqSoundsData 119 "
    "zqSystemsData 121 zqTempQNH 140 ";

// Name and ordinal pairs of a text of "name ordinal" words.
std::map<std::string, int> Pairs(std::istream& in) {
  std::map<std::string, int> pairs;
  std::string name;
  int ordinal;
  while (in >> name >> ordinal) pairs[name] = ordinal;
  return pairs;
}

std::map<std::string, int> ListedPairs() {
  std::ifstream f(std::string(VT_SOURCE_DIR) + "/link/exports.txt");
  std::stringstream kept;
  std::string line;
  while (std::getline(f, line))
    if (!line.empty() && line[0] != '#') kept << line << "\n";
  return Pairs(kept);
}

TEST(ExportTable, EveryListedNameResolvesAndNothingElseIsExported) {
  vt_test::LinkLibrary zq;
  ASSERT_TRUE(zq.ok()) << zq.error();
  auto listed = ListedExports();
  ASSERT_FALSE(listed.empty());
  for (const std::string& name : listed) {
    EXPECT_NE(zq.fn<void()>(name.c_str()), nullptr) << name;
    // Decorated forms (argument-size suffix, leading underscore) do not resolve.
    EXPECT_EQ(zq.fn<void()>((name + "@4").c_str()), nullptr) << name;
    EXPECT_EQ(zq.fn<void()>(("_" + name + "@4").c_str()), nullptr) << name;
  }
  std::set<std::string> exported = DynamicExports(zq.path());
  EXPECT_EQ(exported, listed);
}

// The list is the whole interface, names and ordinals; the built library
// exports exactly its names.
TEST(ExportTable, TheListAndTheLibraryHoldTheWholeInterface) {
  std::istringstream text(kInterface);
  const std::map<std::string, int> interface = Pairs(text);
  std::set<int> ordinals;
  for (const auto& [name, ordinal] : interface) ordinals.insert(ordinal);
  std::set<int> expectedOrdinals;
  for (int i = 1; i <= 193; ++i)
    if (i != 33 && i != 69 && i != 100 && i != 184) expectedOrdinals.insert(i);
  EXPECT_EQ(ordinals, expectedOrdinals);
  EXPECT_EQ(interface.size(), ordinals.size());  // no two names share an ordinal
  EXPECT_EQ(ListedPairs(), interface);
  vt_test::LinkLibrary zq;
  ASSERT_TRUE(zq.ok()) << zq.error();
  std::set<std::string> names;
  for (const auto& [name, ordinal] : interface) names.insert(name);
  EXPECT_EQ(DynamicExports(zq.path()), names);
}

}  // namespace
