// The state cache: one slot per read record of the poll, holding the raw
// little-endian bytes of the record's last answer. Slots are zero at load,
// keep their contents while not fetched and are never cleared.
//
// A slot is named by the poll's row that reads it and its offset. Rows 1-92
// are the poll's record table; row 93 is the position group (0x04E0/80,
// 0x0560/36) read by every poll; row 145 holds the second pair 0x37E8/8,
// 0x3728/8 that row 45 reads into slots of their own; the five page slots
// (rows 5-9) are listed at offset 0 since their offset is the caller's.
// Each slot is registered with the connection as a read destination whose
// index is the slot's number, so a read record names its slot directly.
//
// Reading a value: CacheValue<uint16_t, 63, 0x1278>() is the 16-bit word at
// 0x1278 as row 63 last fetched it (checked at compile time to lie inside a
// slot of that row).
#pragma once
#include <cstdint>
#include <cstring>

namespace zq {

struct SlotDef {
  uint16_t row;
  uint32_t offset;
  uint32_t size;
};

inline constexpr SlotDef kSlotDefs[] = {
    // Table 1: staged and pipelined records.
    {2, 0x5F00, 64}, {4, 0x5C00, 701},
    {5, 0, 257}, {6, 0, 257}, {7, 0, 257}, {8, 0, 257}, {9, 0, 257},
    {10, 0x5B00, 128}, {12, 0x5460, 24}, {13, 0x58FC, 2}, {14, 0x58B0, 8}, {14, 0x58B8, 8},
    {15, 0x55D0, 16}, {15, 0x3308, 2}, {15, 0x3306, 4}, {15, 0x3322, 2}, {15, 0x6FFE, 2},
    {15, 0x5749, 1}, {15, 0x574A, 4}, {15, 0x574E, 2},
    {17, 0x5860, 32}, {17, 0x5880, 32}, {17, 0x58A0, 32},
    {18, 0x55B0, 12}, {18, 0x3122, 1}, {18, 0x5560, 16}, {18, 0x05DC, 2}, {18, 0x3541, 1},
    {18, 0x0264, 2}, {18, 0x0262, 2},
    {19, 0x5570, 6}, {20, 0x5580, 6}, {21, 0x55F0, 11}, {22, 0x5400, 48},
    // Table 2: core values.
    {23, 0x0020, 4}, {23, 0x31E4, 4}, {23, 0x023B, 2}, {23, 0x0238, 2}, {23, 0x023A, 1},
    {23, 0x0246, 2}, {23, 0x0240, 2}, {23, 0x0274, 2}, {23, 0x029C, 2}, {23, 0x02A0, 2},
    {23, 0x0AEC, 2}, {23, 0x0609, 1}, {23, 0x337E, 2}, {23, 0x3364, 2}, {23, 0x02B4, 12},
    {23, 0x02C8, 2}, {23, 0x31A0, 8}, {23, 0x0330, 2},
    {24, 0x30C0, 8}, {24, 0x3BFC, 4}, {25, 0x48F0, 16}, {25, 0x5490, 4}, {26, 0x5536, 4},
    {27, 0x5530, 2}, {27, 0x5544, 2}, {27, 0x56F7, 2}, {27, 0x6DCE, 2}, {27, 0x5718, 2},
    {28, 0x553E, 2}, {29, 0x0366, 2}, {29, 0x036E, 1},
    // Table 3: position.
    {93, 0x04E0, 80}, {93, 0x0560, 36},
    // Table 4: further groups.
    {30, 0x07BC, 88}, {31, 0x0844, 56}, {31, 0x088C, 2},
    {32, 0x0924, 2}, {32, 0x09BC, 2}, {32, 0x0A54, 2}, {32, 0x08B2, 2}, {32, 0x094A, 2},
    {32, 0x09E2, 2}, {32, 0x0A7A, 2}, {32, 0x0890, 2}, {32, 0x0928, 2}, {32, 0x09C0, 2},
    {32, 0x0A58, 2}, {32, 0x0BCC, 4},
    {33, 0x0898, 2}, {33, 0x0930, 2}, {33, 0x0896, 2}, {33, 0x092E, 2},
    {34, 0x55E0, 12}, {35, 0x5800, 41}, {35, 0x5852, 8},
    {36, 0x0890, 6}, {36, 0x0928, 6}, {36, 0x09C0, 6}, {36, 0x0A58, 6},
    {37, 0x3330, 8}, {37, 0x5910, 20}, {37, 0x0888, 1}, {38, 0x0BEC, 12},
    {39, 0x5480, 8}, {39, 0x5488, 8}, {40, 0x2834, 8}, {41, 0x30E8, 8},
    {42, 0x6004, 4}, {42, 0x60AC, 8}, {42, 0x60B4, 8}, {42, 0x6058, 8}, {43, 0x08B8, 38},
    {44, 0x2400, 8}, {44, 0x2500, 8}, {44, 0x2600, 8}, {44, 0x2700, 8}, {44, 0x2408, 8},
    {44, 0x2508, 8}, {44, 0x2608, 8}, {44, 0x2708, 8},
    {45, 0x2028, 24}, {45, 0x2128, 24}, {45, 0x08E8, 20}, {45, 0x0980, 20}, {45, 0x2228, 24},
    {45, 0x2328, 24}, {45, 0x0950, 38}, {45, 0x0A18, 20}, {45, 0x0AB0, 20}, {45, 0x37E8, 8},
    {45, 0x3728, 8}, {45, 0x09E8, 38}, {45, 0x0A80, 38},
    {45, 0x09C6, 2}, {45, 0x09C8, 2}, {45, 0x0A5E, 2}, {45, 0x0A60, 2}, {45, 0x0918, 8},
    {45, 0x09B0, 8}, {45, 0x0A48, 8}, {45, 0x0AE0, 8}, {145, 0x37E8, 8}, {145, 0x3728, 8},
    {46, 0x0908, 4}, {47, 0x0AF4, 2}, {47, 0x0B74, 56}, {47, 0x1244, 4}, {47, 0x1248, 4},
    {48, 0x0BB2, 2}, {48, 0x0BB6, 2}, {48, 0x0BBA, 2}, {48, 0x0BD0, 2},
    {49, 0x0BC8, 2}, {49, 0x0BCA, 2}, {49, 0x0BC0, 2}, {50, 0x0BE0, 2}, {50, 0x3101, 7},
    {51, 0x0BC4, 2}, {51, 0x0BC6, 2}, {51, 0x0C08, 2}, {51, 0x0C0A, 2}, {51, 0x0BC8, 2},
    {51, 0x0BDC, 2}, {51, 0x0BD0, 2}, {51, 0x0BE8, 2}, {52, 0x0BF0, 4}, {52, 0x32FC, 2},
    {53, 0x0C59, 2}, {53, 0x0C6C, 2}, {53, 0x3AB8, 4}, {53, 0x3B78, 4}, {53, 0x0778, 48},
    {53, 0x060C, 2}, {54, 0x547A, 4},
    {55, 0x08C8, 2}, {55, 0x0960, 2}, {55, 0x08C0, 2}, {55, 0x0958, 2}, {55, 0x0918, 8},
    {55, 0x09B0, 8}, {55, 0x037C, 2}, {55, 0x0B18, 8}, {55, 0x0AF8, 2}, {55, 0x2880, 8},
    {55, 0x0B6A, 1}, {55, 0x0B71, 1}, {55, 0x0B73, 1}, {55, 0x02CC, 8}, {55, 0x37F0, 8},
    {55, 0x3730, 8}, {55, 0x0892, 2}, {55, 0x092A, 2}, {55, 0x0890, 2}, {55, 0x0C3E, 2},
    {55, 0x0C6C, 2}, {55, 0x08B2, 2}, {55, 0x3125, 2}, {55, 0x028C, 1}, {55, 0x0281, 1},
    {55, 0x0280, 1}, {55, 0x3548, 8},
    {56, 0x2EE8, 8}, {56, 0x2EF0, 8}, {57, 0x0B50, 16},
    {58, 0x311E, 2}, {58, 0x3120, 2}, {58, 0x3118, 16},
    {59, 0x3300, 2}, {59, 0x0C48, 26}, {59, 0x0C29, 4}, {59, 0x0C33, 4}, {59, 0x02D4, 2},
    {59, 0x02D6, 2}, {59, 0x02D8, 2}, {59, 0x034C, 12}, {59, 0x0C6A, 2}, {59, 0x0C6E, 1},
    {59, 0x0C6F, 1}, {59, 0x0BAC, 6}, {59, 0x3000, 8}, {59, 0x301F, 8}, {59, 0x303E, 8},
    {60, 0x0EC6, 2}, {60, 0x0E8A, 2},
    {61, 0x0E90, 2}, {61, 0x0E92, 2}, {61, 0x0ECA, 42}, {61, 0x0EEE, 2},
    {62, 0x11BA, 2}, {62, 0x11BE, 2}, {62, 0x2ED0, 8}, {62, 0x2ED8, 8}, {62, 0x2E98, 8},
    {62, 0x2EA8, 8}, {62, 0x2EB8, 8},
    {63, 0x11C6, 2}, {63, 0x11D0, 2}, {63, 0x1278, 2}, {63, 0x132C, 4}, {63, 0x2EE0, 4},
    {63, 0x2F80, 1}, {63, 0x3308, 2},
    {64, 0x3060, 32}, {65, 0x3324, 4}, {66, 0x5BA0, 48}, {67, 0x5550, 8},
    // Row 68's seventh record is 0x3330/2 or 0x332E/2 by the client mask, one slot either way.
    {68, 0x3328, 2}, {68, 0x332A, 2}, {68, 0x332C, 2}, {68, 0x584A, 2}, {68, 0x584C, 2},
    {68, 0x5280, 2}, {68, 0x332E, 2}, {68, 0x310A, 2},
    {69, 0x2EC0, 8}, {69, 0x2EB0, 8}, {69, 0x0C04, 2}, {69, 0x0C02, 2},
    {70, 0x3101, 4}, {70, 0x0D0C, 2}, {71, 0x3380, 4}, {71, 0x5520, 20},
    {72, 0x5430, 2}, {72, 0x5432, 2}, {72, 0x5434, 8}, {72, 0x543D, 8}, {72, 0x5446, 8},
    {72, 0x544E, 8}, {72, 0x5456, 8},
    // Table 5: end records.
    {73, 0x7010, 150}, {74, 0x0C1A, 2}, {75, 0x5508, 24}, {76, 0x5520, 2}, {76, 0xF004, 2},
};

inline constexpr uint16_t kSlotCount = sizeof kSlotDefs / sizeof kSlotDefs[0];
using Slot = uint16_t;

// The lookups behind SlotOf and SlotHolding; they fail (throw) in constant
// evaluation when the table has no such slot, which stops the build.
constexpr Slot FindSlotOf(int row, uint32_t offset) {
  for (Slot i = 0; i < kSlotCount; ++i)
    if (kSlotDefs[i].row == row && kSlotDefs[i].offset == offset) return i;
  throw "no such record in the poll's table";
}
constexpr Slot FindSlotHolding(int row, uint32_t offset, uint32_t width) {
  for (Slot i = 0; i < kSlotCount; ++i)
    if (kSlotDefs[i].row == row && kSlotDefs[i].offset <= offset &&
        offset + width <= kSlotDefs[i].offset + kSlotDefs[i].size)
      return i;
  throw "no slot of that row holds that offset";
}

// The slot of `row` whose record starts at `offset` (compile-time lookup).
consteval Slot SlotOf(int row, uint32_t offset) { return FindSlotOf(row, offset); }

// The slot of `row` that holds `width` bytes at `offset`.
consteval Slot SlotHolding(int row, uint32_t offset, uint32_t width) {
  return FindSlotHolding(row, offset, width);
}

// The same for a template's own arguments, as constants: clang evaluates a
// consteval call on template parameters too early, a variable template it
// evaluates when instantiated (and still at compile time).
template <int Row, uint32_t Offset>
inline constexpr Slot kSlotOf = FindSlotOf(Row, Offset);
template <int Row, uint32_t Offset, uint32_t Width>
inline constexpr Slot kSlotHolding = FindSlotHolding(Row, Offset, Width);

uint8_t* SlotData(Slot slot);

// Registers every slot with the connection, in slot order (at library load).
void RegisterCacheDestinations();

template <class T, int Row, uint32_t Offset>
T CacheValue() {
  constexpr Slot s = kSlotHolding<Row, Offset, sizeof(T)>;
  T v;
  std::memcpy(&v, SlotData(s) + (Offset - kSlotDefs[s].offset), sizeof v);
  return v;
}

// Writes a value into the cache: the writer exports keep the cached copy of
// what they wrote up to date, and the getters' tests seed values with it.
template <class T, int Row, uint32_t Offset>
void SetCacheValue(T v) {
  constexpr Slot s = kSlotHolding<Row, Offset, sizeof(T)>;
  std::memcpy(SlotData(s) + (Offset - kSlotDefs[s].offset), &v, sizeof v);
}

}  // namespace zq
